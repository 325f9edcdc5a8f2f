/*
 * Turns a payment into flying coin images. Play and PlayOverlay convert the world point and the
 * counter to screen points; Fly splits the amount into coins, starts their tweens and banks the
 * remainder. When a coin's position tween completes, Land banks its share and returns the image to
 * the pool, from which TakeCoin serves later flights. The two entry points differ in the canvas
 * camera: an overlay canvas is measured with none.
 */
#include "game/battle/CoinFxManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/ui/RectTransformUtility.h"
#include "framework/persistence/Key_Save.h"
#include "framework/persistence/Saves.h"

using engine::Vector2;
using engine::Vector3;

namespace {

// Sets the saved value without calling Commit, and does nothing when the money item is not found.
void AddMoney(int amount) {
    if (auto* item = Fenn::Saves::Int.Find(Fenn::Key_Save::money)) item->SetValue(item->Value() + amount);
}

}  // namespace

void CoinFxManager::Awake() {
    // The first living manager keeps Instance. A duplicate destroys its own game object and leaves
    // before it fills a pool.
    if (CoinFxManager* other = Instance->Get(); other && other != this) {
        engine::Object::Destroy(gameObject());
        return;
    }
    Instance = engine::Ref<CoinFxManager>(this);
    for (int i = 0; i < prewarm; ++i) {
        engine::Image* coin = MakeCoin();
        // A null coin means that the template or canvas is not set or the built object has no
        // Image, so further tries would fail too.
        if (!coin) break;
        coin->gameObject()->SetActive(false);
        _pool.emplace_back(coin);
    }
}

void CoinFxManager::OnDestroy() {
    // A duplicate being destroyed must not clear the reference to the manager that stays.
    if (Instance->Get() == this) Instance = engine::Ref<CoinFxManager>();
}

engine::Image* CoinFxManager::TakeCoin() {
    // Images destroyed while they were pooled test false here and are dropped. Once the pool is
    // empty a new coin is made, so the prewarm count is no upper limit.
    while (!_pool.empty()) {
        engine::Ref<engine::Image> coin = _pool.front();
        _pool.pop_front();
        if (coin) return coin.Get();
    }
    return MakeCoin();
}

engine::Image* CoinFxManager::MakeCoin() {
    if (!coinTemplate || !canvas) return nullptr;
    engine::GameObject* made = engine::Instantiate(coinTemplate, canvas->transform());
    return made ? made->GetComponent<engine::Image>() : nullptr;
}

void CoinFxManager::PlayOverlay(Vector3 worldPos, int amount) {
    // Any other render mode needs the canvas's own camera, which Play uses. A missing canvas also
    // goes there and ends in its early return.
    if (!canvas || canvas->renderMode != engine::RenderMode::ScreenSpaceOverlay) return Play(worldPos, amount);
    const engine::Camera* camera = engine::Camera::main();
    const Vector3 start = camera ? camera->WorldToScreenPoint(worldPos) : worldPos;
    const Vector2 target = targetCounter ? engine::RectTransformUtility::WorldToScreenPoint(nullptr, targetCounter->position())
                                         : Vector2();
    Fly({start.x, start.y}, target, amount, true);
}

void CoinFxManager::Play(Vector3 worldPos, int amount) {
    if (amount <= 0 || !canvas) return;
    const engine::Camera* camera = engine::Camera::main();
    const Vector3 start = camera ? camera->WorldToScreenPoint(worldPos) : worldPos;
    const engine::Camera* canvasCamera = canvas->worldCamera.Get();
    const Vector2 target =
        targetCounter ? engine::RectTransformUtility::WorldToScreenPoint(canvasCamera, targetCounter->position())
                      : Vector2();
    Fly({start.x, start.y}, target, amount, false);
}

void CoinFxManager::Fly(Vector2 startScreen, Vector2 targetScreen, int amount, bool overlay) {
    if (amount <= 0 || !canvas) return;
    auto* area = canvas->gameObject()->GetComponent<engine::RectTransform>();
    const engine::Camera* camera = overlay ? nullptr : canvas->worldCamera.Get();
    Vector2 start, target;
    // Both points move into the canvas's local space, since the coin's anchored position is set
    // and tweened in those units.
    engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(area, startScreen, camera, start);
    engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(area, targetScreen, camera, target);

    // With 10 per coin, 37 gives 3 coins and leaves 7 to bank at once. A coinsPerObject of 0 or
    // less gives no coins, so the whole amount becomes the rest.
    const int coins = coinsPerObject > 0 ? amount / coinsPerObject : 0;
    for (int i = 0; i < coins; ++i) {
        engine::Image* coin = TakeCoin();
        if (!coin) {
            // No picture to fly: the coin's money still arrives.
            AddMoney(coinsPerObject);
            continue;
        }
        engine::RectTransform* rect = coin->rectTransform();
        rect->SetAsLastSibling();
        const Vector2 offset = engine::Random::insideUnitCircle() * spawnRadiusPx;
        rect->SetAnchoredPosition(start + offset);
        // A pooled coin comes back at the size and turn of its last flight, so both are reset.
        // Zero scale also keeps the coin unseen until its delay has passed.
        rect->SetLocalScale(Vector3::zero());
        rect->SetLocalRotation(engine::Quaternion::identity());
        coin->gameObject()->SetActive(true);
        // With the defaults, the tenth coin starts after 0.45 s and lands at 1.05 s.
        const float delay = delayBetween * static_cast<float>(i);
        engine::DOScale(rect, 1.0f, flyTime * 0.4f).SetEase(engine::Ease::OutBack, overshoot).SetDelay(delay);
        engine::DOLocalRotate(rect, Vector3(0.0f, 0.0f, 360.0f), flyTime, engine::RotateMode::FastBeyond360)
            .SetEase(engine::Ease::Linear)
            .SetDelay(delay);
        // Landing hangs on this tween because it lasts the whole flyTime, while the growth ends
        // after 40% of it (0.24 of 0.6 s).
        engine::DOAnchorPos(rect, target, flyTime)
            .SetEase(engine::Ease::InQuad)
            .SetDelay(delay)
            .OnComplete(this, [this, coin = engine::Ref<engine::Image>(coin)] {
                if (coin) Land(coin.Get());
            });
    }
    const int rest = amount - coins * coinsPerObject;
    if (rest > 0) AddMoney(rest);
}

void CoinFxManager::Land(engine::Image* coin) {
    coin->gameObject()->SetActive(false);
    _pool.emplace_back(coin);
    AddMoney(coinsPerObject);
}

void CoinFxManager::PlayReview() { PlayOverlay(Vector3::zero(), 100); }
