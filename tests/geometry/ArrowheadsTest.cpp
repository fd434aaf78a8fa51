#include "geometry/Arrowheads.h"

#include <gtest/gtest.h>

#include <cmath>

namespace kerfan {
namespace {

double Side(GPoint a, GPoint b) {
    return std::hypot(a.x - b.x, a.y - b.y);
}

TEST(ArrowheadsTest, EqualXPutsMarkOneAboveAndMarkTwoBelowWhateverTheOrder) {
    for (const auto& [m1, m2] : {std::pair{GPoint{100, 300}, GPoint{100, 100}},
                                 std::pair{GPoint{100, 100}, GPoint{100, 300}}}) {
        const ArrowheadPair a = ComputeArrowheads(m2, m1, 15);
        // h = trunc(15 * 1.732 / 2) = 12, half side trunc(7.5) = 7
        EXPECT_EQ(a.mark1[1], (GPoint{m1.x + 7, m1.y - 12}));
        EXPECT_EQ(a.mark1[2], (GPoint{m1.x - 7, m1.y - 12}));
        EXPECT_EQ(a.mark2[1], (GPoint{m2.x - 7, m2.y + 12}));
        EXPECT_EQ(a.mark2[2], (GPoint{m2.x + 7, m2.y + 12}));
    }
}

TEST(ArrowheadsTest, TrianglesPointAlongTheLineTowardsTheOtherMark) {
    // Horizontal: each base lies behind its mark, away from the other.
    const ArrowheadPair h = ComputeArrowheads({300, 200}, {100, 200}, 15);
    EXPECT_EQ(h.mark1[0], (GPoint{100, 200}));
    EXPECT_EQ(h.mark1[1], (GPoint{88, 207}));
    EXPECT_EQ(h.mark1[2], (GPoint{88, 193}));
    EXPECT_EQ(h.mark2[1], (GPoint{312, 193}));
    EXPECT_EQ(h.mark2[2], (GPoint{312, 207}));

    // Any direction: sides close to g, the base behind the tip.
    const GPoint m1{200, 150};
    const GPoint m2{260, 230};
    const ArrowheadPair d = ComputeArrowheads(m2, m1, 15);
    for (const Arrowhead& t : {d.mark1, d.mark2}) {
        EXPECT_NEAR(Side(t[0], t[1]), 15, 1.5);
        EXPECT_NEAR(Side(t[0], t[2]), 15, 1.5);
        EXPECT_NEAR(Side(t[1], t[2]), 15, 1.5);
    }
    EXPECT_GT(Side(d.mark1[1], m2), Side(m1, m2));
    EXPECT_GT(Side(d.mark2[2], m1), Side(m1, m2));
    EXPECT_EQ(ArrowheadCentre(h.mark1), (GPoint{92, 200}));
}

} // namespace
} // namespace kerfan
