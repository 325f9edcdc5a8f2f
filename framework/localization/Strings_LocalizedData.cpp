#include "framework/localization/Strings_LocalizedData.h"

#include "framework/persistence/Key_Table.h"
#include "framework/tables/Column.h"

namespace Fenn {

namespace {

constexpr int firstTranslationRow = 2;

bool ReadText(const DataAsset::Json& record, const char* field, std::string& into) {
    const auto found = record.find(field);
    if (found == record.end() || !found->is_string()) return false;
    into = found->get<std::string>();
    return true;
}

}  // namespace

void Strings_LocalizedData::LoadData(const TableMap& allTables) {
    // Read into a new list first: a table missing a cell leaves the stored translations as they were.
    std::vector<String_Translation> loaded;
    for (const std::string_view tableName : Key_Table::localization_tables) {
        const Table& table = FindTable(allTables, tableName);
        for (int row = firstTranslationRow; row < table.rows(); ++row) {
            loaded.emplace_back(table.Get(row, Column::A), table.Get(row, Column::B),
                                table.Get(row, Column::C), table.Get(row, Column::D));
        }
    }
    _translations = std::move(loaded);
}

DataAsset::Json Strings_LocalizedData::ToJson() const {
    Json list = Json::array();
    for (const String_Translation& translation : _translations) {
        list.push_back(Json{{"key", translation.key},
                            {"ru", translation.ru},
                            {"en", translation.en},
                            {"tr", translation.tr}});
    }
    return Json{{"translations", list}};
}

bool Strings_LocalizedData::FromJson(const Json& json, std::string& error) {
    if (!json.is_object() || !json.contains("translations") || !json["translations"].is_array()) {
        error = "it needs \"translations\", a list of records";
        return false;
    }
    std::vector<String_Translation> loaded;
    for (const Json& record : json["translations"]) {
        String_Translation translation;
        if (!record.is_object() || !ReadText(record, "key", translation.key) ||
            !ReadText(record, "ru", translation.ru) || !ReadText(record, "en", translation.en) ||
            !ReadText(record, "tr", translation.tr)) {
            error = "translation " + std::to_string(loaded.size()) + " needs the texts key, ru, en and tr";
            return false;
        }
        loaded.push_back(std::move(translation));
    }
    _translations = std::move(loaded);
    return true;
}

}  // namespace Fenn
