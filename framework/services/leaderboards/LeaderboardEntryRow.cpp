/*
 * Copies one leaderboard entry into up to four widgets, the numbers as decimal text; a widget left
 * unset is skipped.
 */
#include "framework/services/leaderboards/LeaderboardEntryRow.h"

#include <string>

namespace Fenn {

void LeaderboardEntryRow::SetValue(const LeaderboardEntry& entry) {
    if (_rank) _rank->SetText(std::to_string(entry.rank));
    if (_playerName) _playerName->SetText(entry.playerName);
    if (_score) _score->SetText(std::to_string(entry.score));
    if (_avatar) _avatar->SetSprite(entry.avatar);
}

}  // namespace Fenn
