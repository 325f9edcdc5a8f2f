/*
 * Provides the shared fixture for tests of ads and purchases, with the test backends shown as real
 * panels and buttons on a canvas. SetUp makes the event system and canvas, and the builders then
 * add a manager, its backend and the panels that backend uses. The builders only assemble objects:
 * a test calls AddAds or AddPurchases after SetUp, adds its saves, and boots the result itself.
 * The pointers kept here are how tests reach the managers and click the backends' buttons.
 */
#pragma once

#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "framework/services/ads/Ads.h"
#include "framework/services/ads/Test_AdService.h"
#include "framework/services/purchases/Purchases.h"
#include "framework/services/purchases/Test_PurchaseService.h"
#include "tests/engine/ui/UiTestScene.h"
#include "tests/framework/FrameworkTest.h"

namespace Fenn::testing {

// The services over their test backends, with the test panels as real buttons on a canvas, booted
// after a save store in memory.
class ServicesTest : public FrameworkTest {
protected:
    // A derived SetUp has to call this first, because the panel builders need the canvas made
    // here.
    void SetUp() override {
        FrameworkTest::SetUp();
        // Clicks are needed after the boot as well, so the event system is made global just like
        // the canvas.
        engine::testing::MakeEventSystem()->gameObject()->AddComponent<GlobalObject>();
        // The panels live on with the boot objects when the boot loads the game scene.
        canvas = engine::testing::MakeCanvas();
        canvas->gameObject()->AddComponent<GlobalObject>();
    }

    // Buttons are 80 high and callers space them 200 apart, at y 100, 300 and 500, so a click on
    // one cannot land on another.
    engine::Button* PanelButton(engine::GameObject* panel, const std::string& name, float y) {
        return engine::testing::MakeButton(panel->transform(), name, engine::Rect(100.0f, y, 300.0f, 80.0f));
    }
    engine::GameObject* Panel(const std::string& name) {
        engine::GameObject* panel = engine::testing::MakeRect(canvas->transform(), name, engine::Rect(0, 0, 540, 960))
                                        ->gameObject();
        // Panels start hidden, so an active panel means that a backend opened it.
        panel->SetActive(false);
        return panel;
    }

    // The ads manager over the test panels.
    Ads* AddAds(bool debugLogs = true) {
        engine::GameObject* go = GlobalObjectNamed("Ads");
        ads = go->AddComponent<Ads>();
        ads->_debugLogs = debugLogs;
        testAds = engine::GameObject::Create("Test", go->transform())->AddComponent<Test_AdService>();
        // Set on both test backends so that they can serve whatever kind of build the tests run
        // in.
        testAds->_useInBuild = true;
        testAds->_rewardPanel = Panel("Reward Panel");
        // Each button belongs to the panel it answers for, so it is hidden and shown together with
        // it.
        testAds->_acceptRewardButton = PanelButton(testAds->_rewardPanel.Get(), "Accept", 100.0f);
        testAds->_notRewardedButton = PanelButton(testAds->_rewardPanel.Get(), "Not Rewarded", 300.0f);
        testAds->_errorRewardedButton = PanelButton(testAds->_rewardPanel.Get(), "Error", 500.0f);
        testAds->_interPanel = Panel("Inter Panel");
        testAds->_closeInterButton = PanelButton(testAds->_interPanel.Get(), "Close", 100.0f);
        testAds->_errorInterButton = PanelButton(testAds->_interPanel.Get(), "Error", 300.0f);
        // Added last, once the backend's panels and buttons are all assigned.
        ads->_services.push_back(testAds);
        return ads;
    }

    // The purchases manager over the test store with the two products.
    Purchases* AddPurchases(bool debugLogs = true) {
        engine::GameObject* go = GlobalObjectNamed("Purchases");
        purchases = go->AddComponent<Purchases>();
        purchases->_debugLogs = debugLogs;
        auto catalog = std::make_shared<ProductCatalog>();
        // One product of each kind: no_ads has the flag false, test_consumable has it true. Any
        // other key, such as gems, counts as unknown in the tests.
        catalog->products = {{"no_ads", false}, {"test_consumable", true}};
        purchases->_productCatalog = catalog;
        store = engine::GameObject::Create("Test", go->transform())->AddComponent<Test_PurchaseService>();
        store->_useInBuild = true;
        store->_purchasePanel = Panel("Purchase Panel");
        // The text sits on the panel itself and shows the key being bought, which lets a test
        // check what the store was asked for.
        store->_idText = store->_purchasePanel->AddComponent<engine::Text>();
        store->_acceptButton = PanelButton(store->_purchasePanel.Get(), "Buy", 100.0f);
        store->_rejectButton = PanelButton(store->_purchasePanel.Get(), "Cancel", 300.0f);
        purchases->_services.push_back(store);
        return purchases;
    }

    engine::Canvas* canvas = nullptr;
    Ads* ads = nullptr;
    Test_AdService* testAds = nullptr;
    Purchases* purchases = nullptr;
    Test_PurchaseService* store = nullptr;
};

}  // namespace Fenn::testing
