// The frame loop must not allocate in steady state: build a running scene, warm it up, then count
// allocations over many frames.
#include <gtest/gtest.h>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenShortcuts.h"
#include "tests/alloc/CountingAllocator.h"
#include "tests/common/EngineTest.h"

namespace engine {
namespace {

// A busy scene object: per-frame work, a looping routine on each kind of wait, and events.
class Busy : public Behaviour {
public:
    static inline Event<int> tick;

    void Start() override {
        tick.Add(this, &Busy::OnTick);
        StartCoroutine(Loop());
    }
    void FixedUpdate() override { transform()->SetLocalPosition(transform()->localPosition() + Vector3{0, 0, 0.01f}); }
    void Update() override {
        transform()->Rotate({0, 1, 0});
        child->gameObject()->SetActive(Time::frameCount() % 2 == 0);  // activation walks reuse their lists
        tick.Invoke(Time::frameCount());
    }
    void OnTick(int frame) { lastTick = frame; }
    Routine Loop() {
        while (true) {
            co_await Wait::Frame();
            co_await Wait::Seconds(0.05f);
            co_await Wait::SecondsRealtime(0.05f);
            co_await Wait::Until([this] { return lastTick % 3 == 0; });
            co_await Inner();
        }
    }
    Routine Inner() { co_await Wait::EndOfFrame(); }

    Transform* child = nullptr;
    int lastTick = 0;
};

class FrameAllocation : public testing::EngineTest {};

TEST_F(FrameAllocation, ARunningSceneAllocatesNothingPerFrame) {
    for (int i = 0; i < 200; ++i) {
        GameObject* go = GameObject::Create("Busy");
        auto* busy = go->AddComponent<Busy>();
        busy->child = GameObject::Create("Child", go->transform())->transform();
    }
    Frames(120);  // warm-up: lists and pools reach their steady sizes
    const long before = testing::AllocationCount();
    for (int i = 0; i < 600; ++i) {
        PointerMove({static_cast<float>(i % 540), 100.0f});
        Frames(1);
    }
    EXPECT_EQ(testing::AllocationCount() - before, 0) << "allocations over 600 frames of a running scene";
}

// A falling box that is put back up when it drops out of the yard, so contacts keep coming and going.
class Faller : public Behaviour {
public:
    void FixedUpdate() override {
        auto* body = GetComponent<Rigidbody>();
        if (body->position().y < -5) {
            transform()->SetPosition({body->position().x, 8, 0});
            body->SetVelocity({0, 0, 0});
        }
    }
    void OnCollisionEnter(const Collision&) override { ++contacts; }
    void OnTriggerEnter(Collider*) override { ++contacts; }
    int contacts = 0;
};

BoxCollider* Box(Vector3 center, Vector3 size) {
    GameObject* go = GameObject::Create("Box");
    go->transform()->SetPosition(center);
    auto* box = go->AddComponent<BoxCollider>();
    box->SetSize(size);
    return box;
}

TEST_F(FrameAllocation, PhysicsContactsQueriesAndLoopingTweensAllocateNothingPerFrame) {
    Box({0, -1, 0}, {200, 2, 200});
    for (int i = 0; i < 20; ++i) Box({i * 3.0f - 30, 0.5f, 0}, {1, 1, 1})->isTrigger = true;
    for (int i = 0; i < 200; ++i) {
        BoxCollider* box = Box({i * 0.3f - 30, 3.0f + i % 7, (i % 5) - 2.0f}, {0.5f, 0.5f, 0.5f});
        box->gameObject()->AddComponent<Rigidbody>()->SetVelocity({(i % 3) - 1.0f, 0, 0});
        box->gameObject()->AddComponent<Faller>();
        if (i % 4 == 0) DOScale(box->transform(), 1.5f, 0.5f)->SetLoops(-1, LoopType::Yoyo);
    }
    std::vector<Collider*> found;
    std::vector<RaycastHit> hits;
    auto query = [&](int i) {
        RaycastHit hit;
        Physics::Raycast(Ray({i * 0.1f - 30, 10, 0}, {0, -1, 0}), hit);
        Physics::OverlapBox({i * 0.1f - 30, 0, 0}, {1, 1, 1}, found);
        Physics::RaycastAll(Ray({-40, 0.5f, 0}, {1, 0, 0}), hits, 100);
    };
    for (int i = 0; i < 600; ++i) {  // warm-up: buffers reach their peak sizes
        query(i);
        Frames(1);
    }
    const long before = testing::AllocationCount();
    for (int i = 0; i < 1200; ++i) {
        query(i);
        Frames(1);
    }
    EXPECT_EQ(testing::AllocationCount() - before, 0) << "allocations over 1200 frames of physics, queries and tweens";
}

}  // namespace
}  // namespace engine
