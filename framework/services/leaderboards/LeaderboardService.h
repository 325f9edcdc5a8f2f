/*
 * Declares the calls that Leaderboards makes on the backend in use: a score is passed in directly,
 * while rows come back through callbacks.
 */
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "framework/core/Service.h"
#include "framework/services/leaderboards/LeaderboardEntry.h"

namespace Fenn {

// One leaderboard backend.
class LeaderboardService : public Internal::Service {
public:
    using OnEntriesReceived = std::function<void(const std::vector<LeaderboardEntry>&)>;
    using OnPlayerEntryReceived = std::function<void(const LeaderboardEntry&)>;

    virtual bool availableForThisPlayer() const = 0;
    virtual void SetScore(const std::string& leaderboardKey, int score) = 0;
    // The answer may come before this call returns, as in Test_LeaderboardService, or later.
    virtual void GetEntries(const std::string& leaderboardKey, OnEntriesReceived onReceived) = 0;
    virtual void GetPlayerEntry(const std::string& leaderboardKey, OnPlayerEntryReceived onReceived) = 0;
};

}  // namespace Fenn
