/*
 * Checks how a manager picks its backend service and passes that backend's completion on, plus the
 * message texts of Core. The fixture hangs fake services under a TestManager in candidate order.
 * Initialize takes the first supported one, and the manager completes only when that service does.
 * Hooks and events append to one shared call log, so a test can compare the whole sequence from
 * service hook to manager event. Candidates and flags must be set before Initialize, because the
 * choice is made there.
 */
#include "framework/core/Manager.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "framework/core/Core.h"
#include "framework/core/Service.h"
#include "tests/framework/FrameworkTest.h"

namespace Fenn {
namespace {

// Shared by services, manager and listeners, so entries from different objects fall into one
// sequence. It outlives a single test, so SetUp clears it.
std::vector<std::string> calls;

class FakeService : public Internal::Service {
public:
    bool isSupported = true;
    // When false, Initialize returns with the service still pending, and the test finishes it
    // later through Complete.
    bool completeAtOnce = true;
    int initializeCalls = 0;

    bool supported() const override { return isSupported; }
    void Initialize() override {
        ++initializeCalls;
        if (completeAtOnce) InitCompleted();
    }
    void Complete() { InitCompleted(); }

protected:
    void OnInitialized() override {
        // The flag is sampled inside the hook, so the log proves that initialized() is already
        // true when OnInitialized runs.
        calls.push_back(gameObject()->name +
                        ".OnInitialized initialized=" + (initialized() ? "true" : "false"));
    }
};

// Follows the managers' convention: publish the instance, log, then its own work.
class TestManager : public Internal::Manager {
public:
    // Static, so it would keep the pointer of an earlier test's manager if SetUp did not reset it.
    static inline TestManager* instance = nullptr;
    using Manager::supportedService;

protected:
    std::string managerName() const override { return "Fenn Test"; }
    void OnInitialized() override {
        instance = this;
        Log(Internal::Core::Message::Initialized(managerName()));
        calls.push_back("manager.OnInitialized");
    }
};

class ManagerTest : public testing::FrameworkTest {
protected:
    void SetUp() override {
        FrameworkTest::SetUp();
        calls.clear();
        TestManager::instance = nullptr;
        manager = GlobalObjectNamed("Manager")->AddComponent<TestManager>();
        // Added before any Initialize, because a backend that completes at once raises this event
        // during that call.
        manager->onInitialized.Add([] { calls.push_back("manager.onInitialized"); });
    }
    FakeService* AddService(const std::string& name, bool supported, bool completeAtOnce = true) {
        auto* service = engine::GameObject::Create(name, manager->transform())->AddComponent<FakeService>();
        service->isSupported = supported;
        service->completeAtOnce = completeAtOnce;
        service->onInitialized.Add([name] { calls.push_back(name + ".onInitialized"); });
        // The position in this list is the order of preference, so the order of AddService calls
        // decides which supported service wins.
        manager->_services.push_back(service);
        return service;
    }

    TestManager* manager = nullptr;
};

TEST_F(ManagerTest, ChoosesTheFirstSupportedBackendAndCompletesWhenItCompletes) {
    FakeService* unsupported = AddService("Unsupported", false);
    // Held open so that the state between start and completion can be examined. The later
    // candidate is supported too, which shows that the search stops at the first match.
    FakeService* chosen = AddService("Chosen", true, false);
    FakeService* later = AddService("Later", true);
    manager->_debugLogs = true;
    engine::LogCapture log;

    manager->Initialize();
    EXPECT_EQ(manager->supportedService(), chosen);
    EXPECT_EQ(chosen->initializeCalls, 1);
    // The counts never go below zero, so a zero sum means neither service was started.
    EXPECT_EQ(unsupported->initializeCalls + later->initializeCalls, 0) << "only the chosen backend starts";
    EXPECT_FALSE(manager->initialized()) << "the manager waits for its backend";
    EXPECT_TRUE(calls.empty());

    // One call runs the whole chain: the backend's hook, its event, the manager's hook, then the
    // manager's event. No frame is needed in between.
    chosen->Complete();
    EXPECT_TRUE(manager->initialized());
    EXPECT_EQ(TestManager::instance, manager);
    EXPECT_EQ(calls,
              (std::vector<std::string>{"Chosen.OnInitialized initialized=true", "Chosen.onInitialized",
                                        "manager.OnInitialized", "manager.onInitialized"}));
    EXPECT_EQ(log.Texts(), (std::vector<std::string>{"Fenn Test: Initialized."}));
}

TEST_F(ManagerTest, WritesNothingWithDebugLogsOff) {
    AddService("Backend", true);
    manager->_debugLogs = false;
    engine::LogCapture log;
    manager->Initialize();
    EXPECT_TRUE(manager->initialized());
    EXPECT_TRUE(log.Texts().empty());
}

TEST_F(ManagerTest, WithNoSupportedBackendThrowsWithItsPrefixEvenWithDebugLogsOff) {
    // Both passes use the same manager. The second Initialize comes after the first has thrown, so
    // a failed attempt must leave the manager uninitialized and able to fail again in the same
    // way.
    for (const bool withCandidates : {false, true}) {
        SCOPED_TRACE(withCandidates ? "only unsupported candidates" : "no candidates");
        if (withCandidates) AddService("Unsupported", false);
        manager->_debugLogs = false;
        try {
            manager->Initialize();
            // ADD_FAILURE records the failure without throwing, so the catch below does not
            // swallow it.
            ADD_FAILURE() << "Initialize returned";
        } catch (const std::runtime_error& error) {
            EXPECT_STREQ(error.what(), "Fenn Test: No supported service.");
        }
        EXPECT_FALSE(manager->initialized());
    }
}

TEST_F(ManagerTest, ABackendThatCompletesTwiceCompletesTheManagerOnce) {
    FakeService* backend = AddService("Backend", true);
    engine::LogCapture log;
    manager->Initialize();
    // The backend already completed inside Initialize, so this is the second completion. It must
    // add no call entries, only the warning.
    backend->Complete();
    EXPECT_EQ(calls,
              (std::vector<std::string>{"Backend.OnInitialized initialized=true", "Backend.onInitialized",
                                        "manager.OnInitialized", "manager.onInitialized"}));
    EXPECT_EQ(
        log.Texts(engine::LogType::Warning),
        (std::vector<std::string>{"'Backend' completed its initialization again; the repeat is ignored."}));
}

TEST(Core, MessagesAndPrefixesOutsideTheEditor) {
    using Internal::Core;
    EXPECT_EQ(Core::version, "v.1.2.0");
    EXPECT_EQ(Core::Prefix("Fenn Saves"), "Fenn Saves: ");
    EXPECT_EQ(Core::Green("done"), "done");
    EXPECT_EQ(Core::Message::Initialized("Fenn Ads"), "Initialized.");
    // The name does not appear in the message; the prefix is added separately, so an empty name
    // gives the same text.
    EXPECT_EQ(Core::Message::Initialized(""), "Initialized.");

    engine::LogCapture log;
    Core::LogEditor("Ad shown.");
    // The colour tag is part of the fixed prefix here, while Green above returns its text untagged
    // outside the editor.
    EXPECT_EQ(log.Texts(), (std::vector<std::string>{"<color=#00B454>Editor mode: </color>Ad shown."}));

    try {
        Core::Error::ProductDoesNotExists("Fenn IAP", "gold");
        ADD_FAILURE() << "did not throw";
    } catch (const std::runtime_error& error) {
        EXPECT_STREQ(error.what(), "Fenn IAP: Product \"gold\" does not exists!");
    }
}

}  // namespace
}  // namespace Fenn
