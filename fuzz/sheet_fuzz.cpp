// A downloaded sheet is outside input. Any CSV text must parse and load into the translations without a
// crash or a sanitizer report (a text that is no table is refused by the sheet check, a damaged row by
// an exception that the table load catches), every cell must read as a number the way loaders read them, and the loaded asset must write
// a file that reads back to exactly the same data, unless it holds text that is not UTF-8, which the
// writer refuses with a message.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <string_view>

#include "engine/core/Debug.h"
#include "framework/localization/Strings_LocalizedData.h"
#include "framework/persistence/Key_Table.h"
#include "framework/tables/CsvParcer.h"
#include "framework/tables/DataAssets.h"
#include "framework/tables/SheetCheck.h"
#include "framework/tables/Table.h"
#include "framework/tables/Table_Extensions.h"

namespace {

void SilenceTheLog() {
    // A sink keeps the parse errors of the number reads off stderr.
    static const int sink = engine::Debug::AddSink([](engine::LogType, std::string_view) {});
    (void)sink;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    SilenceTheLog();
    const std::string_view text(reinterpret_cast<const char*>(data), size);

    Fenn::Table table(std::string(Fenn::Key_Table::localization_tables[0]), "fuzz", "0");
    table.SetCells(Fenn::CsvParcer::Parce(text));
    // A text that is no CSV table with data fails the download before a loader sees it.
    if (!Fenn::SheetCheck::Problem(text, table.cells()).empty()) return 0;
    for (int row = 0; row < table.rows(); ++row) {
        for (int column = 0; column < static_cast<int>(table.cells()[static_cast<size_t>(row)].size());
             ++column) {
            Fenn::Table_Extensions::GetFloat(table, row, column);
            Fenn::Table_Extensions::GetInt(table, row, column);
        }
    }

    Fenn::Strings_LocalizedData strings("localization_strings");
    try {
        strings.LoadData({{table.key(), &table}});
    } catch (const Fenn::SheetError&) {
        return 0;  // a short row, a repeated key, a control character: the load stops, as the table load does
    }
    std::string error;
    const auto file = Fenn::DataAssets::ToText(strings, error);
    if (!file) return 0;  // not UTF-8: refused with a message, nothing written

    const auto json = Fenn::DataAsset::Json::parse(*file, nullptr, false);
    Fenn::Strings_LocalizedData reread("localization_strings");
    if (json.is_discarded() || !reread.FromJson(json, error)) std::abort();
    if (reread.ToJson() != strings.ToJson()) std::abort();
    return 0;
}
