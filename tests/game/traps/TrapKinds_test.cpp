// The trap kinds on the grid: each one's rhythm, where it looks and what it does to the zombies that
// stand on or walk into its cells, the roof bonuses each reads, and what the run's counters hear.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Mesh.h"
#include "game/menu/RoofUpgradeController.h"
#include "game/traps/FlamethrowerTrap.h"
#include "game/traps/FreezeTrap.h"
#include "game/traps/GridSystem.h"
#include "game/traps/MineTrap.h"
#include "game/traps/SawHolder.h"
#include "game/traps/SpringTrap.h"
#include "game/traps/TeslaTrap.h"
#include "game/traps/Trap.h"
#include "game/traps/TrapAttackOnCollide.h"
#include "game/traps/TrapData.h"
#include "game/traps/TrapNoAttack.h"
#include "game/traps/TrapStats.h"
#include "game/traps/TrapWithTicks.h"
#include "game/zombies/Enemy.h"
#include "game/zombies/Health.h"
#include "tests/common/EngineTest.h"

namespace {

using engine::GameObject;
using engine::Vector2Int;
using engine::Vector3;
using namespace GameAssets::Scripts::Traps;
using Fenn::TrapStats;

// Far more health than the hits in these tests take, so a zombie survives and its loss shows the
// exact damage.
constexpr float kHp = 1000.0f;

// Fixture with a wall and an initialized grid on which a test places traps and zombies, then steps
// time and compares the health lost. Times are chosen just before and just after an expected
// attack, so a change of rhythm shows as well as a change of damage.
class TrapKinds : public engine::testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        GameObject* wall = engine::CreatePrimitiveObject(engine::PrimitiveType::Cube, "Wall");
        wall->transform()->SetPosition({0, 1.1f, 0.8f});
        // The wall is one unit thick around z 0.8, so its face lies at z 0.3 and the zombies at z
        // -0.5 are in front of it. Wall and parent are set before the grid is initialized.
        wall->transform()->SetLocalScale({8, 5, 1});
        GameObject* parent = GameObject::Create("Grid");
        parent->transform()->SetPosition({0, 1.1f, 0});
        grid = GameObject::Create("GridSystem")->AddComponent<GridSystem>();
        grid->wall = engine::Ref<GameObject>(wall);
        grid->gridParent = engine::Ref<GameObject>(parent);
        grid->Initialize();
        Frames(1);
    }

    static TrapData Type(int index, const std::string& kind, float attackSpeed, std::vector<Vector2Int> shape,
                         std::vector<float> damage = {10, 20, 40}) {
        TrapData type;
        type.index = index;
        type.name = kind;
        type.kind = kind;
        type.attackSpeed = attackSpeed;
        type.shape = std::move(shape);
        type.damage = std::move(damage);
        return type;
    }

    // A trap of kind T as the placement makes it: its object on the cell, its cells taken, initialized.
    template <class T>
    T* Place(const TrapData& type, Vector2Int cell, int grade = 0,
             const std::function<void(T*)>& setup = {}) {
        GameObject* go = GameObject::Create(type.name);
        go->transform()->SetPosition(grid->GetWorldPosition(cell));
        GameObject::Create("Model", go->transform());
        T* trap = go->AddComponent<T>();
        // The setup runs once the component exists but before Initialize, so bolts, effects and
        // fuses are in place when the trap starts. The cells are marked as taken before that too.
        if (setup) setup(trap);
        grid->MarkAreaOccupied(cell, type.shape);
        trap->Initialize(type, grid, cell, grade, nullptr, nullptr);
        return trap;
    }

    // A zombie standing in front of a cell, where the traps' boxes look.
    Enemy* ZombieAt(Vector2Int cell, float hp = kHp) {
        const Vector3 p = grid->GetWorldPosition(cell);
        GameObject* go = GameObject::Create("Zombie");
        go->tag = "Enemy";
        go->transform()->SetPosition({p.x, p.y, -0.5f});
        go->AddComponent<engine::BoxCollider>()->SetSize({0.3f, 0.3f, 0.3f});
        auto* enemy = go->AddComponent<Enemy>();
        // A speed of 0 keeps the zombie on its cell for the whole test.
        enemy->Initialize(hp, 0.0f, 1.0f, 5, 0, 0);
        return enemy;
    }

    // A zombie that walks towards the wall along the cell's line, from a few metres out.
    Enemy* WalkerAt(Vector2Int cell, const std::string& tag = "Enemy") {
        const Vector3 p = grid->GetWorldPosition(cell);
        GameObject* go = GameObject::Create("Walker");
        go->tag = tag;
        // From z -3 at speed 2 the walker needs about 1.25 seconds to reach z -0.5, where the saws
        // and the mine's fuse are.
        go->transform()->SetPosition({p.x, p.y, -3.0f});
        go->AddComponent<engine::Rigidbody>();
        go->AddComponent<engine::BoxCollider>()->SetSize({0.3f, 0.3f, 0.3f});
        auto* enemy = go->AddComponent<Enemy>();
        enemy->Initialize(kHp, 2.0f, 1.0f, 5, 0, 0);
        // Without gravity the walker keeps the height of its cell on the way in.
        go->GetComponent<engine::Rigidbody>()->useGravity = false;
        return enemy;
    }

    // Holds only for zombies created with the default health; one made with less would seem to
    // have lost the difference.
    static float Lost(const Enemy* enemy) { return kHp - enemy->health()->CurrentHP(); }

    // The roof with every damage upgrade at its own level, so a kind that reads the wrong one shows.
    void BuildRoof(std::map<int, int> levels) {
        auto* roof = GameObject::Create("Roof")->AddComponent<RoofUpgradeController>();
        for (int id = 0; id < 10; ++id)
            roof->upgradesData.push_back({id, "", "", "", 0, 0, BonusType::MultiplyBy5});
        // The map goes from upgrade id to level, and each level adds five percent.
        roof->upgradeLevels = std::move(levels);
        RoofUpgradeController::Instance = engine::Ref<RoofUpgradeController>(roof);
    }

    GridSystem* grid = nullptr;
};

