#pragma once

#include <gtest/gtest.h>

#include <string>

#include "content/ContentFolder.h"
#include "content/audio/SoundSynth.h"
#include "content/scenes/Scenes.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "framework/core/Startup.h"
#include "framework/persistence/Key_Save.h"
#include "framework/persistence/Saves.h"
#include "framework/persistence/SavesData.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "game/tutorial/FingerAnim.h"
#include "game/tutorial/SpotlightOverlay.h"
#include "game/tutorial/TutorialManager.h"
#include "game/zombies/Enemy.h"
#include "game/zombies/EnemySpawner.h"
#include "tests/common/EngineTest.h"

namespace tutorial_testing {

// The real game, booted in-process over a preference file in the test's scratch folder, played
// through the pointer: a new player unless the test sets the saved flags before the game scene.
class TutorialGame : public engine::testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Launch();
    }

    void Launch() {
        engine::PlayerPrefs::UseFile(scratchFolder() / "prefs.sqlite3");
        content::LaunchGame(content::SoundSynth::LoadFile(content::ContentFolder() / "recipes/sounds.json"));
        ASSERT_TRUE(driver.RunUntil([] { return Fenn::Startup::loaded(); }, 600));
    }

    // Quits as the window does and starts again over the same file.
    void Restart() {
        engine::Application::RaiseQuit();
        engine::PlayerPrefs::Close();
        engine::Engine::ResetProcessState();
        Launch();
    }

    static TutorialManager* Manager() { return TutorialManager::instance->Get(); }
    static SpotlightOverlay* Overlay() { return Manager() ? Manager()->spotlightOverlay.Get() : nullptr; }
    static TutorialStep CurrentStep() { return Manager() ? Manager()->currentStep : TutorialStep::None; }

    bool RunUntilStep(TutorialStep step, int frames = 1200) {
        return driver.RunUntil([step] { return CurrentStep() == step; }, frames);
    }

    // The overlay's hole in screen pixels.
    static engine::Vector2 Hole() {
        const SpotlightOverlay* overlay = Overlay();
        return {overlay->center.x * static_cast<float>(engine::Screen::width()),
                overlay->center.y * static_cast<float>(engine::Screen::height())};
    }

    static engine::Vector2 CentreOf(const engine::Component* component) {
        engine::Vector3 corners[4];
        dynamic_cast<const engine::RectTransform*>(component->transform())->GetWorldCorners(corners);
        return {(corners[0].x + corners[2].x) * 0.5f, (corners[0].y + corners[2].y) * 0.5f};
    }

    static bool OverlayUp() { return Overlay() && Overlay()->gameObject()->activeInHierarchy(); }
    static const FingerAnim* Finger() { return Overlay() ? Overlay()->finger.Get() : nullptr; }
    static bool FingerShown() { return Finger() && Finger()->gameObject()->activeInHierarchy(); }

    // Does what the spotlight shows, once: taps the hole of the dark overlay, drags along the drag
    // hint, taps what the menu's finger points at, or taps anywhere while the counters are explained.
    // False when nothing is shown.
    bool Follow() {
        Frames(10);  // a player's moment to see the hint
        if (Manager() && Manager()->IsExplaining()) {
            TapAt({static_cast<float>(engine::Screen::width()) * 0.5f, 100.0f});
        } else if (OverlayUp() || (FingerShown() && !Finger()->IsDragging())) {
            TapAt(Hole());
        } else if (FingerShown()) {
            Drag(Finger()->DragStart(), Finger()->DragEnd());
        } else {
            return false;
        }
        Frames(20);
        return true;
    }

    // A player's tap on the body of a living zombie the camera shows; false when there is none.
    bool ShootAZombie() {
        engine::GameObject* go = engine::GameObject::Find("EnemySpawner");
        if (!go || !engine::Camera::main()) return false;
        for (const auto& zombie : go->GetComponent<EnemySpawner>()->zombies) {
            const Enemy* enemy = zombie.Get();
            if (!enemy || enemy->IsDead() || !enemy->gameObject()->activeInHierarchy()) continue;
            const auto* body = enemy->GetComponent<engine::Collider>();
            const engine::Vector3 p =
                engine::Camera::main()->WorldToScreenPoint(body ? body->bounds().center : enemy->transform()->position());
            if (p.z <= 0.0f || p.x < 0.0f || p.y < 0.0f || p.x >= static_cast<float>(engine::Screen::width()) ||
                p.y >= static_cast<float>(engine::Screen::height()))
                continue;
            TapAt({p.x, p.y});
            Frames(8);
            return true;
        }
        return false;
    }

    // Follows the spotlight until the step is reached; between hints it shoots zombies, as a player
    // in a wave does.
    bool FollowUntil(TutorialStep step, int frames = 20000) {
        for (int waited = 0; waited < frames && CurrentStep() != step;) {
            if (Follow()) {
                waited += 32;
            } else if (ShootAZombie()) {
                waited += 20;
            } else {
                Frames(5);
                waited += 15;
            }
        }
        return CurrentStep() == step;
    }

    static bool SavedFlag(std::string_view key) { return Fenn::Saves::Bool[key].Value(); }
    // What the preference store holds, as the next launch reads it.
    static std::string StoredRecord() { return engine::PlayerPrefs::GetString("data"); }
};

}  // namespace tutorial_testing
