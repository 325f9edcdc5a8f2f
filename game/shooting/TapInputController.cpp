/*
 * Turns taps during a wave into homing bullets, drawn from a pool, and keeps the clip count,
 * reload clock and ammunition display. Update finishes a due reload first, then passes an allowed
 * tap to ProcessTap, which casts a ray and fires only at a living enemy. The stage events switch
 * shooting on and off, and the gun model's valueUpdated brings in new figures. Initialize has to
 * come first, as it builds the pool.
 */
#include "game/shooting/TapInputController.h"

#include <algorithm>
#include <cstdio>

#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/device/Haptics.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "engine/tween/TweenShortcuts.h"
#include "framework/persistence/Key_Save.h"
#include "game/battle/HealthController.h"
#include "game/battle/SavedFlag.h"
#include "game/menu/Sound.h"
#include "game/shooting/Bullet.h"
#include "game/shooting/GunUpgradeSystem.h"
#include "game/zombies/Enemy.h"
#include "game/zombies/EnemySpawner.h"

namespace GameAssets::Scripts::Controllers {

void TapInputController::Initialize() {
    // Comes first because the clip below is filled from maxAmmo, which this copies from the gun
    // model.
    UpdateValues();
    rect = reloadImage ? reloadImage->rectTransform() : nullptr;
    _isReloading = false;
    _ammoCount = maxAmmo;
    WriteCounter();
    SetFill(1.0f);
    if (reloadImage) reloadImage->gameObject()->SetActive(true);

    EnemySpawner::onStageEnd->Add(this, &TapInputController::OnStageEnd);
    EnemySpawner::onStageStart->Add(this, &TapInputController::OnStageStart);
    if (_gunUpgradeSystem) _gunUpgradeSystem->valueUpdated.Add(this, &TapInputController::UpdateValues);
    subscribed_ = true;

    // Finished bullets are switched off and kept for later shots; the last callback destroys those
    // the pool gives up.
    _bulletPool = std::make_unique<engine::ObjectPool<Bullet>>(
        [this] { return CreateBullet(); }, [](Bullet* bullet) { bullet->gameObject()->SetActive(true); },
        [](Bullet* bullet) { bullet->gameObject()->SetActive(false); },
        [](Bullet* bullet) { engine::Object::Destroy(bullet->gameObject()); }, true, 10, 100);
}

void TapInputController::OnDestroy() {
    if (!subscribed_) return;
    EnemySpawner::onStageEnd->Remove(this, &TapInputController::OnStageEnd);
    EnemySpawner::onStageStart->Remove(this, &TapInputController::OnStageStart);
    if (_gunUpgradeSystem) _gunUpgradeSystem->valueUpdated.Remove(this, &TapInputController::UpdateValues);
}

// Runs at each valueUpdated, so a purchase also refills the clip.
void TapInputController::UpdateValues() {
    if (!_gunUpgradeSystem) return;
    maxAmmo = _gunUpgradeSystem->CurrentAmmo();
    reloadTime = _gunUpgradeSystem->CurrentReload();
    tapDamage = _gunUpgradeSystem->CurrentDamage();
    _ammoCount = maxAmmo;
    WriteCounter();
}

// Drops a running reload and fills the clip, so the next wave starts with a full one.
void TapInputController::OnStageEnd() {
    _isReloading = false;
    _active = false;
    _ammoCount = maxAmmo;
    WriteCounter();
    SetFill(1.0f);
}

void TapInputController::Update() {
    // A fallen base stops the gun: a tap on the windows over the yard never shoots through them.
    if (!_active || HealthController::RunOver()) return;
    const float now = engine::Time::time();
    if (_isReloading) {
        const float elapsed = now - _lastReloadTime;
        // The ring shows the share of the reload that has passed: 1.5 s into 6 s gives 0.25. A
        // reload time of zero counts as full, which avoids dividing by it.
        SetFill(reloadTime > 0.0f ? std::clamp(elapsed / reloadTime, 0.0f, 1.0f) : 1.0f);
        if (elapsed >= reloadTime) {
            _isReloading = false;
            _ammoCount = maxAmmo;
            WriteCounter();
            SetFill(1.0f);
        }
    }
    // Tested after the reload step, so a tap in the frame that completes a reload can fire. With
    // the default cooldown of 0.1, a shot at 10.0 allows the next from 10.1.
    if (engine::Input::GetMouseButtonDown(0) && now >= _lastShotTime + shotCooldown && !_isReloading &&
        _ammoCount >= 1) {
        const engine::Vector3 pointer = engine::Input::mousePosition();
        ProcessTap({pointer.x, pointer.y});
    }
}

// A tap that hits no living enemy returns before any state changes, so it costs neither a shot nor
// the cooldown.
void TapInputController::ProcessTap(engine::Vector2 screenPosition) {
    if (!mainCamera || !_bulletPool) return;  // not initialized yet
    const engine::Ray ray = mainCamera->ScreenPointToRay({screenPosition.x, screenPosition.y, 0.0f});
    engine::RaycastHit hit;
    if (!engine::Physics::Raycast(ray, hit, rayLength, enemyLayer)) return;
    Enemy* enemy = hit.collider->gameObject()->GetComponent<Enemy>();
    if (!enemy || enemy->IsDead()) return;

    Bullet* bullet = _bulletPool->Get();
    if (!bullet) return;
    // Placed at every shot, since CreateBullet sets the position only when a bullet is first made.
    if (bulletSpawnPoint) {
        bullet->transform()->SetPositionAndRotation(bulletSpawnPoint->position(),
                                                    bulletSpawnPoint->rotation());
    }
    bullet->Initialize(enemy->transform(), tapDamage);
    PlayShootScale();

    const float now = engine::Time::time();
    _lastShotTime = now;
    --_ammoCount;
    WriteCounter();
    if (SavedFlag(Fenn::Key_Save::vibration)) engine::Haptics::LightTap();
    Sound::PlaySFX("shooting");
    onShot->Invoke();
    // The reload starts with the last shot rather than with the next tap. While the tutorial flag
    // is set, each emptied clip raises onFirstEmptyClip.
    if (_ammoCount == 0 && !_isReloading) {
        if (SavedFlag(Fenn::Key_Save::tutorial)) onFirstEmptyClip->Invoke();
        _isReloading = true;
        _lastReloadTime = now;
        if (reloadImage) reloadImage->SetFillAmount(0.0f);
    }
}

void TapInputController::PlayShootScale() {
    if (!rect) return;
    // A pulse takes 0.3 + 0.3 = 0.6 s, longer than the default cooldown, so a new shot can arrive
    // while the ring is still enlarged; it restarts from normal size.
    rect->SetLocalScale(engine::Vector3::one());
    shootScaleTween = engine::Tween::Sequence()
                          .SetTarget(rect.Get())
                          .Append(engine::DOScale(rect.Get(), 1.2f, 0.3f).SetEase(engine::Ease::OutBounce))
                          .Append(engine::DOScale(rect.Get(), 1.0f, 0.3f).SetEase(engine::Ease::OutBounce));
}

void TapInputController::ReleaseBullet(Bullet* bullet) { _bulletPool->Release(bullet); }

int TapInputController::bulletsMade() const { return _bulletPool ? _bulletPool->CountAll() : 0; }

TapInputController::Bullet* TapInputController::CreateBullet() {
    const engine::Vector3 at = bulletSpawnPoint ? bulletSpawnPoint->position() : engine::Vector3::zero();
    Bullet* bullet = engine::Instantiate<Bullet>(bulletTemplate, at, engine::Quaternion::identity());
    // This callback is the bullet's way back to the pool. Without it no bullet would be released
    // and the pool would have none to reuse.
    if (bullet) bullet->onBulletFinished = [this](Bullet* done) { ReleaseBullet(done); };
    return bullet;
}

void TapInputController::WriteCounter() {
    if (!ammoText) return;
    // Two ints of at most 11 characters, the slash and the terminator need 24 bytes, so the text
    // fits.
    char text[32];
    std::snprintf(text, sizeof text, "%d/%d", _ammoCount, maxAmmo);
    ammoText->SetText(text);
}

void TapInputController::SetFill(float fill) {
    if (reloadImage) reloadImage->SetFillAmount(fill);
}

}  // namespace GameAssets::Scripts::Controllers
