#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string_view>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/core/ProcessState.h"
#include "engine/math/Vector4.h"
#include "engine/render/Material.h"
#include "engine/ui/Image.h"

class CardVisual;

// The finish of a card face: each face gets its own material copy with one edition drawn at random
// (plain twice as often as each of the others), and the face's tilt fed to the material as "_Rotation"
// so the finish catches the light as the card leans. The draw is for looks only: it comes from a
// sequence of its own, so how many faces were made never changes the game's random stream (its
// shop offers, its waves, a replay's course).
class ShaderCode : public engine::Behaviour {
public:
    static constexpr std::array<std::string_view, 4> editions{"REGULAR", "POLYCHROME", "REGULAR", "NEGATIVE"};
    static constexpr std::string_view editionPrefix = "_EDITION_";
    static constexpr std::string_view rotationProperty = "_Rotation";

    // Faces finished so far in this process; the edition is drawn from a hash of the count.
    static inline engine::Static<std::uint32_t> finishes;

    engine::Ref<engine::Image> image;
    std::shared_ptr<engine::Material> m;
    engine::Ref<CardVisual> visual;

    void Start() override;
    void Update() override;

    // The wrap of an angle in degrees into (-180, 180], then a clamp to [min, max].
    static float ClampAngle(float angle, float min, float max);
    // The material's reading of one tilt angle in degrees.
    static float MapAngle(float angle);
    // "_Rotation" for a parent turned by these Euler angles (degrees, any range).
    static engine::Vector4 RotationVector(const engine::Vector3& euler);
    // The next face's edition, one of editions.
    static std::string_view NextEdition();
};
