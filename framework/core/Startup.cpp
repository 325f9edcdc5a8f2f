#include "framework/core/Startup.h"

#include <string>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"

namespace Fenn {

namespace {

bool Waits(const Initializable* entry) { return entry && entry->gameObject()->activeInHierarchy(); }

}  // namespace

// The window shows the boot scene from its first frame: there is no splash screen to skip here.
void Startup::Awake() {
    for (size_t i = 0; i < _initializables.size(); ++i) {
        Initializable* entry = _initializables[i].Get();
        if (!entry) {
            engine::Debug::LogError(
                "Startup: entry " + std::to_string(i) +
                " of the initializables is missing; it is neither initialized nor waited for.");
            continue;
        }
        if (Waits(entry)) entry->Initialize();
    }
    StartCoroutine(WaitInitializing());
}

bool Startup::AllReady() const {
    bool allReady = true;
    for (const auto& entry : _initializables) {
        if (Waits(entry.Get()) && !entry->initialized()) allReady = false;
    }
    return allReady;
}

engine::Routine Startup::WaitInitializing() {
    // At least one frame passes before the game scene is asked for, even when everything completed
    // inside its Initialize.
    for (;;) {
        const bool allReady = AllReady();
        co_await engine::Wait::Frame();
        if (allReady) break;
    }
    engine::SceneManager::LoadScene(gameSceneIndex);
    loaded_ = true;
    onLoaded->Invoke();
}

}  // namespace Fenn
