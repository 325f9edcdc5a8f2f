// The cost of the physics queries and of one physics step on yard-like scenes, each beside the same
// scene built directly on the rigid-body library (the "raw" twin), measured in the same run. The
// counters say: ns per operation for ours and for the twin, and ours / twin.
#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <chrono>
#include <cmath>
#include <memory>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"

namespace engine {
namespace {

// --- The twin, built straight on the library ------------------------------------------------------

struct RawWorld {
    // The order of these members matters: the dispatcher and the world take the addresses of
    // members above them. Destruction runs in reverse, so the world goes before the parts it
    // points to.
    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};
    // The library keeps plain pointers to shapes and objects, so ownership is here. Both vectors
    // are declared after the world and die before it, which is why the destructor must take the
    // objects out first; objects come after shapes so that they die before the shapes they use.
    std::vector<std::unique_ptr<btCollisionShape>> shapes;
    std::vector<std::unique_ptr<btCollisionObject>> objects;

    RawWorld() { world.setGravity(btVector3(0, -9.81f, 0)); }
    ~RawWorld() {
        // Runs from the end because each removal shortens the list; going down keeps the remaining
        // indexes valid.
        for (int i = world.getNumConstraints() - 1; i >= 0; --i)
            world.removeConstraint(world.getConstraint(i));
        for (auto& object : objects) world.removeCollisionObject(object.get());
    }
    btCollisionShape* Box(const btVector3& size) {
        // btBoxShape takes half extents, so a full size of {0.8, 2, 0.8} becomes {0.4, 1, 0.4}.
        // The returned pointer stays owned by shapes.
        shapes.push_back(std::make_unique<btBoxShape>(size * 0.5f));
        return shapes.back().get();
    }
    // A static or kinematic object on a layer (its filter group), or a dynamic body of mass > 0.
    btCollisionObject* Add(btCollisionShape* shape, const btVector3& position, int layer, float mass,
                           bool kinematic, bool trigger = false) {
        btCollisionObject* object;
        // Chooses between three kinds: mass above 0 gives a dynamic body with computed inertia,
        // kinematic gives a body with zero inertia when its mass is 0, and anything else is a
        // plain collision object that the solver does not move.
        if (mass > 0.0f || kinematic) {
            btVector3 inertia(0, 0, 0);
            if (mass > 0.0f) shape->calculateLocalInertia(mass, inertia);
            auto body = std::make_unique<btRigidBody>(mass, nullptr, shape, inertia);
            if (kinematic) {
                body->setCollisionFlags(body->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
                // Keeps the library from putting to sleep a body that code moves by hand.
                body->setActivationState(DISABLE_DEACTIVATION);
            }
            object = body.get();
            objects.push_back(std::move(body));
        } else {
            objects.push_back(std::make_unique<btCollisionObject>());
            object = objects.back().get();
            object->setCollisionShape(shape);
        }
        // Set before the object joins the world, because adding it computes its broadphase box
        // from this transform.
        object->setWorldTransform(btTransform(btQuaternion::getIdentity(), position));
        if (trigger)
            object->setCollisionFlags(object->getCollisionFlags() |
                                      btCollisionObject::CF_NO_CONTACT_RESPONSE);
        // upcast gives null for a plain collision object. Bodies must go in through addRigidBody
        // to be stepped. The group is one bit per layer, so layer 8 becomes 256, and the mask -1
        // accepts all groups until a caller narrows it.
        if (auto* body = btRigidBody::upcast(object)) {
            world.addRigidBody(body, 1 << layer, -1);
        } else {
            world.addCollisionObject(object, 1 << layer, -1);
        }
        return object;
    }
};

btVector3 ToBtSize(const Vector3& v) { return {v.x, v.y, v.z}; }

// --- The yard: the same boxes in both ---------------------------------------------------------------

struct YardBox {
    Vector3 position;
    // Full edge lengths; RawWorld::Box halves them for the library.
    Vector3 size;
    int layer;
    bool trigger;
    bool kinematic;
};

// count colliders over a 40 x 40 m yard: a ground, then zombie-sized boxes on three layers, some of them
// triggers, some with kinematic bodies.
std::vector<YardBox> Yard(int count) {
    // The ground is element 0 and counts towards count, so 100 means the ground and 99 boxes. Its
    // top is at -1.9 + 0.5 = -1.4, exactly where the boxes stand: centre -0.4, height 2.
    std::vector<YardBox> boxes{{{0, -1.9f, 0}, {60, 1, 60}, 0, false, false}};
    for (int i = 1; i < count; ++i) {
        // 37 and 41 share no factor, so the x and z pair first repeats after 37 * 41 = 1517 boxes,
        // and from there z shifts by 0.3 to keep boxes from coinciding. For i = 40, x = 3 * 1.1 -
        // 20 = -16.7 and z = 280 % 41 - 20 = 14.
        const float x = static_cast<float>(i % 37) * 1.1f - 20.0f;
        const float z = static_cast<float>((i * 7) % 41) - 20.0f + static_cast<float>(i / 1517) * 0.3f;
        // Layers run through 8, 9 and 10. Every fifth box is a trigger and every fourth is
        // kinematic, so i = 20 is both, on layer 10.
        boxes.push_back({{x, -0.4f, z}, {0.8f, 2, 0.8f}, 8 + i % 3, i % 5 == 0, i % 4 == 0});
    }
    return boxes;
}

// The transforms come back in the order of boxes, as BuildRaw's movers do, so one index names the
// same box in both worlds and index 0 is the ground.
std::vector<Transform*> BuildOurs(const std::vector<YardBox>& boxes) {
    Engine::ResetProcessState();
    std::vector<Transform*> movers;
    for (const YardBox& b : boxes) {
        GameObject* go = GameObject::Create("Box");
        go->transform()->SetPosition(b.position);
        go->layer = b.layer;
        auto* box = go->AddComponent<BoxCollider>();
        box->SetSize(b.size);
        box->isTrigger = b.trigger;
        if (b.kinematic) go->AddComponent<Rigidbody>()->isKinematic = true;
        movers.push_back(go->transform());
    }
    Physics::Simulate(0.02f);  // everything in its place in the world
    return movers;
}

// The movers are plain pointers into the returned world, so the caller must keep it alive while
// using them. All masses are 0, so nothing falls.
std::unique_ptr<RawWorld> BuildRaw(const std::vector<YardBox>& boxes,
                                   std::vector<btCollisionObject*>& movers) {
    auto raw = std::make_unique<RawWorld>();
    for (const YardBox& b : boxes)
        movers.push_back(raw->Add(raw->Box(ToBtSize(b.size)),
                                  btVector3(b.position.x, b.position.y, b.position.z), b.layer, 0.0f,
                                  b.kinematic, b.trigger));
    // With 0 as the maximum of substeps the library takes one step of exactly the given length, to
    // match the single Physics::Simulate call in BuildOurs.
    raw->world.stepSimulation(0.02f, 0, 0.02f);
    return raw;
}

// Times the whole batch and returns the mean, with the loop and the call included. runs must be
// above 0, as it is the divisor.
template <class F>
double NanosecondsPer(int runs, F&& run) {
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < runs; ++i) run(i);
    return std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - start).count() / runs;
}

