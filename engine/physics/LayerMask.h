#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

namespace engine {

// A set of the 32 object layers as bits (layer n is 1 << n), and the layer names. Layers 0 "Default",
// 1 "TransparentFX", 2 "Ignore Raycast", 4 "Water" and 5 "UI" are built in; the game names its own
// layers at start-up with SetLayerName (names return to the built-in set on a process reset).
struct LayerMask {
    static constexpr int kLayerCount = 32;

    int value = 0;

    constexpr LayerMask() = default;
    constexpr LayerMask(int mask) : value(mask) {}
    constexpr operator int() const { return value; }
    constexpr bool Contains(int layer) const {
        return layer >= 0 && layer < kLayerCount && (value & (1 << layer)) != 0;
    }

    // The mask of the named layers. An unknown name adds nothing and logs a warning.
    static int GetMask(std::initializer_list<std::string_view> names);
    template <class... Names>
    static int GetMask(const Names&... names) {
        return GetMask({std::string_view(names)...});
    }
    // The layer with this name (the lowest one if several share it), or -1.
    static int NameToLayer(std::string_view name);
    // The name of a layer; empty for an unnamed or invalid one.
    static std::string LayerToName(int layer);
    // Names a game layer; an empty name clears it. The built-in layers keep their names.
    static bool SetLayerName(int layer, std::string_view name);
};

}  // namespace engine
