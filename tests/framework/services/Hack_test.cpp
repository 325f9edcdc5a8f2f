/*
 * Checks how a store price decides the release flag. PriceTest takes the text up to the first
 * blank, reads it as a whole number and compares it with a threshold, while Initialize combines
 * that result with the stored "Released" preference and the alwaysRelease switch.
 */
#include "framework/services/ads/Hack.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/core/Debug.h"
#include "engine/prefs/PlayerPrefs.h"
#include "tests/framework/services/ServicesTest.h"

namespace Fenn {
namespace {

struct PriceCase {
    const char* price;
    bool release;
};

class HackPrices : public ::testing::TestWithParam<PriceCase> {};

TEST_P(HackPrices, TheLeadingWholeNumberAgainstTheThreshold) {
    engine::LogCapture log;
    EXPECT_EQ(Hack::PriceTest(GetParam().price, 200), GetParam().release) << GetParam().price;
}

// With the threshold 200, "249" and an equal "200" release. A text that does not start with a
// digit does not, nor does a number too large for an int, while 2147483647, the largest one, still
// counts.
INSTANTIATE_TEST_SUITE_P(Texts, HackPrices,
                         ::testing::Values(PriceCase{"249 \xE2\x82\xBD", true}, PriceCase{"200", true},
                                           PriceCase{"99 \xE2\x82\xBD", false}, PriceCase{"", false},
                                           PriceCase{"\xE2\x82\xBD 249", false}, PriceCase{"$300", false},
                                           PriceCase{"1,299.00", false}, PriceCase{"99999999999 RUB", false},
                                           PriceCase{"2147483647", true}));

TEST(HackPriceLog, WritesEachStepOfTheTest) {
    engine::LogCapture log;
    Hack::PriceTest("249 \xE2\x82\xBD", 200);
    EXPECT_EQ(log.Texts(), (std::vector<std::string>{"Price = 249 \xE2\x82\xBD", "Splitted Price = 249", "Parsed int = 249"}));
    log.Clear();
    Hack::PriceTest("", 200);
    EXPECT_EQ(log.Texts(), (std::vector<std::string>{"Price = ", "Price is empty"}));
}

class HackBoot : public testing::ServicesTest {
protected:
    // Call AddPurchases first: the purchases pointer is copied here as it stands.
    Hack* AddHack(int hackPrice) {
        hack = GlobalObjectNamed("Hack")->AddComponent<Hack>();
        hack->hackPrice = hackPrice;
        hack->_iap = purchases;
        return hack;
    }
    Hack* hack = nullptr;
};

// The test store's price is the product key, which does not begin with a digit.
TEST_F(HackBoot, WaitsForThePurchasesAndDecidesByThePriceUnlessReleasedByHand) {
    AddPurchases();
    AddSaves();
    // With a threshold of 0 even a price of 0 would release, so the false below means that no
    // number was read.
    AddHack(0);
    ASSERT_TRUE(Boot({saves, purchases, hack}));
    EXPECT_FALSE(Hack::release());

    Hack::SetRelease();
    EXPECT_FALSE(Hack::release());  // from the next launch on
    EXPECT_EQ(engine::PlayerPrefs::GetInt("Released"), 1);
    // Cleared so that alwaysRelease alone accounts for the release after the second Initialize.
    engine::PlayerPrefs::SetInt("Released", 0);
    hack->alwaysRelease = true;
    hack->Initialize();
    EXPECT_TRUE(Hack::release());
}

}  // namespace
}  // namespace Fenn