TEST_F(TrapKinds, APlainTrapAttacksHalfAnIntervalAfterPlacementThenEveryIntervalAtMostFiveHitsEach) {
    const TrapData spikes = Type(2, "Trap", 2.0f, {{0, 0}, {1, 0}});
    Place<Trap>(spikes, {4, 4});
    Enemy* zombies[6];
    // The zombies alternate between the trap's two cells, three on each, so an attack has six
    // candidates.
    for (int i = 0; i < 6; ++i) zombies[i] = ZombieAt({4 + i % 2, 4});
    // Turns the total loss into a number of hits, as one hit at grade 0 takes 10.
    auto hits = [&] {
        float sum = 0;
        for (Enemy* z : zombies) sum += Lost(z);
        return sum / 10.0f;
    };
    // With an interval of 2 seconds the attacks fall at 1 s and 3 s; the steps stop shortly before
    // and after each.
    Step(0.9);
    EXPECT_FLOAT_EQ(hits(), 0.0f);
    Step(0.2);  // 1.1 s: the first attack, five of the six
    EXPECT_FLOAT_EQ(hits(), 5.0f);
    Step(1.8);  // 2.9 s: none yet
    EXPECT_FLOAT_EQ(hits(), 5.0f);
    Step(0.2);  // 3.1 s
    EXPECT_FLOAT_EQ(hits(), 10.0f);
    // Ten hits of 10 each, counted under type 2 at grade 0.
    EXPECT_FLOAT_EQ(TrapStats::DamageOf(2, 0), 100.0f);
}

