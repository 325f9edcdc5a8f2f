#pragma once

#include "framework/localization/LocalizedData.h"
#include "framework/localization/String_Translation.h"

namespace Fenn {

// The translated texts, filled from the translation tables (Key_Table::localization_tables). Rows 0
// and 1 of a table are headings; each further row is column A the key, B Russian, C English, D Turkish.
class Strings_LocalizedData : public LocalizedData<String_Translation> {
public:
    using LocalizedData::LocalizedData;

    void LoadData(const TableMap& allTables) override;

    Json ToJson() const override;
    bool FromJson(const Json& json, std::string& error) override;
};

}  // namespace Fenn
