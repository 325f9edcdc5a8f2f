#pragma once

#include <string>

#include "engine/core/Object.h"
#include "framework/core/Manager.h"
#include "framework/services/leaderboards/LeaderboardService.h"

namespace Fenn {

// Posts the player's score to a named leaderboard and fetches its rows, through the backend chosen at
// boot. Before it has initialized, a request is dropped with a warning (its callback is not called).
class Leaderboards : public Internal::Manager {
public:
    static constexpr const char* displayName = "Fenn Leaderboards";

    static inline engine::Ref<Leaderboards> instance;

    static bool availableForThisPlayer();
    static void SetScore(int score, const std::string& leaderboardKey = Key_Leaderboard::main);
    static void GetEntries(LeaderboardService::OnEntriesReceived onReceived,
                           const std::string& leaderboardKey = Key_Leaderboard::main);
    static void GetPlayerEntry(LeaderboardService::OnPlayerEntryReceived onReceived,
                               const std::string& leaderboardKey = Key_Leaderboard::main);

protected:
    std::string managerName() const override { return displayName; }
    void OnInitialized() override;

private:
    static LeaderboardService* Backend(const char* request);
};

}  // namespace Fenn
