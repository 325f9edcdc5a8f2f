#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/core/ProcessState.h"

class LevelController;
class SettingsWindow;

// A wave is no time to look away: while one runs the device is kept awake, and losing the focus or
// being minimised opens the settings window, which pauses the game, so the player comes back to a
// paused wave rather than to a fallen base.
class WavePause : public engine::Behaviour {
public:
    static inline engine::Static<engine::Ref<WavePause>> instance;

    // Set by the scene builder.
    engine::Ref<LevelController> levelController;
    engine::Ref<SettingsWindow> settings;

    // A wave of the game scene is running: the screen must stay on.
    static bool KeepAwake();

    void Awake() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationFocus(bool focused) override;

private:
    bool WaveRunning() const;
    void Pause();
};
