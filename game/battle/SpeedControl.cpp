/*
 * Keeps the chosen speed in fast_ and turns it into at most one Fast request on the time queue.
 * Refresh runs every frame and brings the button, the label and the request into line with the
 * choice and the tutorial flag. Hiding the button drops the request but keeps the choice.
 */
#include "game/battle/SpeedControl.h"

#include <string>

#include "engine/prefs/PlayerPrefs.h"
#include "framework/core/TimeQueue.h"
#include "framework/persistence/Key_Save.h"
#include "game/battle/SavedFlag.h"

using Fenn::TimeQueue;

int SpeedControl::SavedSpeed() { return engine::PlayerPrefs::GetInt(prefsKey, 1) == 2 ? 2 : 1; }

void SpeedControl::SaveSpeed(int speed) {
    engine::PlayerPrefs::SetInt(prefsKey, speed == 2 ? 2 : 1);
    engine::PlayerPrefs::Save();
}

void SpeedControl::Awake() { fast_ = SavedSpeed() == 2; }

void SpeedControl::OnEnable() { Refresh(); }

void SpeedControl::Update() { Refresh(); }

// Leaving the screen must give the request back, or the queue would keep it. OnDestroy repeats the
// call, which does nothing if the request is already released.
void SpeedControl::OnDisable() { Hold(false); }

void SpeedControl::OnDestroy() { Hold(false); }

void SpeedControl::Toggle() {
    fast_ = !fast_;
    SaveSpeed(fast_ ? 2 : 1);
    Refresh();
}

// The tutorial's flag is read every frame: the tutorial may end (or a deleted save bring it back) at
// any moment of the battle.
void SpeedControl::Refresh() {
    const bool shown = !SavedFlag(Fenn::Key_Save::tutorial);
    if (button && button->activeSelf() != shown) button->SetActive(shown);
    const std::string_view key = fast_ ? fastKey : normalKey;
    if (label && label->_key != key) label->SetKey(std::string(key), false);
    Hold(shown && fast_);
}

void SpeedControl::Hold(bool hold) {
    // Refresh calls this every frame, so only a change of state may reach the queue; this keeps
    // adds and removes paired.
    if (hold == holding_) return;
    holding_ = hold;
    if (hold)
        TimeQueue::AddChange(TimeQueue::TimeType::Fast);
    else
        TimeQueue::RemoveChange(TimeQueue::TimeType::Fast);
}
