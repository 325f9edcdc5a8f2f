/*
 * Checks how the trap catalogue is read, sorted, saved and drawn from. The fixture loads the
 * six-type test catalogue, and each test then calls Initialize, either with a string of ids joined
 * by "a" or without an argument to use the saved one, before it looks at the lists. The refusal
 * cases spoil a copy of the same JSON in one way each and look for the message. The last test
 * reads the real data folder and is skipped when the environment does not name it.
 */
#include "game/traps/TrapDataDatabase.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <set>
#include <string>

#include "engine/core/Debug.h"
#include "framework/persistence/Key_Save.h"
#include "framework/persistence/SaveCreator.h"
#include "framework/persistence/Saves.h"
#include "framework/tables/DataAssets.h"
#include "tests/common/EngineTest.h"
#include "tests/game/traps/TrapFixtures.h"

namespace {

using engine::testing::SmallCatalogue;

std::vector<int> Ids(const std::vector<const TrapData*>& list) {
    std::vector<int> ids;
    for (const TrapData* trap : list) ids.push_back(trap->index);
    return ids;
}

class TrapCatalogue : public engine::testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        std::string error;
        ASSERT_TRUE(catalogue.FromJson(SmallCatalogue(), error)) << error;
    }
    TrapDataDatabase catalogue;
};

