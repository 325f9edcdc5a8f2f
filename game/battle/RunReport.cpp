/*
 * Gathers the run's figures in file-level counters, fed by shot and hit events while a RunReport
 * object is awake and by direct AddLoot calls. Readers use static functions, so they need no
 * object. The Fight button's event clears the counters through ResetRun.
 */
#include "game/battle/RunReport.h"

#include "engine/core/ProcessState.h"
#include "framework/persistence/Key_Save.h"
#include "framework/persistence/Saves.h"
#include "game/battle/MenuFightButton.h"
#include "game/shooting/Bullet.h"
#include "game/shooting/TapInputController.h"
#include "game/traps/TrapStats.h"

using GameAssets::Scripts::Controllers::TapInputController;
using GameAssets::Scripts::Main::Bullet;

namespace {

int shots_ = 0;
int hits_ = 0;
int loot_ = 0;

// The initializer runs for its side effect: it hands ProcessState a callback that zeroes this
// file's three counters but leaves the trap figures alone.
[[maybe_unused]] const bool registered = engine::ProcessState::Register([] {
    shots_ = 0;
    hits_ = 0;
    loot_ = 0;
});

}  // namespace

int RunReport::shots() { return shots_; }
int RunReport::hits() { return hits_; }
int RunReport::loot() { return loot_; }
void RunReport::AddLoot(int amount) { loot_ += amount; }

float RunReport::Accuracy() { return shots_ > 0 ? static_cast<float>(hits_) / static_cast<float>(shots_) : 0.0f; }

int RunReport::BestDay() {
    const Fenn::Saves::ItemInt* best = Fenn::Saves::Int.Find(Fenn::Key_Save::level);
    return best ? best->Value() : 0;
}

void RunReport::ResetRun() {
    shots_ = 0;
    hits_ = 0;
    loot_ = 0;
    Fenn::TrapStats::ResetRun();
}

void RunReport::Awake() {
    // Lambdas cannot be compared, so the returned ids are kept for OnDestroy to remove exactly
    // these handlers.
    shotHandler_ = TapInputController::onShot->Add([] { ++shots_; });
    hitHandler_ = Bullet::onHit->Add([] { ++hits_; });
    runHandler_ = MenuFightButton::OnButtonClicked->Add([] { ResetRun(); });
}

void RunReport::OnDestroy() {
    TapInputController::onShot->Remove(shotHandler_);
    Bullet::onHit->Remove(hitHandler_);
    MenuFightButton::OnButtonClicked->Remove(runHandler_);
}
