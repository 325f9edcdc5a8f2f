#pragma once

#include <vector>

#include "engine/core/Behaviour.h"

namespace engine {

class Toggle;

// Makes its toggles exclusive: at most one on (exactly one unless allowSwitchOff).
class ToggleGroup : public Behaviour {
public:
    bool allowSwitchOff = false;

    bool AnyTogglesOn() const;
    Toggle* GetFirstActiveToggle() const;
    void SetAllTogglesOff(bool sendCallback = true);

    void OnDestroy() override;

private:
    friend class Toggle;
    void Register(Toggle* toggle);
    void Unregister(Toggle* toggle);
    // toggle turned on: the others go off.
    void NotifyToggleOn(Toggle* toggle, bool sendCallback);
    bool AnyOtherOn(const Toggle* toggle) const;

    std::vector<Toggle*> toggles_;
};

}  // namespace engine
