#pragma once

#include <memory>

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/Prefab.h"
#include "engine/core/ProcessState.h"
#include "engine/math/Vector2.h"
#include "engine/pool/ObjectPool.h"
#include "engine/render/Camera.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/core/Controller.h"

class GunUpgradeSystem;

namespace GameAssets::Scripts::Main {
class Bullet;
}

namespace GameAssets::Scripts::Controllers {

// Tap shooting during a day's wave: a tap on a living zombie fires one homing bullet from the muzzle,
// spends a shot of the clip and pulses the ammunition ring; an empty clip reloads on the game clock.
class TapInputController : public Fenn::Controller {
public:
    using Bullet = GameAssets::Scripts::Main::Bullet;

    static constexpr float rayLength = 100.0f;

    static inline engine::Static<engine::Event<>> onShot;
    static inline engine::Static<engine::Event<>> onFirstEmptyClip;

    // Set by the scene builder.
    int enemyLayer = 0;
    engine::Ref<engine::Camera> mainCamera;
    engine::Prefab bulletTemplate;
    engine::Ref<engine::Transform> bulletSpawnPoint;
    engine::Ref<engine::Text> ammoText;
    engine::Ref<engine::Image> reloadImage;
    engine::Ref<GunUpgradeSystem> _gunUpgradeSystem;
    float shotCooldown = 0.1f;

    int maxAmmo = 0;
    float reloadTime = 0.0f;
    float tapDamage = 0.0f;

    void Initialize() override;
    void UpdateValues();
    void OnStageEnd();
    void SetActive(bool active) { _active = active; }
    void ProcessTap(engine::Vector2 screenPosition);
    void PlayShootScale();
    void ReleaseBullet(Bullet* bullet);

    void Update() override;
    void OnDestroy() override;

    int ammoCount() const { return _ammoCount; }
    bool isReloading() const { return _isReloading; }
    bool isActive() const { return _active; }
    // Bullets made by the pool so far, flying or idle.
    int bulletsMade() const;

private:
    void OnStageStart() { _active = true; }
    void WriteCounter();
    void SetFill(float fill);
    Bullet* CreateBullet();

    float _lastShotTime = 0.0f;
    int _ammoCount = 0;
    float _lastReloadTime = 0.0f;
    bool _isReloading = false;
    bool _active = false;
    engine::Ref<engine::RectTransform> rect;
    std::unique_ptr<engine::ObjectPool<Bullet>> _bulletPool;
    engine::Sequence shootScaleTween;
    bool subscribed_ = false;
};

}  // namespace GameAssets::Scripts::Controllers
