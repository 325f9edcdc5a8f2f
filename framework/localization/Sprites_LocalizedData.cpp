#include "framework/localization/Sprites_LocalizedData.h"

namespace Fenn {

namespace {

using Json = DataAsset::Json;

Json SpriteName(const std::shared_ptr<engine::Sprite>& sprite) {
    return sprite ? Json(sprite->name()) : Json();
}

bool ReadSprite(const Json& record, const char* field, std::shared_ptr<engine::Sprite>& into) {
    const auto found = record.find(field);
    if (found == record.end()) return false;
    if (found->is_null()) return true;
    if (!found->is_string()) return false;
    into = engine::Sprite::Find(found->get<std::string>());
    return true;
}

}  // namespace

void Sprites_LocalizedData::LoadData(const TableMap& /*allTables*/) {}

Json Sprites_LocalizedData::ToJson() const {
    Json list = Json::array();
    for (const Sprite_Translation& translation : _translations) {
        list.push_back(Json{{"key", translation.key},
                            {"ru", SpriteName(translation.ru)},
                            {"en", SpriteName(translation.en)},
                            {"tr", SpriteName(translation.tr)}});
    }
    return Json{{"translations", list}};
}

bool Sprites_LocalizedData::FromJson(const Json& json, std::string& error) {
    if (!json.is_object() || !json.contains("translations") || !json["translations"].is_array()) {
        error = "it needs \"translations\", a list of records";
        return false;
    }
    std::vector<Sprite_Translation> loaded;
    for (const Json& record : json["translations"]) {
        Sprite_Translation translation;
        const auto key = record.is_object() ? record.find("key") : record.end();
        if (!record.is_object() || key == record.end() || !key->is_string() ||
            !ReadSprite(record, "ru", translation.ru) || !ReadSprite(record, "en", translation.en) ||
            !ReadSprite(record, "tr", translation.tr)) {
            error = "translation " + std::to_string(loaded.size()) +
                    " needs the text key and a sprite name or null for ru, en and tr";
            return false;
        }
        translation.key = key->get<std::string>();
        loaded.push_back(std::move(translation));
    }
    _translations = std::move(loaded);
    return true;
}

}  // namespace Fenn
