#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector4.h"
#include "engine/render/ShaderProperties.h"

namespace engine {

// What a surface is drawn with: the kind of shader (a name the drawing driver understands), its
// named inputs and its enabled keywords. Materials are shared by reference (std::shared_ptr);
// copying one makes an independent material with the same settings, which is how renderers and
// images get their own instance before a change.
class Material {
public:
    explicit Material(std::string shader = "Standard");
    Material(const Material&) = default;
    Material& operator=(const Material&) = default;

    static constexpr int PropertyToID(std::string_view name) { return ShaderProperties::PropertyToID(name); }

    std::string name;
    std::string shader;

    // The main colour: the "_Color" property (white for a new material).
    Color color() const { return properties_.GetColor(kColorId); }
    void SetColor(const Color& value) { properties_.SetColor("_Color", value); }

    void SetFloat(std::string_view property, float value) { properties_.SetFloat(property, value); }
    void SetFloat(int id, float value) { properties_.SetFloat(id, value); }
    float GetFloat(std::string_view property) const { return properties_.GetFloat(property); }
    float GetFloat(int id) const { return properties_.GetFloat(id); }
    // Shaders see integers as floats; so does this store.
    void SetInt(std::string_view property, int value) { SetFloat(property, static_cast<float>(value)); }
    int GetInt(std::string_view property) const { return static_cast<int>(GetFloat(property)); }
    void SetColor(std::string_view property, const Color& value) { properties_.SetColor(property, value); }
    void SetColor(int id, const Color& value) { properties_.SetColor(id, value); }
    Color GetColor(std::string_view property) const { return properties_.GetColor(property); }
    Color GetColor(int id) const { return properties_.GetColor(id); }
    void SetVector(std::string_view property, const Vector4& value) {
        properties_.SetVector(property, value);
    }
    void SetVector(int id, const Vector4& value) { properties_.SetVector(id, value); }
    Vector4 GetVector(std::string_view property) const { return properties_.GetVector(property); }
    Vector4 GetVector(int id) const { return properties_.GetVector(id); }
    bool HasProperty(std::string_view property) const { return properties_.HasProperty(property); }
    bool HasProperty(int id) const { return properties_.HasProperty(id); }
    const ShaderProperties& properties() const { return properties_; }

    // Keywords select shader variants. Enabling twice keeps one entry; order of enabling is kept.
    void EnableKeyword(std::string_view keyword);
    void DisableKeyword(std::string_view keyword);
    bool IsKeywordEnabled(std::string_view keyword) const;
    std::span<const std::string> shaderKeywords() const { return keywords_; }
    void SetShaderKeywords(std::span<const std::string> keywords);

    // Copies the properties and keywords of other (not its name or shader).
    void CopyPropertiesFromMaterial(const Material& other);

private:
    static constexpr int kColorId = ShaderProperties::PropertyToID("_Color");

    ShaderProperties properties_;
    std::vector<std::string> keywords_;
};

}  // namespace engine
