#pragma once

#include <memory>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/ProcessState.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "framework/core/Controller.h"

class CameraController;
class EnemySpawner;
class LevelsDatabase;
class RandomMover;
class ShopController;
namespace GameAssets::Scripts::Controllers {
class TapInputController;
}

// The run from the menu's Fight to the fall of the base: each day starts with the Fight button and ends
// when the spawner reports its wave gone.
class LevelController : public Fenn::Controller {
public:
    // Raised when the camera is back after a completed day.
    static inline engine::Static<engine::Event<>> onLevelEnd;

    // Set by the scene builder.
    std::shared_ptr<const LevelsDatabase> levelsDatabase;
    std::shared_ptr<const LevelsDatabase> levelsDatabaseNEW;
    engine::Ref<engine::Text> daysText;
    engine::Ref<engine::GameObject> mainMenuCanvas;
    engine::Ref<engine::GameObject> UICanvas;
    std::vector<engine::Ref<engine::GameObject>> objectsToDisable;
    engine::Ref<EnemySpawner> enemySpawner;
    engine::Ref<CameraController> cameraController;
    engine::Ref<GameAssets::Scripts::Controllers::TapInputController> tapInputController;
    engine::Ref<engine::Button> fightButton;
    // The menu hero.
    engine::Ref<RandomMover> randomMover;
    // Opens the battle shop when a run starts.
    engine::Ref<ShopController> shopController;

    // Days completed in this run: the 0-based index of the day being played.
    int level = 0;
    int Level() const { return level; }
    // A day's wave is running.
    bool IsDayRunning() const { return dayRunning_; }

    void Initialize() override;
    void StartGame();
    void StartLevel();
    void EndLevel();
    void ResetLevel();
    void EnableThings(bool en);

    void OnDestroy() override;

private:
    void ShowDay();

    bool dayRunning_ = false;
};
