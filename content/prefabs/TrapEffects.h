#pragma once

#include <span>

#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2Int.h"
#include "engine/math/Vector3.h"

// The traps' effects: small bursts of flat-coloured pieces under a trap, hidden until the trap shows
// them. Each trap owns its own few, so showing one allocates nothing.
namespace content::trapfx {

// A burst of pieces in a colour around a local point, hidden.
engine::GameObject* Burst(engine::Transform* parent, const char* name, engine::Vector3 at,
                          const engine::Color& color, float size, float spread, float duration);

// A flame tongue over each of the burnt cells (offsets in cells from the anchor), hidden.
engine::GameObject* FlameJet(engine::Transform* parent, std::span<const engine::Vector2Int> cells, float z);

// The bright spark a tesla coil throws at a zombie.
engine::Prefab Bolt();

}  // namespace content::trapfx
