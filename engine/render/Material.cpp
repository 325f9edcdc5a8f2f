/*
 * Keeps the keywords as a plain list searched from the front, which new names enter through
 * EnableKeyword or by copying another material's whole list.
 */
#include "engine/render/Material.h"

#include <algorithm>
#include <utility>

namespace engine {

Material::Material(std::string shaderName) : shader(std::move(shaderName)) { SetColor(Color(1, 1, 1, 1)); }

void Material::EnableKeyword(std::string_view keyword) {
    if (keyword.empty() || IsKeywordEnabled(keyword)) return;
    keywords_.emplace_back(keyword);
}

void Material::DisableKeyword(std::string_view keyword) {
    keywords_.erase(std::remove(keywords_.begin(), keywords_.end(), keyword), keywords_.end());
}

bool Material::IsKeywordEnabled(std::string_view keyword) const {
    return std::find(keywords_.begin(), keywords_.end(), keyword) != keywords_.end();
}

void Material::SetShaderKeywords(std::span<const std::string> keywords) {
    keywords_.clear();
    // Adding one by one drops empty and repeated names: A, B, A becomes A, B.
    for (const std::string& keyword : keywords) EnableKeyword(keyword);
}

void Material::CopyPropertiesFromMaterial(const Material& other) {
    if (&other == this) return;
    // Replaced whole, not merged: a property only this material had is gone afterwards.
    properties_ = other.properties_;
    keywords_ = other.keywords_;
}

}  // namespace engine
