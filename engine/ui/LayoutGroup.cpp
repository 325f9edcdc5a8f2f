/*
 * Shared base work for layouts: it collects the children to arrange, stores the totals per axis
 * and turns offsets from the top-left corner into anchored positions. The horizontal input step
 * fills rectChildren_, and subclasses measure and place from that list afterwards, so it has to
 * run before the other steps. While enabled, the group is registered with LayoutRebuilder, whose
 * pass drives it.
 */
#include "engine/ui/LayoutGroup.h"

#include "engine/core/GameObject.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/detail/FastCast.h"

namespace engine {
namespace {

bool IgnoresLayout(const GameObject* go) {
    for (const auto& component : go->components()) {
        const auto* ignorer = detail::FastCast<const ILayoutIgnorer>(component.get());
        if (!ignorer) continue;
        const auto* behaviour = detail::FastCast<const Behaviour>(ignorer);
        // A disabled behaviour has no say; an ignorer that is not a behaviour cannot be disabled
        // and counts. One ignorer saying true is enough.
        if ((!behaviour || behaviour->isActiveAndEnabled()) && ignorer->ignoreLayout()) return true;
    }
    return false;
}

}  // namespace

RectTransform* LayoutGroup::rectTransform() const { return detail::FastCast<RectTransform>(transform()); }

void LayoutGroup::CalculateLayoutInputHorizontal() {
    // The list is rebuilt from scratch, so children added, removed, reordered or deactivated since
    // the last pass are picked up here.
    rectChildren_.clear();
    const Transform* self = transform();
    for (int i = 0; i < self->childCount(); ++i) {
        auto* child = detail::FastCast<RectTransform>(self->GetChild(i));
        if (!child || !child->gameObject()->activeInHierarchy() || IgnoresLayout(child->gameObject())) continue;
        rectChildren_.push_back(child);
    }
}

void LayoutGroup::SetLayoutInputForAxis(float totalMin, float totalPreferred, float totalFlexible, int axis) {
    totalMin_[axis] = totalMin;
    totalPreferred_[axis] = totalPreferred;
    totalFlexible_[axis] = totalFlexible;
}

float LayoutGroup::GetAlignmentOnAxis(int axis) const {
    return axis == 0 ? HorizontalFraction(childAlignment) : VerticalFractionFromTop(childAlignment);
}

float LayoutGroup::GetStartOffset(int axis, float requiredSpaceWithoutPadding) const {
    const RectTransform* rt = rectTransform();
    const float available = rt ? rt->size()[axis] : 0.0f;
    // Size 300, padding 10 left and 30 right, content 200: the surplus is 60, and centred content
    // starts at 10 + 30 = 40. When content is too large the surplus is negative, and centred
    // content spills over both ends.
    const float surplus = available - (requiredSpaceWithoutPadding + Padding(axis));
    return LeadingPadding(axis) + surplus * GetAlignmentOnAxis(axis);
}

void LayoutGroup::SetChildAlongAxis(RectTransform* child, int axis, float pos, float scaleFactor) {
    SetChildAlongAxis(child, axis, pos, child->sizeDelta()[axis], scaleFactor);
}

void LayoutGroup::SetChildAlongAxis(RectTransform* child, int axis, float pos, float size, float scaleFactor) {
    child->SetAnchorMin({0.0f, 1.0f});
    child->SetAnchorMax({0.0f, 1.0f});
    Vector2 sizeDelta = child->sizeDelta();
    // Only this axis changes; the other keeps its value for its own pass.
    sizeDelta[axis] = size;
    child->SetSizeDelta(sizeDelta);
    Vector2 anchored = child->anchoredPosition();
    const float pivot = child->pivot()[axis];
    // The anchored position locates the pivot, and y grows upwards while pos grows downwards. For
    // pos 10, size 40, pivot 0.5 and scale 1, x becomes 30 and y becomes -30.
    anchored[axis] = axis == 0 ? pos + size * pivot * scaleFactor : -pos - size * (1.0f - pivot) * scaleFactor;
    child->SetAnchoredPosition(anchored);
}

void LayoutGroup::Awake() {
    if (!rectTransform()) gameObject()->AddComponent<RectTransform>();
}

void LayoutGroup::OnEnable() { LayoutRebuilder::Register(this); }

void LayoutGroup::OnDisable() { LayoutRebuilder::Unregister(this); }

}  // namespace engine
