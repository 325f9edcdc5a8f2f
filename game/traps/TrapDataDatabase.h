#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "framework/tables/DataAsset.h"
#include "game/traps/TrapData.h"

// The trap catalogue, an editor-made data asset. At start it learns from the save which types are
// unlocked and sorts them into the shop's tier lists and the list of cheap types.
class TrapDataDatabase : public Fenn::DataAsset {
public:
    static constexpr int mineIndex = 1;
    // Cheap types are those a grade-0 card sells for at most this much.
    static constexpr int lowCostLimit = 50;
    // The grid on the wall that every footprint must fit.
    static constexpr int gridColumns = 10;
    static constexpr int gridRows = 10;

    TrapDataDatabase() : DataAsset("trap_database") {}

    std::vector<TrapData> trapDataArray;
    const std::vector<TrapData>& TrapDataArray() const { return trapDataArray; }

    // Built by Initialize, each in catalogue order. They point into trapDataArray.
    std::vector<const TrapData*> unlockedTraps;
    std::vector<const TrapData*> lowCostTraps;
    std::vector<const TrapData*> tier1Traps;
    std::vector<const TrapData*> tier2Traps;
    std::vector<const TrapData*> tier3Traps;

    // Reads the saved "unlocked" list.
    void Initialize();
    // The same from a given saved text: pieces that name no type are skipped with a log line, and the
    // types unlocked at start are unlocked whatever the text says.
    void Initialize(std::string_view saved);

    void UnlockTrap(const TrapData& trap);
    bool IsUnlocked(const TrapData& trap) const;

    const TrapData* GetTrapData(int trapID) const;
    const TrapData* GetMine() const { return GetTrapData(mineIndex); }
    const TrapData* GetRandomLowCost() const;
    const TrapData* GetRandomTrap(int calculatedTier, bool hasMine) const {
        return Choose(calculatedTier, hasMine);
    }
    const TrapData* Choose(int calculatedTier, bool hasMine) const;

    // What makes the catalogue unusable by the shop and the grid, or nullopt when it is sound.
    static std::optional<std::string> Check(const std::vector<TrapData>& types, int gridWidth,
                                            int gridHeight);

    Json ToJson() const override;
    // Refuses a malformed or unsound catalogue with a message and keeps what it held.
    bool FromJson(const Json& json, std::string& error) override;

private:
    void AddToTierList(const TrapData& trap);
};
