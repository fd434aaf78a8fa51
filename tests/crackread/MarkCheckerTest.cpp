#include "KnownCrackRaster.h"

#include "model/ImageInfo.h"

#include <gtest/gtest.h>

#include <cmath>

namespace kerfan {
namespace {

constexpr float kScale = 50.0F;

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
    sample::KnownCrackPlan plan;
    plan.dWidthPx = 16.0;
    plan.dAngleDeg = 30.0;
    const sample::KnownCrack crack = sample::DrawKnownCrack(plan);
    // Unit vectors across (from edge 1 to edge 2) and along the crack.
    const double nx = (crack.dX2 - crack.dX1) / plan.dWidthPx;
    const double ny = (crack.dY2 - crack.dY1) / plan.dWidthPx;
    const auto mark = [&](double x, double y, double s, double t) {
        return std::pair{static_cast<int>(std::lround(x + s * nx - t * ny)),
                         static_cast<int>(std::lround(y + s * ny + t * nx))};
    };
    const auto [x1, y1] = mark(crack.dX1, crack.dY1, c.s1, c.t1);
    const auto [x2, y2] = mark(crack.dX2, crack.dY2, c.s2, c.t2);
    IMAGEINFO point;
    point.nX1 = x1;
    point.nY1 = y1;
    point.nX2 = x2;
    point.nY2 = y2;
    const CrackReading reading = ReadCrack(RasterOf(crack), point, kScale);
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
