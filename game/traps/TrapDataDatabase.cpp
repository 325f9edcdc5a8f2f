/*
 * Checks the trap catalogue, works out which types a player has unlocked and draws types for
 * offers. Initialize parses the saved ids and rebuilds the lists in catalogue order; UnlockTrap
 * extends them and the save together. The lists hold pointers into trapDataArray, so the array
 * must not be resized or moved while they are in use. Check enforces the properties the random
 * draws rely on, above all that the mine comes first in its tier.
 */
#include "game/traps/TrapDataDatabase.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <set>

#include "engine/core/Debug.h"
#include "engine/core/Random.h"
#include "framework/persistence/Key_Save.h"
#include "framework/persistence/Saves.h"

namespace {

// The whole piece as a decimal integer, or nullopt.
std::optional<int> ParseId(std::string_view piece) {
    int value = 0;
    const auto [end, error] = std::from_chars(piece.data(), piece.data() + piece.size(), value);
    // Parsing must use up the whole piece: "12" gives 12, while "12b", an empty piece and a number
    // too large for int give nullopt.
    if (piece.empty() || error != std::errc{} || end != piece.data() + piece.size()) return std::nullopt;
    return value;
}

// Compares addresses, not ids, so a copy of a catalogue entry is never found.
bool Contains(const std::vector<const TrapData*>& list, const TrapData& trap) {
    return std::find(list.begin(), list.end(), &trap) != list.end();
}

bool IsLowCost(const TrapData& trap) {
    // A free type doesn't count as low cost, and neither does the mine.
    return trap.cost != 0 && trap.cost <= TrapDataDatabase::lowCostLimit &&
           trap.index != TrapDataDatabase::mineIndex;
}

// Some anchor inside the grid must take every cell of the shape inside it too.
bool FitsAxis(int low, int high, int size) {
    // The left side is the lowest anchor that keeps the shape inside, the right side the highest.
    // Cells from -1 to 1 on a size of 5 allow anchors 1 to 3; cells from 0 to 5 would need an
    // anchor of at most -1, so they don't fit.
    return std::max(-low, 0) <= std::min(size - 1 - high, size - 1);
}

std::optional<std::string> CheckType(const TrapData& trap, int gridWidth, int gridHeight) {
    const std::string at = fmt::format("trap type {} (\"{}\")", trap.index, trap.name);
    if (trap.tier < 0 || trap.tier > 2) return at + ": the shop tier must be 0, 1 or 2";
    if (trap.damage.empty()) return at + ": it needs the damage of at least one grade";
    // More models than grades are allowed; fewer would leave a reachable grade without one.
    if (trap.templates.size() < trap.damage.size())
        return fmt::format("{}: it reaches grade {} but has models for {} grades", at, trap.MaxGrade(),
                           trap.templates.size());
    if (trap.TrapSprite.size() < trap.damage.size())
        return fmt::format("{}: it reaches grade {} but has card pictures for {} grades", at, trap.MaxGrade(),
                           trap.TrapSprite.size());
    if (trap.attackSpeed <= 0.0f) return at + ": the time between attacks must be above 0";
    if (trap.shape.empty()) return at + ": the footprint has no cell";
    // The bounds start at 0, so the anchor's own cell counts even if the shape leaves it out.
    int minX = 0, maxX = 0, minY = 0, maxY = 0;
    for (const engine::Vector2Int& cell : trap.shape) {
        minX = std::min(minX, cell.x), maxX = std::max(maxX, cell.x);
        minY = std::min(minY, cell.y), maxY = std::max(maxY, cell.y);
    }
    if (!FitsAxis(minX, maxX, gridWidth) || !FitsAxis(minY, maxY, gridHeight))
        return fmt::format("{}: the footprint does not fit the {} x {} grid", at, gridWidth, gridHeight);
    return std::nullopt;
}

}  // namespace

// Returns the first problem found, or nullopt for a usable catalogue. Rules for single types are
// tested in the loop, rules about the whole set after it.
std::optional<std::string> TrapDataDatabase::Check(const std::vector<TrapData>& types, int gridWidth,
                                                   int gridHeight) {
    std::set<int> ids;
    const TrapData* mine = nullptr;
    bool otherStartingTier0 = false, startingLowCost = false;
    for (const TrapData& trap : types) {
        if (!ids.insert(trap.index).second) return fmt::format("trap type {} is listed twice", trap.index);
        if (auto problem = CheckType(trap, gridWidth, gridHeight)) return problem;
        if (trap.index == mineIndex) mine = &trap;
        // Gives Choose another tier-0 type to turn to when the player already has a mine.
        otherStartingTier0 |= trap.unlockedAtStart && trap.tier == 0 && trap.index != mineIndex;
        startingLowCost |= trap.unlockedAtStart && IsLowCost(trap);
    }
    if (!mine) return std::string("the catalogue has no mine (type 1)");
    if (!mine->unlockedAtStart) return std::string("the mine (type 1) must be unlocked at start");
    const auto firstOfMineTier = std::find_if(
        types.begin(), types.end(), [mine](const TrapData& trap) { return trap.tier == mine->tier; });
    // Choose skips the mine by drawing from position 1, which works only if the mine stands at
    // position 0 of its tier list. The dereference is valid because the search finds at least the
    // mine itself.
    if (&*firstOfMineTier != mine)
        return std::string("the mine (type 1) must come before every other type of its tier");
    if (!otherStartingTier0)
        return std::string("the types unlocked at start need a tier-0 type besides the mine");
    // Keeps lowCostTraps from being empty after Initialize, so GetRandomLowCost has something to
    // return.
    if (!startingLowCost)
        return fmt::format("the types unlocked at start need one besides the mine that costs 1 to {}",
                           lowCostLimit);
    return std::nullopt;
}

