/*
 * Loads, checks and serves the day table. LoadData reads it from sheets and FromJson from the
 * asset's file; both put every row through CheckRow, build a separate list and replace data only
 * when all of it has passed, so a failed load keeps the old days. GetLevelData relies on the
 * minimum row count that both enforce. CheckKeys compares the loaded days with a zombie database,
 * which FromJson alone does not do.
 */
#include "game/battle/LevelsDatabase.h"

#include <set>

#include "engine/core/Locale.h"
#include "game/zombies/TableCells.h"
#include "game/zombies/ZombieDatabase.h"

namespace {

// The keys of a zombie table's kinds (its last row is a terminator).
std::set<std::string, std::less<>> KeysOf(const Fenn::Table& zombies) {
    std::set<std::string, std::less<>> keys;
    // Row 0 is skipped as the header and the last row as the terminator: with a RowEnd of 6, rows
    // 1 to 4 supply keys.
    for (int row = 1; row < TableCells::RowEnd(zombies) - 1; ++row) {
        keys.insert(zombies.Get(row, 0));
    }
    return keys;
}

std::string Trim(const std::string& text) {
    const auto first = text.find_first_not_of(" \t\r\n");
    // Blank text has no first character to keep and returns empty. Past this point the search for
    // the last one must succeed: in "  ab " first is 2 and last is 3, giving a length of 2.
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

}  // namespace

bool LevelsDatabase::CheckRow(const LevelData& row, std::string& problem) {
    if (row.amount.size() != row.tier.size()) {
        problem = std::to_string(row.amount.size()) + " amounts for " + std::to_string(row.tier.size()) +
                  " zombie kinds; they must pair up";
        return false;
    }
    long total = 0;
    for (const std::int32_t amount : row.amount) {
        if (amount < 0) {
            problem = "an amount cannot be negative";
            return false;
        }
        total += amount;
    }
    // A row with two empty lists passes the pairing test and is caught here, as is one whose
    // amounts are all 0.
    if (total == 0) {
        problem = "the day needs at least one zombie";
        return false;
    }
    return true;
}

void LevelsDatabase::LoadData(const Fenn::TableMap& allTables) {
    const Fenn::Table& table = FindTable(allTables, _tableName);
    // The keys come from the same set of tables, so a day can be checked before any zombie
    // database is loaded.
    const auto keys = KeysOf(FindTable(allTables, _zombieTableName));
    std::vector<LevelData> loaded;
    for (int row = 1; row < TableCells::RowEnd(table); ++row) {
        LevelData day;
        day.number = row;
        for (const std::string& piece : TableCells::Split(table.Get(row, 1))) {
            const auto amount = engine::Locale::Invariant().TryParseInt(piece);
            // Refuse must not return, since the amount is read right after it.
            if (!amount)
                TableCells::Refuse(TableCells::Where(table, row, 1),
                                   "\"" + piece + "\" is not a whole number");
            day.amount.push_back(*amount);
        }
        for (const std::string& piece : TableCells::Split(table.Get(row, 2))) {
            if (!keys.contains(Trim(piece))) {
                TableCells::Refuse(TableCells::Where(table, row, 2),
                                   "\"" + piece + "\" is no key of the table " + _zombieTableName);
            }
            day.tier.push_back(piece);
        }
        std::string problem;
        // The row is checked once both cells are read, because the pairing rule needs the two
        // lists complete. The message points at the amounts cell.
        if (!CheckRow(day, problem)) TableCells::Refuse(TableCells::Where(table, row, 1), problem);
        loaded.push_back(std::move(day));
    }
    if (static_cast<int>(loaded.size()) < minimumRows) {
        TableCells::Refuse(table.key(), "it needs at least " + std::to_string(minimumRows) +
                                            " data rows, not " + std::to_string(loaded.size()));
    }
    data = std::move(loaded);
}

const LevelData& LevelsDatabase::GetLevelData(int number) const {
    // A negative index is treated as the first day.
    if (number <= 25) return data.at(static_cast<size_t>(number < 0 ? 0 : number));
    const int count = static_cast<int>(data.size());
    // Indexes from 26 on wrap over the entries after the first 26. With 30 entries the cycle is 4
    // long: index 29 gives 29, 30 gives 26 and 33 gives 26 + 7 % 4 = 29. The count must exceed 26,
    // or the divisor would be zero or negative.
    return data.at(static_cast<size_t>(26 + (number - 26) % (count - 26)));
}

bool LevelsDatabase::CheckKeys(const ZombieDatabase& zombies, std::string& error) const {
    for (const LevelData& day : data) {
        for (const std::string& key : day.tier) {
            if (zombies.GetZombieDataByKey(key)) continue;
            // The day is named by its stored number, which for a table load is the row it came
            // from. The error text is left alone when every key is found.
            error = name() + ": day " + std::to_string(day.number) + " names the zombie key \"" + key +
                    "\", which " + zombies.name() + " does not hold";
            return false;
        }
    }
    return true;
}

Fenn::DataAsset::Json LevelsDatabase::ToJson() const {
    Json list = Json::array();
    for (const LevelData& day : data) {
        // These three names are the ones FromJson requires, so a change here has to be made there
        // too.
        list.push_back(Json{{"number", day.number}, {"amount", day.amount}, {"tier", day.tier}});
    }
    return Json{{"data", list}};
}

bool LevelsDatabase::FromJson(const Json& json, std::string& error) {
    if (!json.is_object() || !json.contains("data") || !json["data"].is_array()) {
        error = "it needs \"data\", a list of days";
        return false;
    }
    std::vector<LevelData> loaded;
    for (const Json& record : json["data"]) {
        // The message counts records by their place in the list, since the record's own number may
        // be missing or unreadable.
        const std::string at = "day " + std::to_string(loaded.size() + 1);
        LevelData day;
        try {
            day.number = record.at("number").get<std::int32_t>();
            day.amount = record.at("amount").get<std::vector<std::int32_t>>();
            day.tier = record.at("tier").get<std::vector<std::string>>();
        } catch (const Json::exception&) {
            error = at +
                    " needs the whole number number, a list of whole numbers amount and a list of texts tier";
            return false;
        }
        std::string problem;
        if (!CheckRow(day, problem)) {
            error = at + ": " + problem;
            return false;
        }
        loaded.push_back(std::move(day));
    }
    if (static_cast<int>(loaded.size()) < minimumRows) {
        error = "it needs at least " + std::to_string(minimumRows) + " days, not " +
                std::to_string(loaded.size());
        return false;
    }
    data = std::move(loaded);
    return true;
}
