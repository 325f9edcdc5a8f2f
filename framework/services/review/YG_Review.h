#pragma once

#include <functional>

#include "engine/core/Behaviour.h"
#include "engine/core/ProcessState.h"

namespace Fenn::YandexGames {

// The web page's review dialog. There is no page on this platform: a request only stores its
// callbacks, which the page's two HTML_On... calls run.
class YG_Review : public engine::Behaviour {
public:
    using Callback = std::function<void()>;

    // A request made while another is open ends the other first: its closed callback runs.
    static void Request(Callback onOpened, Callback onClosed);

    // Each callback runs once: a repeated call from the page finds none.
    void HTML_OnReviewOpened();
    void HTML_OnReviewClosed();

private:
    static inline engine::Static<Callback> _onOpened;
    static inline engine::Static<Callback> _onClosed;
};

}  // namespace Fenn::YandexGames