void TrapDataDatabase::Initialize() {
    const Fenn::Saves::ItemString* item = Fenn::Saves::String.Find(Fenn::Key_Save::unlocked);
    Initialize(item ? item->Value() : std::string());
}

void TrapDataDatabase::Initialize(std::string_view saved) {
    // Every list is emptied first, so a repeated call rebuilds them instead of adding duplicates.
    unlockedTraps.clear(), lowCostTraps.clear();
    tier1Traps.clear(), tier2Traps.clear(), tier3Traps.clear();
    std::set<int> savedIds;
    // Ids are separated by the letter a: "3a7a12" yields 3, 7 and 12. With no separator left, end
    // becomes the string's size and start then passes it, which ends the loop.
    for (std::size_t start = 0; start <= saved.size();) {
        const std::size_t end = std::min(saved.find('a', start), saved.size());
        const std::string_view piece = saved.substr(start, end - start);
        const std::optional<int> id = ParseId(piece);
        // An unreadable or unknown id is logged and skipped, and the rest of the save still loads.
        if (!id || !GetTrapData(*id))
            engine::Debug::LogWarning(
                fmt::format("The saved unlocked traps \"{}\": skipped \"{}\", no trap type", saved, piece));
        else
            savedIds.insert(*id);
        start = end + 1;
    }
    // Walking the catalogue rather than the save keeps its order in the lists, so the mine stays
    // ahead of its tier whatever order the ids were saved in. An id saved twice adds its type
    // once.
    for (const TrapData& trap : trapDataArray) {
        if (!trap.unlockedAtStart && !savedIds.count(trap.index)) continue;
        unlockedTraps.push_back(&trap);
        AddToTierList(trap);
    }
    for (const TrapData* trap : unlockedTraps) {
        if (IsLowCost(*trap)) lowCostTraps.push_back(trap);
    }
}

// The list names run one ahead of the tier numbers: tier 0 goes to tier1Traps and tier 2 to
// tier3Traps.
void TrapDataDatabase::AddToTierList(const TrapData& trap) {
    if (trap.tier == 0) tier1Traps.push_back(&trap);
    if (trap.tier == 1) tier2Traps.push_back(&trap);
    if (trap.tier == 2) tier3Traps.push_back(&trap);
}

// Expects an element of trapDataArray, since its address is stored. The early return keeps an id
// from being appended to the save twice. Without a save item the unlock still holds in memory.
void TrapDataDatabase::UnlockTrap(const TrapData& trap) {
    if (IsUnlocked(trap)) return;
    unlockedTraps.push_back(&trap);
    if (Fenn::Saves::ItemString* item = Fenn::Saves::String.Find(Fenn::Key_Save::unlocked))
        item->SetValue(item->Value() + "a" + std::to_string(trap.index));
    AddToTierList(trap);
}

bool TrapDataDatabase::IsUnlocked(const TrapData& trap) const { return Contains(unlockedTraps, trap); }

const TrapData* TrapDataDatabase::GetTrapData(int trapID) const {
    for (const TrapData& trap : trapDataArray) {
        if (trap.index == trapID) return &trap;
    }
    // Null marks an unknown id, which Initialize uses to reject saved pieces.
    return nullptr;
}

const TrapData* TrapDataDatabase::GetRandomLowCost() const {
    if (lowCostTraps.empty()) return nullptr;
    // The upper bound is exclusive, so the size itself is never drawn as an index.
    return lowCostTraps[engine::Random::Range(0, static_cast<int>(lowCostTraps.size()))];
}

const TrapData* TrapDataDatabase::Choose(int calculatedTier, bool hasMine) const {
    // An empty list that outlives the call, so the reference below can bind to it for a tier
    // outside 0 to 2.
    static const std::vector<const TrapData*> none;
    const std::vector<const TrapData*>& chosen = calculatedTier == 2   ? tier3Traps
                                                 : calculatedTier == 1 ? tier2Traps
                                                 : calculatedTier == 0 ? tier1Traps
                                                                       : none;
    // A tier with nothing unlocked falls back to tier 0; null is returned only if that is empty as
    // well.
    const std::vector<const TrapData*>& list = chosen.empty() ? tier1Traps : chosen;
    const int count = static_cast<int>(list.size());
    if (count == 0) return nullptr;
    // With four entries and a mine already held, drawing position 0 leads to a second draw from 1
    // to 3. If the mine is the only entry, it is returned even so.
    int position = engine::Random::Range(0, count);
    // The mine heads its list, so the second draw never gives it again.
    if (hasMine && list[position]->index == mineIndex && count > 1)
        position = engine::Random::Range(1, count);
    return list[position];
}
