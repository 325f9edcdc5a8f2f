/*
 * Loads the zombie kinds from a table or from JSON and finds them by key. Both loaders build a
 * separate list, check each record as they go and replace the stored list in one move at the end,
 * so a rejected source leaves the old kinds in place. The table loader reports a bad cell by
 * refusing the table, the JSON loader by returning false with a message.
 */
#include "game/zombies/ZombieDatabase.h"

#include <fmt/format.h>

#include <string>

#include "game/zombies/TableCells.h"

namespace {

// A float as the shortest decimal that reads back to it, so the file shows 1.3 rather than 1.2999999523.
double Shortest(float value) { return std::stod(fmt::format("{}", value)); }

// Returns a view into the given text, so it lives no longer than that text. Blank or empty text
// gives an empty view.
std::string_view Trimmed(std::string_view text) {
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos) return {};
    const auto last = text.find_last_not_of(" \t\r\n");
    return text.substr(first, last - first + 1);
}

}  // namespace

bool ZombieDatabase::IsValidKey(std::string_view key) {
    return !key.empty() && key[0] >= '0' && key[0] <= '5';
}

void ZombieDatabase::LoadData(const Fenn::TableMap& allTables) {
    const Fenn::Table& table = FindTable(allTables, _tableName);
    // Row 0 is skipped as well as the last one: with a row end of 5, rows 1, 2 and 3 are read.
    std::vector<ZombieData> loaded;
    // The last row is the sheet's terminator.
    for (int row = 1; row < TableCells::RowEnd(table) - 1; ++row) {
        ZombieData kind;
        kind.key = table.Get(row, 0);
        if (!IsValidKey(kind.key)) {
            TableCells::Refuse(TableCells::Where(table, row, 0),
                               "the key \"" + kind.key + "\" must start with its tier digit, 0 to 5");
        }
        kind.hp = TableCells::Float(table, row, 1);
        kind.dmg = TableCells::Float(table, row, 2);
        kind.speed = TableCells::Float(table, row, 3);
        kind.loot = TableCells::Int(table, row, 4);
        if (kind.hp <= 0.0f)
            TableCells::Refuse(TableCells::Where(table, row, 1), "hit points must be above 0");
        // The lookup still sees the previous kinds, because the new ones collect in a list of
        // their own. The table has no model columns, so without this copy a reload would strip the
        // kinds of their models.
        if (const ZombieData* old = GetZombieDataByKey(kind.key)) {
            kind.modelNames = old->modelNames;
            kind.zombies = old->zombies;
        }
        loaded.push_back(std::move(kind));
    }
    if (loaded.empty()) TableCells::Refuse(table.key(), "the table holds no zombie kind");
    data = std::move(loaded);
}

// The result points into the stored list, so it must not be kept across a load, which replaces
// that list.
const ZombieData* ZombieDatabase::GetZombieDataByKey(std::string_view key) const {
    const std::string_view wanted = Trimmed(key);
    for (const ZombieData& kind : data) {
        if (kind.key == wanted) return &kind;
    }
    return nullptr;
}

Fenn::DataAsset::Json ZombieDatabase::ToJson() const {
    Json list = Json::array();
    for (const ZombieData& kind : data) {
        list.push_back(Json{{"key", kind.key},
                            {"hp", Shortest(kind.hp)},
                            {"dmg", Shortest(kind.dmg)},
                            {"speed", Shortest(kind.speed)},
                            {"loot", kind.loot},
                            {"models", kind.modelNames}});
    }
    return Json{{"data", list}};
}

// The model templates are not part of the JSON. Kinds read here carry just the model names, and
// their template lists start empty.
bool ZombieDatabase::FromJson(const Json& json, std::string& error) {
    if (!json.is_object() || !json.contains("data") || !json["data"].is_array()) {
        error = "it needs \"data\", a list of zombie kinds";
        return false;
    }
    std::vector<ZombieData> loaded;
    for (const Json& record : json["data"]) {
        ZombieData kind;
        // Each earlier record was accepted, or the loop would have ended, so the size is this
        // record's index, counted from 0.
        const std::string at = "zombie kind " + std::to_string(loaded.size());
        if (!record.is_object() || !record.contains("key") || !record["key"].is_string() ||
            !record.contains("hp") || !record["hp"].is_number() || !record.contains("dmg") ||
            !record["dmg"].is_number() || !record.contains("speed") || !record["speed"].is_number() ||
            !record.contains("loot") || !record["loot"].is_number_integer()) {
            error = at + " needs the text key, the numbers hp, dmg, speed and the whole number loot";
            return false;
        }
        kind.key = record["key"].get<std::string>();
        if (!IsValidKey(kind.key)) {
            error = at + ": the key \"" + kind.key + "\" must start with its tier digit, 0 to 5";
            return false;
        }
        kind.hp = record["hp"].get<float>();
        kind.dmg = record["dmg"].get<float>();
        kind.speed = record["speed"].get<float>();
        kind.loot = record["loot"].get<std::int32_t>();
        // Models are optional: a missing or non-list value gives no names, and entries that are
        // not text are skipped.
        if (record.contains("models") && record["models"].is_array()) {
            for (const Json& name : record["models"]) {
                if (name.is_string()) kind.modelNames.push_back(name.get<std::string>());
            }
        }
        loaded.push_back(std::move(kind));
    }
    data = std::move(loaded);
    return true;
}
