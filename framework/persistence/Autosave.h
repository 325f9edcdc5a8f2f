#pragma once

#include "engine/core/Behaviour.h"

namespace Fenn {

// Commits the save store every interval of real time, and when the application is paused, loses
// focus or quits; all only once the boot has completed.
class Autosave : public engine::Behaviour {
public:
    // Set by the scene builder: seconds between timed commits.
    float _autosaveTimeInterval = 1.0f;

    void Start() override;
    void Update() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationFocus(bool focused) override;
    void OnApplicationQuit() override;

private:
    float _timeToAutosave = 0.0f;
};

}  // namespace Fenn