// Every kind reads its own roof upgrade on top of the all-traps one (8): 4 for flame and blasts, 6 for
// ticks, 7 for bolts, 9 for the area attack and the saws.
TEST_F(TrapKinds, EachKindRaisesItsHitsByItsOwnRoofBonus) {
    BuildRoof({{4, 1}, {6, 2}, {7, 3}, {8, 4}, {9, 5}});  // 5, 10, 15, 20 and 25 percent
    struct Case {
        const char* kind;
        float factor;
    };
    // The factor is the kind's own bonus only and multiplies damage that already holds the
    // all-traps bonus: 10 x 1.20 = 12, then 12 x 1.25 = 15 for the plain trap. Adding the
    // percentages would give 14.5.
    const Case cases[] = {{"Trap", 1.25f},          {"FreezeTrap", 1.25f}, {"FlamethrowerTrap", 1.05f},
                          {"TrapWithTicks", 1.10f}, {"TeslaTrap", 1.15f},  {"MineTrap", 1.05f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        const TrapData type = Type(2, c.kind, 1.0f, {{0, 0}}, {10, 20, 40});
        const std::string kind = c.kind;
        Trap* trap = nullptr;
        if (kind == "Trap") trap = Place<Trap>(type, {4, 4});
        if (kind == "FreezeTrap") trap = Place<FreezeTrap>(type, {4, 4});
        if (kind == "FlamethrowerTrap") trap = Place<FlamethrowerTrap>(type, {4, 4});
        if (kind == "TrapWithTicks") trap = Place<TrapWithTicks>(type, {4, 4});
        if (kind == "TeslaTrap") trap = Place<TeslaTrap>(type, {4, 4});
        if (kind == "MineTrap") trap = Place<MineTrap>(type, {4, 4});
        // Called for every kind because the ticking trap does nothing until the wave starts.
        trap->OnStageStart();
        EXPECT_FLOAT_EQ(trap->GetDamage(), 12.0f);
        // A mine removes itself after its blast, so the raw pointer may no longer be valid at the
        // end of the round; the handle tells.
        engine::Ref<Trap> handle(trap);
        // The flame burns below its anchor, the others hit on it. A zombie already burning (for
        // nothing) catches no new fire, so only the flame's own hit shows.
        Enemy* zombie = ZombieAt(kind == "FlamethrowerTrap" ? Vector2Int(4, 3) : Vector2Int(4, 4));
        zombie->SetOnFire(0.0f);
        if (kind == "MineTrap") {
            // The touch is reported by hand with the zombie's collider, so the mine needs neither
            // a fuse box nor a walking zombie here.
            Frames(1);
            trap->OnTriggerEnter(zombie->GetComponent<engine::BoxCollider>());
        }
        // A ticking trap unlocked at placement looks again a second later, and ticks a second after that.
        Step(kind == "TrapWithTicks" ? 2.3 : 1.3);
        // With a one-second interval the attacks come at 0.5 s and 1.5 s, so 1.3 seconds contain
        // one hit for the kinds that follow that rhythm.
        EXPECT_NEAR(Lost(zombie), 12.0f * c.factor, 1e-3f);
        // Trap and zombie go before the next kind is placed on the same cell, and the frame lets
        // the removal take effect.
        if (handle) engine::Object::Destroy(handle->gameObject());
        engine::Object::Destroy(zombie->gameObject());
        Frames(1);
    }
}

TEST_F(TrapKinds, ATickingTrapWaitsForTheWaveThenHitsEveryIntervalUpToSevenPerCell) {
    const TrapData pool = Type(11, "TrapWithTicks", 1.0f, {{0, 0}});
    TrapWithTicks* trap = Place<TrapWithTicks>(pool, {3, 3});
    Enemy* zombies[8];
    // Eight zombies share the cell, one more than a tick may hit, so a tick takes 7 x 10 = 70 in
    // total.
    for (Enemy*& z : zombies) z = ZombieAt({3, 3});
    auto total = [&] {
        float sum = 0;
        for (Enemy* z : zombies) sum += Lost(z);
        return sum;
    };
    // Without the start of a wave the trap must stay idle, however long it has been standing.
    Step(3.0);
    EXPECT_FLOAT_EQ(total(), 0.0f);
    trap->OnStageStart();
    // It looks once a second while unlocked, so the first tick comes within two intervals.
    Step(2.05);
    // Where the wave's start falls within the one-second look decides whether one or two ticks
    // fit, so both totals are accepted and later checks build on the one measured.
    const float afterFirst = total();
    EXPECT_TRUE(afterFirst == 70.0f || afterFirst == 140.0f) << afterFirst;
    Step(1.0);
    EXPECT_FLOAT_EQ(total(), afterFirst + 70.0f);
    trap->OnStageEnd();
    Step(3.0);
    // One more tick may still land after the wave ends, hence an upper limit here; the next three
    // seconds must then add nothing.
    EXPECT_LE(total(), afterFirst + 140.0f);
    const float stopped = total();
    Step(3.0);
    EXPECT_FLOAT_EQ(total(), stopped);
}

TEST_F(TrapKinds, TheFlameBurnsTheCellsAlongItsRowAndColumnByGradeNeverItsOwn) {
    struct Case {
        int grade;
        std::vector<Vector2Int> burnt;
    };
    // Cells are absolute, with the trap at {4, 5}. Grade 0 burns the two cells below it; grade 2
    // burns two cells in each of the four directions.
    const Case cases[] = {
        {0, {{4, 4}, {4, 3}}},
        {2, {{4, 4}, {4, 6}, {5, 5}, {3, 5}, {4, 3}, {4, 7}, {6, 5}, {2, 5}}},
    };
    // The trap's own cell, two diagonal neighbours and the cell three above it, just beyond the
    // reach of grade 2.
    const std::vector<Vector2Int> spared = {{4, 5}, {5, 4}, {3, 6}, {4, 8}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.grade);
        const TrapData flame = Type(7, "FlamethrowerTrap", 2.0f, {{0, 0}});
        FlamethrowerTrap* trap = Place<FlamethrowerTrap>(flame, {4, 5}, c.grade);
        std::vector<Enemy*> hit, missed;
        for (Vector2Int cell : c.burnt) hit.push_back(ZombieAt(cell));
        for (Vector2Int cell : spared) missed.push_back(ZombieAt(cell));
        // The interval is 2 seconds, so the first flame comes at 1 s.
        Step(1.05);
        for (Enemy* z : hit) {
            // At least, not exactly: the hit also sets the zombie alight, and burning may already
            // have added to the loss.
            EXPECT_GE(Lost(z), trap->GetDamage());
            EXPECT_TRUE(z->IsOnFire());
        }
        for (Enemy* z : missed) EXPECT_FLOAT_EQ(Lost(z), 0.0f);
        // Everything is cleared so that the next grade starts with the same cells free and no
        // burning zombies left over.
        engine::Object::Destroy(trap->gameObject());
        for (Enemy* z : hit) engine::Object::Destroy(z->gameObject());
        for (Enemy* z : missed) engine::Object::Destroy(z->gameObject());
        Frames(1);
    }
}

