/*
 * Closes a run's accounts: LoadData works out the run's money, banks it with the best day, commits
 * and opens the window. RequestDouble then shows the ad, and its result goes through OnReward
 * while the window lives, or is settled in the callback itself once it is gone. The shared Run
 * record links these steps, so a late result pays for the run that asked for it, not for the one
 * shown now.
 */
#include "game/battle/EndWindow.h"

#include <string>

#include "engine/core/Debug.h"
#include "engine/tween/Tween.h"
#include "framework/persistence/Key_Save.h"
#include "framework/persistence/Saves.h"
#include "framework/services/ads/Ads.h"
#include "game/battle/RunReportPage.h"
#include "game/battle/SavedFlag.h"
#include "game/menu/RoofUpgradeController.h"
#include "game/menu/Sound.h"

void EndWindow::Bank(int amount) {
    if (auto* item = Fenn::Saves::Int.Find(Fenn::Key_Save::money)) item->SetValue(item->Value() + amount);
}

void EndWindow::LoadData(int days, int kills, int money) {
    // One run, one banking: a second report while this run's window is open is ignored.
    if (IsOpen()) {
        engine::Debug::LogWarning("EndWindow: the run is already over; its money is banked.");
        return;
    }
    // The day pay is the base plus the roof bonus, for completed days only. For example, 3 days
    // with a bonus of 5 and 40 from kills give 40 + 3 * 15 = 85, while the label shows day 4.
    const int runMoney = money + days * (RoofUpgradeController::Bonus(dailyPayUpgrade) + dailyPay);
    _sessionMoney = runMoney;
    run_ = std::make_shared<Run>();
    run_->money = runMoney;

    if (daysText) daysText->SetText(std::to_string(days + 1));
    if (killsText) killsText->SetText(std::to_string(kills));
    if (moneyText) moneyText->SetText(std::to_string(runMoney));

    Bank(runMoney);
    // The saved best only rises; a shorter run leaves it as it was.
    if (auto* best = Fenn::Saves::Int.Find(Fenn::Key_Save::level); best && best->Value() < days + 1) {
        best->SetValue(days + 1);
    }
    Fenn::Saves::Commit();

    if (doubleMoney) doubleMoney->SetActive(true);
    Appear();
}

void EndWindow::RequestDouble() {
    if (!run_ || run_->doubled || run_->awaitingReward) return;
    // Set before the ad is shown: if the callback ran at once, setting it afterwards would leave
    // the request pending for good.
    run_->awaitingReward = true;
    engine::Ref<EndWindow> self(this);
    // The callback shares ownership of the record, which therefore outlives both the window and a
    // later LoadData that replaces run_.
    std::shared_ptr<Run> run = run_;
    Fenn::Ads::Rewarded::Show("x2", true, [self, run](Fenn::RewardedResult result) {
        const bool success = result == Fenn::RewardedResult::Success;
        if (EndWindow* window = self.Get()) {
            window->OnReward(run, success);
        } else if (success && !run->doubled) {
            // The window is gone with its scene: the player watched the ad, so the reward is still paid.
            run->doubled = true;
            Bank(run->money);
            Fenn::Saves::Commit();
        }
        run->awaitingReward = false;
    });
}

void EndWindow::OnReward(const std::shared_ptr<Run>& run, bool success) {
    run->awaitingReward = false;
    // A failed ad leaves doubled false, so the player can ask again.
    if (!success || run->doubled) return;
    run->doubled = true;
    // Banked when earned; the count on the label is only the show.
    Bank(run->money);
    Fenn::Saves::Commit();
    // If another run has taken over or the window has closed, the money is still paid but the
    // label and button stay untouched.
    if (run == run_ && IsOpen()) {
        if (doubleMoney) doubleMoney->SetActive(false);
        PlayDoubleMoneyAnimation();
    }
}

void EndWindow::PlayDoubleMoneyAnimation() {
    int start = 0;
    try {
        // The count starts from the number on the label; text that is no int falls back to the
        // run's stored money. From 85 it climbs to 170.
        start = moneyText ? std::stoi(moneyText->text()) : 0;
    } catch (const std::exception&) {
        start = _sessionMoney;
    }
    engine::Ref<engine::Text> label = moneyText;
    engine::Tween::To([start] { return start; },
                      [label](int value) {
                          if (label) label->SetText(std::to_string(value));
                      },
                      2 * start, doubleTime)
        .SetEase(engine::Ease::OutCubic)
        .SetUpdate(true)
        .SetTarget(this);
}

void EndWindow::BeforeAppear() {
    PopUpWindow::BeforeAppear();
    if (reportPage) reportPage->Show(false);
    Sound::EnableMusic(false);
    if (canvas) canvas->SetActive(false);
}

void EndWindow::ResetAll() {
    PopUpWindow::ResetAll();
    // Music returns only if the player's saved setting has it on, because BeforeAppear stops it
    // regardless.
    if (SavedFlag(Fenn::Key_Save::music)) Sound::EnableMusic(true);
    if (canvas) canvas->SetActive(true);
}
