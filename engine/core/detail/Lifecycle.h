#pragma once

#include <cstddef>
#include <cstdint>
#include <exception>
#include <memory>
#include <vector>

#include "engine/core/Object.h"

namespace engine {
class Behaviour;
class Component;
class GameObject;
class Scene;
class Transform;
}  // namespace engine

namespace engine::detail {

// The engine's bookkeeping of living objects: which behaviours get which calls, when objects wake,
// start and die. Internal: game code uses GameObject, Behaviour, Object::Destroy and SceneManager.
class Lifecycle {
public:
    // Creation.
    static void AddGameObject(std::unique_ptr<GameObject> go, Transform* parent);
    static void ComponentAttached(GameObject* go, Component* component);

    // Activation: call after go's activeSelf or parent changed.
    static void UpdateActivity(GameObject* go);
    static void BehaviourEnabledChanged(Behaviour* behaviour);

    // Scene and prefab builds: objects created inside wake together when the outermost build ends.
    static void BeginBuild();
    static void EndBuild();

    // Destruction.
    static void QueueDestroy(Object* object, float delay);
    static void DestroyNow(Object* object);
    static void KeepAcrossLoads(Object* object);
    static void BehaviourDestroyed(Behaviour* behaviour);

    // The frame's passes.
    static void RunStarts();
    static void RunFixedUpdate();
    static void RunUpdate();
    static void RunLateUpdate();
    static void ProcessDestroyQueue();
    static void BroadcastPause(bool paused);
    static void BroadcastFocus(bool focused);
    static void BroadcastQuit();

    // Scenes.
    static Scene& ActiveScene();
    static Scene& PersistentScene();
    static void ReplaceActiveScene(std::unique_ptr<Scene> scene);
    // A root object and its subtree into another scene's roots.
    static void MoveToScene(GameObject* go, Scene* scene);
    // Only the scene of a subtree (its root list is already right).
    static void MoveSubtreeToScene(GameObject* go, Scene* scene);

    // Teardown of every object (callbacks included), then of the books themselves.
    static void DestroyAll();
    static void Reset();

    static bool HasStarted(const Behaviour* behaviour);
    static size_t gameObjectCount();
    static size_t behaviourCount();

private:
    static void Activate(GameObject* go);
    static void Deactivate(GameObject* go);
    static void RefreshLive(Behaviour* behaviour);
    // OnDisable if it was live, and its routines stopped: the first half of its destruction.
    static void Retire(Behaviour* behaviour);
    static void DestroyGameObjectNow(GameObject* go);
    static void DestroyComponentNow(Component* component);
    static void CompactBehaviours();
    // Puts the behaviour into the per-frame hook lists while it is live and started, out otherwise.
    static void SyncRunnable(Behaviour* behaviour);

public:
    // Whether the behaviour's call of per-frame hook 0 (fixed), 1 (update) or 2 (late) reached the default.
    static bool ReachedDefault(const Behaviour* behaviour, int hook);
    static uint64_t SerialOf(const Behaviour* behaviour);
    // Takes the behaviour out of one per-frame hook's list (if it is there).
    static void LeaveHook(Behaviour* behaviour, int hook);
};

// Runs a lifecycle call, logging (not propagating) an exception thrown from game code, so one failing
// script does not stop the frame for the others.
template <class F>
void Guarded(const char* what, const Behaviour* behaviour, F&& call);
void LogCallbackException(const char* what, const Behaviour* behaviour, const char* message);

template <class F>
void Guarded(const char* what, const Behaviour* behaviour, F&& call) {
    try {
        call();
    } catch (const std::exception& e) {
        LogCallbackException(what, behaviour, e.what());
    } catch (...) {
        LogCallbackException(what, behaviour, "unknown exception");
    }
}

}  // namespace engine::detail
