/*
 * Keeps the token values in a list searched from the front, so that their order stays fixed, and
 * stores just the keys as JSON.
 */
#include "framework/localization/TokenData.h"

namespace Fenn {

void TokenData::Initialize() {
    // Drops earlier values and the keys that Set added; a key listed twice still gets one entry,
    // as Set finds the first.
    tokens.clear();
    for (const std::string& key : _tokenKeys) Set(key, "");
}

void TokenData::Set(std::string_view key, std::string value) {
    for (auto& token : tokens) {
        if (token.first == key) {
            token.second = std::move(value);
            return;
        }
    }
    tokens.emplace_back(std::string(key), std::move(value));
}

DataAsset::Json TokenData::ToJson() const { return Json{{"tokenKeys", _tokenKeys}}; }

bool TokenData::FromJson(const Json& json, std::string& error) {
    const auto keys = json.is_object() ? json.find("tokenKeys") : json.end();
    if (!json.is_object() || keys == json.end() || !keys->is_array()) {
        error = "it needs \"tokenKeys\", a list of texts";
        return false;
    }
    std::vector<std::string> loaded;
    for (const Json& key : *keys) {
        if (!key.is_string()) {
            error = "token key " + std::to_string(loaded.size()) + " is not a text";
            return false;
        }
        loaded.push_back(key.get<std::string>());
    }
    // tokens still holds the old keys until Initialize runs.
    _tokenKeys = std::move(loaded);
    return true;
}

}  // namespace Fenn
