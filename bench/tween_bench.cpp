// The cost of the frame's tween step with many tweens running, and a count of heap allocations per
// frame once they run (it must stay at zero: running tweens live in pooled storage).
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenShortcuts.h"

namespace {
std::atomic<long> allocations{0};
}

// Not inlined: seen through, the counting new (malloc) and delete (free) read as a mismatch to the compiler.
[[gnu::noinline]] void* operator new(std::size_t size) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
[[gnu::noinline]] void* operator new[](std::size_t size) { return operator new(size); }
[[gnu::noinline]] void operator delete(void* p) noexcept { std::free(p); }
[[gnu::noinline]] void operator delete[](void* p) noexcept { std::free(p); }
[[gnu::noinline]] void operator delete(void* p, std::size_t) noexcept { std::free(p); }
[[gnu::noinline]] void operator delete[](void* p, std::size_t) noexcept { std::free(p); }

namespace engine {
namespace {

// Per object: an endless yoyo move, a looping scale pulse sequence with a callback, and a rotation.
void BuildScene(int objects, std::vector<Tween>& handles) {
    for (int i = 0; i < objects; ++i) {
        Transform* t = GameObject::Create("Tweened")->transform();
        handles.push_back(DOMove(t, {1.0f * i, 2, 3}, 0.7f)->SetLoops(-1, LoopType::Yoyo));
        handles.push_back(Tween::Sequence()
                              ->Append(DOScale(t, 1.2f, 0.3f)->SetEase(Ease::OutBounce))
                              ->Append(DOScale(t, 1.0f, 0.3f)->SetEase(Ease::OutBounce))
                              ->AppendCallback([t] { t->hasChanged = false; })
                              ->SetLoops(-1)
                              ->SetUpdate(true));
        handles.push_back(DOLocalRotate(t, {0, 0, 360}, 1.1f, RotateMode::FastBeyond360)->SetLoops(-1));
    }
}

void BM_TweenStep(benchmark::State& state) {
    Engine::ResetProcessState();
    std::vector<Tween> handles;
    BuildScene(static_cast<int>(state.range(0)), handles);
    for (int i = 0; i < 60; ++i) Application::Frame(1.0 / 60.0);  // warm-up: pools reach their sizes
    const long before = allocations.load();
    long frames = 0;
    for (auto _ : state) {
        Application::Frame(1.0 / 60.0);
        ++frames;
    }
    state.counters["allocs_per_frame"] =
        benchmark::Counter(static_cast<double>(allocations.load() - before) / static_cast<double>(frames));
    state.counters["tweens"] = static_cast<double>(Tween::ActiveCount());
    Engine::ResetProcessState();
}
BENCHMARK(BM_TweenStep)->Arg(100)->Arg(1000);

// Short tweens made and finished over and over: the pool hands back the same slots.
void BM_TweenChurn(benchmark::State& state) {
    Engine::ResetProcessState();
    Transform* t = GameObject::Create("Churned")->transform();
    float value = 0.0f;
    const long before = allocations.load();
    long iterations = 0;
    for (auto _ : state) {
        ++iterations;
        for (int i = 0; i < 32; ++i) {
            Tween::To([&value] { return value; }, [&value](float v) { value = v; }, 1.0f, 0.01f);
            DOMoveX(t, static_cast<float>(i), 0.01f);
        }
        Application::Frame(1.0 / 60.0);
    }
    benchmark::DoNotOptimize(value);
    // Making a tween may allocate (captures too large for a function's own buffer); pooled nodes do not.
    state.counters["allocs_per_64_tweens"] = benchmark::Counter(
        static_cast<double>(allocations.load() - before) / static_cast<double>(iterations));
    Engine::ResetProcessState();
}
BENCHMARK(BM_TweenChurn);

}  // namespace
}  // namespace engine
