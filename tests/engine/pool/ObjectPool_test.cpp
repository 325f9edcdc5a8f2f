/*
 * Checks an object pool by its counts, by the order of its callbacks and by the errors it logs.
 * Several cases run on a wrapper whose four callbacks append to one list of strings, so a single
 * comparison covers both which callbacks ran and in what order. The last case pools engine
 * components instead, which can be destroyed while they lie idle in the pool.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/pool/ObjectPool.h"
#include "tests/common/EngineTest.h"

namespace engine {
namespace {

struct Shell {
    int serial;
};

// A pool of plain objects that writes down every callback.
class RecordingPool {
public:
    // The callbacks capture this, so the wrapper must stay where it was built.
    explicit RecordingPool(int maxSize = 100, bool collectionCheck = true, int defaultCapacity = 10)
        : pool(
              [this] {
                  // The size is read before the push, so the first shell gets serial 0 + 1 = 1 and
                  // serials follow creation order.
                  owned.push_back(std::make_unique<Shell>(Shell{static_cast<int>(owned.size()) + 1}));
                  calls.push_back("create " + std::to_string(owned.back()->serial));
                  return owned.back().get();
              },
              [this](Shell* s) { calls.push_back("get " + std::to_string(s->serial)); },
              [this](Shell* s) { calls.push_back("release " + std::to_string(s->serial)); },
              [this](Shell* s) { calls.push_back("destroy " + std::to_string(s->serial)); }, collectionCheck,
              defaultCapacity, maxSize) {}

    // Keeps each shell alive after its destroy callback, which only logs, so the tests can still
    // use the raw pointers. This and the call list are declared before the pool, so they outlive
    // it.
    std::vector<std::unique_ptr<Shell>> owned;
    std::vector<std::string> calls;
    ObjectPool<Shell> pool;
};

class ObjectPools : public testing::EngineTest {};

TEST_F(ObjectPools, GetHandsOutTheMostRecentlyReleasedFirst) {
    RecordingPool p;
    EXPECT_EQ(p.pool.CountAll(), 0) << "the default capacity creates nothing";
    EXPECT_TRUE(p.calls.empty());

    Shell* a = p.pool.Get();
    Shell* b = p.pool.Get();
    Shell* c = p.pool.Get();
    EXPECT_EQ(p.pool.CountAll(), 3);
    EXPECT_EQ(p.pool.CountActive(), 3);
    // With b still out, the idle shells are a and then c: 3 made, 2 idle, 1 active.
    p.pool.Release(a);
    p.pool.Release(c);
    EXPECT_EQ(p.pool.CountInactive(), 2);
    EXPECT_EQ(p.pool.CountActive(), 1);

    EXPECT_EQ(p.pool.Get(), c);
    EXPECT_EQ(p.pool.Get(), a);
    EXPECT_EQ(p.pool.Get()->serial, 4) << "an empty pool creates";
    p.pool.Release(b);
    EXPECT_EQ(p.calls, (std::vector<std::string>{"create 1", "get 1", "create 2", "get 2", "create 3", "get 3",
                                                  "release 1", "release 3", "get 3", "get 1", "create 4", "get 4",
                                                  "release 2"}));
}

TEST_F(ObjectPools, ReleasesBeyondMaxSizeAreDestroyed) {
    RecordingPool p(2);
    Shell* taken[4];
    for (Shell*& s : taken) s = p.pool.Get();
    // Drops the create and get entries, so the comparison sees only what the releases cause.
    p.calls.clear();
    for (Shell* s : taken) p.pool.Release(s);
    EXPECT_EQ(p.calls, (std::vector<std::string>{"release 1", "release 2", "release 3", "destroy 3", "release 4",
                                                  "destroy 4"}));
    EXPECT_EQ(p.pool.CountInactive(), 2);
    // Destroyed shells leave the total too: 4 made minus 2 destroyed is 2, both idle.
    EXPECT_EQ(p.pool.CountAll(), 2);
    EXPECT_EQ(p.pool.CountActive(), 0);
}

TEST_F(ObjectPools, ReleasingAnIdleObjectAgainIsAnError) {
    RecordingPool p;
    Shell* s = p.pool.Get();
    p.pool.Release(s);
    LogCapture log;
    p.pool.Release(s);
    EXPECT_TRUE(log.Contains("ObjectPool: the object is already in the pool; the second release is ignored."));
    EXPECT_EQ(p.pool.CountInactive(), 1);
    EXPECT_EQ(p.pool.Get(), s);
    // The one idle entry is already taken, so this call has to create another shell.
    EXPECT_NE(p.pool.Get(), s) << "it was listed once, so it is handed out once";

    // Without the check the pool trusts the caller.
    RecordingPool trusting(100, false);
    Shell* t = trusting.pool.Get();
    trusting.pool.Release(t);
    trusting.pool.Release(t);
    // Only one shell was ever made, yet it fills two idle places.
    EXPECT_EQ(trusting.pool.CountInactive(), 2);
}

TEST_F(ObjectPools, ClearDestroysTheIdleAndKeepsCountingTheOnesOut) {
    RecordingPool p;
    Shell* out = p.pool.Get();
    // Shell 1 is out, so this creates shell 2 and leaves it idle.
    p.pool.Release(p.pool.Get());
    p.pool.Release(p.pool.Get());  // the same one again: one idle
    Shell* second = p.pool.Get();
    p.pool.Release(second);
    p.calls.clear();
    p.pool.Clear();
    EXPECT_EQ(p.calls, (std::vector<std::string>{"destroy 2"}));
    // The total falls from 2 to 1, because the shell still out stays counted.
    EXPECT_EQ(p.pool.CountAll(), 1);
    EXPECT_EQ(p.pool.CountActive(), 1);
    // A shell that was out during the clear can still come back and lie idle.
    p.pool.Release(out);
    EXPECT_EQ(p.pool.CountInactive(), 1);
    EXPECT_EQ(p.pool.CountActive(), 0);
}

TEST_F(ObjectPools, BadInputIsReportedNotFollowed) {
    LogCapture log;
    ObjectPool<Shell> nothing([]() -> Shell* { return nullptr; });
    EXPECT_EQ(nothing.Get(), nullptr);
    // A create that returns null must not raise the total.
    EXPECT_EQ(nothing.CountAll(), 0);
    nothing.Release(nullptr);
    // The last argument is maxSize; constructing the pool with 0 is enough to log the third error.
    ObjectPool<Shell> noRoom([] { return static_cast<Shell*>(nullptr); }, nullptr, nullptr, nullptr, true, 10, 0);
    EXPECT_EQ(log.Texts(LogType::Error),
              (std::vector<std::string>{"ObjectPool: the create function made nothing.",
                                        "ObjectPool: cannot release null.",
                                        "ObjectPool: maxSize must be above 0 (was 0); using 1."}));
}

class Bullet : public Behaviour {};

// The shape of the game's bullet pool: shown when taken, hidden when returned, destroyed past the bound.
class BulletPool {
public:
    // The pool holds the component, while showing, hiding and destroying act on its game object.
    // The final 2 is the bound on idle bullets.
    BulletPool()
        : pool([] { return GameObject::Create("Bullet")->AddComponent<Bullet>(); },
               [](Bullet* b) { b->gameObject()->SetActive(true); },
               [](Bullet* b) { b->gameObject()->SetActive(false); },
               [](Bullet* b) { Object::Destroy(b->gameObject()); }, true, 10, 2) {}
    ObjectPool<Bullet> pool;
};

TEST_F(ObjectPools, EngineObjectsDestroyedWhileIdleAreNeverHandedOut) {
    BulletPool bullets;
    Bullet* a = bullets.pool.Get();
    Bullet* b = bullets.pool.Get();
    Bullet* c = bullets.pool.Get();
    // Taken while c is alive, since the raw pointer could not tell afterwards that the bullet is
    // gone.
    Ref<Bullet> cRef(c);
    bullets.pool.Release(a);
    bullets.pool.Release(b);
    EXPECT_FALSE(a->gameObject()->activeSelf());
    bullets.pool.Release(c);  // beyond the bound of 2
    Frames(1);
    EXPECT_FALSE(cRef) << "the pool destroyed the third";

    Ref<Bullet> bRef(b);
    // b was released after a, so it is next in line, and a pool that did not check would hand out
    // a dead bullet.
    Object::Destroy(b->gameObject());  // someone else destroys an idle one
    Frames(1);
    EXPECT_EQ(bullets.pool.CountInactive(), 1);
    EXPECT_EQ(bullets.pool.CountAll(), 1);
    Bullet* next = bullets.pool.Get();
    EXPECT_EQ(next, a);
    EXPECT_TRUE(next->gameObject()->activeSelf());
    // a is out and b is gone, so a new bullet is created and the total goes from 1 to 2.
    Bullet* fresh = bullets.pool.Get();
    EXPECT_TRUE(fresh != nullptr && fresh->gameObject()->name == "Bullet");
    EXPECT_EQ(bullets.pool.CountAll(), 2);
}

}  // namespace
}  // namespace engine
