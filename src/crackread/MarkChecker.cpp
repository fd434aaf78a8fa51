#include "CrackReading.h"

#include "model/ImageInfo.h"

#include <algorithm>
#include <cmath>

namespace kerfan {

namespace {

// The turn from the crack's normal, as a share of the marks' spread across it, that a pair of
// marks may have and still be across the crack (about 25 degrees).
constexpr double kAcrossSlack = 0.45;
// The share of a disagreement's score that stands whatever the reading's confidence.
constexpr double kSureShare = 0.7;
// Marks across the crack enclose a stretch at least this many grey levels darker than beside them.
constexpr double kEnclosedDark = 4.0;

} // namespace

MarkCheck CheckMarks(const IMAGEINFO& point, const CrackReading& reading, float scale) {
    MarkCheck check;
    if (!reading.IsRead() || !point.HasMarks() || reading.dWidthPx <= 0.0)
        return check;
    const double width = reading.dWidthPx;
    const double normalX = (reading.dX2 - reading.dX1) / width;
    const double normalY = (reading.dY2 - reading.dY1) / width;
    const double centreX = (reading.dX1 + reading.dX2) / 2.0;
    const double centreY = (reading.dY1 + reading.dY2) / 2.0;
    // Each stored mark across (s) and along (t) the crack, from the reading's middle.
    const auto across = [&](int x, int y) {
        return (x - centreX) * normalX + (y - centreY) * normalY;
    };
    const auto along = [&](int x, int y) {
        return -(x - centreX) * normalY + (y - centreY) * normalX;
    };
    const double s1 = across(point.nX1, point.nY1);
    const double s2 = across(point.nX2, point.nY2);
    const double t1 = along(point.nX1, point.nY1);
    const double t2 = along(point.nX2, point.nY2);

    // Stored marks are whole pixels, a person places them a few pixels either way of the edge
    // the reading finds (more on a blurred or coarse picture), and a wide crack's ragged walls
    // leave more room.
    const double tolerance = std::max(7.0, 0.14 * scale) + 0.7 * width;
    const double half = width / 2.0;
    const double offEdge = std::min(std::max(std::fabs(s1 + half), std::fabs(s2 - half)),
                                    std::max(std::fabs(s1 - half), std::fabs(s2 + half))) /
                           tolerance;
    const double nearer = std::min(std::fabs(s1), std::fabs(s2));
    const double oneSide =
        s1 * s2 > 0.0 && nearer > 0.25 * tolerance ? 1.0 + nearer / tolerance : 0.0;
    const double notAcross = std::fabs(t2 - t1) / (kAcrossSlack * std::fabs(s2 - s1) + tolerance);
    const double stored = MarkDistance(point.nX1, point.nY1, point.nX2, point.nY2);
    const double widthDiffers = std::fabs(stored - width) / (1.4 * tolerance);

    check.dScore = offEdge;
    check.kind = MarkDisagreement::MarkOffEdge;
    const auto consider = [&](double score, MarkDisagreement kind) {
        if (score > check.dScore) {
            check.dScore = score;
            check.kind = kind;
        }
    };
    consider(widthDiffers, MarkDisagreement::WidthDiffers);
    consider(notAcross, MarkDisagreement::NotAcross);
    consider(oneSide, MarkDisagreement::BothOnOneSide);
    // A doubtful reading makes a weaker case against the marks, and sorts below a sure one.
    check.dScore *=
        kSureShare + (1.0 - kSureShare) * std::sqrt(std::clamp(reading.dConfidence, 0.0, 1.0));
    // Marks that do not enclose the crack's dark are told by the picture itself, not by the
    // reading, and stand whatever its confidence.
    if (reading.dDarkBetweenMarks < kEnclosedDark)
        consider(2.0 - reading.dDarkBetweenMarks / kEnclosedDark,
                 s1 * s2 > 0.0 ? MarkDisagreement::BothOnOneSide : MarkDisagreement::NotAcross);
    if (check.dScore > 1.0) {
        check.verdict = MarkCheck::Verdict::Disagrees;
    } else {
        check.verdict = MarkCheck::Verdict::Agrees;
        check.kind = MarkDisagreement::None;
    }
    return check;
}

} // namespace kerfan
