#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector4.h"

namespace engine {

enum class ShaderPropertyType { Float, Vector, Color };

// Named shader inputs (floats, vectors, colours) as a material or a property block holds them.
// Integers are kept as floats, as shaders see them. Reading a property that was never set gives
// zero; HasProperty tells the two apart.
class ShaderProperties {
public:
    struct Entry {
        int id;
        ShaderPropertyType type;
        Vector4 value;
        std::string name;  // empty when only the id was ever given
    };

    // A stable id for a property name (the same in every run), so game code can keep ids in statics.
    // FNV-1a: no table to grow or reset.
    static constexpr int PropertyToID(std::string_view name) {
        uint32_t hash = 2166136261u;
        for (const char c : name) {
            hash ^= static_cast<unsigned char>(c);
            hash *= 16777619u;
        }
        return static_cast<int>(hash);
    }

    void SetFloat(std::string_view name, float value) { SetFloat(PropertyToID(name), name, value); }
    void SetFloat(int id, float value) { SetFloat(id, {}, value); }
    void SetVector(std::string_view name, const Vector4& value) {
        SetVector(PropertyToID(name), name, value);
    }
    void SetVector(int id, const Vector4& value) { SetVector(id, {}, value); }
    void SetColor(std::string_view name, const Color& value) { SetColor(PropertyToID(name), name, value); }
    void SetColor(int id, const Color& value) { SetColor(id, {}, value); }

    float GetFloat(std::string_view name) const { return GetFloat(PropertyToID(name)); }
    float GetFloat(int id) const { return Value(id).x; }
    Vector4 GetVector(std::string_view name) const { return GetVector(PropertyToID(name)); }
    Vector4 GetVector(int id) const { return Value(id); }
    Color GetColor(std::string_view name) const { return GetColor(PropertyToID(name)); }
    Color GetColor(int id) const;

    bool HasProperty(std::string_view name) const { return HasProperty(PropertyToID(name)); }
    bool HasProperty(int id) const { return Find(id) != nullptr; }

    // Copies every entry of other over this one's (same ids replaced, new ones added).
    void Merge(const ShaderProperties& other);
    void Clear() { entries_.clear(); }
    bool empty() const { return entries_.empty(); }
    std::span<const Entry> entries() const { return entries_; }

private:
    void SetFloat(int id, std::string_view name, float value) {
        Set(id, name, ShaderPropertyType::Float, {value, 0.0f, 0.0f, 0.0f});
    }
    void SetVector(int id, std::string_view name, const Vector4& value) {
        Set(id, name, ShaderPropertyType::Vector, value);
    }
    void SetColor(int id, std::string_view name, const Color& c) {
        Set(id, name, ShaderPropertyType::Color, {c.r, c.g, c.b, c.a});
    }
    void Set(int id, std::string_view name, ShaderPropertyType type, const Vector4& value);
    const Entry* Find(int id) const;
    Vector4 Value(int id) const;

    std::vector<Entry> entries_;
};

}  // namespace engine
