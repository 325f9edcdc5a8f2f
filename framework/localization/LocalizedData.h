#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/core/Debug.h"
#include "framework/tables/LoadableFromTable.h"

namespace Fenn {

// Translations of one kind, stored with the asset in table order; Initialize builds the map by key.
template <class T>
class LocalizedData : public LoadableFromTable {
public:
    using LoadableFromTable::LoadableFromTable;

    std::vector<T> _translations;
    std::map<std::string, T, std::less<>> translations;

    // Rebuilds translations. Records with an empty key are skipped; a key given twice is a content
    // error: it is logged and the first record kept, so every other text still works.
    void Initialize() {
        translations.clear();
        for (const T& translation : _translations) {
            if (translation.Key().empty()) continue;
            if (!translations.emplace(translation.Key(), translation).second) {
                engine::Debug::LogError("Localization: the key \"" + translation.Key() +
                                        "\" is translated twice in " + name() +
                                        "; the first translation is used.");
            }
        }
    }
};

}  // namespace Fenn
