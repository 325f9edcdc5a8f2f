#include "framework/tables/TableHub.h"

namespace Fenn {

void TableHub::LoadData(const TableMap& allTables) {
    for (const auto& loadable : _loadables) {
        if (loadable) loadable->LoadData(allTables);
    }
}

DataAsset::Json TableHub::ToJson() const {
    Json names = Json::array();
    for (const auto& loadable : _loadables) {
        if (loadable) names.push_back(loadable->name());
    }
    return Json{{"loadables", names}};
}

bool TableHub::FromJson(const Json& json, std::string& error) {
    // The grouping is set by the scene builder; the file only mirrors it.
    if (!json.is_object() || !json.contains("loadables") || !json["loadables"].is_array()) {
        error = "a table hub needs \"loadables\", a list of asset names";
        return false;
    }
    return true;
}

}  // namespace Fenn