TEST_F(TrapCatalogue, SortsTheSavedUnlocksIntoTierAndCheapListsInCatalogueOrder) {
    // Type 3 is absent from the string but unlocked at start, so it is listed all the same. The
    // lists follow the catalogue's order, not the string's, and their names run one ahead of the
    // data: tier1Traps holds tier 0.
    catalogue.Initialize("1a6a2a4a5");
    EXPECT_EQ(Ids(catalogue.unlockedTraps), (std::vector<int>{1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(Ids(catalogue.tier1Traps), (std::vector<int>{1, 2, 3, 6}));
    EXPECT_EQ(Ids(catalogue.tier2Traps), (std::vector<int>{4}));
    EXPECT_EQ(Ids(catalogue.tier3Traps), (std::vector<int>{5}));
    // Cheap: priced, at most 50 and not the mine.
    EXPECT_EQ(Ids(catalogue.lowCostTraps), (std::vector<int>{2, 4, 6}));
}

TEST_F(TrapCatalogue, SkipsBadSavedPiecesWithALogLineAndKeepsTheStartingTypes) {
    engine::LogCapture log;
    // Splitting at each "a" gives five pieces, of which only "4" is a known type; it joins the
    // three starting types.
    catalogue.Initialize("a4ax9a99a-");
    EXPECT_EQ(Ids(catalogue.unlockedTraps), (std::vector<int>{1, 2, 3, 4}));
    EXPECT_EQ(log.Texts(engine::LogType::Warning).size(), 4u);  // "", "x9", "99" and "-"
    EXPECT_TRUE(log.Contains("The saved unlocked traps \"a4ax9a99a-\": skipped \"x9\", no trap type"));
    catalogue.Initialize("");
    EXPECT_EQ(Ids(catalogue.unlockedTraps), (std::vector<int>{1, 2, 3}));
}

TEST_F(TrapCatalogue, UnlockingAppendsToTheSaveAndJoinsTheTierListButNotTheCheapOne) {
    // This fixture boots no services, so the saves are created here before a saved value is used.
    Fenn::SaveCreator::Create(nullptr);
    auto& saved = Fenn::Saves::String[Fenn::Key_Save::unlocked];
    saved.SetValue("1a2a3");
    catalogue.Initialize();
    const TrapData& cheap = *catalogue.GetTrapData(6);
    EXPECT_FALSE(catalogue.IsUnlocked(cheap));
    catalogue.UnlockTrap(cheap);
    // The second unlock must not append the id again, so the save ends in a single 6.
    catalogue.UnlockTrap(cheap);
    EXPECT_TRUE(catalogue.IsUnlocked(cheap));
    EXPECT_EQ(saved.Value(), "1a2a3a6");
    EXPECT_EQ(Ids(catalogue.tier1Traps), (std::vector<int>{1, 2, 3, 6}));
    // Type 6 costs 20 and belongs among the cheap ones, but that list is rebuilt only by
    // Initialize, as the end of the test shows.
    EXPECT_EQ(Ids(catalogue.lowCostTraps), (std::vector<int>{2}));
    catalogue.Initialize();
    EXPECT_EQ(Ids(catalogue.lowCostTraps), (std::vector<int>{2, 6}));
}

TEST_F(TrapCatalogue, ChoosingWithAMineOfferedNeverGivesTheMineAgain) {
    catalogue.Initialize("1");
    std::map<int, int> drawn;
    // The second argument says a mine is already on offer. Tier 0 holds types 1, 2 and 3 here, so
    // only 2 and 3 may come up.
    for (int i = 0; i < 400; ++i) ++drawn[catalogue.Choose(0, true)->index];
    EXPECT_EQ(drawn.count(1), 0u);
    EXPECT_GT(drawn[2], 0);
    EXPECT_GT(drawn[3], 0);
    std::set<int> free;
    for (int i = 0; i < 200; ++i) free.insert(catalogue.Choose(0, false)->index);
    EXPECT_EQ(free, (std::set<int>{1, 2, 3}));
    // Empty tiers and unknown tiers fall back to tier 0.
    for (int tier : {1, 2, 7}) EXPECT_EQ(catalogue.Choose(tier, false)->tier, 0) << tier;
}

using Json = Fenn::DataAsset::Json;

TEST(TrapCatalogueCheck, RefusesAnUnsoundCatalogueWithAClearMessageAndKeepsWhatItHeld) {
    struct Case {
        const char* name;
        void (*change)(Json& types);
        const char* message;
    };
    // The changes address records by position, so t[0] is the mine and t[4] is type 5. The record
    // number in a message counts from 0 as well.
    const Case cases[] = {
        {"no mine", [](Json& t) { t.erase(0); }, "the catalogue has no mine (type 1)"},
        {"mine not first of its tier", [](Json& t) { std::swap(t[0], t[1]); },
         "the mine (type 1) must come before every other type of its tier"},
        {"only the mine in tier 0 at start", [](Json& t) { t[1]["tier"] = 1, t[2]["tier"] = 1; },
         "the types unlocked at start need a tier-0 type besides the mine"},
        {"no cheap type at start", [](Json& t) { t[1]["cost"] = 80; },
         "the types unlocked at start need one besides the mine that costs 1 to 50"},
        {"a grade without a model", [](Json& t) { t[2]["templates"].erase(2); },
         "trap type 3 (\"Type 3\"): it reaches grade 2 but has models for 2 grades"},
        {"a footprint wider than the grid",
         [](Json& t) {
             // Cells from -5 to 5 span eleven columns, one more than the grid has.
             t[3]["shape"] = Json::array({Json::array({-5, 0}), Json::array({5, 0})});
         },
         "trap type 4 (\"Type 4\"): the footprint does not fit the 10 x 10 grid"},
        {"an id twice", [](Json& t) { t[4]["index"] = 2; }, "trap type 2 is listed twice"},
        {"a bad tier", [](Json& t) { t[4]["tier"] = 3; },
         "trap type 5 (\"Type 5\"): the shop tier must be 0, 1 or 2"},
        {"a missing field", [](Json& t) { t[5].erase("damage"); },
         "trap record 5: \"damage\" must be a list of numbers"},
    };
    for (const Case& c : cases) {
        TrapDataDatabase catalogue;
        std::string error;
        // A sound catalogue is loaded first, so the six types found after the refusal show that a
        // failed read leaves the earlier content in place.
        ASSERT_TRUE(catalogue.FromJson(SmallCatalogue(), error));
        Json broken = SmallCatalogue();
        c.change(broken["types"]);
        EXPECT_FALSE(catalogue.FromJson(broken, error)) << c.name;
        EXPECT_NE(error.find(c.message), std::string::npos) << c.name << ": " << error;
        EXPECT_EQ(catalogue.trapDataArray.size(), 6u) << c.name;
    }
}

TEST(TrapCatalogueCheck, TheShippedCatalogueLoadsWithFifteenTypesAndRoundTrips) {
    const char* root = std::getenv("ZD_TEST_ROOT");
    if (!root) GTEST_SKIP() << "ZD_TEST_ROOT is not set";
    TrapDataDatabase catalogue;
    ASSERT_TRUE(Fenn::DataAssets::Load(catalogue, std::filesystem::path(root) / "content/data"));
    ASSERT_EQ(catalogue.trapDataArray.size(), 15u);
    EXPECT_EQ(catalogue.trapDataArray.front().index, 1);
    // The last record is type 7 although there are fifteen types, so position and id must not be
    // mixed up.
    EXPECT_EQ(catalogue.trapDataArray.back().index, 7);
    TrapDataDatabase copy;
    std::string error;
    ASSERT_TRUE(copy.FromJson(catalogue.ToJson(), error)) << error;
    EXPECT_EQ(copy.ToJson(), catalogue.ToJson());
    catalogue.Initialize("1a2a3a4a6");
    // The real data lists type 6 before 3 and puts type 4 in tier 0, unlike the small catalogue.
    EXPECT_EQ(Ids(catalogue.tier1Traps), (std::vector<int>{1, 2, 6, 3, 4}));
}

}  // namespace