TEST_F(TrapKinds, ACoilThrowsAtMostFiveBoltsAtZombiesAroundItAndTheyStrikeAfterTheirFlight) {
    const TrapData coil = Type(5, "TeslaTrap", 2.0f, {{0, 0}});
    TeslaTrap* trap = Place<TeslaTrap>(coil, {5, 5}, 0, [](TeslaTrap* t) {
        // Each call makes a fresh object named "Bolt", and that name is what the count below looks
        // for.
        t->bolt = engine::Prefab("bolt", [] { return GameObject::Create("Bolt"); });
    });
    std::vector<Enemy*> near;
    // Six zombies stand within one cell of the coil, one more than it has bolts. The other one is
    // three columns away and must be spared.
    const Vector2Int around[] = {{4, 4}, {5, 4}, {6, 4}, {4, 6}, {6, 6}, {5, 6}};
    for (Vector2Int cell : around) near.push_back(ZombieAt(cell));
    Enemy* far = ZombieAt({8, 5});
    auto struck = [&] {
        int count = 0;
        for (Enemy* z : near) count += Lost(z) > 0.0f;
        return count;
    };
    Step(1.05);  // the attack at 1 s: bolts in the air
    EXPECT_EQ(struck(), 0);
    Step(0.3);
    EXPECT_EQ(struck(), 5);
    for (Enemy* z : near) {
        if (Lost(z) > 0) {
            // Exactly one hit's damage, so no two bolts went to the same zombie.
            EXPECT_FLOAT_EQ(Lost(z), 10.0f);
        }
    }
    EXPECT_FLOAT_EQ(Lost(far), 0.0f);
    // The bolts are the coil's own, hidden again and reused by the next attack.
    int bolts = 0, shown = 0;
    // The name filter is needed because the coil has other children, such as its model.
    for (int i = 0; i < trap->transform()->childCount(); ++i) {
        GameObject* child = trap->transform()->GetChild(i)->gameObject();
        if (child->name != "Bolt") continue;
        ++bolts;
        shown += child->activeSelf();
    }
    EXPECT_EQ(bolts, 5);
    EXPECT_EQ(shown, 0);
    // This passes the second attack at 3 s. The count must stay at five, as new bolts for it would
    // make ten.
    Step(2.0);
    int boltsLater = 0;
    for (int i = 0; i < trap->transform()->childCount(); ++i)
        boltsLater += trap->transform()->GetChild(i)->gameObject()->name == "Bolt";
    EXPECT_EQ(boltsLater, 5);
}

