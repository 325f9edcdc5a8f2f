#pragma once

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/Text.h"
#include "game/menu/PopUpWindow.h"

class LevelController;
class DoubleMoney;
class RunReportPage;

// The end of a run: shows the day reached, the kills and the run's money, banks that money and the best
// try at once (committed, so a kill of the game in this window loses nothing), and offers to double it
// for a rewarded ad. Each run's money is banked once, and doubled at most once, whatever the order of
// clicks and ad results.
class EndWindow : public GameAssets::Scripts::UI::PopUpWindow {
public:
    static constexpr int dailyPay = 10;
    static constexpr int dailyPayUpgrade = 2;
    static constexpr float doubleTime = 1.0f;

    // Set by the scene builder.
    engine::Ref<LevelController> levelController;
    engine::Ref<engine::GameObject> canvas;
    engine::Ref<engine::Text> daysText;
    engine::Ref<engine::Text> killsText;
    engine::Ref<engine::Text> moneyText;
    engine::Ref<engine::GameObject> doubleMoney;
    // The run report over the summary; the window opens on the summary.
    engine::Ref<RunReportPage> reportPage;

    int _sessionMoney = 0;

    void LoadData(int days, int kills, int money);
    // Asks for the rewarded ad "x2"; a second request while one is pending does nothing.
    void RequestDouble();
    void PlayDoubleMoneyAnimation();

    void BeforeAppear() override;
    void ResetAll() override;

    // The doubling of the run shown last was paid.
    bool IsDoubled() const { return run_ && run_->doubled; }
    bool IsAwaitingReward() const { return run_ && run_->awaitingReward; }

private:
    // What one run's window needs to pay a late reward exactly once.
    struct Run {
        int money = 0;
        bool doubled = false;
        bool awaitingReward = false;
    };
    void OnReward(const std::shared_ptr<Run>& run, bool success);
    static void Bank(int amount);

    std::shared_ptr<Run> run_;
};