// Ours in the benchmark's loop; then both, the same number of times, for the side-by-side counters.
template <class Ours, class Raw>
void Compare(benchmark::State& state, int runs, Ours&& ours, Raw&& raw) {
    // The benchmark's own time covers only this loop over ours. Both timings after it start again
    // at index 0, so ours and the twin get the same inputs.
    int i = 0;
    for (auto _ : state) ours(i++);
    const double rawNs = NanosecondsPer(runs, raw);
    const double oursNs = NanosecondsPer(runs, ours);
    state.counters["ours_ns"] = oursNs;
    state.counters["raw_ns"] = rawNs;
    // Above 1 means ours is slower: 300 ns against 200 ns gives 1.5.
    state.counters["ours/raw"] = oursNs / rawNs;
}

// Starts at x from -20 to 19, in front of the yard, and slopes down. It drops to the box tops (y =
// 0.6) after 18 m, at z = -12, and to their feet (y = -1.4) near z = -5.3, so hits come from that
// band.
Ray YardRay(int i) {
    return Ray({static_cast<float>(i % 40) - 20.0f, 6, -30}, Vector3(0, -0.3f, 1).normalized());
}

void Raycast(benchmark::State& state) {
    const std::vector<YardBox> boxes = Yard(static_cast<int>(state.range(0)));
    std::vector<btCollisionObject*> rawMovers;
    auto raw = BuildRaw(boxes, rawMovers);
    BuildOurs(boxes);
    RaycastHit hit;
    // The mask 1 << 8 admits layer 8 only, about a third of the boxes and not the ground.
    // DoNotOptimize keeps the compiler from dropping a query whose result is unused.
    auto ours = [&](int i) { benchmark::DoNotOptimize(Physics::Raycast(YardRay(i), hit, 100.0f, 1 << 8)); };
    auto twin = [&](int i) {
        const Ray ray = YardRay(i);
        const btVector3 from(ray.origin.x, ray.origin.y, ray.origin.z);
        const Vector3 end = ray.GetPoint(100.0f);
        btCollisionWorld::ClosestRayResultCallback result(from, btVector3(end.x, end.y, end.z));
        // The same layer filter as ours. The objects' own mask of -1 lets the ray through from
        // their side.
        result.m_collisionFilterMask = 1 << 8;
        raw->world.rayTest(result.m_rayFromWorld, result.m_rayToWorld, result);
        benchmark::DoNotOptimize(result.hasHit());
    };
    Compare(state, 20000, ours, twin);
    Engine::ResetProcessState();
}
BENCHMARK(Raycast)->Arg(100)->Arg(1000)->Arg(5000);