TEST_F(TrapKinds, ASpringFlingsEveryZombieOnItsCellsOnceThenLeavesItsCell) {
    // All damages are 0, so a zombie can die only from being flung.
    const TrapData spring = Type(9, "SpringTrap", 1.0f, {{0, 0}}, {0, 0, 0});
    SpringTrap* trap = Place<SpringTrap>(spring, {2, 2});
    engine::Ref<SpringTrap> handle(trap);
    // With an interval of 1 second the attacks fall at 0.5 s and 1.5 s. The zombies arrive between
    // the two, so the second attack is the one that flings them.
    Step(0.7);  // the first attack finds nobody and keeps the spring
    EXPECT_FALSE(trap->used);
    Enemy* first = ZombieAt({2, 2});
    Enemy* second = ZombieAt({2, 2});
    // The zombies may be gone by the end of the test, so the last checks go through handles and
    // accept either removed or dead.
    engine::Ref<Enemy> firstHandle(first), secondHandle(second);
    Step(1.0);
    // The spring still exists right after the fling; it leaves and frees its cell only within the
    // next 1.2 seconds.
    ASSERT_TRUE(handle);
    EXPECT_TRUE(trap->used);
    Step(1.2);
    EXPECT_FALSE(handle);
    EXPECT_FALSE(grid->IsOccupied({2, 2}));
    // Flung zombies die a second later.
    EXPECT_TRUE(!firstHandle || firstHandle->IsDead());
    EXPECT_TRUE(!secondHandle || secondHandle->IsDead());
}

