/*
 * Keeps scene builders in an ordered map keyed by build index and turns a load request into a new
 * active scene. A load requested inside a frame waits in a single slot until RunPendingSceneLoad
 * is called; outside a frame it runs at once. Both ways end in LoadNow, which replaces the old
 * scene, runs the builder and then raises sceneLoaded.
 */
#include "engine/core/SceneManager.h"

#include <map>
#include <optional>

#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/Prefab.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/detail/Lifecycle.h"
#include "engine/core/detail/SceneLoads.h"

namespace engine {
namespace {

struct Entry {
    std::string name;
    SceneManager::Builder builder;
};

std::map<int, Entry>& registry() {
    static std::map<int, Entry> scenes;
    return scenes;
}

std::optional<int> pendingLoad;

const bool registered = ProcessState::Register([] {
    registry().clear();
    pendingLoad.reset();
});

}  // namespace

void SceneManager::LoadNow(int buildIndex) {
    const auto it = registry().find(buildIndex);
    if (it == registry().end()) return;
    // Must precede the builder, because new root objects join whichever scene is active.
    detail::Lifecycle::ReplaceActiveScene(std::make_unique<Scene>(it->second.name, buildIndex));
    // Set before the builder runs, so timeSinceLevelLoad() already reads 0 in the new objects'
    // Awake.
    Time::levelLoadTime_ = Time::timeAsDouble();
    {
        BuildScope scope;  // the whole scene wakes together, after the builder has set every field
        it->second.builder();
    }
    sceneLoaded->Invoke(detail::Lifecycle::ActiveScene());
}

void SceneManager::Register(int buildIndex, std::string name, Builder builder) {
    registry()[buildIndex] = {std::move(name), std::move(builder)};
}

bool SceneManager::IsRegistered(int buildIndex) { return registry().count(buildIndex) > 0; }

void SceneManager::LoadScene(int buildIndex) {
    if (!IsRegistered(buildIndex)) {
        Debug::LogError("Scene with build index " + std::to_string(buildIndex) +
                        " couldn't be loaded because it has not been registered.");
        return;
    }
    if (Application::inFrame()) {
        // A later request in the same frame overwrites this one, so the last wins.
        pendingLoad = buildIndex;  // happens at the end of this frame
    } else {
        LoadNow(buildIndex);
    }
}

void SceneManager::LoadScene(std::string_view name) {
    // The map is ordered by index, so with duplicate names the lowest index wins.
    for (const auto& [index, entry] : registry()) {
        if (entry.name == name) {
            LoadScene(index);
            return;
        }
    }
    Debug::LogError("Scene '" + std::string(name) + "' couldn't be loaded because it has not been registered.");
}

Scene& SceneManager::GetActiveScene() { return detail::Lifecycle::ActiveScene(); }

int SceneManager::sceneCountInBuildSettings() { return static_cast<int>(registry().size()); }

namespace detail {

void RunPendingSceneLoad() {
    if (!pendingLoad) return;
    const int index = *pendingLoad;
    // Cleared before loading, so a request stored while the scene is being built survives.
    pendingLoad.reset();
    SceneManager::LoadNow(index);
}

}  // namespace detail
}  // namespace engine
