/*
 * Tests the sorter of comparable items and the two comparisons it can use. Each added item records
 * its position at adding time in preSortingIndex; sort() reorders the items stably by comparing
 * them, and getItem, getItemCount and list() read the current order back. The base item compares
 * its text without regard to letter case. The stage item orders group keys before knockout keys,
 * and the rounds from R_8 down to R_1_T and then R_1_F. When both kinds share one sorter, the left
 * item's comparison decides each pair.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/ByStageComparableItem.h"
#include "app/QRV_BaseComparableItem.h"
#include "app/QRV_ComparableItemsSorter.h"

namespace {

// Builds a base item from the text.
pf::Ref<QRV_BaseComparableItem> item(const char* value) {
    return pf::make<QRV_BaseComparableItem>(pf::Variant(value));
}

// Builds a stage item but returns it as a base reference, so both kinds can share one sorter.
pf::Ref<QRV_BaseComparableItem> stageItem(const char* value) {
    return pf::make<ByStageComparableItem>(pf::Variant(value));
}

// Reads each item's compared text, in the sorter's current order.
std::vector<std::string> values(QRV_ComparableItemsSorter& sorter) {
    std::vector<std::string> out;
    for (int32_t i = 0; i < sorter.getItemCount(); ++i)
        out.push_back(sorter.getItem(i)->valueToCompare.StringValue().str());
    return out;
}

// The position each item had when added, read in the current order, so the stability tests can see
// where every item came from.
std::vector<int32_t> preSortingIndexes(QRV_ComparableItemsSorter& sorter) {
    std::vector<int32_t> out;
    for (int32_t i = 0; i < sorter.getItemCount(); ++i)
        out.push_back(sorter.getItem(i)->preSortingIndex);
    return out;
}

// Equal items keep the order they were added in, whether the sort moves them or not.
TEST(ComparableItemsSorter, SortsStablyAndKeepsTheAddedPositions) {
    const struct {
        const char* name;
        std::vector<const char*> added;
        std::vector<std::string> sorted;
        std::vector<int32_t> addedPositions;
    } cases[] = {
        {"b,a,a", {"b", "a", "a"}, {"a", "a", "b"}, {1, 2, 0}},
        {"a,a,b", {"a", "a", "b"}, {"a", "a", "b"}, {0, 1, 2}},
        {"a,a,a,b", {"a", "a", "a", "b"}, {"a", "a", "a", "b"}, {0, 1, 2, 3}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QRV_ComparableItemsSorter sorter;
        for (const char* v : c.added)
            sorter.addItem(item(v));
        sorter.sort();
        EXPECT_EQ(values(sorter), c.sorted);
        EXPECT_EQ(preSortingIndexes(sorter), c.addedPositions);
    }
}

TEST(ComparableItemsSorter, PositionsOutsideTheListAnswerNil) {
    QRV_ComparableItemsSorter sorter;
    EXPECT_EQ(sorter.getItemCount(), 0);
    // An empty sorter answers nil for index 0 rather than failing.
    EXPECT_FALSE(sorter.getItem(0));
    sorter.addItem(item("a"));
    EXPECT_FALSE(sorter.getItem(-1));
    EXPECT_FALSE(sorter.getItem(1));
    EXPECT_TRUE(sorter.getItem(0));
}

TEST(ComparableItemsSorter, ANilItemIsNotAdded) {
    QRV_ComparableItemsSorter sorter;
    sorter.addItem(nullptr);
    sorter.addItem(item("a"));
    EXPECT_EQ(sorter.getItemCount(), 1);
    // The nil item takes no position, so the first real item still gets 0.
    EXPECT_EQ(sorter.getItem(0)->preSortingIndex, 0);
}

TEST(ComparableItemsSorter, ListsOneLinePerItemInTheCurrentOrder) {
    QRV_ComparableItemsSorter sorter;
    EXPECT_EQ(sorter.list(), "");
    for (const char* v : {"b", "a", "a"})
        sorter.addItem(item(v));
    sorter.sort();
    // Each line reads "index: text (position when added)"; an empty sorter lists the empty string.
    EXPECT_TRUE(sorter.list().equalsExact("0: a (1)\n1: a (2)\n2: b (0)\n"));
}

TEST(ComparableItemsSorter, EmptyingStartsThePositionsAgain) {
    QRV_ComparableItemsSorter sorter;
    sorter.addItem(item("a"));
    sorter.addItem(item("b"));
    sorter.empty();
    EXPECT_EQ(sorter.getItemCount(), 0);
    sorter.addItem(item("c"));
    // After empty(), a new item's position counts from 0 again, not from 2.
    EXPECT_EQ(sorter.getItem(0)->preSortingIndex, 0);
}

TEST(ComparableItemsSorter, EmptyAndSingleListsSortWithoutComparing) {
    QRV_ComparableItemsSorter sorter;
    sorter.sort();
    EXPECT_EQ(sorter.getItemCount(), 0);
    sorter.addItem(item("x"));
    sorter.sort();
    EXPECT_EQ(values(sorter), (std::vector<std::string>{"x"}));
}

TEST(ComparableItems, TheBaseComparisonIgnoresLetterCase) {
    // The result is exactly -1, 0 or 1, and letter case never decides it.
    EXPECT_EQ(item("G_A_1")->Operator_Compare(*item("g_a_1")), 0);
    EXPECT_EQ(item("a")->Operator_Compare(*item("B")), -1);
    EXPECT_EQ(item("b")->Operator_Compare(*item("A")), 1);
}

struct StageCase {
    const char* own;
    const char* other;
    int32_t expected;
};

class StageComparison : public ::testing::TestWithParam<StageCase> {};

TEST_P(StageComparison, OrdersAsTheTournamentRuns) {
    const StageCase& c = GetParam();
    EXPECT_EQ(stageItem(c.own)->Operator_Compare(*stageItem(c.other)), c.expected)
        << c.own << " vs " << c.other;
}

// Group keys come before knockout keys, and R_8 comes before R_4. R_1_T comes before R_1_F even
// when the letters differ in case. Unknown prefixes compare equal, and the empty text comes before
// G_A_1.
INSTANTIATE_TEST_SUITE_P(
    Cases, StageComparison,
    ::testing::Values(StageCase{"G_B_1", "R_4_1", -1}, StageCase{"R_2_1", "R_4_1", 1},
                      StageCase{"R_1_F", "R_1_T", 1}, StageCase{"R_1_T", "R_1_F", -1},
                      StageCase{"R_4_2", "R_4_3", -1}, StageCase{"R_1_F", "R_2_1", 1},
                      StageCase{"R_8_1", "R_4_1", -1}, StageCase{"G_A_2", "G_A_1", 1},
                      StageCase{"G_A_6", "G_B_1", -1}, StageCase{"r_1_f", "R_1_T", 1},
                      StageCase{"X_1", "X_2", 0}, StageCase{"", "", 0}, StageCase{"", "G_A_1", -1},
                      StageCase{"R_4_1", "G_A_1", 1}));

TEST(ByStageComparableItem, TheThirteenStageKeysSortAsTheTournamentRuns) {
    QRV_ComparableItemsSorter sorter;
    // The thirteen keys are added out of order, so only the stage comparison can bring them into
    // tournament order.
    for (const char* v : {"R_1_F", "G_H", "R_2", "G_A", "R_1_T", "R_8", "G_D", "G_C", "R_4", "G_F",
                          "G_B", "G_G", "G_E"})
        sorter.addItem(stageItem(v));
    sorter.sort();
    EXPECT_EQ(values(sorter),
              (std::vector<std::string>{"G_A", "G_B", "G_C", "G_D", "G_E", "G_F", "G_G", "G_H",
                                        "R_8", "R_4", "R_2", "R_1_T", "R_1_F"}));
}

TEST(ByStageComparableItem, OtherPrefixesKeepTheOrderAdded) {
    QRV_ComparableItemsSorter sorter;
    // Every pair of X keys compares as 0, so a stable sort leaves them in the order added.
    for (const char* v : {"X_2", "X_1", "X_3"})
        sorter.addItem(stageItem(v));
    sorter.sort();
    EXPECT_EQ(values(sorter), (std::vector<std::string>{"X_2", "X_1", "X_3"}));
}

TEST(ByStageComparableItem, AMixedListUsesTheLeftItemsComparison) {
    // The base comparison puts R_2_1 first and leaves the pair; the stage one would not.
    QRV_ComparableItemsSorter mixed;
    mixed.addItem(item("R_2_1"));
    mixed.addItem(stageItem("R_4_1"));
    mixed.sort();
    EXPECT_EQ(values(mixed), (std::vector<std::string>{"R_2_1", "R_4_1"}));
}

// The base item puts R_1_F before R_1_T, and the stage items put it after. The test only checks
// that the sort finishes and keeps all three items, not their order.
TEST(ByStageComparableItem, ItemsWhoseComparisonsDisagreeStillEndTheSort) {
    QRV_ComparableItemsSorter mixed;
    mixed.addItem(stageItem("R_1_F"));
    mixed.addItem(item("R_1_T"));
    mixed.addItem(stageItem("G_A_1"));
    mixed.sort();
    EXPECT_EQ(mixed.getItemCount(), 3);
    std::vector<std::string> sorted = values(mixed);
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, (std::vector<std::string>{"G_A_1", "R_1_F", "R_1_T"}));
}

}  // namespace
