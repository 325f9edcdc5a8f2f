// The frame loop must not allocate in steady state: build a running scene, warm it up, then count
// allocations over many frames.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Joint.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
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

// Starts short routines all the time, as hits and sounds do: a cooldown that ends, a release that
// carries a key, and one stopped before its end, so frames and their records are taken and given back.
class Flasher : public Behaviour {
public:
    int period = 3;
    int ended = 0;
    size_t released = 0;

    void Update() override {
        const int frame = Time::frameCount();
        if (frame % period == 0) StartCoroutine(Cooldown(0.02f * static_cast<float>(period)));
        if (frame % 7 == 0) StartCoroutine(Release(std::string("zombie_dead"), 0.1f));
        if (frame % 11 == 0) stopped = StartCoroutine(Cooldown(1.0f));
        if (frame % 11 == 5) StopCoroutine(stopped);
    }
    Routine Cooldown(float seconds) {
        co_await Wait::Seconds(seconds);
        ++ended;
    }
    Routine Release(std::string key, float seconds) {
        co_await Wait::Seconds(seconds);
        released += key.size();
    }

private:
    Coroutine stopped;
};

TEST_F(FrameAllocation, RoutinesStartedAndEndedEveryFrameAllocateNothing) {
    std::vector<Flasher*> flashers;
    for (int i = 0; i < 100; ++i) {
        flashers.push_back(GameObject::Create("Flasher")->AddComponent<Flasher>());
        flashers.back()->period = 2 + i % 5;
    }
    Frames(300);  // warm-up: the frame pool and the scheduler's lists reach their peak sizes
    const long before = testing::AllocationCount();
    Frames(600);
    EXPECT_EQ(testing::AllocationCount() - before, 0) << "allocations over 600 frames of short routines";
    for (const Flasher* flasher : flashers) {
        EXPECT_GT(flasher->ended, 50);
        EXPECT_GT(flasher->released, 0u);
    }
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

// Walks to and fro by code, as the game's zombies do, pushing what lies in its way.
class Pacer : public Behaviour {
public:
    void FixedUpdate() override {
        auto* body = GetComponent<Rigidbody>();
        const float step = (Time::frameCount() / 100) % 2 ? 0.03f : -0.03f;
        body->MovePosition(body->position() + Vector3(step, 0, 0));
    }
};

// Knocks its body about now and then, so it keeps tumbling, waking and falling asleep.
class Kicker : public Behaviour {
public:
    int every = 90;
    void FixedUpdate() override {
        if (Time::frameCount() % every == 0)
            GetComponent<Rigidbody>()->AddForceAtPosition({0, 40, 10}, transform()->position() + Vector3(0.2f, 0, 0),
                                                         ForceMode::Impulse);
    }
};

TEST_F(FrameAllocation, TumblingJointedBodiesAndKinematicPushersAllocateNothingPerFrame) {
    Box({0, -1, 0}, {200, 2, 200});
    for (int i = 0; i < 10; ++i) {  // box figures: a chest with a hinged head and a fixed arm
        const float x = i * 3.0f - 15.0f;
        BoxCollider* chest = Box({x, 1.2f, 5}, {0.6f, 0.6f, 0.3f});
        auto* chestBody = chest->gameObject()->AddComponent<Rigidbody>();
        chest->gameObject()->AddComponent<Kicker>()->every = 90 + i * 7;
        GameObject* head = GameObject::Create("Head");
        head->transform()->SetPosition({x, 1.7f, 5});
        head->AddComponent<SphereCollider>()->SetRadius(0.15f);
        head->AddComponent<Rigidbody>();
        auto* neck = head->AddComponent<HingeJoint>();
        neck->SetConnectedBody(chestBody);
        neck->SetAnchor({0, -0.15f, 0});
        BoxCollider* arm = Box({x + 0.4f, 1.2f, 5}, {0.2f, 0.6f, 0.2f});
        arm->gameObject()->AddComponent<Rigidbody>();
        arm->gameObject()->AddComponent<FixedJoint>()->SetConnectedBody(chestBody);
    }
    for (int i = 0; i < 20; ++i) {  // pushers with parts, and loose crates in their way
        BoxCollider* pusher = Box({i * 4.0f - 40, 0.5f, -5}, {1, 1, 1});
        pusher->gameObject()->AddComponent<Rigidbody>()->isKinematic = true;
        pusher->gameObject()->AddComponent<Pacer>();
        GameObject* part = GameObject::Create("Part", pusher->transform());
        part->transform()->SetLocalPosition({0, 1, 0});
        part->AddComponent<BoxCollider>()->SetSize({0.5f, 1, 0.5f});
        Box({i * 4.0f - 38.5f, 0.25f, -5}, {0.5f, 0.5f, 0.5f})->gameObject()->AddComponent<Rigidbody>();
    }
    std::vector<Collider*> found;
    std::vector<RaycastHit> hits;
    auto query = [&](int i) {
        RaycastHit hit;
        Physics::Raycast(Ray({i * 0.1f - 30, 10, 5}, {0, -1, 0}), hit);
        Physics::OverlapSphere({i * 0.1f - 30, 0.5f, -5}, 1.0f, found);
        Physics::OverlapBox({0, 1, 5}, {20, 1, 1}, found, Quaternion::Euler(0, 30, 0));
        Physics::RaycastAll(Ray({-40, 0.5f, -5}, {1, 0, 0}), hits, 100);
    };
    for (int i = 0; i < 600; ++i) {  // warm-up: pools and buffers reach their peak sizes
        query(i);
        Frames(1);
    }
    const long before = testing::AllocationCount();
    for (int i = 0; i < 1200; ++i) {
        query(i);
        Frames(1);
    }
    EXPECT_EQ(testing::AllocationCount() - before, 0)
        << "allocations over 1200 frames of tumbling, jointed, pushed and sleeping bodies and queries";
}

}  // namespace
}  // namespace engine
