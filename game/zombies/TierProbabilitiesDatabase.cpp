/*
 * Holds one row of tier odds per stage, filled from a table or from JSON and read through
 * GetProbability. Both loaders build a separate list, check it and only then move it into data, so
 * a refused source leaves the earlier odds in place. LoadData reports a problem by throwing,
 * FromJson by returning false with a message.
 */
#include "game/zombies/TierProbabilitiesDatabase.h"

#include "game/zombies/TableCells.h"

void TierProbabilitiesDatabase::LoadData(const Fenn::TableMap& allTables) {
    const Fenn::Table& table = FindTable(allTables, tableName);
    std::vector<Probability> loaded;
    // Row 0 is skipped and so is column 0; the odds stand in columns 1 to 3.
    for (int row = 1; row < TableCells::RowEnd(table); ++row) {
        Probability odds{TableCells::Int(table, row, 1), TableCells::Int(table, row, 2),
                         TableCells::Int(table, row, 3)};
        for (int column = 1; column <= 3; ++column) {
            if (TableCells::Int(table, row, column) < 0) {
                TableCells::Refuse(TableCells::Where(table, row, column), "a percentage cannot be negative");
            }
        }
        loaded.push_back(odds);
    }
    if (static_cast<int>(loaded.size()) < minimumRows) {
        TableCells::Refuse(table.key(), "it needs at least " + std::to_string(minimumRows) +
                                            " data rows, not " + std::to_string(loaded.size()));
    }
    data = std::move(loaded);
}

const Probability& TierProbabilitiesDatabase::GetProbability(int stage) const {
    // Stages 0 to 4 have their own rows, and a negative stage uses row 0.
    if (stage <= 4) return data.at(static_cast<size_t>(stage < 0 ? 0 : stage));
    const int count = static_cast<int>(data.size());
    // From stage 5 on, the rows from index 5 to the end repeat. With 8 rows, stages 5, 6 and 7 use
    // rows 5, 6 and 7, and stage 8 returns to row 5. This needs more than five rows, or the
    // remainder would divide by zero.
    return data.at(static_cast<size_t>(5 + (stage - 5) % (count - 5)));
}

Fenn::DataAsset::Json TierProbabilitiesDatabase::ToJson() const {
    Json list = Json::array();
    for (const Probability& odds : data) {
        list.push_back(Json{{"tier1", odds.tier1}, {"tier2", odds.tier2}, {"tier3", odds.tier3}});
    }
    return Json{{"data", list}};
}

bool TierProbabilitiesDatabase::FromJson(const Json& json, std::string& error) {
    if (!json.is_object() || !json.contains("data") || !json["data"].is_array()) {
        error = "it needs \"data\", a list of odds rows";
        return false;
    }
    std::vector<Probability> loaded;
    for (const Json& record : json["data"]) {
        if (!record.is_object() || !record.contains("tier1") || !record["tier1"].is_number_integer() ||
            !record.contains("tier2") || !record["tier2"].is_number_integer() || !record.contains("tier3") ||
            !record["tier3"].is_number_integer()) {
            error =
                "odds row " + std::to_string(loaded.size()) + " needs the whole numbers tier1, tier2, tier3";
            return false;
        }
        loaded.push_back({record["tier1"].get<std::int32_t>(), record["tier2"].get<std::int32_t>(),
                          record["tier3"].get<std::int32_t>()});
    }
    if (static_cast<int>(loaded.size()) < minimumRows) {
        error = "it needs at least " + std::to_string(minimumRows) + " odds rows, not " +
                std::to_string(loaded.size());
        return false;
    }
    data = std::move(loaded);
    return true;
}
