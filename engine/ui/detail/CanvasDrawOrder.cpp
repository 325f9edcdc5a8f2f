/*
 * Flattens the canvas hierarchies into one cached back-to-front list of graphics. Changes only
 * raise a version; Items and stamp compare it, and each canvas's sorting fields, with what the
 * last build saw, and rebuild on a difference. A rebuild walks down from the canvases that have
 * none above them, files each active graphic under a sorting canvas, ranks those canvases and
 * places the graphics by rank. The returned span points into shared storage, so it must not be
 * kept across a rebuild.
 */
#include "engine/ui/detail/CanvasDrawOrder.h"

#include <algorithm>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/ProcessState.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/detail/FastCast.h"

namespace engine::detail {
namespace {

struct SortingCanvas {
    Canvas* canvas;
    bool overlay;  // its root draws over the screen: above every other kind
    int sequence;  // discovery order, for ties
};

struct Pending {
    Graphic* graphic;
    int slot;  // index into sortingCanvases
    GraphicRaycaster* raycaster;
};

struct Books {
    std::vector<Canvas*> canvases;
    std::vector<SortingCanvas> sortingCanvases;
    std::vector<int> rankOfSlot;
    std::vector<int> slotsByRank;
    std::vector<int> firstOfRank;
    std::vector<Pending> pending;
    std::vector<Canvas::DrawItem> items;
    // Starts one ahead of builtVersion, so the first query builds.
    uint64_t version = 1;
    uint64_t builtVersion = 0;
    uint64_t stamp = 1;
};

Books books;

// Both counters move on instead of restarting: a version back at 1 could equal builtVersion and
// suppress the rebuild, and a reused stamp could make old depths look current.
const bool registered = ProcessState::Register([] {
    books.canvases.clear();
    books.sortingCanvases.clear();
    books.pending.clear();
    books.items.clear();
    books.version++;
    books.stamp++;
});

// A disabled canvas counts too, so a canvas nested below one is not taken for a root and stays
// hidden with it.
bool HasCanvasAbove(const Canvas* canvas) {
    for (const Transform* t = canvas->transform()->parent(); t; t = t->parent())
        if (detail::FindComponent<Canvas>(t->gameObject())) return true;
    return false;
}

// Walks depth first, a parent's graphics before its children's. Slot and raycaster are passed by
// value, so what one subtree changes does not reach its siblings.
void Visit(Transform* t, int slot, GraphicRaycaster* raycaster, bool overlay) {
    GameObject* go = t->gameObject();
    if (!go->activeInHierarchy()) return;
    if (auto* canvas = detail::FindComponent<Canvas>(go)) {
        if (!canvas->isActiveAndEnabled()) return;  // a disabled canvas hides all below it
        // The root call passes -1 and so opens a slot; a nested canvas without overrideSorting
        // keeps its parent's slot and sorts together with it.
        if (slot < 0 || canvas->overrideSorting) {
            slot = static_cast<int>(books.sortingCanvases.size());
            books.sortingCanvases.push_back({canvas, overlay, slot});
        }
        if (auto* own = detail::FindComponent<GraphicRaycaster>(go)) raycaster = own;
    }
    for (const auto& component : go->components()) {
        auto* graphic = detail::FastCast<Graphic>(component.get());
        if (graphic && graphic->isActiveAndEnabled()) books.pending.push_back({graphic, slot, raycaster});
    }
    for (int i = 0; i < t->childCount(); ++i) Visit(t->GetChild(i), slot, raycaster, overlay);
}

}  // namespace

void CanvasDrawOrder::Register(Canvas* canvas) {
    if (std::find(books.canvases.begin(), books.canvases.end(), canvas) == books.canvases.end())
        books.canvases.push_back(canvas);
    MarkChanged();
}

void CanvasDrawOrder::Unregister(Canvas* canvas) {
    std::erase(books.canvases, canvas);
    MarkChanged();
}

std::span<Canvas* const> CanvasDrawOrder::canvases() { return books.canvases; }

void CanvasDrawOrder::MarkChanged() { books.version++; }

uint64_t CanvasDrawOrder::stamp() {
    if (NeedsRebuild()) Rebuild();
    return books.stamp;
}

std::span<const Canvas::DrawItem> CanvasDrawOrder::Items() {
    if (NeedsRebuild()) Rebuild();
    return books.items;
}

bool CanvasDrawOrder::NeedsRebuild() {
    // The loop below catches plain assignments to the sorting fields, which need no MarkChanged
    // call.
    if (books.version != books.builtVersion) return true;
    for (const Canvas* c : books.canvases)
        if (c->overrideSorting != c->builtOverride_ || c->sortingOrder != c->builtOrder_ ||
            c->renderMode != c->builtMode_)
            return true;
    return false;
}

void CanvasDrawOrder::Rebuild() {
    // Recorded before the walk, so a MarkChanged during it would still cause another build.
    books.builtVersion = books.version;
    books.stamp++;
    books.sortingCanvases.clear();
    books.pending.clear();
    for (Canvas* c : books.canvases) {
        c->builtOverride_ = c->overrideSorting;
        c->builtOrder_ = c->sortingOrder;
        c->builtMode_ = c->renderMode;
    }
    for (Canvas* c : books.canvases)
        if (!HasCanvasAbove(c)) Visit(c->transform(), -1, nullptr, c->renderMode == RenderMode::ScreenSpaceOverlay);

    // Sorting canvases by (overlay, sortingOrder, discovery); then their graphics, each canvas's in
    // hierarchy order (a stable bucket placement).
    auto& sorting = books.sortingCanvases;
    const size_t count = sorting.size();
    books.slotsByRank.resize(count);
    for (size_t i = 0; i < count; ++i) books.slotsByRank[i] = static_cast<int>(i);
    std::sort(books.slotsByRank.begin(), books.slotsByRank.end(), [&sorting](int a, int b) {
        const SortingCanvas& x = sorting[a];
        const SortingCanvas& y = sorting[b];
        // False sorts first, which puts overlay canvases last, on top. The sequence is unique, so
        // no two slots tie and the unstable sort still gives one fixed order.
        if (x.overlay != y.overlay) return !x.overlay;
        if (x.canvas->sortingOrder != y.canvas->sortingOrder) return x.canvas->sortingOrder < y.canvas->sortingOrder;
        return x.sequence < y.sequence;
    });
    books.rankOfSlot.resize(count);
    // Inverts slotsByRank: {2, 0, 1} becomes {1, 2, 0}.
    for (size_t rank = 0; rank < count; ++rank) books.rankOfSlot[books.slotsByRank[rank]] = static_cast<int>(rank);

    auto& next = books.firstOfRank;  // where the next graphic of each rank goes
    next.assign(count + 1, 0);
    // Counts go one place to the right so that the running sum yields start positions: with 2, 0
    // and 3 graphics in ranks 0 to 2, {0, 2, 0, 3} becomes {0, 2, 2, 5}, and rank 2 starts at item
    // 2.
    for (const Pending& p : books.pending) next[books.rankOfSlot[p.slot] + 1]++;
    for (size_t rank = 0; rank < count; ++rank) next[rank + 1] += next[rank];
    books.items.resize(books.pending.size());
    // Each placement advances its rank's start, which keeps the hierarchy order within a rank.
    for (const Pending& p : books.pending)
        books.items[next[books.rankOfSlot[p.slot]]++] = {p.graphic, sorting[p.slot].canvas, p.raycaster};
    for (size_t i = 0; i < books.items.size(); ++i) {
        books.items[i].graphic->depth_ = static_cast<int>(i);
        books.items[i].graphic->depthStamp_ = books.stamp;
    }
}

}  // namespace engine::detail
