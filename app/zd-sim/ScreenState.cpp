/*
 * Builds a one-line description of what is on screen by looking at the live scene. DescribeScreen
 * always names the scene and its open windows, then adds a phrase for each further condition that
 * holds. Objects are looked up by name on every call, and nothing is kept or changed.
 */
#include "app/zd-sim/ScreenState.h"

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "game/battle/LevelController.h"
#include "game/menu/PopUpWindow.h"
#include "game/zombies/Enemy.h"
#include "game/zombies/EnemySpawner.h"
#include "sdk/publisher/HVRatePopup.h"

namespace sim {

namespace {

// The open pop-up windows under every root of the active scene, the inactive ones searched too: a
// window the bot does not know is the likeliest holder.
std::string OpenWindows() {
    std::string names;
    std::vector<GameAssets::Scripts::UI::PopUpWindow*> windows;
    for (engine::GameObject* root : engine::SceneManager::GetActiveScene().GetRootGameObjects()) {
        windows.clear();
        root->GetComponentsInChildren(windows, true);
        for (const auto* window : windows) {
            if (!window->IsOpen()) continue;
            names += names.empty() ? "\"" : ", \"";
            names += window->gameObject()->name + "\"";
        }
    }
    return names.empty() ? "none" : names;
}

// Null both when no object has that name and when the object lacks the component, so a caller
// needs one check for either case.
template <class T>
T* Named(const char* name) {
    engine::GameObject* go = engine::GameObject::Find(name);
    return go ? go->GetComponent<T>() : nullptr;
}

}  // namespace

std::string DescribeScreen() {
    std::string text = "scene \"" + engine::SceneManager::GetActiveScene().name + "\", open windows: " + OpenWindows();
    const HV::HVRatePopup* rate = HV::HVRatePopup::instance.Get();
    if (rate && rate->panel && rate->panel->activeSelf()) text += ", the rating request";
    if (engine::Time::timeScale == 0.0f) text += ", the game paused";
    if (const auto* level = Named<LevelController>("Controllers")) {
        text += ", day " + std::to_string(level->Level()) + (level->IsDayRunning() ? " running" : " not running");
        // Looked up only when the level controller was found, so the zombie count never appears
        // without the day.
        if (const auto* spawner = Named<EnemySpawner>("EnemySpawner")) {
            int alive = 0;
            for (const auto& ref : spawner->zombies) {
                const Enemy* enemy = ref.Get();
                // The list can hold emptied references, dead enemies and inactive objects: of five
                // entries with one of each, two are counted.
                if (enemy && !enemy->IsDead() && enemy->gameObject()->activeInHierarchy()) ++alive;
            }
            text += ", " + std::to_string(alive) + " zombies alive";
        }
    }
    return text;
}

}  // namespace sim
