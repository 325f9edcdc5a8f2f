/*
 * Stores shader inputs as a list of entries keyed by id, each value held as a Vector4 whatever its
 * type. Writes go through Set and reads through Find, both scanning from the front.
 */
#include "engine/render/ShaderProperties.h"

namespace engine {

Color ShaderProperties::GetColor(int id) const {
    const Vector4 v = Value(id);
    return {v.x, v.y, v.z, v.w};
}

void ShaderProperties::Merge(const ShaderProperties& other) {
    // On a shared id the value from other wins; entries only this store has stay.
    for (const Entry& entry : other.entries_) Set(entry.id, entry.name, entry.type, entry.value);
}

void ShaderProperties::Set(int id, std::string_view name, ShaderPropertyType type, const Vector4& value) {
    for (Entry& entry : entries_) {
        if (entry.id != id) continue;
        entry.type = type;
        entry.value = value;
        // An entry first set by id alone gains its name later; a known name is kept.
        if (entry.name.empty() && !name.empty()) entry.name = name;
        return;
    }
    entries_.push_back({id, type, value, std::string(name)});
}

const ShaderProperties::Entry* ShaderProperties::Find(int id) const {
    for (const Entry& entry : entries_)
        if (entry.id == id) return &entry;
    return nullptr;
}

Vector4 ShaderProperties::Value(int id) const {
    const Entry* entry = Find(id);
    return entry ? entry->value : Vector4{};
}

}  // namespace engine
