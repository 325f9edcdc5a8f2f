/*
 * Drives the purchase manager over the test store, from a request through the store panel's
 * buttons to the saved grant, the purchase event and the windows that react to it. PurchasesTest
 * boots saves and purchases first and records each event as a key and success pair. PurchasesStart
 * leaves booting to its tests, so they can hold back the save store and see what happens before
 * purchases are ready. Product components name what a window, label or button refers to, and
 * LogCapture records the messages a step produces.
 */
#include "framework/services/purchases/Purchases.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Debug.h"
#include "framework/persistence/Key_Save.h"
#include "framework/services/ads/ShowNoAdsOffer_Event.h"
#include "framework/services/purchases/ClosePurchaseWindow_Event.h"
#include "framework/services/purchases/ProductId.h"
#include "framework/services/purchases/PurchaseButton.h"
#include "framework/services/purchases/PurchasePrice.h"
#include "framework/services/purchases/PurchasesHandler.h"
#include "tests/framework/services/ServicesTest.h"

namespace Fenn {
namespace {

using testing::MemorySaveService;

// Boots a working store before each test; the listener is added after the boot, so attempts holds
// what the test itself causes.
class PurchasesTest : public testing::ServicesTest {
protected:
    void SetUp() override {
        ServicesTest::SetUp();
        AddPurchases();
        memory = AddSaves();
        ASSERT_TRUE(Boot({saves, purchases}));
        Purchases::onPurchased->Add([this](const std::string& key, bool success) { attempts.emplace_back(key, success); });
    }

    // A purchase window for the product, open, that closes itself when the product is bought.
    engine::GameObject* Window(const std::string& product) {
        // The product is part of the object's name, so two windows for different products stay
        // distinct.
        engine::GameObject* window = GlobalObjectNamed("Window " + product);
        auto* origin = window->AddComponent<ProductOrigin>();
        origin->_originProduct = product;
        auto* closer = window->AddComponent<ClosePurchaseWindow_Event>();
        // The closer reads its product through the origin component on the same object, so it
        // reacts to that product and ignores others.
        closer->_product._productId = origin;
        return window;
    }

