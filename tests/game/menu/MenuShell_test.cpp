// The menu's frame driven through the pointer: pop-up windows and the pause they hold, the lower
// panel's pages, and the menu hero.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/Sprite.h"
#include "framework/core/TimeQueue.h"
#include "game/menu/LowerPanelChoiceHandler.h"
#include "game/menu/Page.h"
#include "game/menu/PageIcon.h"
#include "game/menu/PopUpWindow.h"
#include "game/menu/RandomMover.h"
#include "game/menu/WindowsInitializer.h"
#include "tests/common/EngineTest.h"
#include "tests/common/VectorAsserts.h"
#include "tests/engine/ui/UiTestScene.h"

namespace {

using engine::GameObject;
using engine::Rect;
using engine::Vector3;
using engine::testing::MakeButton;
using engine::testing::MakeFill;
using engine::testing::MakeImage;
using engine::testing::MakeRect;
using Fenn::TimeQueue;
using GameAssets::Scripts::UI::PopUpWindow;
using GameAssets::Scripts::UI::WindowsInitializer;

// Gives each test a screen, an event system and a canvas, so that clicks travel through the
// pointer as in play. Window builds as many pop-ups as a test needs; windows->Initialize is called
// once they all exist, and it leaves them hidden until Appear.
class MenuShell : public engine::testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The rectangles below are laid out for this size: a blackout of 540 by 960 covers the
        // screen exactly.
        driver.SetScreenSize(540, 960);
        engine::testing::MakeEventSystem();
        canvas = engine::testing::MakeCanvas();
    }

    // A window under a WindowsInitializer, with one button that counts its clicks.
    PopUpWindow* Window(const std::string& name, bool withEffect = false) {
        // The first window creates the initializer and later ones share it, so a single Initialize
        // reaches them all.
        if (!windows) {
            windows = MakeFill(canvas->transform(), "Windows")->gameObject()->AddComponent<WindowsInitializer>();
        }
        engine::RectTransform* root = MakeFill(windows->transform(), name);
        auto* window = root->gameObject()->AddComponent<PopUpWindow>();
        window->blackout = engine::Ref<engine::Image>(MakeImage(root, "Blackout", Rect(0, 0, 540, 960)));
        engine::RectTransform* body = MakeRect(root, "Body", Rect(70, 200, 400, 500));
        window->window = engine::Ref<engine::RectTransform>(body);
        engine::Button* button = MakeButton(body, "Ok", Rect(100, 300, 200, 120));
        button->onClick.AddListener([this] { ++clicks; });
        window->buttons = {engine::Ref<engine::Button>(button)};
        // Created without a parent, so its active flag changes only if the window switches it, not
        // because the window is hidden. A window with an effect also leaves the game running.
        if (withEffect) window->effect = engine::Ref<GameObject>(GameObject::Create("Effect"));
        return window;
    }

    engine::Canvas* canvas = nullptr;
    WindowsInitializer* windows = nullptr;
    int clicks = 0;
};

TEST_F(MenuShell, NestedWindowsResumeTheGameOnlyWhenTheLastClosesAndLeaveOtherRequestsAlone) {
    PopUpWindow* shop = Window("Shop");
    PopUpWindow* settings = Window("Settings");
    PopUpWindow* lively = Window("Lively", true);
    windows->Initialize();
    EXPECT_FALSE(shop->gameObject()->activeSelf());
    // Asked for before any window opens, so that closing the windows must bring back 0.5 and not
    // plain 1.
    TimeQueue::AddChange(TimeQueue::TimeType::GameSlow);

    shop->Appear();
    settings->Appear();
    settings->Appear();  // opened again while open: still one request
    // A window's stop outweighs the slow motion for as long as one window holds it.
    EXPECT_EQ(engine::Time::timeScale, 0.0f);
    settings->ResetAll();
    EXPECT_EQ(engine::Time::timeScale, 0.0f);  // the shop still holds the game
    shop->ResetAll();
    // Had the second Appear of the settings added another request, their single close would have
    // left one behind and the time would still be 0.
    EXPECT_EQ(engine::Time::timeScale, 0.5f);  // the slow motion someone else asked for

    lively->Appear();
    EXPECT_EQ(engine::Time::timeScale, 0.5f);
    EXPECT_TRUE(lively->effect->activeSelf());
    lively->ResetAll();
    EXPECT_FALSE(lively->effect->activeSelf());
    // Closing must not withdraw a pause this window never asked for.
    EXPECT_EQ(engine::Time::timeScale, 0.5f);
}

