/*
 * Registers the boot and game scenes and starts the program in the boot scene, unless the sample
 * takes over.
 */
#include "content/scenes/Scenes.h"

#include "content/scenes/BootScene.h"
#include "content/scenes/GameScene.h"
#include "content/scenes/RagdollSample.h"
#include "engine/core/Locale.h"
#include "engine/core/SceneManager.h"

namespace content {

void RegisterScenes(const SoundClips& clips) {
    engine::SceneManager::Register(kBootScene, "Boot", BuildBootScene);
    // Captures the map by copy, since the scene is built later, when the caller's map may be gone.
    engine::SceneManager::Register(kGameScene, "Game", [clips] { BuildGameScene(clips); });
}

void LaunchGame(const SoundClips& clips) {
    engine::Locale::UseSystemCulture();
    RegisterScenes(clips);
    if (LaunchSampleFromEnvironment()) return;  // ZD_SAMPLE=ragdoll: the physics sample instead
    engine::SceneManager::LoadScene(kBootScene);
}

}  // namespace content
