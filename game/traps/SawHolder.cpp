/*
 * Passes the owning trap to each saw's cutting volume and turns the blade models every frame.
 */
#include "game/traps/SawHolder.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"

namespace GameAssets::Scripts::Traps {

void SawHolder::Bind(Trap* trap) {
    for (const engine::Ref<TrapAttackOnCollide>& saw : saws) {
        if (saw) saw->Setup(trap);
    }
}

void SawHolder::Update() {
    // Scaled by frame time to keep the speed steady: at 60 frames a second each frame adds 540 /
    // 60 = 9 degrees.
    const engine::Quaternion turn =
        engine::Quaternion::Euler(0.0f, 0.0f, spinDegreesPerSecond * engine::Time::deltaTime());
    for (const engine::Ref<engine::Transform>& blade : blades) {
        if (blade) blade->SetLocalRotation(blade->localRotation() * turn);
    }
}

}  // namespace GameAssets::Scripts::Traps
