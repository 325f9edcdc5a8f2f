#pragma once

#include "engine/core/Prefab.h"

struct TrapData;

namespace content {

// The placed trap of a type at a grade: its model as the first child (richer with the grade), a box on
// the grid layer that answers the drag ray and the pick-up tap, and the trap's behaviour.
engine::Prefab TrapTemplate(const TrapData& type, int grade);

// Gives every type of the catalogue its templates, one per grade it reaches.
void AttachTrapTemplates(std::vector<TrapData>& types);

}  // namespace content