TEST_F(TrapKinds, AMineExplodesASecondAfterTheFirstZombieTouchesItWhateverTheLock) {
    const TrapData mine = Type(1, "MineTrap", 1.0f, {{0, 0}}, {150});
    MineTrap* trap = Place<MineTrap>(mine, {5, 5}, 0, [](MineTrap* t) {
        // The fuse is a trigger volume reaching out in front of the wall, where a walking zombie
        // runs into it. It is added in the setup, so it exists before Initialize.
        auto* fuse = t->gameObject()->AddComponent<engine::BoxCollider>();
        fuse->SetCenter({0, 0, -0.5f});
        fuse->SetSize({0.5f, 0.5f, 0.5f});
        fuse->isTrigger = true;
        t->effect = engine::Ref<GameObject>(GameObject::Create("Blast", t->transform()));
        t->effect->SetActive(false);
    });
    engine::Ref<MineTrap> handle(trap);
    // No wave has started and the trap is not active, yet the touch further down must set it off
    // all the same.
    EXPECT_FALSE(trap->Active());
    Enemy* beside = ZombieAt({6, 6});   // in the 3 x 3 box, never touching the mine
    Enemy* outside = ZombieAt({7, 5});  // two cells away
    // Something that is not a zombie passes first and sets nothing off.
    WalkerAt({5, 5}, "Untagged");
    Step(2.5);
    ASSERT_FALSE(trap->_triggered);
    Enemy* walker = WalkerAt({5, 5});
    engine::Ref<Enemy> walkerHandle(walker);
    // Time advances in steps of 0.02 s so that the moment of the touch is known closely. The limit
    // of 3 seconds ends the loop if the touch never comes.
    double waited = 0.0;
    while (!trap->_triggered && waited < 3.0) Step(0.02), waited += 0.02;
    ASSERT_TRUE(trap->_triggered);
    // 0.9 s after the touch the fuse is still running, and at 1.05 s the blast has happened, which
    // pins the delay to about a second.
    Step(0.9);
    EXPECT_FLOAT_EQ(Lost(beside), 0.0f);
    Step(0.15);
    EXPECT_FLOAT_EQ(Lost(beside), 150.0f);
    EXPECT_FLOAT_EQ(Lost(outside), 0.0f);
    EXPECT_TRUE(trap->effect->activeSelf());
    Step(0.3);
    EXPECT_FALSE(handle);
    EXPECT_FALSE(grid->IsOccupied({5, 5}));
    // The counter must hold the damage of both zombies in reach. A walker that has already been
    // removed is counted as 0.
    EXPECT_FLOAT_EQ(TrapStats::DamageOf(1, 0), 150.0f + (walkerHandle ? Lost(walkerHandle.Get()) : 0.0f));
}

// A saw trap's model: a holder with one saw per cell, each a trigger volume with its cutter.
engine::Prefab SawModel(int saws) {
    // The count is captured by value, so the prefab can be built again after this function has
    // returned, with new objects each time.
    return engine::Prefab("saw", [saws] {
        GameObject* root = GameObject::Create("Saw Trap");
        GameObject* model = GameObject::Create("Model", root->transform());
        auto* holder = model->AddComponent<SawHolder>();
        for (int i = 0; i < saws; ++i) {
            GameObject* saw = GameObject::Create("Saw", model->transform());
            // Saws are 0.5 apart with boxes 0.45 wide. A zombie 0.3 wide on one saw's line reaches
            // 0.15 sideways, while the next box starts at 0.275, so it meets a single saw.
            saw->transform()->SetLocalPosition({0.5f * static_cast<float>(i), 0, -0.5f});
            auto* box = saw->AddComponent<engine::BoxCollider>();
            box->SetSize({0.45f, 0.45f, 0.45f});
            box->isTrigger = true;
            // Saws and blades are filled in step, so the same position in both lists belongs to
            // the same saw.
            holder->saws.emplace_back(saw->AddComponent<TrapAttackOnCollide>());
            holder->blades.emplace_back(saw->transform());
        }
        return root;
    });
}

