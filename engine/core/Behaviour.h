#pragma once

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace engine {

class Collider;
struct Collision;

// A component with an enabled flag, the lifecycle hooks and timed routines.
//
// Awake runs once, when the object is first active (even if this component is disabled).
// OnEnable runs after Awake and on every change to "enabled and active in the hierarchy";
// OnDisable on the opposite change and before OnDestroy. Start runs once, before the first
// FixedUpdate/Update, in the first frame after the behaviour became enabled.
class Behaviour : public Component {
public:
    ~Behaviour() override;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool value);
    // Enabled, on an active object, and OnEnable has run.
    bool isActiveAndEnabled() const { return live_; }

    // Starts a routine: its body runs at once up to its first co_await.
    Coroutine StartCoroutine(Routine routine);
    void StopCoroutine(Coroutine coroutine);
    void StopAllCoroutines();

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    // The defaults tell the engine this behaviour has no such hook, and it is called no more. An
    // override must not call Behaviour's own default (there is nothing in it to call).
    virtual void FixedUpdate();
    virtual void Update();
    virtual void LateUpdate();
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationFocus(bool /*focused*/) {}
    virtual void OnApplicationQuit() {}
    virtual void OnCollisionEnter(const Collision& /*collision*/) {}
    virtual void OnTriggerEnter(Collider* /*other*/) {}

protected:
    Behaviour();

private:
    friend class detail::Lifecycle;
    bool enabled_ = true;
    bool awoken_ = false;
    bool live_ = false;  // OnEnable has run without a matching OnDisable
    bool started_ = false;
    bool startQueued_ = false;
    uint32_t updateIndex_ = 0;  // position in the list of every behaviour
    uint64_t serial_ = 0;       // creation order, the order of the per-frame hook lists
    uint8_t defaultHooks_ = 0;  // the per-frame hooks (fixed, update, late) whose default ran
};

}  // namespace engine