void OverlapBox(benchmark::State& state) {
    const std::vector<YardBox> boxes = Yard(static_cast<int>(state.range(0)));
    std::vector<btCollisionObject*> rawMovers;
    auto raw = BuildRaw(boxes, rawMovers);
    BuildOurs(boxes);
    std::vector<Collider*> found;
    auto ours = [&](int i) {
        const float x = static_cast<float>(i % 40) - 20.0f;
        benchmark::DoNotOptimize(Physics::OverlapBox({x, 0, 0}, {0.25f, 0.25f, 0.25f}, found));
    };
    // The library's own way: a box object tested against the world for contacts.
    btBoxShape probeShape(btVector3(0.25f, 0.25f, 0.25f));
    // Not added to the world; contactTest takes it from outside, so it cannot turn up in its own
    // results.
    btCollisionObject probe;
    probe.setCollisionShape(&probeShape);
    // The library calls addSingleResult per contact point, not per object, so one touching box can
    // count several times. hits only gives the work a visible result and is not a number of
    // colliders.
    struct Count : btCollisionWorld::ContactResultCallback {
        int hits = 0;
        btScalar addSingleResult(btManifoldPoint&, const btCollisionObjectWrapper*, int, int,
                                 const btCollisionObjectWrapper*, int, int) override {
            ++hits;
            return 0;
        }
    };
    auto twin = [&](int i) {
        const float x = static_cast<float>(i % 40) - 20.0f;
        probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(x, 0, 0)));
        Count count;
        raw->world.contactTest(&probe, count);
        benchmark::DoNotOptimize(count.hits);
    };
    Compare(state, 20000, ours, twin);
    Engine::ResetProcessState();
}
BENCHMARK(OverlapBox)->Arg(100)->Arg(1000)->Arg(5000);