TEST_F(TrapKinds, SawsCutEachZombieThatRunsIntoThemAndKeepCuttingAfterAMerge) {
    TrapData blade = Type(3, "TrapNoAttack", 1.0f, {{0, 0}, {1, 0}}, {6, 14, 30});
    // One model per grade, because a merge needs the model of the grade it reaches.
    blade.gradeTemplates = {SawModel(2), SawModel(2), SawModel(2)};
    // The trap is built from the model itself instead of through Place, since the saw holder lives
    // inside the model.
    GameObject* go = engine::Instantiate(blade.gradeTemplates[0], grid->GetWorldPosition({4, 4}),
                                         engine::Quaternion::identity());
    auto* trap = go->AddComponent<TrapNoAttack>();
    trap->Initialize(blade, grid, {4, 4}, 0, nullptr, nullptr);
    ASSERT_TRUE(trap->sawHolder);
    Enemy* left = WalkerAt({4, 4});
    Enemy* right = WalkerAt({5, 4});
    Step(3.0);
    // Three seconds leave time to arrive and stay in contact, yet the loss is a single cut of 6: a
    // zombie is cut on running in, not continuously.
    EXPECT_FLOAT_EQ(Lost(left), 6.0f);
    EXPECT_FLOAT_EQ(Lost(right), 6.0f);
    EXPECT_FLOAT_EQ(TrapStats::DamageOf(3, 0), 12.0f);

    trap->Merge();
    // The frame lets the change of model settle before the next zombie is sent at the new saws.
    Frames(1);
    EXPECT_EQ(trap->_grade, 1);
    Enemy* later = WalkerAt({4, 4});
    Step(3.0);
    EXPECT_FLOAT_EQ(Lost(later), 14.0f);
    // Damage is counted per grade, so this holds only the new cut of 14 and not the 12 dealt at
    // grade 0.
    EXPECT_FLOAT_EQ(TrapStats::DamageOf(3, 1), 14.0f);
    EXPECT_EQ(TrapStats::Merged(3), 1);
}

TEST_F(TrapKinds, AFreezingHitSlowsTheZombieAndFlashesFrostForAMoment) {
    const TrapData ice = Type(4, "FreezeTrap", 2.0f, {{0, 0}});
    FreezeTrap* trap = Place<FreezeTrap>(ice, {1, 1}, 0, [](FreezeTrap* t) {
        // The frost object starts hidden, so finding it active later shows that the hit switched
        // it on.
        t->_effects = engine::Ref<GameObject>(GameObject::Create("Frost", t->transform()));
        t->_effects->SetActive(false);
    });
    Enemy* zombie = ZombieAt({1, 1});
    Step(1.05);
    EXPECT_TRUE(zombie->IsFrozen());
    EXPECT_FLOAT_EQ(Lost(zombie), 10.0f);
    EXPECT_TRUE(trap->_effects->activeSelf());
    // The attack came at 1 s and this reaches 1.5 s, so the frost must last less than half a
    // second.
    Step(0.45);
    EXPECT_FALSE(trap->_effects->activeSelf());
}

TEST_F(TrapKinds, TheCountersHearPlacementsMergesAndOnlyTheHealthAKillingHitTook) {
    const TrapData crusher = Type(12, "Trap", 1.0f, {{0, 0}}, {60, 140, 300});
    Trap* trap = Place<Trap>(crusher, {6, 6});
    Place<Trap>(crusher, {8, 8});
    // The zombie has 25 health and the hit is worth 60, so the counter must record 25 and leave
    // out the excess.
    Enemy* weak = ZombieAt({6, 6}, 25.0f);
    Step(0.6);
    EXPECT_TRUE(weak->IsDead());
    EXPECT_FLOAT_EQ(TrapStats::DamageOf(12, 0), 25.0f);
    // The merge takes the trap to grade 1 with 140 damage; the two placements stay counted as they
    // were.
    trap->Merge();
    EXPECT_EQ(TrapStats::Placed(12), 2);
    EXPECT_EQ(TrapStats::Merged(12), 1);
    Enemy* strong = ZombieAt({6, 6});
    // One attack falls within this second, and its damage goes to the counter of grade 1, apart
    // from the 25 of grade 0.
    Step(1.0);
    EXPECT_FLOAT_EQ(TrapStats::DamageOf(12, 1), 140.0f);
    EXPECT_FLOAT_EQ(Lost(strong), 140.0f);
}

}  // namespace
