// The cost of the physics queries and of one physics step, on yard-like scenes.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"

namespace engine {
namespace {

BoxCollider* AddBox(const Vector3& position, const Vector3& size, Transform* parent = nullptr) {
    GameObject* go = GameObject::Create("Box", parent);
    go->transform()->SetPosition(position);
    auto* box = go->AddComponent<BoxCollider>();
    box->SetSize(size);
    return box;
}

// count colliders over a 40 x 40 m yard: a ground, then zombie-like boxes under a spawner (each with a
// kinematic body), some with a child part, some triggers, on three layers.
std::vector<Transform*> BuildYard(int count) {
    Engine::ResetProcessState();
    std::vector<Transform*> movers;
    AddBox({0, -1.9f, 0}, {60, 1, 60});
    Transform* spawner = GameObject::Create("Spawner")->transform();
    for (int i = 1; i < count; ++i) {
        const float x = static_cast<float>(i % 37) * 1.1f - 20.0f;
        const float z = static_cast<float>((i * 7) % 41) - 20.0f;
        BoxCollider* box = AddBox({x, -0.4f, z}, {0.8f, 2, 0.8f}, i % 3 == 0 ? spawner : nullptr);
        box->gameObject()->layer = 8 + i % 3;
        box->isTrigger = i % 5 == 0;
        if (i % 4 == 0) box->gameObject()->AddComponent<Rigidbody>()->isKinematic = true;
        movers.push_back(box->transform());
    }
    return movers;
}

void Raycast(benchmark::State& state) {
    BuildYard(static_cast<int>(state.range(0)));
    RaycastHit hit;
    int i = 0;
    for (auto _ : state) {
        const float x = static_cast<float>(i++ % 40) - 20.0f;
        benchmark::DoNotOptimize(Physics::Raycast(Ray({x, 6, -30}, {0, -0.3f, 1}), hit, 100.0f, 1 << 8));
    }
    Engine::ResetProcessState();
}
BENCHMARK(Raycast)->Arg(100)->Arg(600)->Arg(1000);

void OverlapBox(benchmark::State& state) {
    BuildYard(static_cast<int>(state.range(0)));
    std::vector<Collider*> found;
    int i = 0;
    for (auto _ : state) {
        const float x = static_cast<float>(i++ % 40) - 20.0f;
        benchmark::DoNotOptimize(Physics::OverlapBox({x, 0, 0}, {0.25f, 0.25f, 0.25f}, found));
    }
    Engine::ResetProcessState();
}
BENCHMARK(OverlapBox)->Arg(100)->Arg(600)->Arg(1000);

// The worst case for the cache: something moved before every query, so every world box is refilled.
void RaycastAfterAMove(benchmark::State& state) {
    std::vector<Transform*> movers = BuildYard(static_cast<int>(state.range(0)));
    RaycastHit hit;
    int i = 0;
    for (auto _ : state) {
        Transform* t = movers[static_cast<size_t>(i) % movers.size()];
        t->SetPosition(t->position() + Vector3(0, 0, (i++ % 2) ? 0.01f : -0.01f));
        benchmark::DoNotOptimize(Physics::Raycast(Ray({0, 6, -30}, {0, -0.3f, 1}), hit, 100.0f, 1 << 8));
    }
    Engine::ResetProcessState();
}
BENCHMARK(RaycastAfterAMove)->Arg(100)->Arg(600)->Arg(1000);

// Dynamic boxes resting on the ground between four walls, pushed out of it every step.
void PhysicsStep(benchmark::State& state) {
    Engine::ResetProcessState();
    const int count = static_cast<int>(state.range(0));
    AddBox({0, -1, 0}, {80, 2, 80});
    AddBox({-26, 2, 0}, {2, 6, 60});
    AddBox({26, 2, 0}, {2, 6, 60});
    AddBox({0, 2, -26}, {60, 6, 2});
    AddBox({0, 2, 26}, {60, 6, 2});
    for (int i = 0; i < count; ++i) {
        const float x = static_cast<float>(i % 25) * 1.8f - 22.0f;
        const float z = static_cast<float>(i / 25) * 1.8f - 22.0f;
        BoxCollider* box = AddBox({x, 0.5f, z}, {1, 1, 1});
        box->gameObject()->AddComponent<Rigidbody>();
    }
    for (int i = 0; i < 10; ++i) Physics::Simulate(0.02f);  // settled on the ground
    for (auto _ : state) Physics::Simulate(0.02f);
    Engine::ResetProcessState();
}
BENCHMARK(PhysicsStep)->Arg(100)->Arg(500)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace engine
