/*
 * Forwards its calls to one ShaderProperties store, the type Material also keeps its inputs in, so
 * both take the same names and ids. A caller fills a block and hands it to a renderer, which keeps
 * a copy, so one block can be cleared and refilled for the next renderer.
 */
#pragma once

#include <string_view>

#include "engine/math/Color.h"
#include "engine/math/Vector4.h"
#include "engine/render/ShaderProperties.h"

namespace engine {

// Per-renderer overrides of material inputs, applied on top of the renderer's material when it is
// drawn, without making a material instance. Set on a renderer with Renderer::SetPropertyBlock
// (which copies it).
class MaterialPropertyBlock {
public:
    void SetFloat(std::string_view property, float value) { properties_.SetFloat(property, value); }
    void SetFloat(int id, float value) { properties_.SetFloat(id, value); }
    float GetFloat(std::string_view property) const { return properties_.GetFloat(property); }
    float GetFloat(int id) const { return properties_.GetFloat(id); }
    void SetColor(std::string_view property, const Color& value) { properties_.SetColor(property, value); }
    void SetColor(int id, const Color& value) { properties_.SetColor(id, value); }
    Color GetColor(std::string_view property) const { return properties_.GetColor(property); }
    // Reads look at this block alone, not at the renderer's material, so an input that was not
    // overridden here gives a default rather than the material's value.
    Color GetColor(int id) const { return properties_.GetColor(id); }
    void SetVector(std::string_view property, const Vector4& value) {
        properties_.SetVector(property, value);
    }
    void SetVector(int id, const Vector4& value) { properties_.SetVector(id, value); }
    Vector4 GetVector(std::string_view property) const { return properties_.GetVector(property); }
    Vector4 GetVector(int id) const { return properties_.GetVector(id); }
    bool HasProperty(std::string_view property) const { return properties_.HasProperty(property); }
    bool HasProperty(int id) const { return properties_.HasProperty(id); }

    void Clear() { properties_.Clear(); }
    // Renderer::HasPropertyBlock answers from this, so setting an empty block on a renderer takes
    // its overrides away.
    bool isEmpty() const { return properties_.empty(); }
    const ShaderProperties& properties() const { return properties_; }

private:
    ShaderProperties properties_;
};

}  // namespace engine
