/*
 * Checks how --check items turn into one flag per component and one per point, calling the parser
 * directly on components that have nothing but a number of empty points. Valid items are compared
 * with the full set of flags, and bad ones must fail with a message that quotes them.
 */
#include "cli/CheckArguments.h"

#include <gtest/gtest.h>

namespace kerfan::cli {
namespace {

ComponentList Components(std::initializer_list<int> pointCounts) {
    ComponentList components;
    for (const int count : pointCounts) {
        auto component = std::make_shared<COMPOTENT>();
        for (int i = 0; i < count; ++i)
            component->arrPoints.push_back(std::make_shared<IMAGEINFO>());
        components.push_back(component);
    }
    return components;
}

struct CheckCase {
    std::vector<std::string> items;
    std::vector<ComponentChecks> expected;
};

TEST(CheckArgumentsTest, ItemsSetTheTreesCheckBoxes) {
    const ComponentList components = Components({2, 1});
    // Without items everything is checked; with items only what they name is. "1" takes a
    // component with its points, "0:" the component alone, and "0:1" the point alone, leaving its
    // component unchecked.
    const CheckCase cases[] = {
        {{}, {{true, {true, true}}, {true, {true}}}},
        {{"1"}, {{false, {false, false}}, {true, {true}}}},
        {{"0:"}, {{true, {false, false}}, {false, {false}}}},
        {{"0:1", "1:0"}, {{false, {false, true}}, {false, {true}}}},
        {{"0:", "0:0"}, {{true, {true, false}}, {false, {false}}}},
    };
    for (const CheckCase& c : cases) {
        std::string error;
        const auto checks = ChecksFromArguments(c.items, components, error);
        ASSERT_TRUE(checks) << error;
        ASSERT_EQ(checks->size(), c.expected.size());
        for (std::size_t i = 0; i < c.expected.size(); ++i) {
            EXPECT_EQ((*checks)[i].checked, c.expected[i].checked) << i;
            EXPECT_EQ((*checks)[i].points, c.expected[i].points) << i;
        }
    }
}

TEST(CheckArgumentsTest, MalformedOrOutOfRangeItemsAreNamed) {
    const ComponentList components = Components({2});
    // The single component has points 0 and 1, so "1" and "0:2" are each one past the end.
    for (const std::string item : {"1", "-1", "x", "", "0:2", "0:x", "0:1:", " 0", "0x1"}) {
        std::string error;
        EXPECT_FALSE(ChecksFromArguments({item}, components, error)) << item;
        EXPECT_NE(error.find("--check " + item), std::string::npos) << error;
    }
}

} // namespace
} // namespace kerfan::cli
