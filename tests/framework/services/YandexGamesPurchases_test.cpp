/*
 * Checks how texts from the web page become prices and purchases, and how the store backend starts
 * and answers from them. The parsers are tested directly: they return a value, or nothing together
 * with an error text. The store tests send page messages in sequence, because the start waits for
 * payments, purchases and prices before it reports itself initialized. Purchases received on the
 * way are granted into the saves, which must therefore be booted first.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "framework/persistence/Key_Save.h"
#include "framework/services/purchases/YG_Purchases.h"
#include "framework/services/purchases/YandexGames_PurchaseService.h"
#include "tests/framework/FrameworkTest.h"

namespace Fenn {
namespace {

using YandexGames::YG_Purchases;

// No value in prices means that the text must be refused, which differs from an accepted but empty
// table.
struct PricesCase {
    const char* text;
    std::optional<YG_Purchases::Prices> prices;
};

class PricesTexts : public ::testing::TestWithParam<PricesCase> {};

TEST_P(PricesTexts, ReadOrRefused) {
    std::string error;
    EXPECT_EQ(YG_Purchases::ParsePrices(GetParam().text, error), GetParam().prices) << GetParam().text;
    // The error must be set exactly when the text is refused, so callers can rely on either sign.
    EXPECT_EQ(error.empty(), GetParam().prices.has_value());
}

// Entries end at a semicolon and a comma parts key from price. Empty entries are skipped and an
// empty price is kept, but a missing comma, an empty key, a repeated key or a line break refuses
// the whole text: no_ads,1;99 fails for its second entry, and the good first one is not returned.
INSTANTIATE_TEST_SUITE_P(
    Page, PricesTexts,
    ::testing::Values(PricesCase{"no_ads,99;", YG_Purchases::Prices{{"no_ads", "99"}}},
                      PricesCase{"no_ads,249 RUB;test_consumable,10;;", YG_Purchases::Prices{{"no_ads", "249 RUB"}, {"test_consumable", "10"}}},
                      PricesCase{"", YG_Purchases::Prices{}}, PricesCase{"no_ads,", YG_Purchases::Prices{{"no_ads", ""}}},
                      PricesCase{"no_ads", std::nullopt}, PricesCase{"no_ads,1;99", std::nullopt},
                      PricesCase{",99", std::nullopt}, PricesCase{"no_ads,1;no_ads,2", std::nullopt},
                      PricesCase{"no_ads,9\n9", std::nullopt}));

TEST(PurchasesTexts, KeepEmptyPiecesAndRefuseRepeatsAndControlCharacters) {
    std::string error;
    EXPECT_EQ(YG_Purchases::ParsePurchases("no_ads", error), (std::vector<std::string>{"no_ads"}));
    EXPECT_EQ(YG_Purchases::ParsePurchases("", error), std::vector<std::string>{});
    // The empty piece between the commas is kept in its place, whereas a wholly empty text gives
    // no pieces at all.
    EXPECT_EQ(YG_Purchases::ParsePurchases("no_ads,,test_consumable", error),
              (std::vector<std::string>{"no_ads", "", "test_consumable"}));
    EXPECT_EQ(YG_Purchases::ParsePurchases("no_ads,no_ads", error), std::nullopt);
    // Length 7 covers the six letters and the zero byte, which a plain C string would lose.
    EXPECT_EQ(YG_Purchases::ParsePurchases(std::string("no_ads\0", 7), error), std::nullopt);
    // One character over the limit, the smallest size that must be refused.
    EXPECT_EQ(YG_Purchases::ParsePurchases(std::string(YG_Purchases::maxTextSize + 1, 'a'), error), std::nullopt);
}

// Starts the service over booted saves with a one-product catalogue; the page has sent nothing
// yet, so each test controls how far the start gets.
class YandexGamesStore : public testing::FrameworkTest {
protected:
    void SetUp() override {
        FrameworkTest::SetUp();
        BootSaves();
        engine::GameObject* go = GlobalObjectNamed("YG");
        page = go->AddComponent<YG_Purchases>();
        service = go->AddComponent<YandexGames_PurchaseService>();
        auto catalog = std::make_shared<ProductCatalog>();
        catalog->products = {{"no_ads", false}};
        service->_productCatalog = catalog;
        service->Initialize();
    }
    YG_Purchases* page = nullptr;
    YandexGames_PurchaseService* service = nullptr;
};

TEST_F(YandexGamesStore, StartsOnceThePageSentPaymentsPurchasesAndPricesAndReappliesWhatWasBought) {
    Frames(2);
    page->HTML_OnPaymentsAvailableChecked(1);
    Frames(2);
    page->HTML_OnPurchasesReceived("no_ads");
    // The grant happens as soon as the purchases arrive, before the start is finished.
    EXPECT_FALSE(Saves::Bool[Key_Save::ads_enabled].Value());
    engine::LogCapture log;
    // Lacks the comma and price, so it must not count as the price message the start waits for.
    page->HTML_OnPricesReceived("no_ads");  // malformed: refused, the start keeps waiting
    EXPECT_EQ(log.Texts(engine::LogType::Error).size(), 1u);
    Frames(2);
    EXPECT_FALSE(service->initialized());
    page->HTML_OnPricesReceived("no_ads,249 RUB;");
    Frames(2);
    EXPECT_TRUE(service->initialized());
    EXPECT_EQ(service->GetPriceString("no_ads"), "249 RUB");
    // A product the page sent no price for has an empty price text, not an error.
    EXPECT_EQ(service->GetPriceString("test_consumable"), "");
}

TEST_F(YandexGamesStore, AnUnknownBoughtKeyEndsTheGrantsWithAnErrorButNotTheStart) {
    page->HTML_OnPaymentsAvailableChecked(1);
    Frames(2);
    engine::LogCapture log;
    // The unknown key comes first on purpose: granting stops there, so no_ads behind it is not
    // applied and ads stay enabled.
    page->HTML_OnPurchasesReceived("gems,no_ads");
    EXPECT_EQ(log.Texts(engine::LogType::Error), std::vector<std::string>{"YandexGames_PurchaseService: Wrong product: gems"});
    EXPECT_TRUE(Saves::Bool[Key_Save::ads_enabled].Value());
    // An empty text is a valid price table with no entries, so it is enough to finish the start.
    page->HTML_OnPricesReceived("");
    Frames(2);
    EXPECT_TRUE(service->initialized());
}

TEST_F(YandexGamesStore, APurchaseAnswerReachesItsRequestOnce) {
    std::vector<bool> answers;
    service->Purchase("no_ads", [&answers](bool success) { answers.push_back(success); });
    // Any answer uses up the request: 7 is non-zero and counts as success, and the 0 after it
    // finds no request left to fail.
    page->HTML_OnPurchaseHandled(7);
    page->HTML_OnPurchaseHandled(0);
    EXPECT_EQ(answers, std::vector<bool>{true});
}

}  // namespace
}  // namespace Fenn