// Something moved before every query: the worst case for keeping poses in step.
void RaycastAfterAMove(benchmark::State& state) {
    const std::vector<YardBox> boxes = Yard(static_cast<int>(state.range(0)));
    std::vector<btCollisionObject*> rawMovers;
    auto raw = BuildRaw(boxes, rawMovers);
    std::vector<Transform*> movers = BuildOurs(boxes);
    RaycastHit hit;
    // Sends the boxes to and fro by 1 cm so that they don't drift. The sizes used leave 99, 999 or
    // 4999 movable boxes, all odd, so a box's next turn has the other sign: box 1 moves by -0.01
    // at i = 0 and by 0.01 at i = 99.
    auto nudge = [](int i) { return (i % 2) ? 0.01f : -0.01f; };
    auto ours = [&](int i) {
        // The 1 + and the size - 1 skip index 0, the ground.
        Transform* t = movers[1 + static_cast<size_t>(i) % (movers.size() - 1)];
        t->SetPosition(t->position() + Vector3(0, 0, nudge(i)));
        benchmark::DoNotOptimize(Physics::Raycast(YardRay(i), hit, 100.0f, 1 << 8));
    };
    auto twin = [&](int i) {
        btCollisionObject* object = rawMovers[1 + static_cast<size_t>(i) % (rawMovers.size() - 1)];
        // The transform is written in place, which the broadphase does not notice. Without
        // updateSingleAabb the ray would still look for the box at its old bounds.
        object->getWorldTransform().getOrigin() += btVector3(0, 0, nudge(i));
        raw->world.updateSingleAabb(object);
        const Ray ray = YardRay(i);
        const Vector3 end = ray.GetPoint(100.0f);
        btCollisionWorld::ClosestRayResultCallback result(btVector3(ray.origin.x, ray.origin.y, ray.origin.z),
                                                          btVector3(end.x, end.y, end.z));
        result.m_collisionFilterMask = 1 << 8;
        raw->world.rayTest(result.m_rayFromWorld, result.m_rayToWorld, result);
        benchmark::DoNotOptimize(result.hasHit());
    };
    Compare(state, 20000, ours, twin);
    Engine::ResetProcessState();
}
BENCHMARK(RaycastAfterAMove)->Arg(100)->Arg(1000)->Arg(5000);

// 500 kinematic zombies of six part boxes each, walked by code every step, with 50 ragdoll parts
// tumbling on the ground among them: spread over the yard, or crowded at the wall's 5 m front, where
// their boxes overlap heavily.
constexpr int kZombies = 500;
constexpr int kTumblers = 50;

Vector3 ZombieAt(int i, bool crowded) {
    if (crowded) return {static_cast<float>(i % 10) * 0.5f - 2.25f, 0.0f, static_cast<float>(i / 10) * 0.06f};
    return {static_cast<float>(i % 25) * 1.6f - 20.0f, 0.0f, static_cast<float>(i / 25) * 1.6f - 16.0f};
}

// Box centres measured from the zombie's origin, paired by index with kPartSizes. The last two are
// 0.9 high and centred at 0.45, so they reach down to 0, the top of the ground in StepScene.
const Vector3 kPartOffsets[6] = {{0, 1.2f, 0},     {0, 1.75f, 0},      {-0.35f, 1.2f, 0},
                                 {0.35f, 1.2f, 0}, {-0.12f, 0.45f, 0}, {0.12f, 0.45f, 0}};
const Vector3 kPartSizes[6] = {{0.5f, 0.6f, 0.3f}, {0.3f, 0.3f, 0.3f}, {0.2f, 0.6f, 0.2f},
                               {0.2f, 0.6f, 0.2f}, {0.2f, 0.9f, 0.2f}, {0.2f, 0.9f, 0.2f}};

