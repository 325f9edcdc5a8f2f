#pragma once

// The physics layers of the game scene.
namespace content::layers {

inline constexpr int kZombie = 8;   // a zombie's own body: what a tap ray looks for
inline constexpr int kRagdoll = 9;  // the parts of a zombie model, solid only while it falls
inline constexpr int kGrid = 10;    // the surface in front of the wall that card drags cast against

// Zombies pass through each other, and through the grid's surface.
void ConfigureCollisions();

}  // namespace content::layers