TEST_F(MenuShell, AWindowAnimatesInOnRealTimeAndTakesClicksOnlyOnceItHasSettled) {
    PopUpWindow* window = Window("Settings");
    windows->Initialize();
    window->Appear();
    // The open window has stopped game time, so the animation moves on only because it runs on
    // real time. At 0.3 it is still under way and the click is lost; at 0.7 it has settled.
    Step(0.3);
    Click(window->buttons[0].Get());
    EXPECT_EQ(clicks, 0);
    Step(0.4);
    Click(window->buttons[0].Get());
    EXPECT_EQ(clicks, 1);
    EXPECT_FLOAT_EQ(window->blackout->color().a, PopUpWindow::blackoutAlpha);
    engine::testing::ExpectNear(window->window->localScale(), Vector3::one(), 1e-4f);

    int closed = 0;
    window->OnClose = [&closed] { ++closed; };
    // No step follows, so the callback, the clear blackout and the zero scale must all be in place
    // when ResetAll returns.
    window->ResetAll();
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(window->blackout->color().a, 0.0f);
    engine::testing::ExpectNear(window->window->localScale(), Vector3::zero(), 1e-6f);
    EXPECT_EQ(engine::Time::timeScale, 1.0f);
}

TEST_F(MenuShell, TheLowerPanelShowsOnePageAndWakesTheZombieOnlyOnTheGamePage) {
    engine::RectTransform* panel = MakeRect(canvas->transform(), "Panel", Rect(0, 760, 540, 200));
    auto* handler = panel->gameObject()->AddComponent<LowerPanelChoiceHandler>();
    handler->choiceIcon = engine::Ref<engine::RectTransform>(MakeRect(panel, "Choice", Rect(0, 0, 120, 200)));
    engine::Image* zombie = MakeImage(panel, "Zombie", Rect(0, 0, 10, 10));
    handler->zombieImage = engine::Ref<engine::Image>(zombie);
    handler->zombieAwakeSprite = engine::Sprite::Create("awake", {8.0f, 8.0f});
    handler->zombieSleepSprite = engine::Sprite::Create("asleep", {8.0f, 8.0f});

    auto page = [&](const char* name, bool active) {
        GameObject* go = MakeFill(canvas->transform(), name)->gameObject();
        // Set before the Page is added, so that a hidden page is not woken until the panel shows
        // it.
        go->SetActive(active);
        return go->AddComponent<Page>();
    };
    Page* game = page("Game", true);
    Page* gun = page("Gun", false);
    Page* roof = page("Roof", false);
    auto icon = [&](const char* name, float x, Page* linked, bool locked) {
        engine::Button* button = MakeButton(panel, name, Rect(x, 20, 130, 160));
        auto* pageIcon = button->gameObject()->AddComponent<PageIcon>();
        // The link and the lock are set before the first frame runs, so the icon starts with both
        // in place.
        pageIcon->linkedPage = engine::Ref<Page>(linked);
        pageIcon->Locked = locked;
        return button;
    };
    engine::Button* gameIcon = icon("Game Icon", 10, game, false);
    engine::Button* gunIcon = icon("Gun Icon", 200, gun, false);
    engine::Button* roofIcon = icon("Roof Icon", 390, roof, true);
    // The icon and the page have to name the same start, since the first switch hides whatever
    // currentPage holds.
    handler->currentIcon = engine::Ref<engine::RectTransform>(gameIcon->gameObject()->GetComponent<engine::RectTransform>());
    handler->currentPage = engine::Ref<GameObject>(game->gameObject());
    int switches = 0;
    LowerPanelChoiceHandler::SwitchedPage->Add([&switches] { ++switches; });
    Frames(2);
    EXPECT_TRUE(game->Initialized);

    Click(gunIcon);
    // Leaves time for the choice marker to slide to the new icon and for that icon to grow to its
    // chosen size.
    Step(0.3);
    EXPECT_TRUE(gun->gameObject()->activeSelf());
    EXPECT_TRUE(gun->Initialized);
    EXPECT_FALSE(game->gameObject()->activeSelf());
    EXPECT_EQ(zombie->sprite(), handler->zombieSleepSprite);
    EXPECT_NEAR(handler->choiceIcon->anchoredPosition().x, gunIcon->gameObject()->GetComponent<engine::RectTransform>()->anchoredPosition().x, 0.01f);
    EXPECT_NEAR(gunIcon->transform()->localScale().x, LowerPanelChoiceHandler::chosenScale, 1e-3f);

    Click(roofIcon);  // locked
    EXPECT_FALSE(roof->gameObject()->activeSelf());
    EXPECT_EQ(switches, 1);

    Click(gameIcon);
    Click(gameIcon);  // the page already shown: switched again all the same
    // The gun click made one and the locked roof none, so the two clicks on the game icon bring
    // the count to three.
    EXPECT_EQ(switches, 3);
    EXPECT_TRUE(game->gameObject()->activeSelf());
    EXPECT_FALSE(gun->gameObject()->activeSelf());
    EXPECT_EQ(zombie->sprite(), handler->zombieAwakeSprite);
}

