#pragma once

#include <functional>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"

namespace Fenn {

// Tells its listeners when its object shows (true) and hides (false).
class EnableEvent : public engine::Behaviour {
public:
    using OnChangeActive = std::function<void(bool active)>;
    engine::Event<bool> onChangeActive;

    void OnEnable() override { onChangeActive.Invoke(true); }
    void OnDisable() override { onChangeActive.Invoke(false); }
};

}  // namespace Fenn
