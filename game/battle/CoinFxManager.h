#pragma once

#include <deque>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/core/ProcessState.h"
#include "engine/core/Prefab.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

// Coins that fly from a point of the world to the money counter, each adding its share to the banked
// money when it lands. The share that makes no whole coin is added at once.
class CoinFxManager : public engine::Behaviour {
public:
    static inline engine::Static<engine::Ref<CoinFxManager>> Instance;

    // Set by the scene builder.
    engine::Ref<engine::Canvas> canvas;
    engine::Ref<engine::RectTransform> targetCounter;
    // Builds one coin image.
    engine::Prefab coinTemplate;
    float flyTime = 0.6f;
    float overshoot = 1.2f;
    float spawnRadiusPx = 60.0f;
    float delayBetween = 0.05f;
    int coinsPerObject = 10;
    int prewarm = 20;

    void Awake() override;
    void OnDestroy() override;

    void Play(engine::Vector3 worldPos, int amount);
    void PlayOverlay(engine::Vector3 worldPos, int amount);
    void PlayReview();

    int pooled() const { return static_cast<int>(_pool.size()); }

private:
    void Fly(engine::Vector2 start, engine::Vector2 target, int amount, bool overlay);
    engine::Image* TakeCoin();
    engine::Image* MakeCoin();
    void Land(engine::Image* coin);

    std::deque<engine::Ref<engine::Image>> _pool;
};
