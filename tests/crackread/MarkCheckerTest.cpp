#include "KnownCrackRaster.h"

#include "model/ImageInfo.h"

#include <gtest/gtest.h>

#include <cmath>

namespace kerfan {
namespace {

constexpr float kScale = 50.0F;

// A 16 px crack, contrast 90, and marks placed from its true edges, each shifted across (s,
// towards edge 2) and along (t) the crack.
struct MarkedCrack {
    sample::KnownCrackPlan plan;
    sample::KnownCrack crack;
    IMAGEINFO point;
};

MarkedCrack MarksOnCrack(double angle, double s1, double t1, double s2, double t2) {
    MarkedCrack marked;
    marked.plan.dWidthPx = 16.0;
    marked.plan.dAngleDeg = angle;
    marked.crack = sample::DrawKnownCrack(marked.plan);
    const sample::KnownCrack& crack = marked.crack;
    const double nx = (crack.dX2 - crack.dX1) / marked.plan.dWidthPx;
    const double ny = (crack.dY2 - crack.dY1) / marked.plan.dWidthPx;
    const auto at = [&](double edge, double s, double t, double normal, double tangent) {
        return static_cast<int>(std::lround(edge + s * normal + t * tangent));
    };
    marked.point.nX1 = at(crack.dX1, s1, t1, nx, -ny);
    marked.point.nY1 = at(crack.dY1, s1, t1, ny, nx);
    marked.point.nX2 = at(crack.dX2, s2, t2, nx, -ny);
    marked.point.nY2 = at(crack.dY2, s2, t2, ny, nx);
    return marked;
}

struct CheckCase {
    const char* name;
    // Stored marks from the true edges: shifts across (s) and along (t) the crack, per mark.
    double s1, t1, s2, t2;
    MarkCheck::Verdict verdict;
    MarkDisagreement kind;
};

class StoredMarks : public testing::TestWithParam<CheckCase> {};

TEST_P(StoredMarks, AreJudgedAgainstTheReading) {
    const CheckCase& c = GetParam();
    const MarkedCrack marked = MarksOnCrack(30.0, c.s1, c.t1, c.s2, c.t2);
    const IMAGEINFO& point = marked.point;
    const CrackReading reading = ReadCrack(RasterOf(marked.crack), point, kScale);
    ASSERT_TRUE(reading.IsRead());
    const MarkCheck check = CheckMarks(point, reading, kScale);
    EXPECT_EQ(check.verdict, c.verdict);
    EXPECT_EQ(check.kind, c.kind);
    EXPECT_EQ(check.dScore > 1.0, c.verdict == MarkCheck::Verdict::Disagrees);
}

INSTANTIATE_TEST_SUITE_P(
    Marks, StoredMarks,
    testing::Values(CheckCase{"on_the_edges", 0, 0, 0, 0, MarkCheck::Verdict::Agrees,
                              MarkDisagreement::None},
                    CheckCase{"a_pixel_or_two_off", -1.5, 1, 1, 0, MarkCheck::Verdict::Agrees,
                              MarkDisagreement::None},
                    CheckCase{"one_mark_off_its_edge", 0, 0, 20, 0, MarkCheck::Verdict::Disagrees,
                              MarkDisagreement::MarkOffEdge},
                    CheckCase{"both_on_one_side", 20, 0, 12, 0, MarkCheck::Verdict::Disagrees,
                              MarkDisagreement::BothOnOneSide},
                    CheckCase{"slanted_along_the_crack", 0, -25, 0, 25,
                              MarkCheck::Verdict::Disagrees, MarkDisagreement::NotAcross}),
    [](const testing::TestParamInfo<CheckCase>& param) { return std::string(param.param.name); });

struct EnclosureCase {
    const char* name;
    double s1, s2; // as in CheckCase, across only
    bool bEncloses;
};

class DarkBetweenMarks : public testing::TestWithParam<EnclosureCase> {};

TEST_P(DarkBetweenMarks, TellsWhetherTheMarksEncloseTheCrack) {
    const EnclosureCase& c = GetParam();
    const MarkedCrack marked = MarksOnCrack(120.0, c.s1, 0.0, c.s2, 0.0);
    const CrackReading reading = ReadCrack(RasterOf(marked.crack), marked.point, kScale);
    ASSERT_TRUE(reading.IsRead());
    const double contrast = marked.plan.dSurface - marked.plan.dFloor;
    if (c.bEncloses)
        EXPECT_GT(reading.dDarkBetweenMarks, 0.6 * contrast);
    else
        EXPECT_LT(reading.dDarkBetweenMarks, 0.1 * contrast);
}

INSTANTIATE_TEST_SUITE_P(
    Marks, DarkBetweenMarks,
    testing::Values(EnclosureCase{"on_the_edges", 0, 0, true},
                    EnclosureCase{"each_a_little_outside", -3, 3, true},
                    EnclosureCase{"one_a_little_inside", 0, -3, true},
                    // Both beside edge 2, the nearer 2 px out: the crack lies beyond it.
                    EnclosureCase{"beside_the_crack", 18, 12, false},
                    // Both on the floor near edge 1: the floor goes on beyond mark 2.
                    EnclosureCase{"inside_near_one_wall", 2, -12, false}),
    [](const testing::TestParamInfo<EnclosureCase>& param) {
        return std::string(param.param.name);
    });

TEST(MarkChecker, KnowsNothingWithoutMarksOrReading) {
    CrackReading read;
    read.failure = CrackReadFailure::None;
    read.dX2 = 10.0;
    read.dWidthPx = 10.0;
    EXPECT_EQ(CheckMarks(IMAGEINFO{}, read, kScale).verdict, MarkCheck::Verdict::Unknown);
    IMAGEINFO marked;
    marked.nX2 = 10;
    EXPECT_EQ(CheckMarks(marked, CrackReading{}, kScale).verdict, MarkCheck::Verdict::Unknown);
}

} // namespace
} // namespace kerfan
