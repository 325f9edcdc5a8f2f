#pragma once

#include "engine/core/Object.h"
#include "engine/core/ProcessState.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/core/Controller.h"

class LevelController;
class EnemySpawner;
class EndWindow;

// The base's health during a run. Its maximum is 10 plus the roof's health bonus. The first fall ends
// the run: from then on nothing can hurt the base or finish a day until the next run starts.
class HealthController : public Fenn::Controller {
public:
    static constexpr int baseHealth = 10;

    static inline engine::Static<engine::Ref<HealthController>> Instance;

    int health = 0;

    // Set by the scene builder.
    engine::Ref<engine::Text> healthText;
    engine::Ref<engine::RectTransform> rect;
    engine::Ref<LevelController> levelController;
    engine::Ref<EnemySpawner> enemySpawner;
    engine::Ref<EndWindow> endWindow;

    void Initialize() override;
    void DecreaseHP(int amount);
    void AddHealth(int amount);
    void ResetHealth();
    void ValueUpdated();

    int MaxHealth() const;
    // The base fell in this run.
    bool IsRunOver() const { return runOver_; }
    // True while a run is over (also when the controller is missing, nothing can be over).
    static bool RunOver();

    void OnDestroy() override;

private:
    void Show();

    bool runOver_ = false;
};
