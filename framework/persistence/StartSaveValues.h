#pragma once

#include <string>

#include "framework/tables/LoadableFromTable.h"

namespace Fenn {

// The save store's start values: a data asset handed to SaveCreator. It carries no data in this game
// (every default is written in SaveCreator), so a table load reads nothing into it.
class StartSaveValues : public LoadableFromTable {
public:
    static constexpr const char* assetName = "start_save_values";

    StartSaveValues() : LoadableFromTable(assetName) {}

    void LoadData(const TableMap&) override {}
    Json ToJson() const override { return Json::object(); }
    bool FromJson(const Json& json, std::string& error) override {
        if (json.is_object()) return true;
        error = "the start save values must be a JSON object";
        return false;
    }
};

}  // namespace Fenn
