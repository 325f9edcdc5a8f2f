#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "framework/tables/LoadableFromTable.h"
#include "game/zombies/ZombieData.h"

// The zombie kinds, read from a "Zombie" table. The table's last row is a terminator that is not read.
class ZombieDatabase : public Fenn::LoadableFromTable {
public:
    static constexpr const char* tableName = "Zombie";

    // The asset's file name and the table it reads (the second variant keeps its own sheet).
    explicit ZombieDatabase(std::string name = "zombie_database", std::string table = tableName)
        : LoadableFromTable(std::move(name)), _tableName(std::move(table)) {}

    std::string _tableName;
    std::vector<ZombieData> data;

    // Refuses a bad table (throwing one message naming the table, row and cell) and keeps its data then.
    // Model templates of the kinds that stay are kept.
    void LoadData(const Fenn::TableMap& allTables) override;

    // The first kind whose key equals the trimmed key exactly, or null.
    const ZombieData* GetZombieDataByKey(std::string_view key) const;

    Json ToJson() const override;
    bool FromJson(const Json& json, std::string& error) override;

    // An ordinary key starts with its tier digit; a boss key with '4' or '5'.
    static bool IsValidKey(std::string_view key);
};
