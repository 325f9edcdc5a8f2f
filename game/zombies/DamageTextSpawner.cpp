#include "game/zombies/DamageTextSpawner.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "engine/core/Debug.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/ui/Text.h"

namespace Utils {

void DamageTextSpawner::Awake() {
    if (*Instance && Instance->Get() != this) {
        engine::Object::Destroy(gameObject());
        return;
    }
    Instance = engine::Ref<DamageTextSpawner>(this);
    _pool.reserve(static_cast<size_t>(std::max(_prewarm, _maxPool)));
    for (int i = 0; i < _prewarm; ++i) {
        engine::GameObject* text = Create();
        if (!text) break;
        text->SetActive(false);
        _pool.emplace_back(text);
    }
}

void DamageTextSpawner::Spawn(float amount, const engine::Vector3& worldPos) {
    DamageTextSpawner* spawner = Instance->Get();
    if (!spawner) {
        engine::Debug::LogWarning("DamageTextSpawner: экземпляр не найден в сцене.");
        return;
    }
    spawner->Show(amount, worldPos);
}

engine::GameObject* DamageTextSpawner::Create() { return engine::Instantiate(textTemplate, transform()); }

engine::GameObject* DamageTextSpawner::Take() {
    while (!_pool.empty()) {
        engine::GameObject* text = _pool.back().Get();
        _pool.pop_back();
        if (text) return text;
    }
    // Said once: a crowd past the pool's size hits every frame, and a line per text would flood the log
    // (and allocate a string each time).
    if (!_reportedFull && transform()->childCount() >= _maxPool) {
        _reportedFull = true;
        engine::Debug::Log("DamageTextSpawner: reached maxPool, instantiating extra object.");
    }
    return Create();
}

void DamageTextSpawner::Show(float amount, const engine::Vector3& worldPos) {
    engine::GameObject* text = Take();
    if (!text) return;
    engine::Transform* place = text->transform();
    place->SetPosition(worldPos + offset);
    text->SetActive(true);
    // "-{0:0}": a minus sign and the amount as a whole number, halves away from zero.
    char digits[24];
    std::snprintf(digits, sizeof digits, "-%.0f", std::round(std::fabs(amount)));
    engine::Text* label = text->GetComponentInChildren<engine::Text>();
    if (label) {
        label->SetText(digits);
        label->SetColor(engine::Color(_color.r, _color.g, _color.b, 1.0f));
    }
    if (mainCamera) place->SetForward(mainCamera->transform()->forward());

    engine::Sequence motion = engine::Tween::Sequence().SetTarget(place);
    motion.Append(engine::DOMoveY(place, worldPos.y + offset.y + _riseDistance, _lifeTime)
                      .SetEase(engine::Ease::OutQuad));
    if (label) motion.Join(engine::DOFade(label, 0.0f, _lifeTime));
    motion.OnComplete(this, [this, text] { Release(text); });
}

void DamageTextSpawner::Release(engine::GameObject* text) {
    // Called as the text's rise completes, so its tweens are over: no search of every running tween
    // for them. A hidden text is already in the pool (shown texts are active), so it goes in once.
    if (!text->activeSelf()) return;
    text->SetActive(false);
    _pool.emplace_back(text);
}

}  // namespace Utils
