/*
 * Maps layer numbers to names and names to bit masks. Reads go through NameOf, which picks the
 * constant built-in table or the game's own one. GetMask builds on NameToLayer, and SetLayerName
 * writes to the game's table after turning away built-in and out-of-range layers.
 */
#include "engine/physics/LayerMask.h"

#include <array>

#include "engine/core/Debug.h"
#include "engine/core/ProcessState.h"

namespace engine {
namespace {

constexpr std::array<std::string_view, LayerMask::kLayerCount> kBuiltInNames = {
    "Default", "TransparentFX", "Ignore Raycast", "", "Water", "UI"};

// Layer 3 is below 6 but has an empty entry, so it is the game's to name. The range test comes
// first to keep the index valid.
bool IsBuiltIn(int layer) {
    return layer >= 0 && layer < 6 && !kBuiltInNames[static_cast<size_t>(layer)].empty();
}

// Only the game's own names are state; the built-in ones are constant.
Static<std::array<std::string, LayerMask::kLayerCount>> gameNames;

std::string_view NameOf(int layer) {
    if (layer < 0 || layer >= LayerMask::kLayerCount) return {};
    if (IsBuiltIn(layer)) return kBuiltInNames[static_cast<size_t>(layer)];
    return (*gameNames)[static_cast<size_t>(layer)];
}

}  // namespace

int LayerMask::GetMask(std::initializer_list<std::string_view> names) {
    int mask = 0;
    for (std::string_view name : names) {
        const int layer = NameToLayer(name);
        if (layer < 0) {
            Debug::LogWarning("LayerMask.GetMask: no layer is named '" + std::string(name) + "'.");
            continue;
        }
        // "Water" and "UI" give 16 | 32 = 48; a repeated name sets the same bit again.
        mask |= 1 << layer;
    }
    return mask;
}

int LayerMask::NameToLayer(std::string_view name) {
    // Unnamed layers have an empty name, so without this an empty string would match the first of
    // them.
    if (name.empty()) return -1;
    for (int layer = 0; layer < kLayerCount; ++layer)
        if (NameOf(layer) == name) return layer;
    return -1;
}

std::string LayerMask::LayerToName(int layer) { return std::string(NameOf(layer)); }

bool LayerMask::SetLayerName(int layer, std::string_view name) {
    if (layer < 0 || layer >= kLayerCount) {
        Debug::LogError("LayerMask.SetLayerName: layer " + std::to_string(layer) + " is outside 0..31.");
        return false;
    }
    if (IsBuiltIn(layer)) {
        Debug::LogError("LayerMask.SetLayerName: layer " + std::to_string(layer) + " is the built-in '" +
                        std::string(NameOf(layer)) + "' and keeps its name.");
        return false;
    }
    (*gameNames)[static_cast<size_t>(layer)] = std::string(name);
    return true;
}

}  // namespace engine
