// The frame loop must not allocate in steady state. This binary replaces the global allocation
// functions with counting ones, builds a running scene, warms it up, then counts allocations over
// many frames.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "tests/common/EngineTest.h"

namespace {
std::atomic<long> allocations{0};
}

void* operator new(std::size_t size) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) { return operator new(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }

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
    const long before = allocations.load();
    for (int i = 0; i < 600; ++i) {
        PointerMove({static_cast<float>(i % 540), 100.0f});
        Frames(1);
    }
    EXPECT_EQ(allocations.load() - before, 0) << "allocations over 600 frames of a running scene";
}

}  // namespace
}  // namespace engine