// Sets up a hero with three spots on the ground and a post 3 above it. The tests follow him
// through the animator's flags: Walking on the way, Doing at a spot and Fight at his post.
class MenuHero : public engine::testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        hero = GameObject::Create("Hero");
        auto* animator = hero->AddComponent<engine::Animator>();
        // The three flags are declared before the mover is added, so that it can set them and Flag
        // can read them.
        for (const char* name : {"Walking", "Doing", "Fight"}) animator->AddParameter(name, engine::AnimatorParameterType::Bool);
        gun = GameObject::Create("Gun", hero->transform());
        gun->SetActive(false);
        mover = hero->AddComponent<RandomMover>();
        mover->gun = engine::Ref<GameObject>(gun);
        GameObject* post = GameObject::Create("Post");
        post->transform()->SetPosition({0.0f, 3.0f, 5.0f});
        mover->destination = engine::Ref<engine::Transform>(post->transform());
        // The spots lie 4 apart, so a distance above 1 between two stops proves that he changed
        // spots.
        for (float x : {-4.0f, 0.0f, 4.0f}) {
            GameObject* point = GameObject::Create("Spot");
            point->transform()->SetPosition({x, 0.0f, 0.0f});
            mover->_targetPoints.emplace_back(point->transform());
        }
        // A short stay keeps each stop well inside the frame limits of the waits below.
        mover->_waitTime = 0.5f;
    }
    bool Flag(const char* name) const { return hero->GetComponent<engine::Animator>()->GetBool(name); }

    GameObject* hero = nullptr;
    GameObject* gun = nullptr;
    RandomMover* mover = nullptr;
};

TEST_F(MenuHero, WandersToANewSpotEachTimeThenTakesHisPostAndWandersOnAfterTheRun) {
    // Far from all three spots, so the first stop passes the distance check as well.
    Vector3 last(99.0f, 0.0f, 0.0f);
    for (int spot = 0; spot < 6; ++spot) {
        ASSERT_TRUE(driver.RunUntil([this] { return Flag("Doing"); }, 600));
        const Vector3 here = hero->transform()->position();
        EXPECT_GT((here - last).magnitude(), 1.0f) << "the same spot twice in a row";
        last = here;
        EXPECT_FALSE(Flag("Walking"));
        // Waits until he has left; otherwise the next round would find him still at this stop and
        // take it for the same spot twice.
        ASSERT_TRUE(driver.RunUntil([this] { return Flag("Walking"); }, 600));
    }

    mover->InterruptMovement();
    // He was already walking to a spot; the interruption changes where he goes and must not drop
    // the flag.
    EXPECT_TRUE(Flag("Walking"));
    ASSERT_TRUE(driver.RunUntil([this] { return Flag("Fight"); }, 600));
    engine::testing::ExpectNear(hero->transform()->position(), Vector3(0.0f, 3.0f, 5.0f), 1e-5f);
    engine::testing::ExpectNear(hero->transform()->eulerAngles(), Vector3(12.0f, 180.0f, 0.0f), 1e-3f);
    EXPECT_TRUE(gun->activeSelf());
    // Six times the wait at a spot: a wanderer still running would have led him away from the post
    // by now.
    Step(3.0);
    engine::testing::ExpectNear(hero->transform()->position(), Vector3(0.0f, 3.0f, 5.0f), 1e-5f);

    mover->ResumeRandomMovement();
    mover->ResumeRandomMovement();  // once more: still one wanderer
    EXPECT_FALSE(Flag("Fight"));
    EXPECT_FALSE(gun->activeSelf());
    // The fight flag and the gun are cleared at once, but he sets off only when frames run.
    Frames(2);
    EXPECT_TRUE(Flag("Walking"));
    ASSERT_TRUE(driver.RunUntil([this] { return Flag("Doing"); }, 600));
    // Back at the height of the spots, 0, after standing at 3.
    EXPECT_LT(hero->transform()->position().y, 1e-4f);
}

// The post stands above the yard: on the way up he stays upright, turning only to face where he goes.
TEST_F(MenuHero, StaysUprightOnTheWayUpToAPostAboveTheYard) {
    // Starts from a spot on the ground, so that the whole climb is watched.
    ASSERT_TRUE(driver.RunUntil([this] { return Flag("Doing"); }, 600));
    mover->InterruptMovement();
    float leastUp = 1.0f;
    for (int frame = 0; frame < 2000 && !Flag("Fight"); ++frame) {
        Frames(1);
        // The y of his up direction is the cosine of his tilt: 1 when upright, and 0.999 allows
        // about 2.5 degrees. At the post he is turned 12 degrees, which gives about 0.978, so
        // frames with Fight set are left out.
        if (!Flag("Fight")) leastUp = std::min(leastUp, hero->transform()->up().y);
    }
    // The loop also ends after 2000 frames, so his arrival has to be checked on its own.
    EXPECT_TRUE(Flag("Fight"));
    EXPECT_GT(leastUp, 0.999f);
}

}  // namespace