// With sleeping parts, each zombie also carries ten limbs as the game's do until it falls: a kinematic
// body and a disabled collider each, moving with it. The twin has nothing for them, as a world made
// by hand would leave them out.
void StepScene(benchmark::State& state, bool crowded, bool sleepingParts = false) {
    // Ours.
    Engine::ResetProcessState();
    GameObject* ground = GameObject::Create("Ground");
    ground->transform()->SetPosition({0, -0.5f, 0});
    ground->AddComponent<BoxCollider>()->SetSize({80, 1, 80});
    std::vector<Rigidbody*> zombies;
    for (int i = 0; i < kZombies; ++i) {
        GameObject* zombie = GameObject::Create("Zombie");
        zombie->transform()->SetPosition(ZombieAt(i, crowded));
        zombie->layer = 8;
        auto* body = zombie->AddComponent<Rigidbody>();
        body->isKinematic = true;
        for (int p = 0; p < 6; ++p) {
            GameObject* part = GameObject::Create("Part", zombie->transform());
            part->layer = 8;
            part->transform()->SetLocalPosition(kPartOffsets[p]);
            part->AddComponent<BoxCollider>()->SetSize(kPartSizes[p]);
        }
        // The flag sits in the loop condition, so without sleeping parts no limb is made. limb % 6
        // reuses the six part entries: limbs 6 to 9 repeat entries 0 to 3, all scaled by 0.9.
        for (int limb = 0; sleepingParts && limb < 10; ++limb) {
            GameObject* part = GameObject::Create("Limb", zombie->transform());
            part->layer = 9;
            part->transform()->SetLocalPosition(kPartOffsets[limb % 6] * 0.9f);
            auto* box = part->AddComponent<BoxCollider>();
            box->SetSize(kPartSizes[limb % 6] * 0.9f);
            box->SetEnabled(false);
            part->AddComponent<Rigidbody>()->isKinematic = true;
        }
        zombies.push_back(body);
    }
    for (int i = 0; i < kTumblers; ++i) {
        GameObject* piece = GameObject::Create("Piece");
        // Ten to a row, 2 m apart, each further row 1 m higher: i = 37 starts at x = 4, y = 5. The
        // twin repeats these formulas and must change with them.
        piece->transform()->SetPosition(
            {static_cast<float>(i % 10) * 2.0f - 10.0f, 2.0f + static_cast<float>(i / 10), 22});
        piece->transform()->SetEulerAngles({static_cast<float>(i) * 13, static_cast<float>(i) * 7, 0});
        piece->AddComponent<BoxCollider>()->SetSize({0.3f, 0.6f, 0.3f});
        piece->AddComponent<Rigidbody>()->SetAngularVelocity({1, 2, 0});
    }
    // Keeps zombies from pairing with one another however much they overlap. The twin gets the
    // same rule through its filter mask.
    Physics::IgnoreLayerCollision(8, 8);
    int frame = 0;
    auto ours = [&](int) {
        // 100 steps of 2 cm go 2 m forward and the next 100 come back. The lambda keeps its own
        // frame count and ignores the index, because Compare restarts the index at 0 and the walk
        // has to carry on from where it is.
        const float dz = (frame++ % 200 < 100) ? 0.02f : -0.02f;
        for (Rigidbody* zombie : zombies) zombie->MovePosition(zombie->position() + Vector3(0, 0, dz));
        Physics::Simulate(0.02f);
    };
    // 20 steps, 0.4 s of simulated time, keep first-time work out of the measurement; the twin
    // gets the same number.
    for (int i = 0; i < 20; ++i) ours(i);

    // The twin.
    RawWorld raw;
    raw.Add(raw.Box(btVector3(80, 1, 80)), btVector3(0, -0.5f, 0), 0, 0.0f, false);
    std::vector<btRigidBody*> rawZombies;
    for (int i = 0; i < kZombies; ++i) {
        auto compound = std::make_unique<btCompoundShape>();
        // The compound refers to its child shapes without owning them; Box has already put them in
        // raw.shapes.
        for (int p = 0; p < 6; ++p)
            compound->addChildShape(
                btTransform(btQuaternion::getIdentity(),
                            btVector3(kPartOffsets[p].x, kPartOffsets[p].y, kPartOffsets[p].z)),
                raw.Box(btVector3(kPartSizes[p].x, kPartSizes[p].y, kPartSizes[p].z)));
        const Vector3 at = ZombieAt(i, crowded);
        // Taken before the move below empties the unique_ptr; raw.shapes then owns the compound.
        btCollisionShape* shape = compound.get();
        raw.shapes.push_back(std::move(compound));
        btRigidBody* body = btRigidBody::upcast(raw.Add(shape, btVector3(at.x, at.y, at.z), 8, 0.0f, true));
        // Clears the bit of layer 8, which can only be done once Add has given the body a
        // broadphase handle. A pair needs the consent of both masks, so a newly added zombie is
        // already refused by the ones before it.
        body->getBroadphaseHandle()->m_collisionFilterMask = ~(1 << 8);
        rawZombies.push_back(body);
    }
    for (int i = 0; i < kTumblers; ++i) {
        btRigidBody* piece = btRigidBody::upcast(raw.Add(
            raw.Box(btVector3(0.3f, 0.6f, 0.3f)),
            btVector3(static_cast<float>(i % 10) * 2.0f - 10.0f, 2.0f + static_cast<float>(i / 10), 22), 0,
            1.0f, false));
        // This constructor takes yaw (Y), pitch (X) and roll (Z) in radians, so the factor 7 comes
        // first although ours passes X = 13 * i and Y = 7 * i. For i = 2 both mean 26 degrees
        // about X and 14 about Y.
        piece->getWorldTransform().setRotation(btQuaternion(static_cast<float>(i) * 7 * SIMD_RADS_PER_DEG,
                                                            static_cast<float>(i) * 13 * SIMD_RADS_PER_DEG,
                                                            0));
        piece->setAngularVelocity(btVector3(1, 2, 0));
    }
    int rawFrame = 0;
    auto twin = [&](int) {
        const float dz = (rawFrame++ % 200 < 100) ? 0.02f : -0.02f;
        // Moves the kinematic bodies by writing their transforms; the step that follows picks up
        // the new poses and refreshes their bounds.
        for (btRigidBody* zombie : rawZombies) zombie->getWorldTransform().getOrigin() += btVector3(0, 0, dz);
        raw.world.stepSimulation(0.02f, 0, 0.02f);
    };
    for (int i = 0; i < 20; ++i) twin(i);
    // 200 steps are one full walk there and back, so both timings hold the same mix of moves
    // whatever frame they start from.
    Compare(state, 200, ours, twin);
    Engine::ResetProcessState();
}
void PhysicsStep(benchmark::State& state) { StepScene(state, false); }
void PhysicsStepCrowdedWall(benchmark::State& state) { StepScene(state, true); }
// Adds 500 * 10 = 5000 limbs to our side only, so set against PhysicsStepCrowdedWall it shows what
// they cost.
void PhysicsStepCrowdedWallSleepingParts(benchmark::State& state) { StepScene(state, true, true); }
BENCHMARK(PhysicsStep)->Unit(benchmark::kMicrosecond);
BENCHMARK(PhysicsStepCrowdedWall)->Unit(benchmark::kMicrosecond);
BENCHMARK(PhysicsStepCrowdedWallSleepingParts)->Unit(benchmark::kMicrosecond);

