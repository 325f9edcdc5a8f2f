#pragma once

#include "engine/core/Prefab.h"

namespace content {

// The gun's homing bullet with its two trails (one shown per player sample).
engine::Prefab BulletTemplate();

// A floating damage number: a small canvas in the world with one label.
engine::Prefab DamageTextTemplate();

}  // namespace content
