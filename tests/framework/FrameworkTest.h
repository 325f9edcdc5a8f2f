#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/DateTime.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/core/SceneManager.h"
#include "engine/prefs/DataFolder.h"
#include "engine/prefs/MemoryPrefsStore.h"
#include "engine/prefs/PlayerPrefs.h"
#include "framework/core/GlobalObject.h"
#include "framework/core/Startup.h"
#include "framework/persistence/SaveService.h"
#include "framework/persistence/Saves.h"
#include "tests/common/EngineTest.h"

namespace Fenn::testing {

// A save backend in memory: it can be unsupported, complete late, and fail the next commits.
class MemorySaveService : public SaveService {
public:
    bool isSupported = true;
    bool completeAtOnce = true;
    int failNextCommits = 0;
    std::string stored;
    std::vector<std::string> commits;  // every record handed in, stored or not

    bool supported() const override { return isSupported; }
    void Initialize() override {
        ++initializeCalls;
        if (completeAtOnce) InitCompleted();
    }
    void Complete() { InitCompleted(); }
    std::string GetData() override { return stored; }
    void Commit(const std::string& data, OnCommited onCommited) override {
        commits.push_back(data);
        const bool success = failNextCommits == 0;
        if (success) {
            stored = data;
        } else {
            --failNextCommits;
        }
        if (onCommited) onCommited(success);
    }

    int initializeCalls = 0;
};

// The fixture of framework tests: a fixed clock, a registered (empty) game scene, and helpers that
// build the boot scene's objects and run the boot the way the application does.
class FrameworkTest : public engine::testing::EngineTest {
protected:
    // 23 December 2026, 09:05:07: "12/23/2026 9:05:07 AM" in en-US.
    static engine::DateTime StartTime() { return engine::DateTime(2026, 12, 23, 9, 5, 7); }

    void SetUp() override {
        EngineTest::SetUp();
        now = StartTime();
        Install();
    }

    // Ends the process and starts a new one: every object and all process-wide state go; the scratch
    // folder, the clock and the game scene stay. The preference store starts empty in memory, so a
    // test that keeps its file installs it again.
    void Restart() {
        engine::Engine::ResetProcessState();
        engine::SetUserDataFolder(scratchFolder());
        engine::PlayerPrefs::Use(std::make_unique<engine::MemoryPrefsStore>());
        saves = nullptr;
        Install();
    }

    // An object of the boot scene that lives for the whole process.
    static engine::GameObject* GlobalObjectNamed(const std::string& name) {
        engine::GameObject* go = engine::GameObject::Create(name);
        go->AddComponent<GlobalObject>();
        return go;
    }

    // The save store over one backend of type Backend (on a child object).
    template <class Backend = MemorySaveService>
    Backend* AddSaves(bool debugLogs = false) {
        engine::GameObject* go = GlobalObjectNamed("Saves");
        saves = go->AddComponent<Saves>();
        saves->_debugLogs = debugLogs;
        auto* backend = engine::GameObject::Create("Backend", go->transform())->AddComponent<Backend>();
        saves->_services.push_back(backend);
        return backend;
    }

    // Builds the boot scene's Startup over the entries (waking after the list is set, as in a scene)
    // and runs frames until the game scene has been asked for. False if that took more than maxFrames.
    bool Boot(const std::vector<Initializable*>& entries, int maxFrames = 30) {
        {
            engine::BuildScope scene;
            auto* startup = engine::GameObject::Create("Startup")->AddComponent<Startup>();
            for (Initializable* entry : entries) startup->_initializables.push_back(entry);
        }
        return driver.RunUntil([] { return Startup::loaded(); }, maxFrames);
    }

    // The save store over a memory backend holding record, booted.
    MemorySaveService* BootSaves(const std::string& record = "", bool debugLogs = false) {
        MemorySaveService* backend = AddSaves(debugLogs);
        backend->stored = record;
        EXPECT_TRUE(Boot({saves}));
        return backend;
    }

    engine::DateTime now;
    int gameSceneLoads = 0;
    Saves* saves = nullptr;

private:
    void Install() {
        engine::DateTime::SetNowProvider([this] { return now; });
        engine::SceneManager::Register(1, "Game", [this] {
            ++gameSceneLoads;
            engine::GameObject::Create("GameScene");
        });
    }
};

}  // namespace Fenn::testing
