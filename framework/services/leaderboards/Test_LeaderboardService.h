#pragma once

#include <string>
#include <vector>

#include "framework/services/leaderboards/LeaderboardService.h"

namespace Fenn {

// A fixed board from the scene; the player's score is the last one set, kept in the preference store.
class Test_LeaderboardService : public LeaderboardService {
public:
    static constexpr const char* prefsScoreKey = "lb_score";

    // Set by the scene builder.
    bool _useInBuild = false;
    bool _playerRegistered = true;
    LeaderboardEntry _playerEntry;
    std::vector<LeaderboardEntry> _entries;

    bool supported() const override { return _useInBuild; }
    void Initialize() override { InitCompleted(); }
    bool availableForThisPlayer() const override { return _playerRegistered; }
    // The key is not used: there is one board. A lower score replaces a higher one.
    void SetScore(const std::string& leaderboardKey, int score) override;
    void GetEntries(const std::string& leaderboardKey, OnEntriesReceived onReceived) override;
    void GetPlayerEntry(const std::string& leaderboardKey, OnPlayerEntryReceived onReceived) override;
};

}  // namespace Fenn
