#pragma once

#include <string>
#include <vector>

#include "framework/tables/LoadableFromTable.h"
#include "game/battle/LevelData.h"

class ZombieDatabase;

// The day table, read from a "Levels" table: days 1 to 26 are played once each, then the days cycle
// through entries 26 to the last.
class LevelsDatabase : public Fenn::LoadableFromTable {
public:
    static constexpr const char* tableName = "Levels";
    // Entries 0 to 25 are played once; the cycle needs at least one entry after them.
    static constexpr int minimumRows = 27;

    // The asset's file name, the table it reads and the zombie table whose keys its rows name (the
    // second variant keeps its own sheets).
    explicit LevelsDatabase(std::string name = "levels_database", std::string table = tableName,
                            std::string zombieTable = "Zombie")
        : LoadableFromTable(std::move(name)),
          _tableName(std::move(table)),
          _zombieTableName(std::move(zombieTable)) {}

    std::string _tableName;
    std::string _zombieTableName;
    std::vector<LevelData> data;

    int LevelCount() const { return static_cast<int>(data.size()) - 1; }

    // Refuses a bad table with one message naming the table, row and cell, and keeps its data then.
    void LoadData(const Fenn::TableMap& allTables) override;

    // The row of the 0-based day index, wrapping into the cycle from index 26 on.
    const LevelData& GetLevelData(int number) const;

    // Every zombie key of every row is a kind of zombies; otherwise false with the first bad cell.
    bool CheckKeys(const ZombieDatabase& zombies, std::string& error) const;

    Json ToJson() const override;
    bool FromJson(const Json& json, std::string& error) override;

    // The rules every row must keep, shared by the table load and the asset's file.
    static bool CheckRow(const LevelData& row, std::string& problem);
};