// Zombies climbing the wall as the battle has them: each a kinematic body whose box is a trigger,
// pressed against the wall's solid box and one another, rising up and down through the trigger on
// top. Every pair here has a trigger side, so no contact points are made at all.
void PhysicsStepClimbingTriggers(benchmark::State& state) {
    Engine::ResetProcessState();
    GameObject* wall = GameObject::Create("Wall");
    // The wall fills y from 0 to 3 with its front face at z = 0, and the End trigger sits on it
    // from 3.0 to 3.4.
    wall->transform()->SetPosition({0, 1.5f, 0.5f});
    wall->AddComponent<BoxCollider>()->SetSize({10, 3, 1});
    GameObject* end = GameObject::Create("End");
    end->transform()->SetPosition({0, 3.2f, 0.5f});
    auto* endBox = end->AddComponent<BoxCollider>();
    endBox->SetSize({10, 0.4f, 1});
    endBox->isTrigger = true;
    std::vector<Rigidbody*> zombies;
    for (int i = 0; i < kZombies; ++i) {
        GameObject* zombie = GameObject::Create("Zombie");
        // The -0.25 puts the first row's 0.5 m deep boxes right at the wall's face; later rows
        // reach into it. i % 7 spreads the starting heights from 0 to 1.8 m.
        zombie->transform()->SetPosition(ZombieAt(i, true) + Vector3(0, static_cast<float>(i % 7) * 0.3f, -0.25f));
        zombie->transform()->SetEulerAngles({0, static_cast<float>(i % 5) * 4.0f, 0});
        auto* box = zombie->AddComponent<BoxCollider>();
        box->SetSize({0.5f, 1.8f, 0.5f});
        box->isTrigger = true;
        auto* body = zombie->AddComponent<Rigidbody>();
        body->isKinematic = true;
        zombies.push_back(body);
    }
    int frame = 0;
    auto step = [&] {
        // Up 1 m in 50 steps, then down again. A box starting at 1.2 has its top at 1.2 + 0.9 +
        // 1.0 = 3.1 at the peak and enters the End trigger; one starting at 0.9 stops at 2.8,
        // below it.
        const float dy = (frame++ % 100 < 50) ? 0.02f : -0.02f;
        for (Rigidbody* zombie : zombies) zombie->MovePosition(zombie->position() + Vector3(0, dy, 0));
        Physics::Simulate(0.02f);
    };
    for (int i = 0; i < 20; ++i) step();
    // There is no twin here, so Compare is not used and the benchmark's own time is the only
    // result.
    for (auto _ : state) step();
    Engine::ResetProcessState();
}
BENCHMARK(PhysicsStepClimbingTriggers)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace engine
