/*
 * Ties a label's subscription to its enabled state and caches its Text.
 */
#include "framework/core/Info.h"

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"

namespace Fenn {

engine::Text* Info::text() {
    if (!_text) _text = GetComponent<engine::Text>();
    if (!_text && !reportedMissingText_) {
        reportedMissingText_ = true;
        engine::Debug::LogError("Info on '" + gameObject()->name + "' has no Text on its object.");
    }
    return _text.Get();
}

void Info::OnEnable() {
    // Subscribing comes before the refresh, so a change raised in between is not missed.
    Subscribe();
    UpdateValue();
}

void Info::OnDisable() { Unsubscribe(); }

void Info::OnDestroy() { Unsubscribe(); }

}  // namespace Fenn
