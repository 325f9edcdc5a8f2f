/*
 * Checks when scene loads take effect, what outlives them, and how lookup by name picks among
 * several matches. SetUp registers two scenes as builder functions, which create their objects
 * when the scene is loaded. Marker components append their lifecycle calls to one global list, and
 * the tests clear it just before the step they study, so that the comparison covers that step
 * alone and also proves that nothing else happened in it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/SceneManager.h"
#include "tests/common/EngineTest.h"

namespace engine {
namespace {

// Outlives each test, so SetUp empties it before the scenes are used.
std::vector<std::string> events;

class Marker : public Behaviour {
public:
    void Awake() override { events.push_back(gameObject()->name + ".Awake"); }
    void Start() override { events.push_back(gameObject()->name + ".Start"); }
    void OnDestroy() override { events.push_back(gameObject()->name + ".OnDestroy"); }
};

class Loader : public Behaviour {
public:
    void Update() override {
        // Asks from inside Update, in one frame only, so the request arrives while the scene's own
        // objects are being updated.
        if (Time::frameCount() == 2) SceneManager::LoadScene(1);
    }
};

class Scenes : public testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        events.clear();
        SceneManager::Register(0, "Boot", [] {
            GameObject::Create("Startup")->AddComponent<Loader>();
            GameObject* global = GameObject::Create("Global");
            global->AddComponent<Marker>();
            // Sets Global apart from BootOnly, which has the same component but goes with its
            // scene.
            Object::DontDestroyOnLoad(global);
            GameObject::Create("BootOnly")->AddComponent<Marker>();
        });
        SceneManager::Register(1, "Game", [] { GameObject::Create("Level")->AddComponent<Marker>(); });
    }
};

TEST_F(Scenes, ALoadAskedForInAFrameHappensAtItsEndAndKeepsWhatMustSurvive) {
    SceneManager::LoadScene(0);
    // Asked for outside a frame, the load is done at once: the scene is active before any frame
    // has run.
    EXPECT_EQ(SceneManager::GetActiveScene().name, "Boot");
    Frames(1);
    events.clear();
    Frames(1);  // Loader asks for the game scene in this frame
    // Global is missing from the list because it is neither destroyed nor woken again. Level wakes
    // during the load at the end of frame 2, but its Start waits for frame 3.
    EXPECT_EQ(events, (std::vector<std::string>{"BootOnly.OnDestroy", "Level.Awake"}));
    EXPECT_EQ(SceneManager::GetActiveScene().name, "Game");
    EXPECT_EQ(SceneManager::GetActiveScene().buildIndex, 1);
    EXPECT_NE(GameObject::Find("Global"), nullptr);
    EXPECT_EQ(GameObject::Find("BootOnly"), nullptr);
    EXPECT_EQ(GameObject::Find("Startup"), nullptr);
    events.clear();
    Frames(1);
    EXPECT_EQ(events, (std::vector<std::string>{"Level.Start"}));
}

TEST_F(Scenes, AnUnknownSceneIsRefusedWithAMessage) {
    LogCapture log;
    SceneManager::LoadScene(7);
    SceneManager::LoadScene("Nowhere");
    // No scene has been loaded in this test, so -1 is the index of the initial scene, left as it
    // was by both refusals.
    EXPECT_EQ(SceneManager::GetActiveScene().buildIndex, -1);
    EXPECT_TRUE(log.Contains("Scene with build index 7 couldn't be loaded because it has not been registered."));
    EXPECT_TRUE(log.Contains("Scene 'Nowhere' couldn't be loaded because it has not been registered."));
}

TEST_F(Scenes, QuitTellsEveryoneThenTearsDown) {
    SceneManager::LoadScene(0);
    Frames(1);
    events.clear();
    Application::RaiseQuit();
    EXPECT_TRUE(Application::quitRequested());
    // Teardown is finished when RaiseQuit returns, with no further frame, and takes the loaded
    // scene's object before the kept one.
    EXPECT_EQ(events, (std::vector<std::string>{"BootOnly.OnDestroy", "Global.OnDestroy"}));
}

TEST_F(Scenes, FindTakesTheFirstActiveMatchInHierarchyOrderAndTheLoadedSceneBeforeTheKeptOne) {
    // Created before the others, so a search in order of creation would wrongly return it first.
    GameObject* kept = GameObject::Create("Twin");
    Object::DontDestroyOnLoad(kept);
    GameObject* first = GameObject::Create("Root");
    GameObject* hidden = GameObject::Create("Branch", first->transform());
    GameObject* hiddenTwin = GameObject::Create("Twin", hidden->transform());
    GameObject* deep = GameObject::Create("Twin", GameObject::Create("Other", first->transform())->transform());
    GameObject* shallow = GameObject::Create("Twin");  // a later root: after every object under Root
    EXPECT_EQ(GameObject::Find("Twin"), hiddenTwin) << "parent before children, siblings in order";
    // Turns off the parent only; hiddenTwin's own flag is untouched, yet it no longer counts as
    // active.
    hidden->SetActive(false);
    EXPECT_EQ(GameObject::Find("Twin"), deep) << "an inactive branch is skipped whole";
    deep->SetActive(false);
    EXPECT_EQ(GameObject::Find("Twin"), shallow);
    shallow->SetActive(false);
    EXPECT_EQ(GameObject::Find("Twin"), kept);
    kept->SetActive(false);
    EXPECT_EQ(GameObject::Find("Twin"), nullptr);
}

}  // namespace
}  // namespace engine
