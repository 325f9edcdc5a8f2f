#include "engine/core/detail/Lifecycle.h"

#include <algorithm>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/detail/Routines.h"
#include "engine/core/detail/ScratchStack.h"
#include "engine/core/detail/TypeCast.h"

namespace engine::detail {
namespace {

constexpr int kHookCount = 3;
constexpr int kFixedHook = 0;
constexpr int kUpdateHook = 1;
constexpr int kLateHook = 2;

// The behaviours one per-frame hook (fixed, update or late) reaches: live and started, not known to
// keep the default, in creation order. Sleeping behaviours (pooled objects, hidden windows) are not
// in it, so a pass costs what it calls. Kept in step as behaviours wake, sleep and die; `next` is
// the running pass's place, moved when an entry before it comes or goes.
struct HookList {
    std::vector<Behaviour*> items;
    size_t next = 0;
};

struct PendingDestroy {
    ObjectKey key;
    double due;
};

struct Books {
    std::vector<std::unique_ptr<GameObject>> objects;  // every live game object (unordered)
    std::vector<Behaviour*> behaviours;                // creation order; null where one was destroyed
    bool behaviourHoles = false;
    HookList hooks[kHookCount];
    uint64_t nextSerial = 0;
    std::vector<ObjectKey> startQueue;
    std::vector<PendingDestroy> destroyQueue;
    int buildDepth = 0;
    std::vector<ObjectKey> pendingAwake;
    std::unique_ptr<Scene> active = std::make_unique<Scene>("Untitled", -1);
    std::unique_ptr<Scene> persistent = std::make_unique<Scene>("DontDestroyOnLoad", -1);
};

Books& books() {
    // Never destroyed: when the process exits with objects alive (exit() from a library's error
    // handler, say), their destructors must not meet already-destroyed engine books.
    static auto* instance = new Books();
    return *instance;
}

// Reused lists of objects for walks over a subtree whose callbacks may change the hierarchy.
ScratchStack<ObjectKey>& walkLists() {
    static auto* stack = new ScratchStack<ObjectKey>();
    return *stack;
}

void CollectSubtree(Transform* root, std::vector<ObjectKey>& out) {
    out.push_back(ObjectKey::Of(root->gameObject()));
    for (int i = 0; i < root->childCount(); ++i) CollectSubtree(root->GetChild(i), out);
}

GameObject* AsGameObject(const ObjectKey& key) { return static_cast<GameObject*>(key.Get()); }

template <class F>
void ForEachBehaviour(GameObject* go, F&& f) {
    // Index loop: a callback may add components to this object.
    const auto& components = go->components();
    for (size_t i = 0; i < components.size(); ++i)
        if (auto* b = FastCast<Behaviour>(components[i].get())) f(b);
}

}  // namespace

void LogCallbackException(const char* what, const Behaviour* behaviour, const char* message) {
    std::string owner = behaviour && behaviour->gameObject() ? behaviour->gameObject()->name : std::string("?");
    Debug::LogError("Exception in " + std::string(what) + " of '" + owner + "': " + message);
}

void Lifecycle::AddGameObject(std::unique_ptr<GameObject> go, Transform* parent) {
    auto& b = books();
    GameObject* raw = go.get();
    raw->storeIndex_ = b.objects.size();
    b.objects.push_back(std::move(go));
    raw->scene_ = parent ? parent->gameObject()->scene_ : b.active.get();
    if (parent) {
        raw->transform_->parent_ = parent;
        parent->children_.push_back(raw->transform_);
    } else {
        raw->scene_->roots_.push_back(raw->transform_);
    }
    raw->activeInHierarchy_ = raw->activeSelf_ && (!parent || parent->gameObject()->activeInHierarchy_);
    if (b.buildDepth > 0) {
        raw->awakeningDeferred_ = true;
        b.pendingAwake.push_back(ObjectKey::Of(raw));
    } else {
        raw->awoken_ = raw->activeInHierarchy_;
    }
}

void Lifecycle::ComponentAttached(GameObject* go, Component* component) {
    auto* behaviour = FastCast<Behaviour>(component);
    if (!behaviour) return;
    auto& b = books();
    behaviour->updateIndex_ = static_cast<uint32_t>(b.behaviours.size());
    b.behaviours.push_back(behaviour);
    behaviour->serial_ = b.nextSerial++;
    if (go->awoken_ && go->activeInHierarchy_ && !go->awakeningDeferred_) {
        behaviour->awoken_ = true;
        Guarded("Awake", behaviour, [&] { behaviour->Awake(); });
        RefreshLive(behaviour);
    }
}

void Lifecycle::UpdateActivity(GameObject* go) {
    Transform* parent = go->transform_->parent_;
    const bool now = go->activeSelf_ && (!parent || parent->gameObject()->activeInHierarchy_);
    if (now == go->activeInHierarchy_) return;

    // Flags first for the whole subtree, then callbacks parent before child: a callback sees the
    // final state of every object it may look at.
    auto& list = walkLists().Push();
    CollectSubtree(go->transform_, list);
    for (const ObjectKey& key : list) {
        GameObject* node = AsGameObject(key);
        Transform* p = node->transform_->parent_;
        node->activeInHierarchy_ = node->activeSelf_ && (!p || p->gameObject()->activeInHierarchy_);
    }
    for (const ObjectKey& key : list) {
        GameObject* node = AsGameObject(key);
        if (!node || node->activeInHierarchy_ != now) continue;
        now ? Activate(node) : Deactivate(node);
    }
    walkLists().Pop();
}

void Lifecycle::Activate(GameObject* go) {
    if (go->awakeningDeferred_) return;
    go->awoken_ = true;
    ForEachBehaviour(go, [&](Behaviour* behaviour) {
        // A component added while the object was inactive wakes with it.
        if (!behaviour->awoken_) {
            behaviour->awoken_ = true;
            Guarded("Awake", behaviour, [&] { behaviour->Awake(); });
        }
        RefreshLive(behaviour);
    });
}

void Lifecycle::Deactivate(GameObject* go) {
    ForEachBehaviour(go, [&](Behaviour* behaviour) {
        RefreshLive(behaviour);
        Routines::StopAll(behaviour);
    });
}

void Lifecycle::BehaviourEnabledChanged(Behaviour* behaviour) { RefreshLive(behaviour); }

void Lifecycle::Retire(Behaviour* behaviour) {
    if (behaviour->live_) {
        behaviour->live_ = false;
        SyncRunnable(behaviour);
        Guarded("OnDisable", behaviour, [&] { behaviour->OnDisable(); });
    }
    Routines::StopAll(behaviour);
}

void Lifecycle::RefreshLive(Behaviour* behaviour) {
    const GameObject* go = behaviour->gameObject();
    const bool desired =
        behaviour->enabled_ && behaviour->awoken_ && go->activeInHierarchy_ && !go->awakeningDeferred_;
    if (desired == behaviour->live_) return;
    behaviour->live_ = desired;
    SyncRunnable(behaviour);
    if (desired) {
        if (!behaviour->started_ && !behaviour->startQueued_) {
            behaviour->startQueued_ = true;
            books().startQueue.push_back(ObjectKey::Of(behaviour));
        }
        Guarded("OnEnable", behaviour, [&] { behaviour->OnEnable(); });
    } else {
        Guarded("OnDisable", behaviour, [&] { behaviour->OnDisable(); });
    }
}

void Lifecycle::BeginBuild() { ++books().buildDepth; }

void Lifecycle::EndBuild() {
    auto& b = books();
    if (--b.buildDepth > 0) return;
    // Swap the list out: an Awake may instantiate, which opens a build of its own.
    auto& list = walkLists().Push();
    list.swap(b.pendingAwake);
    for (const ObjectKey& key : list)
        if (GameObject* go = AsGameObject(key)) go->awakeningDeferred_ = false;
    for (const ObjectKey& key : list) {
        GameObject* go = AsGameObject(key);
        if (go && go->activeInHierarchy_ && !go->awoken_) Activate(go);
    }
    list.clear();
    walkLists().Pop();
}

void Lifecycle::QueueDestroy(Object* object, float delay) {
    if (!object) return;
    if (auto* t = dynamic_cast<Transform*>(object)) {
        Debug::LogError("Can't destroy the Transform of '" + t->gameObject()->name +
                        "'. Destroy its game object instead.");
        return;
    }
    books().destroyQueue.push_back({ObjectKey::Of(object), Time::timeAsDouble() + std::max(0.0f, delay)});
}

void Lifecycle::DestroyNow(Object* object) {
    if (!object) return;
    if (auto* go = dynamic_cast<GameObject*>(object)) {
        DestroyGameObjectNow(go);
    } else if (auto* component = dynamic_cast<Component*>(object)) {
        if (dynamic_cast<Transform*>(component)) {
            QueueDestroy(component, 0);  // logs the refusal
            return;
        }
        DestroyComponentNow(component);
    }
}

void Lifecycle::DestroyGameObjectNow(GameObject* go) {
    if (go->destroying_) return;  // already on its way out (a callback destroyed it again)
    auto& list = walkLists().Push();
    CollectSubtree(go->transform_, list);
    for (const ObjectKey& key : list) AsGameObject(key)->destroying_ = true;

    // OnDisable child before parent, then OnDestroy parent before child.
    for (size_t i = list.size(); i-- > 0;) {
        GameObject* node = AsGameObject(list[i]);
        if (!node) continue;
        node->activeInHierarchy_ = false;
        ForEachBehaviour(node, [](Behaviour* behaviour) { Retire(behaviour); });
    }
    for (const ObjectKey& key : list) {
        GameObject* node = AsGameObject(key);
        if (!node) continue;
        ForEachBehaviour(node, [](Behaviour* behaviour) {
            if (behaviour->awoken_) Guarded("OnDestroy", behaviour, [&] { behaviour->OnDestroy(); });
        });
    }
    // Free children before parents; each transform unlinks itself from its parent or scene. Collected
    // again: a callback above may have added a child, which must not outlive its parent.
    list.clear();
    CollectSubtree(go->transform_, list);
    auto& objects = books().objects;
    for (size_t i = list.size(); i-- > 0;) {
        GameObject* node = AsGameObject(list[i]);
        if (!node) continue;
        const size_t index = node->storeIndex_;
        std::unique_ptr<GameObject> doomed = std::move(objects[index]);
        if (index + 1 != objects.size()) {
            objects[index] = std::move(objects.back());
            objects[index]->storeIndex_ = index;
        }
        objects.pop_back();
        doomed.reset();
    }
    list.clear();
    walkLists().Pop();
}

void Lifecycle::DestroyComponentNow(Component* component) {
    GameObject* go = component->gameObject();
    if (auto* behaviour = dynamic_cast<Behaviour*>(component)) {
        Retire(behaviour);
        if (behaviour->awoken_) Guarded("OnDestroy", behaviour, [&] { behaviour->OnDestroy(); });
    }
    auto& components = go->components_;
    for (auto it = components.begin(); it != components.end(); ++it) {
        if (it->get() == component) {
            std::unique_ptr<Component> doomed = std::move(*it);
            components.erase(it);
            return;
        }
    }
}

void Lifecycle::BehaviourDestroyed(Behaviour* behaviour) {
    auto& b = books();
    if (behaviour->updateIndex_ < b.behaviours.size() && b.behaviours[behaviour->updateIndex_] == behaviour) {
        b.behaviours[behaviour->updateIndex_] = nullptr;
        b.behaviourHoles = true;
    }
    for (int hook = 0; hook < kHookCount; ++hook) LeaveHook(behaviour, hook);
}

void Lifecycle::KeepAcrossLoads(Object* object) {
    GameObject* go = dynamic_cast<GameObject*>(object);
    if (!go)
        if (auto* component = dynamic_cast<Component*>(object)) go = component->gameObject();
    if (!go) return;
    if (go->transform_->parent_) {
        Debug::LogWarning("DontDestroyOnLoad only works for root game objects ('" + go->name + "').");
        return;
    }
    MoveToScene(go, books().persistent.get());
}

}  // namespace engine::detail

