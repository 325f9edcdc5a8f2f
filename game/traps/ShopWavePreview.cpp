/*
 * Turns one day of the chosen day table into totals and puts them on the shop's labels. Refresh
 * picks the table, Count reduces the day to a Wave, and shown_ keeps that result for the labels
 * and for later readers.
 */
#include "game/traps/ShopWavePreview.h"

#include <string>

#include "game/battle/LevelController.h"
#include "game/battle/LevelData.h"
#include "game/battle/LevelsDatabase.h"
#include "game/battle/PublisherSample.h"

ShopWavePreview::Wave ShopWavePreview::Count(const LevelData& day) {
    Wave wave;
    // Tier and amount are parallel lists, so the shorter one sets the end.
    for (std::size_t i = 0; i < day.tier.size() && i < day.amount.size(); ++i) {
        const std::string& key = day.tier[i];
        // A negative amount counts as 0 and cannot lower a total.
        const int amount = day.amount[i] > 0 ? day.amount[i] : 0;
        if (key.empty()) continue;
        // Only the first character decides: a key starting with 2 and an amount of 3 adds 3 to
        // perTier[2], while a first character outside 0 to 5 adds nothing.
        if (key[0] == '4' || key[0] == '5') {
            wave.bosses += amount;
        } else if (key[0] >= '0' && key[0] < '0' + tiers) {
            wave.perTier[static_cast<std::size_t>(key[0] - '0')] += amount;
        }
    }
    return wave;
}

void ShopWavePreview::Refresh() {
    const LevelController* level = levelController.Get();
    if (!level) return;
    // The same table the day will be spawned from.
    const auto& database =
        PublisherSample::IsPlayerSample(PublisherSample::newZombies) && level->levelsDatabaseNEW
            ? level->levelsDatabaseNEW
            : level->levelsDatabase;
    if (!database || database->LevelCount() < 0) {
        shown_ = {};
    } else {
        shown_ = Count(database->GetLevelData(level->Level()));
    }
    for (int t = 0; t < tiers; ++t) {
        const auto slot = static_cast<std::size_t>(t);
        const int count = shown_.perTier[slot];
        if (tierGroups[slot]) tierGroups[slot]->SetActive(count > 0);
        // The text is written only for a tier that is shown; a hidden label keeps its old text.
        if (tierCounts[slot] && count > 0) tierCounts[slot]->SetText("\u00d7" + std::to_string(count));
    }
    if (bossWarning) bossWarning->SetActive(shown_.bosses > 0);
}
