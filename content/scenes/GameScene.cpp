#include "content/scenes/GameScene.h"

#include "engine/core/GameObject.h"
#include "framework/core/ControllerInitializer.h"

namespace content {

void BuildGameScene(const DemoSounds& sounds) {
    engine::GameObject::Create("ControllerInitializer")->AddComponent<Fenn::ControllerInitializer>();
    BuildDemoScene(sounds);
}

}  // namespace content
