/*
 * Serves the rows from its fields and the player's score from PlayerPrefs, answering each fetch
 * before the call returns.
 */
#include "framework/services/leaderboards/Test_LeaderboardService.h"

#include "engine/prefs/PlayerPrefs.h"

namespace Fenn {

void Test_LeaderboardService::SetScore(const std::string& /*leaderboardKey*/, int score) {
    engine::PlayerPrefs::SetInt(prefsScoreKey, score);
    engine::PlayerPrefs::Save();
}

void Test_LeaderboardService::GetEntries(const std::string& /*leaderboardKey*/, OnEntriesReceived onReceived) {
    if (onReceived) onReceived(_entries);
}

void Test_LeaderboardService::GetPlayerEntry(const std::string& /*leaderboardKey*/, OnPlayerEntryReceived onReceived) {
    // The stored score goes into a copy, so _playerEntry stays as set up; with nothing stored the
    // score is 0.
    LeaderboardEntry entry = _playerEntry;
    entry.score = engine::PlayerPrefs::GetInt(prefsScoreKey, 0);
    if (onReceived) onReceived(entry);
}

}  // namespace Fenn
