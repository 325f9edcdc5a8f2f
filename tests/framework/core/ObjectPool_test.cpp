/*
 * Checks a pool that hands out copies of a prefab's component and takes them back for reuse. Each
 * copy gets a serial number when the template builds it, so a test can tell a reused copy from a
 * new one and read the order of hand-outs. Idle copies wait inactive in a first-in, first-out
 * queue under a common parent, and a new copy is built only when no usable one is idle. Misuse
 * ends in a log message and a null or ignored call, not a crash.
 */
#include "framework/core/ObjectPool.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Prefab.h"
#include "tests/common/EngineTest.h"

namespace GameAssets::Scripts::Utils {
namespace {

class Coin : public engine::Behaviour {
public:
    int serial = 0;
};

class ObjectPools : public engine::testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        parent = engine::GameObject::Create("Coins")->transform();
        coinTemplate = engine::Prefab("Coin", [this] {
            engine::GameObject* go = engine::GameObject::Create("Coin");
            // Runs once for each copy, so built counts the copies and the first copy has serial 1.
            // The lambda captures this, so the template must not be used after the fixture is
            // gone.
            go->AddComponent<Coin>()->serial = ++built;
            return go;
        });
    }

    engine::Transform* parent = nullptr;
    engine::Prefab coinTemplate;
    int built = 0;
};

TEST_F(ObjectPools, StartsWithInactiveCopiesUnderItsParent) {
    ObjectPool<Coin> pool(coinTemplate, 3, parent);
    // Creating the template builds nothing by itself; these three come from the pool's
    // constructor.
    EXPECT_EQ(built, 3);
    ASSERT_EQ(parent->childCount(), 3);
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(parent->GetChild(i)->gameObject()->activeSelf());
    EXPECT_EQ(pool.idleCount(), 3);
}

TEST_F(ObjectPools, HandsOutTheCopyIdleLongestFirst) {
    ObjectPool<Coin> pool(coinTemplate, 3, parent);
    std::vector<int> order;
    for (int i = 0; i < 3; ++i) order.push_back(pool.GetObject()->serial);
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));

    // Returned 2, 3, 1: handed out again in that order, before any new copy.
    auto byserial = [&](int serial) {
        // Passing true includes inactive objects, which is needed because returned copies are
        // inactive. The search also relies on the copies staying under the parent.
        for (Coin* c : parent->gameObject()->GetComponentsInChildren<Coin>(true))
            if (c->serial == serial) return c;
        return static_cast<Coin*>(nullptr);
    };
    for (int serial : {2, 3, 1}) pool.ReturnObject(byserial(serial));
    for (int serial : {2, 3, 1}) EXPECT_FALSE(byserial(serial)->gameObject()->activeSelf());

    Coin* first = pool.GetObject();
    EXPECT_EQ(first->serial, 2);
    EXPECT_TRUE(first->gameObject()->activeSelf());
    // After this return the queue reads 3, 1, 2. Three requests empty it, and the fourth has to
    // build serial 4.
    pool.ReturnObject(first);
    order.clear();
    for (int i = 0; i < 4; ++i) order.push_back(pool.GetObject()->serial);
    EXPECT_EQ(order, (std::vector<int>{3, 1, 2, 4}));
    EXPECT_EQ(built, 4);
}

TEST_F(ObjectPools, AnEmptyPoolMakesAnActiveCopyUnderTheParent) {
    ObjectPool<Coin> pool(coinTemplate, 0, parent);
    Coin* coin = pool.GetObject();
    ASSERT_NE(coin, nullptr);
    EXPECT_TRUE(coin->gameObject()->activeInHierarchy());
    EXPECT_EQ(coin->transform()->parent(), parent);
    EXPECT_EQ(built, 1);
}

TEST_F(ObjectPools, ACopyReturnedTwiceIsHandedOutOnce) {
    engine::LogCapture log;
    ObjectPool<Coin> pool(coinTemplate, 0, parent);
    Coin* coin = pool.GetObject();
    pool.ReturnObject(coin);
    pool.ReturnObject(coin);
    EXPECT_TRUE(log.Contains(
        "ObjectPool of 'Coin': 'Coin' is already idle in the pool; the second return is ignored."));
    EXPECT_EQ(pool.GetObject(), coin);
    // If the second return had queued the copy again, this request would give the same coin to two
    // users.
    EXPECT_NE(pool.GetObject(), coin);
}

TEST_F(ObjectPools, PassesOverCopiesDestroyedElsewhere) {
    ObjectPool<Coin> pool(coinTemplate, 2, parent);
    engine::Object::Destroy(parent->GetChild(0)->gameObject());
    // Destroy takes effect at the end of the frame, so one frame has to pass before the copy is
    // really gone.
    Frames(1);
    EXPECT_EQ(pool.GetObject()->serial, 2);
    // Serial 1 was destroyed and serial 2 is in use, so nothing is idle and the pool builds a
    // third copy.
    EXPECT_EQ(pool.GetObject()->serial, 3);
}

TEST_F(ObjectPools, BadTemplatesAndReturnsAreReportedNotFollowed) {
    engine::LogCapture log;
    // The object is built, but it has no Coin for the pool to hand out, so GetObject gives null.
    ObjectPool<Coin> wrongType(engine::Prefab("Rock", [] { return engine::GameObject::Create("Rock"); }), 1,
                               parent);
    EXPECT_EQ(wrongType.GetObject(), nullptr);
    EXPECT_TRUE(
        log.Contains("ObjectPool: the template 'Rock' has no component of the pooled type on its root."));

    // A default prefab has no template behind it. Both the request and the null return must come
    // back normally, and the name in the message is then empty.
    ObjectPool<Coin> empty(engine::Prefab(), 1, parent);
    EXPECT_EQ(empty.GetObject(), nullptr);
    empty.ReturnObject(nullptr);
    EXPECT_TRUE(log.Contains("ObjectPool of '': ReturnObject was given nothing."));
}

}  // namespace
}  // namespace GameAssets::Scripts::Utils
