/*
 * Keeps the list of enabled layout controllers and runs layout over the subtrees they belong to. A
 * pass maps each controller to the root of its chain of layout groups, drops duplicates, sorts the
 * roots by depth and rebuilds each one. A rebuild walks its subtree four times, measuring and then
 * setting, first for widths and then for heights. The walks go below a node only while it has a
 * live layout group, so what lies under other nodes is reached through roots of its own.
 */
#include "engine/ui/LayoutRebuilder.h"

#include <algorithm>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/ProcessState.h"
#include "engine/ui/LayoutInterfaces.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/detail/FastCast.h"

namespace engine {
namespace {

// Both lists hold plain pointers and own nothing. Controllers stay until they unregister; roots is
// refilled by each pass and kept here so its storage is reused.
struct Books {
    std::vector<Behaviour*> controllers;
    std::vector<RectTransform*> roots;
};

Books books;

// Hands ProcessState a callback that empties both lists, so no pointers into an earlier state
// remain.
const bool registered = ProcessState::Register([] {
    books.controllers.clear();
    books.roots.clear();
});

// Null when the component is not a T or is a behaviour that is not active and enabled. Components
// that are not behaviours have no such state and pass.
template <class T>
T* Live(Component* component) {
    auto* typed = detail::FastCast<T>(component);
    if (!typed) return nullptr;
    const auto* behaviour = detail::FastCast<const Behaviour>(component);
    return !behaviour || behaviour->isActiveAndEnabled() ? typed : nullptr;
}

bool HasLayoutGroup(const Transform* t) {
    for (const auto& component : t->gameObject()->components())
        if (Live<ILayoutGroup>(component.get())) return true;
    return false;
}

int Depth(const Transform* t) {
    int depth = 0;
    for (const Transform* p = t->parent(); p; p = p->parent()) ++depth;
    return depth;
}

// The outermost rectangle of the chain of layout groups that rect belongs to.
RectTransform* LayoutRootOf(RectTransform* rect) {
    RectTransform* root = rect;
    // Climbs while the direct parent has a live group. A plain rectangle between two groups breaks
    // the chain, and the inner group then becomes a root itself.
    while (auto* parent = detail::FastCast<RectTransform>(root->parent())) {
        if (!HasLayoutGroup(parent)) break;
        root = parent;
    }
    return root;
}

// Children are measured before the node's own elements, because a group's totals are built from
// its children's sizes.
void CalculateInput(RectTransform* node, int axis) {
    if (!node->gameObject()->activeInHierarchy()) return;
    if (HasLayoutGroup(node))
        for (int i = 0; i < node->childCount(); ++i)
            if (auto* child = detail::FastCast<RectTransform>(node->GetChild(i))) CalculateInput(child, axis);
    // Index loop over a live list: a layout callback could add components.
    const auto& components = node->gameObject()->components();
    for (size_t i = 0; i < components.size(); ++i) {
        if (auto* element = Live<ILayoutElement>(components[i].get())) {
            axis == 0 ? element->CalculateLayoutInputHorizontal() : element->CalculateLayoutInputVertical();
        }
    }
}

void SetLayout(RectTransform* node, int axis) {
    if (!node->gameObject()->activeInHierarchy()) return;
    const auto& components = node->gameObject()->components();
    // Its own size first, then its children's.
    for (size_t i = 0; i < components.size(); ++i)
        if (auto* self = Live<ILayoutSelfController>(components[i].get()))
            axis == 0 ? self->SetLayoutHorizontal() : self->SetLayoutVertical();
    for (size_t i = 0; i < components.size(); ++i) {
        auto* controller = Live<ILayoutController>(components[i].get());
        // Self controllers already ran in the loop above; running them again here would repeat
        // their work after the node's size is settled.
        if (!controller || detail::FastCast<ILayoutSelfController>(controller)) continue;
        axis == 0 ? controller->SetLayoutHorizontal() : controller->SetLayoutVertical();
    }
    if (HasLayoutGroup(node))
        for (int i = 0; i < node->childCount(); ++i)
            if (auto* child = detail::FastCast<RectTransform>(node->GetChild(i))) SetLayout(child, axis);
}

}  // namespace

void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform* layoutRoot) {
    if (!layoutRoot) return;
    // The order matters: heights may depend on the widths just set, and LayoutGroup collects its
    // children in the horizontal measuring step, so the later steps work on that list.
    CalculateInput(layoutRoot, 0);
    SetLayout(layoutRoot, 0);
    CalculateInput(layoutRoot, 1);
    SetLayout(layoutRoot, 1);
}

void LayoutRebuilder::MarkLayoutForRebuild(RectTransform*) {}

void LayoutRebuilder::RunLayoutPass() {
    auto& roots = books.roots;
    roots.clear();
    for (Behaviour* controller : books.controllers) {
        auto* rect = detail::FastCast<RectTransform>(controller->transform());
        if (!rect) continue;
        RectTransform* root = LayoutRootOf(rect);
        // Nested groups share one root, so three groups in a chain cause one rebuild, not three.
        if (std::find(roots.begin(), roots.end(), root) == roots.end()) roots.push_back(root);
    }
    // Outer layouts first: they size the rectangles inner ones arrange.
    std::sort(roots.begin(), roots.end(), [](const RectTransform* a, const RectTransform* b) { return Depth(a) < Depth(b); });
    // An ancestor always has a smaller depth than its descendants, so it comes first; the order
    // among equal depths does not matter for that. Controllers that register or unregister during
    // these calls change only the other list, whose walk has ended.
    for (RectTransform* root : roots) ForceRebuildLayoutImmediate(root);
}

// Registering twice keeps one entry, and unregistering an unknown controller does nothing. The
// pointer must be unregistered before the controller goes away, since each pass dereferences it.
void LayoutRebuilder::Register(Behaviour* controller) {
    if (std::find(books.controllers.begin(), books.controllers.end(), controller) == books.controllers.end())
        books.controllers.push_back(controller);
}

void LayoutRebuilder::Unregister(Behaviour* controller) { std::erase(books.controllers, controller); }

}  // namespace engine