namespace engine::detail {

void Lifecycle::RunStarts() {
    auto& queue = books().startQueue;
    // Index loop: a Start may enable further behaviours, which start in this same pass.
    for (size_t i = 0; i < queue.size(); ++i) {
        auto* behaviour = static_cast<Behaviour*>(queue[i].Get());
        if (!behaviour) continue;
        behaviour->startQueued_ = false;
        if (!behaviour->live_ || behaviour->started_) continue;
        behaviour->started_ = true;
        SyncRunnable(behaviour);
        Guarded("Start", behaviour, [&] { behaviour->Start(); });
    }
    queue.clear();
}

namespace {

// Runs one per-frame hook over its list in creation order. A behaviour that wakes during the pass
// is reached if it comes after the one running; one whose call reached the default leaves for good.
template <class F>
void UpdatePass(const char* what, int hookIndex, F&& hook) {
    HookList& list = books().hooks[hookIndex];
    list.next = 0;
    while (list.next < list.items.size()) {
        Behaviour* behaviour = list.items[list.next++];
        Guarded(what, behaviour, [&] { hook(behaviour); });
        // Still in its place only if it was not destroyed or put to sleep by the call.
        if (list.next > 0 && list.items[list.next - 1] == behaviour && Lifecycle::ReachedDefault(behaviour, hookIndex))
            Lifecycle::LeaveHook(behaviour, hookIndex);
    }
    list.next = 0;
}

}  // namespace

bool Lifecycle::HasStarted(const Behaviour* behaviour) { return behaviour->started_; }

bool Lifecycle::ReachedDefault(const Behaviour* behaviour, int hook) { return behaviour->defaultHooks_ & (1u << hook); }

namespace {

// Where the behaviour stands (or would stand) in a hook list sorted by creation.
std::vector<Behaviour*>::iterator Place(HookList& list, uint64_t serial) {
    return std::lower_bound(list.items.begin(), list.items.end(), serial,
                            [](const Behaviour* b, uint64_t s) { return Lifecycle::SerialOf(b) < s; });
}

}  // namespace

uint64_t Lifecycle::SerialOf(const Behaviour* behaviour) { return behaviour->serial_; }

void Lifecycle::SyncRunnable(Behaviour* behaviour) {
    const bool runnable = behaviour->live_ && behaviour->started_;
    for (int hook = 0; hook < kHookCount; ++hook) {
        if (!runnable) {
            LeaveHook(behaviour, hook);
            continue;
        }
        if (ReachedDefault(behaviour, hook)) continue;
        HookList& list = books().hooks[hook];
        auto at = Place(list, behaviour->serial_);
        if (at != list.items.end() && *at == behaviour) continue;
        if (static_cast<size_t>(at - list.items.begin()) < list.next) ++list.next;
        list.items.insert(at, behaviour);
    }
}

void Lifecycle::LeaveHook(Behaviour* behaviour, int hook) {
    HookList& list = books().hooks[hook];
    auto at = Place(list, behaviour->serial_);
    if (at == list.items.end() || *at != behaviour) return;
    if (static_cast<size_t>(at - list.items.begin()) < list.next) --list.next;
    list.items.erase(at);
}

void Lifecycle::RunFixedUpdate() {
    UpdatePass("FixedUpdate", kFixedHook, [](Behaviour* b) { b->FixedUpdate(); });
}
void Lifecycle::RunUpdate() {
    UpdatePass("Update", kUpdateHook, [](Behaviour* b) { b->Update(); });
}
void Lifecycle::RunLateUpdate() {
    UpdatePass("LateUpdate", kLateHook, [](Behaviour* b) { b->LateUpdate(); });
}

void Lifecycle::ProcessDestroyQueue() {
    auto& queue = books().destroyQueue;
    const double now = Time::timeAsDouble();
    size_t kept = 0;
    // Index loop: an OnDestroy may destroy more, which goes in this same pass.
    for (size_t i = 0; i < queue.size(); ++i) {
        const PendingDestroy entry = queue[i];
        if (entry.due > now + 1e-9) {
            queue[kept++] = entry;
            continue;
        }
        if (Object* object = entry.key.Get()) DestroyNow(object);
    }
    queue.resize(kept);
    CompactBehaviours();
}

void Lifecycle::CompactBehaviours() {
    auto& b = books();
    if (!b.behaviourHoles) return;
    size_t kept = 0;
    for (Behaviour* behaviour : b.behaviours) {
        if (!behaviour) continue;
        behaviour->updateIndex_ = static_cast<uint32_t>(kept);
        b.behaviours[kept++] = behaviour;
    }
    b.behaviours.resize(kept);
    b.behaviourHoles = false;
}

namespace {

template <class F>
void Broadcast(const char* what, F&& hook) {
    auto& list = books().behaviours;
    const size_t count = list.size();
    for (size_t i = 0; i < count; ++i) {
        Behaviour* behaviour = list[i];
        if (behaviour && behaviour->isActiveAndEnabled()) Guarded(what, behaviour, [&] { hook(behaviour); });
    }
}

}  // namespace

void Lifecycle::BroadcastPause(bool paused) {
    Broadcast("OnApplicationPause", [paused](Behaviour* b) { b->OnApplicationPause(paused); });
}
void Lifecycle::BroadcastFocus(bool focused) {
    Broadcast("OnApplicationFocus", [focused](Behaviour* b) { b->OnApplicationFocus(focused); });
}
void Lifecycle::BroadcastQuit() {
    Broadcast("OnApplicationQuit", [](Behaviour* b) { b->OnApplicationQuit(); });
}

Scene& Lifecycle::ActiveScene() { return *books().active; }
Scene& Lifecycle::PersistentScene() { return *books().persistent; }

void Lifecycle::MoveToScene(GameObject* go, Scene* scene) {
    if (go->scene_ == scene) return;
    auto& roots = go->scene_->roots_;
    std::erase(roots, go->transform_);
    scene->roots_.push_back(go->transform_);
    MoveSubtreeToScene(go, scene);
}

void Lifecycle::MoveSubtreeToScene(GameObject* go, Scene* scene) {
    auto& list = walkLists().Push();
    CollectSubtree(go->transform_, list);
    for (const ObjectKey& key : list) AsGameObject(key)->scene_ = scene;
    list.clear();
    walkLists().Pop();
}

namespace {

void DestroyRoots(Scene& scene) {
    // Copy the handles: each destruction edits the root list.
    std::vector<ObjectKey> roots;
    for (GameObject* go : scene.GetRootGameObjects()) roots.push_back(ObjectKey::Of(go));
    for (const ObjectKey& key : roots)
        if (Object* object = key.Get()) Lifecycle::DestroyNow(object);
}

}  // namespace

void Lifecycle::ReplaceActiveScene(std::unique_ptr<Scene> scene) {
    auto& b = books();
    DestroyRoots(*b.active);
    b.active = std::move(scene);
    CompactBehaviours();
}

void Lifecycle::DestroyAll() {
    auto& b = books();
    DestroyRoots(*b.active);
    DestroyRoots(*b.persistent);
    CompactBehaviours();
}

void Lifecycle::Reset() {
    DestroyAll();
    auto& b = books();
    b.objects.clear();
    b.behaviours.clear();
    b.behaviourHoles = false;
    for (auto& list : b.hooks) list = HookList{};
    b.nextSerial = 0;
    b.startQueue.clear();
    b.destroyQueue.clear();
    b.buildDepth = 0;
    b.pendingAwake.clear();
    b.active = std::make_unique<Scene>("Untitled", -1);
    b.persistent = std::make_unique<Scene>("DontDestroyOnLoad", -1);
}

size_t Lifecycle::gameObjectCount() { return books().objects.size(); }
size_t Lifecycle::behaviourCount() { return books().behaviours.size(); }

}  // namespace engine::detail
