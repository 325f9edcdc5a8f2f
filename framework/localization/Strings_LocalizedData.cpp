/*
 * Fills the text translations from the sheets or from JSON and writes them back as JSON. Both
 * loading paths build a separate list and move it into _translations at the end, so a failure
 * keeps the previous texts. Neither rebuilds the map by key; Initialize has to run afterwards for
 * lookups in it to see the new texts.
 */
#include "framework/localization/Strings_LocalizedData.h"

#include "framework/persistence/Key_Table.h"
#include "framework/tables/Column.h"
#include "framework/tables/SheetCheck.h"

namespace Fenn {

namespace {

// Zero-based: the two heading rows are 0 and 1, so reading starts at the third row of the sheet.
constexpr int firstTranslationRow = 2;
constexpr int translationColumns = 4;  // A to D

// An empty text passes; a missing field or a value that is not a string, null included, fails.
bool ReadText(const DataAsset::Json& record, const char* field, std::string& into) {
    const auto found = record.find(field);
    if (found == record.end() || !found->is_string()) return false;
    into = found->get<std::string>();
    return true;
}

}  // namespace

void Strings_LocalizedData::LoadData(const TableMap& allTables) {
    // Read into a new list first: a table missing a cell leaves the stored translations as they were.
    // A sheet that cannot be read whole throws SheetError, naming the row and column.
    std::vector<String_Translation> loaded;
    // Tables are appended in the order of localization_tables, so when two hold the same key,
    // Initialize keeps the record from the earlier table.
    for (const std::string_view tableName : Key_Table::localization_tables) {
        SheetReader sheet(FindTable(allTables, tableName), firstTranslationRow, translationColumns);
        for (int row = sheet.firstRow(); row < sheet.endRow(); ++row) {
            std::string key;
            if (!sheet.Key(row, ToIndex(Column::A), key)) continue;
            std::string ru = sheet.Text(row, ToIndex(Column::B));
            std::string en = sheet.Text(row, ToIndex(Column::C));
            std::string tr = sheet.Text(row, ToIndex(Column::D));
            loaded.emplace_back(std::move(key), std::move(ru), std::move(en), std::move(tr));
        }
        sheet.ReportNotes();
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
            // loaded.size() is the zero-based index of the failing record: if the first two
            // parsed, the message says "translation 2".
            error = "translation " + std::to_string(loaded.size()) + " needs the texts key, ru, en and tr";
            return false;
        }
        loaded.push_back(std::move(translation));
    }
    _translations = std::move(loaded);
    return true;
}

}  // namespace Fenn
