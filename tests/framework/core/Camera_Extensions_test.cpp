/*
 * Checks the world size reported for an orthographic camera: the height is twice the orthographic
 * size, and the width is that height times the aspect.
 */
#include "framework/core/Camera_Extensions.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "tests/common/EngineTest.h"

namespace Fenn {
namespace {

class CameraExtensions : public engine::testing::EngineTest {};

TEST_F(CameraExtensions, GetWorldSizeOfAnOrthographicCameraIsWhatItShows) {
    struct Case {
        float size;
        float aspect;
        engine::Vector3 position;
    };
    // Size 5 at aspect 0.5625 gives 10 high and 5.625 wide; size 2 at aspect 2 gives 4 high and 8
    // wide. The differing positions show that the camera's place doesn't enter the result.
    for (const Case& c : {Case{5.0f, 0.5625f, {0, 0, -10}}, Case{2.0f, 2.0f, {30, -4, 7}}}) {
        SCOPED_TRACE(c.size);
        auto* camera = engine::GameObject::Create("Camera")->AddComponent<engine::Camera>();
        camera->transform()->SetPosition(c.position);
        camera->SetOrthographic(true);
        camera->SetOrthographicSize(c.size);
        camera->SetAspect(c.aspect);
        const engine::Vector2 size = Camera_Extensions::GetWorldSize(*camera);
        EXPECT_NEAR(size.y, 2.0f * c.size, 1e-3f);
        EXPECT_NEAR(size.x, 2.0f * c.size * c.aspect, 1e-3f);
    }
}

}  // namespace
}  // namespace Fenn
