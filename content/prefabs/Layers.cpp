/*
 * Switches off collisions for five layer pairs: zombie bodies and ragdoll parts ignore their own
 * kind, each other and the grid surface.
 */
#include "content/prefabs/Layers.h"

#include "engine/physics/Physics.h"

namespace content::layers {

void ConfigureCollisions() {
    using engine::Physics;
    Physics::IgnoreLayerCollision(kZombie, kZombie);
    Physics::IgnoreLayerCollision(kZombie, kRagdoll);
    Physics::IgnoreLayerCollision(kRagdoll, kRagdoll);
    Physics::IgnoreLayerCollision(kZombie, kGrid);
    Physics::IgnoreLayerCollision(kRagdoll, kGrid);
}

}  // namespace content::layers
