#include "model/CheckedItems.h"

#include <gtest/gtest.h>

#include <ostream>

namespace kerfan {

void PrintTo(const CheckItemInfo& item, std::ostream* os) {
    *os << '(' << item.nComp << ", " << item.nPoint << ", " << item.nPointCount << ')';
}

namespace {

TEST(CheckedItemsTest, ListFollowsTheCheckStates) {
    struct Case {
        const char* what;
        std::vector<ComponentChecks> checks;
        std::vector<CheckItemInfo> withComponents;
        std::vector<CheckItemInfo> pointsOnly;
    };
    const Case cases[] = {
        {"nothing loaded", {}, {}, {}},
        {"nothing checked", {{false, {false, false}}, {false, {}}}, {}, {}},
        {"checked component without checked points, then one checked point of an unchecked "
         "component",
         {{true, {false, false}}, {false, {false, false, true}}},
         {{0, -1, 0}, {1, -1, 1}, {1, 2}},
         {{1, 2}}},
        {"checked component that has no points",
         {{false, {true}}, {true, {}}},
         {{0, -1, 1}, {0, 0}, {1, -1, 0}},
         {{0, 0}}},
        {"everything checked, points in order",
         {{true, {true, true, true}}, {true, {true}}},
         {{0, -1, 3}, {0, 0}, {0, 1}, {0, 2}, {1, -1, 1}, {1, 0}},
         {{0, 0}, {0, 1}, {0, 2}, {1, 0}}},
        {"components in between contribute nothing",
         {{false, {false}}, {false, {true, false, true}}, {false, {}}},
         {{1, -1, 2}, {1, 0}, {1, 2}},
         {{1, 0}, {1, 2}}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CollectCheckedItems(c.checks, true), c.withComponents) << c.what;
        EXPECT_EQ(CollectCheckedItems(c.checks, false), c.pointsOnly) << c.what;
    }
}

} // namespace
} // namespace kerfan
