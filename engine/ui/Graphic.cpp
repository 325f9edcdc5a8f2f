/*
 * Keeps the colour, tint and material of a drawn UI element and answers its hit and clip questions
 * by walking from its object up to the root. Changes to colour, tint or material raise
 * dirtyVersion_, so a reader can compare versions instead of values. A colour fade is state on the
 * graphic plus an entry in the shared fading list; AdvanceColorFades has to run once per frame to
 * move the fades on and drop those that are done.
 */
#include "engine/ui/Graphic.h"

#include <algorithm>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/ProcessState.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/detail/CanvasDrawOrder.h"
#include "engine/ui/detail/FastCast.h"

namespace engine {
namespace {

// Graphics with a colour fade running.
std::vector<Ref<Graphic>> fading;

const bool registered = ProcessState::Register([] { fading.clear(); });

}  // namespace

void Graphic::SetColor(const Color& value) {
    if (value == color_) return;
    color_ = value;
    ++dirtyVersion_;
}

void Graphic::SetMaterial(std::shared_ptr<Material> value) {
    material_ = std::move(value);
    ++dirtyVersion_;
}

RectTransform* Graphic::rectTransform() const { return detail::FastCast<RectTransform>(transform()); }

Canvas* Graphic::canvas() const {
    for (const Transform* t = transform(); t; t = t->parent())
        if (auto* found = detail::FindComponent<Canvas>(t->gameObject())) return found;
    return nullptr;
}

// depth_ counts only under the current stamp, so a graphic left out of a newer order reads -1
// without being reset.
int Graphic::depth() const {
    const uint64_t stamp = detail::CanvasDrawOrder::stamp();
    return depthStamp_ == stamp ? depth_ : -1;
}

void Graphic::CrossFadeColor(const Color& target, float duration, bool ignoreTimeScale, bool useAlpha) {
    // Without useAlpha both ends carry the alpha of this moment: if a fade to 0 has reached 0.4,
    // the new fade holds it at 0.4.
    const Color goal = useAlpha ? target : target.WithAlpha(tint_.a);
    if (!(duration > 0.0f)) {
        tint_ = goal;
        fading_ = false;
        ++dirtyVersion_;
        return;
    }
    fadeFrom_ = tint_;
    fadeTo_ = goal;
    fadeElapsed_ = 0.0f;
    fadeDuration_ = duration;
    fadeUnscaled_ = ignoreTimeScale;
    if (!fading_) fading.push_back(Ref<Graphic>(this));
    fading_ = true;
}

void Graphic::CrossFadeAlpha(float alpha, float duration, bool ignoreTimeScale) {
    CrossFadeColor(tint_.WithAlpha(alpha), duration, ignoreTimeScale, true);
}

bool Graphic::AdvanceFade(float scaledDelta, float unscaledDelta) {
    fadeElapsed_ += fadeUnscaled_ ? unscaledDelta : scaledDelta;
    // fadeDuration_ is above zero, as CrossFadeColor starts no fade otherwise. With a duration of
    // 0.5 s and 0.3 s elapsed, t is 0.6; overshoot is clamped to 1, which ends on the target and
    // returns false.
    const float t = Mathf::Clamp01(fadeElapsed_ / fadeDuration_);
    tint_ = Color::Lerp(fadeFrom_, fadeTo_, t);
    ++dirtyVersion_;
    fading_ = t < 1.0f;
    return fading_;
}

void Graphic::AdvanceColorFades() {
    const float scaled = Time::deltaTime();
    const float unscaled = Time::unscaledDeltaTime();
    std::erase_if(fading, [&](const Ref<Graphic>& ref) {
        Graphic* graphic = ref.Get();
        return !graphic || !graphic->fading_ || !graphic->AdvanceFade(scaled, unscaled);
    });
}

float Graphic::GetInheritedAlpha() const { return CanvasGroup::InheritedAlpha(gameObject()); }

Color Graphic::drawColor() const {
    const Color c = color_ * tint_;
    return c.WithAlpha(c.a * GetInheritedAlpha());
}

bool Graphic::GetClipRect(Rect& worldRect) const {
    bool clipped = false;
    for (const Transform* t = transform(); t; t = t->parent()) {
        const auto* mask = detail::FindComponent<RectMask2D>(t->gameObject());
        if (!mask || !mask->isActiveAndEnabled()) continue;
        const Rect r = mask->worldRect();
        if (!clipped) {
            worldRect = r;
            clipped = true;
            continue;
        }
        const float xMin = std::max(worldRect.xMin(), r.xMin());
        const float yMin = std::max(worldRect.yMin(), r.yMin());
        // Masks that do not overlap give an empty rectangle, not an inverted one: for 0 to 10 and
        // 20 to 30, xMin is 20 and xMax is raised from 10 to 20. The result still counts as
        // clipped.
        const float xMax = std::max(xMin, std::min(worldRect.xMax(), r.xMax()));
        const float yMax = std::max(yMin, std::min(worldRect.yMax(), r.yMax()));
        worldRect = Rect::MinMaxRect(xMin, yMin, xMax, yMax);
    }
    return clipped;
}

bool Graphic::IsRaycastLocationValid(Vector2, const Camera*) const { return true; }

// This graphic is a filter among its own components, so its shape test runs in the same loop.
// Graphics on parents are asked too: a subclass that narrows its shape also narrows the hits on
// its children.
bool Graphic::Raycast(Vector2 screenPoint, const Camera* eventCamera) const {
    if (!isActiveAndEnabled()) return false;
    bool ignoreParentGroups = false;
    for (const Transform* t = transform(); t; t = t->parent()) {
        bool groupStopsHere = false;
        for (const auto& component : t->gameObject()->components()) {
            const auto* filter = detail::FastCast<const ICanvasRaycastFilter>(component.get());
            if (!filter) continue;
            if (const auto* group = detail::FastCast<const CanvasGroup>(filter)) {
                if (ignoreParentGroups || !group->isActiveAndEnabled()) continue;
                groupStopsHere = groupStopsHere || group->ignoreParentGroups;
            } else if (const auto* behaviour = detail::FastCast<const Behaviour>(filter);
                       behaviour && !behaviour->isActiveAndEnabled()) {
                continue;
            }
            if (!filter->IsRaycastLocationValid(screenPoint, eventCamera)) return false;
        }
        // Takes effect after the whole object is scanned, so a second group on it is still asked.
        // Only groups above are skipped; masks and other filters up to the root still count.
        ignoreParentGroups = ignoreParentGroups || groupStopsHere;
    }
    return true;
}

void Graphic::Awake() {
    if (!rectTransform()) gameObject()->AddComponent<RectTransform>();
}

void Graphic::OnEnable() { Canvas::MarkHierarchyChanged(); }

void Graphic::OnDisable() { Canvas::MarkHierarchyChanged(); }

void Graphic::OnDestroy() { Canvas::MarkHierarchyChanged(); }

}  // namespace engine
