#include "geometry/Arrowheads.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>

namespace kerfan {

// Read by the test's failure messages.
void PrintTo(const GPoint& p, std::ostream* os) {
    *os << "(" << p.x << ", " << p.y << ")";
}

namespace {

double Side(GPoint a, GPoint b) {
    return std::hypot(a.x - b.x, a.y - b.y);
}

// Each vertex is the mark plus an offset, the sum truncated toward zero: with h = 15 * 1.732 / 2
// = 12.99 and half a side 7.5, y - h gives y - 13 and x - 7.5 gives x - 8 where the coordinates
// are positive, and -100 + 7.5 gives -92 where they are negative (on a zoomed, scrolled picture).
TEST(ArrowheadsTest, EqualXPutsMarkOneAboveAndMarkTwoBelowWhateverTheOrder) {
    struct Case {
        GPoint m1, m2;
        Arrowhead mark1, mark2;
    };
    const Case cases[] = {
        {{100, 300},
         {100, 100},
         {{{100, 300}, {107, 287}, {92, 287}}},
         {{{100, 100}, {92, 112}, {107, 112}}}},
        {{100, 100},
         {100, 300},
         {{{100, 100}, {107, 87}, {92, 87}}},
         {{{100, 300}, {92, 312}, {107, 312}}}},
        {{-100, -50},
         {-100, -300},
         {{{-100, -50}, {-92, -62}, {-107, -62}}},
         {{{-100, -300}, {-107, -287}, {-92, -287}}}},
    };
    for (const Case& c : cases) {
        const ArrowheadPair a = ComputeArrowheads(c.m2, c.m1, 15);
        EXPECT_EQ(a.mark1, c.mark1) << c.m1.x << "," << c.m1.y;
        EXPECT_EQ(a.mark2, c.mark2) << c.m2.x << "," << c.m2.y;
    }
}

TEST(ArrowheadsTest, TrianglesPointAlongTheLineTowardsTheOtherMark) {
    // Horizontal: each base lies behind its mark, away from the other.
    const ArrowheadPair h = ComputeArrowheads({300, 200}, {100, 200}, 15);
    EXPECT_EQ(h.mark1[0], (GPoint{100, 200}));
    EXPECT_EQ(h.mark1[1], (GPoint{87, 207}));
    EXPECT_EQ(h.mark1[2], (GPoint{87, 192}));
    EXPECT_EQ(h.mark2[1], (GPoint{312, 192}));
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
    EXPECT_EQ(ArrowheadCentre(h.mark1), (GPoint{91, 199}));
}

} // namespace
} // namespace kerfan
