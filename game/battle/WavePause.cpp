#include "game/battle/WavePause.h"

#include "engine/core/Time.h"
#include "game/battle/LevelController.h"
#include "game/menu/SettingsWindow.h"

bool WavePause::KeepAwake() {
    const WavePause* pause = instance->Get();
    return pause && pause->WaveRunning();
}

void WavePause::Awake() { instance = engine::Ref<WavePause>(this); }

bool WavePause::WaveRunning() const { return levelController && levelController->IsDayRunning(); }

void WavePause::OnApplicationPause(bool paused) {
    if (paused) Pause();
}

void WavePause::OnApplicationFocus(bool focused) {
    if (!focused) Pause();
}

// A game already stopped (another window open, an ad playing) is left as it is.
void WavePause::Pause() {
    if (!WaveRunning() || !settings || settings->IsOpen() || engine::Time::timeScale == 0.0f) return;
    settings->Appear();
}
