/*
 * Converts the hand-entered picture translations to and from JSON, with sprites written as their
 * names. FromJson fills two lists in step, the translations and the names that found no sprite,
 * and ToJson reads both by the same index to write each name back. LoadData leaves the data as it
 * is, so a table load does not touch the pictures.
 */
#include "framework/localization/Sprites_LocalizedData.h"

namespace Fenn {

namespace {

using Json = DataAsset::Json;

// Reads a sprite field: null is no picture; a name gives the registered sprite, or no sprite with the
// name kept in unresolved.
bool ReadSprite(const Json& record, const char* field, std::shared_ptr<engine::Sprite>& into,
                std::string& unresolved) {
    // A missing field fails, unlike an explicit null, so a record has to name all three languages.
    const auto found = record.find(field);
    if (found == record.end()) return false;
    if (found->is_null()) return true;
    if (!found->is_string()) return false;
    const std::string name = found->get<std::string>();
    if (engine::Sprite::Exists(name))
        into = engine::Sprite::Find(name);
    else
        unresolved = name;
    return true;
}

}  // namespace

void Sprites_LocalizedData::LoadData(const TableMap& /*allTables*/) {}

Json Sprites_LocalizedData::ToJson() const {
    Json list = Json::array();
    for (size_t i = 0; i < _translations.size(); ++i) {
        const Sprite_Translation& translation = _translations[i];
        const auto name = [&](const std::shared_ptr<engine::Sprite>& sprite, size_t language) -> Json {
            if (sprite) return sprite->name();
            // The bounds check covers translations added to the public list after loading, which
            // have no entry here.
            if (i < unresolvedNames_.size() && !unresolvedNames_[i][language].empty())
                return unresolvedNames_[i][language];
            return nullptr;
        };
        list.push_back(Json{{"key", translation.key},
                            {"ru", name(translation.ru, 0)},
                            {"en", name(translation.en, 1)},
                            {"tr", name(translation.tr, 2)}});
    }
    return Json{{"translations", list}};
}

bool Sprites_LocalizedData::FromJson(const Json& json, std::string& error) {
    if (!json.is_object() || !json.contains("translations") || !json["translations"].is_array()) {
        error = "it needs \"translations\", a list of records";
        return false;
    }
    std::vector<Sprite_Translation> loaded;
    std::vector<std::array<std::string, 3>> unresolved;
    for (const Json& record : json["translations"]) {
        Sprite_Translation translation;
        std::array<std::string, 3> names;
        // find runs only on an object; the end() given otherwise is not used, because the next
        // test stops at is_object() first.
        const auto key = record.is_object() ? record.find("key") : record.end();
        if (!record.is_object() || key == record.end() || !key->is_string() ||
            !ReadSprite(record, "ru", translation.ru, names[0]) ||
            !ReadSprite(record, "en", translation.en, names[1]) ||
            !ReadSprite(record, "tr", translation.tr, names[2])) {
            error = "translation " + std::to_string(loaded.size()) +
                    " needs the text key and a sprite name or null for ru, en and tr";
            return false;
        }
        translation.key = key->get<std::string>();
        loaded.push_back(std::move(translation));
        unresolved.push_back(std::move(names));
    }
    // Both lists are replaced only after every record has parsed, so a failed load keeps the old
    // pair, still matching index by index. The map by key is not rebuilt here; Initialize does
    // that.
    _translations = std::move(loaded);
    unresolvedNames_ = std::move(unresolved);
    return true;
}

}  // namespace Fenn
