#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/ui/Text.h"

namespace Fenn {

// A label or indicator that follows some state: it subscribes while enabled and refreshes at once,
// so it is right from the moment it shows.
class Info : public engine::Behaviour {
public:
    // The label on this object, looked up on first use (null, with one error, if there is none).
    engine::Text* text();

    void OnEnable() override;
    void OnDisable() override;
    // Once more on destruction; removing a handler that is not there does nothing.
    void OnDestroy() override;

protected:
    // Adds UpdateValue (or another handler) to the notifications that change what is shown.
    virtual void Subscribe() = 0;
    virtual void Unsubscribe() = 0;
    // Reads the state and shows it.
    virtual void UpdateValue() = 0;

    engine::Ref<engine::Text> _text;

private:
    bool reportedMissingText_ = false;
};

}  // namespace Fenn