    MemorySaveService* memory = nullptr;
    std::vector<std::pair<std::string, bool>> attempts;
};

// Follows one accepted purchase through all its effects. The second window, for another product,
// proves that closing depends on the key and not just on a purchase having happened.
TEST_F(PurchasesTest, BuyingNoAdsSwitchesAdsOffCommitsAndClosesTheOfferAndItsWindow) {
    engine::GameObject* noAdsWindow = Window("no_ads");
    engine::GameObject* otherWindow = Window("test_consumable");
    engine::GameObject* offer = Panel("Offer");
    offer->SetActive(true);
    GlobalObjectNamed("Offer Event")->AddComponent<ShowNoAdsOffer_Event>()->_offer = offer;
    // Taken after the boot and setup, so the later comparison measures the purchase alone: exactly
    // one more commit.
    const size_t commitsBefore = memory->commits.size();
    engine::LogCapture log;

    // This only opens the store panel; the grant waits for the click on the accept button.
    Purchases::Purchase("no_ads");
    EXPECT_TRUE(store->_purchasePanel->activeSelf());
    EXPECT_EQ(store->_idText->text(), "no_ads");
    Click(store->_acceptButton.Get());

    // The whole log is compared, so an additional message or a changed order fails too.
    EXPECT_EQ(log.Texts(), (std::vector<std::string>{"Fenn IAP: Product purchase processing: no_ads",
                                                     "Fenn IAP: On purchased: no_ads"}));
    EXPECT_FALSE(Saves::Bool[Key_Save::ads_enabled].Value());
    EXPECT_EQ(memory->commits.size(), commitsBefore + 1);
    // The committed text is checked besides the live value, because a value changed in memory
    // could still be absent from what was stored.
    EXPECT_NE(memory->stored.find("ads: False"), std::string::npos);
    EXPECT_EQ(attempts, (std::vector<std::pair<std::string, bool>>{{"no_ads", true}}));
    EXPECT_FALSE(store->_purchasePanel->activeSelf());
    EXPECT_FALSE(offer->activeSelf());
    EXPECT_FALSE(noAdsWindow->activeSelf());
    EXPECT_TRUE(otherWindow->activeSelf());
}

// A rejection still raises the purchase event, with false, so listeners learn that the attempt
// ended. The second purchase shows that a cancel does not block a later one: the count goes from 0
// to 3 on acceptance.
TEST_F(PurchasesTest, ACancelledPurchaseGrantsNothingAndLeavesTheWindowOpen) {
    engine::GameObject* window = Window("test_consumable");
    engine::LogCapture log;
    Purchases::Purchase("test_consumable");
    Click(store->_rejectButton.Get());
    EXPECT_TRUE(log.Contains("Fenn IAP: On not purchased: test_consumable"));
    EXPECT_EQ(attempts, (std::vector<std::pair<std::string, bool>>{{"test_consumable", false}}));
    EXPECT_EQ(Saves::Int[Key_Save::test_count].Value(), 0);
    EXPECT_TRUE(window->activeSelf());

    Purchases::Purchase("test_consumable");
    Click(store->_acceptButton.Get());
    EXPECT_EQ(Saves::Int[Key_Save::test_count].Value(), 3);
}

// The key is checked before anything visible happens, so the failed call leaves no log line and no
// open panel. Price lookup and the handler refuse unknown keys in the same way.
TEST_F(PurchasesTest, AnUnknownProductThrowsBeforeAnyLogLine) {
    engine::LogCapture log;
    try {
        Purchases::Purchase("gems");
        // Reached only if Purchase returned normally, which would otherwise let the test pass
        // without checking the message.
        FAIL() << "no error";
    } catch (const std::runtime_error& error) {
        EXPECT_STREQ(error.what(), "Fenn IAP: Product \"gems\" does not exists!");
    }
    EXPECT_THROW(Purchases::GetPriceString("None"), std::runtime_error);
    EXPECT_TRUE(log.Texts().empty());
    EXPECT_FALSE(store->_purchasePanel->activeSelf());
    EXPECT_THROW(PurchasesHandler::HandlePurchase("gems"), std::runtime_error);
}

// The test store uses the product key as its price text, so the label's text tells which product
// was resolved.
TEST_F(PurchasesTest, ThePriceLabelShowsTheTestStoresPriceOfTheProductItsContainerNames) {
    engine::GameObject* label = engine::GameObject::Create("Price");
    label->AddComponent<engine::Text>();
    auto* origin = label->AddComponent<ProductOrigin>();
    origin->_originProduct = "no_ads";
    // The two keys differ on purpose: the label must end up with this one and not with the origin
    // product.
    origin->_promotionProduct = "test_consumable";
    auto* link = label->AddComponent<ProductLink>();
    link->_productId = origin;
    auto* price = label->AddComponent<PurchasePrice>();
    // The lookup goes from the price to the link and from the link to the origin; with the flag
    // set it yields test_consumable, the promotion product.
    price->_product = {link, true};
    Frames(1);
    EXPECT_EQ(label->GetComponent<engine::Text>()->text(), "test_consumable");
    EXPECT_EQ(Purchases::GetPriceString("no_ads"), "no_ads");
}


// A purchase button on screen for a product, as the offer windows place it.
PurchaseButton* BuyButton(engine::Canvas* canvas, const std::string& product) {
    engine::Button* button = engine::testing::MakeButton(canvas->transform(), "Buy " + product,
                                                         engine::Rect(100.0f, 600.0f, 300.0f, 80.0f));
    auto* origin = button->gameObject()->AddComponent<ProductOrigin>();
    origin->_originProduct = product;
    auto* buy = button->gameObject()->AddComponent<PurchaseButton>();
    buy->_product._productId = origin;
    return buy;
}

// The exception from the unknown key must stop at the button: it becomes a log line that names the
// object, and the frame after the click still runs.
TEST_F(PurchasesTest, AButtonForAProductMissingFromTheCatalogueLogsTheErrorAndTheGameGoesOn) {
    PurchaseButton* buy = BuyButton(canvas, "gems");
    Frames(1);
    engine::LogCapture log;
    Click(buy);
    Frames(1);
    EXPECT_TRUE(log.Contains("PurchaseButton on 'Buy gems': Fenn IAP: Product \"gems\" does not exists!"));
    EXPECT_TRUE(attempts.empty());
    EXPECT_FALSE(store->_purchasePanel->activeSelf());
}

// Has no boot of its own, so each test decides when the save store completes.
class PurchasesStart : public testing::ServicesTest {};

TEST_F(PurchasesStart, WaitsForTheSaveStore) {
    AddPurchases();
    MemorySaveService* late = AddSaves();
    // Must be set before Startup runs, or the save store would finish at once and there would be
    // no waiting to observe.
    late->completeAtOnce = false;
    {
        engine::BuildScope scene;
        auto* startup = engine::GameObject::Create("Startup")->AddComponent<Startup>();
        // The order matters: purchases come after saves and must not initialize until saves are
        // complete.
        startup->_initializables = {saves, purchases};
    }
    // Several frames pass to show that purchases really wait for the save store and are not merely
    // a frame late.
    Frames(5);
    EXPECT_FALSE(purchases->initialized());
    late->Complete();
    Frames(3);
    EXPECT_TRUE(purchases->initialized());
    EXPECT_EQ(Purchases::instance.Get(), purchases);
}

// A click that comes too early is answered with a failed attempt, not queued: after the store is
// ready, the panel opens only on a new click.
TEST_F(PurchasesStart, AButtonClickedBeforeTheStoreIsReadyIsRefusedWithAWarning) {
    AddPurchases();
    MemorySaveService* late = AddSaves();
    late->completeAtOnce = false;
    {
        engine::BuildScope scene;
        auto* startup = engine::GameObject::Create("Startup")->AddComponent<Startup>();
        startup->_initializables = {saves, purchases};
    }
    std::vector<std::pair<std::string, bool>> attempts;
    // The listener holds a reference to this local vector, so it must not be called after the test
    // body ends.
    Purchases::onPurchased->Add([&attempts](const std::string& key, bool success) { attempts.emplace_back(key, success); });
    PurchaseButton* buy = BuyButton(canvas, "no_ads");
    Frames(2);
    engine::LogCapture log;
    Click(buy);
    Frames(1);
    EXPECT_TRUE(log.Contains("Fenn IAP: Not initialized; the purchase of \"no_ads\" refused."));
    EXPECT_EQ(attempts, (std::vector<std::pair<std::string, bool>>{{"no_ads", false}}));
    // Before initialization a known product has an empty price instead of an error.
    EXPECT_EQ(Purchases::GetPriceString("no_ads"), "");
    EXPECT_FALSE(store->_purchasePanel->activeSelf());

    late->Complete();
    Frames(3);
    Click(buy);
    EXPECT_TRUE(store->_purchasePanel->activeSelf()) << "once ready, the same button reaches the store";
}

}  // namespace
}  // namespace Fenn
