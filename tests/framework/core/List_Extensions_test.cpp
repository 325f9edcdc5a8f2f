/*
 * Checks shuffling and random picking on lists, in two ways. With a fixed seed the shuffle must
 * match a reference built from the same draws; over many runs, the counts of orders and picks must
 * fit the expected odds. The exact test therefore also fixes how many random numbers a shuffle
 * uses up.
 */
#include "framework/core/List_Extensions.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/core/Random.h"
#include "tests/common/EngineTest.h"

namespace Fenn {
namespace {

class ListExtensions : public engine::testing::EngineTest {};

TEST_F(ListExtensions, ShuffleSwapsEachIndexInOrderWithOneDrawnFromTheWholeList) {
    const std::vector<std::string> original = {"a", "b", "c", "d", "e", "f", "g"};
    const int count = static_cast<int>(original.size());

    // The draws the algorithm must make, in order, and the number after them.
    engine::Random::InitState(77);
    std::vector<int> draws;
    // The upper bound is exclusive, so each draw is a valid index. It covers the whole list each
    // time, not just the part still to be visited.
    for (int i = 0; i < count; ++i) draws.push_back(engine::Random::Range(0, count));
    const uint32_t next = engine::Random::NextUInt();

    std::vector<std::string> expected = original;
    for (int i = 0; i < count; ++i)
        std::swap(expected[static_cast<size_t>(i)], expected[static_cast<size_t>(draws[i])]);

    // The same seed again, so Shuffle receives the very numbers recorded above. Drawing one too
    // many or too few would make the number after it differ from the one saved.
    engine::Random::InitState(77);
    std::vector<std::string> shuffled = original;
    List_Extensions::Shuffle(shuffled);
    EXPECT_EQ(shuffled, expected);
    EXPECT_EQ(engine::Random::NextUInt(), next) << "one draw per element, no more";
}

TEST_F(ListExtensions, ShuffleReachesEveryOrderOfThreeWithTheWholeListSwapBias) {
    // Whole-list swaps over three elements give 27 equally likely paths to 6 orders: three orders
    // come from 5 paths each and three from 4. A shuffle drawing only from the rest would be even.
    std::map<std::vector<int>, int> seen;
    // A multiple of 27, so each path is expected 1000 times: 5000 for a favoured order and 4000
    // for the others. The tolerance of 200 is about three standard deviations.
    const int runs = 27000;
    for (int run = 0; run < runs; ++run) {
        std::vector<int> list = {0, 1, 2};
        List_Extensions::Shuffle(list);
        ++seen[list];
    }
    ASSERT_EQ(seen.size(), 6u);
    const std::vector<std::vector<int>> favoured = {{0, 2, 1}, {1, 0, 2}, {1, 2, 0}};
    for (const auto& [order, times] : seen) {
        const bool isFavoured = std::find(favoured.begin(), favoured.end(), order) != favoured.end();
        EXPECT_NEAR(times, runs * (isFavoured ? 5 : 4) / 27, 200) << order[0] << order[1] << order[2];
    }
}

TEST_F(ListExtensions, GetRandomPicksEveryElementAndNothingElse) {
    const std::vector<int> list = {10, 20, 30};
    std::map<int, int> picks;
    // With three elements, 3000 picks should give about 1000 each. Indexing the map also records
    // any value not in the list, which the size check would then catch.
    for (int i = 0; i < 3000; ++i) ++picks[List_Extensions::GetRandom(list)];
    ASSERT_EQ(picks.size(), 3u);
    for (const auto& [value, times] : picks) EXPECT_NEAR(times, 1000, 150) << value;
}

TEST_F(ListExtensions, GetRandomOfAnEmptyListIsTheEmptyValueWithAnError) {
    engine::LogCapture log;
    EXPECT_EQ(List_Extensions::GetRandom(std::vector<std::string>{}), "");
    EXPECT_TRUE(log.Contains("GetRandom: the list is empty."));
}

}  // namespace
}  // namespace Fenn
