#include "CrackReading.h"

#include "CrackProfile.h"
#include "CrackScan.h"

#include "model/ImageInfo.h"

#include <algorithm>
#include <cmath>

namespace kerfan {

namespace {

constexpr int kProfileLines = 9;
// Below this the valley looks the same whichever way the lines run: a spot, not a crack.
constexpr double kMinClarity = 0.02;
constexpr double kClarityReach = 30.0;
constexpr double kMinDepth = 5.0;
// How far from the picture's centre the crack nearest it is looked for.
constexpr double kReachFromCentre = 75.0;
constexpr int kMinPictureSide = 16;

bool HasMarks(const IMAGEINFO& point) {
    return point.nX1 != 0 || point.nY1 != 0 || point.nX2 != 0 || point.nY2 != 0;
}

double Clamp01(double value) {
    return std::clamp(value, 0.0, 1.0);
}

// The crack found near (x, y) within `reach`, its edges read on a profile across it.
CrackReading ReadNear(const GreyRaster& picture, double x, double y, double reach, int lineHalf,
                      double expectedWidth) {
    CrackReading reading;
    const CrackCrossing crossing = ScanForCrack(picture, x, y, reach, lineHalf);
    if (!crossing.bFound || crossing.dDepth < kMinDepth) {
        reading.failure = CrackReadFailure::NoCrack;
        return reading;
    }
    // Far from the place the lines across meet other stretches of a winding crack.
    if (reach <= kClarityReach && crossing.dClarity < kMinClarity) {
        reading.failure = CrackReadFailure::UnclearDirection;
        return reading;
    }
    const double search = 4.0 + expectedWidth / 4.0;
    const double halfLength = std::clamp(1.5 * expectedWidth + search + 16.0, 25.0, 140.0);
    const CrossProfile profile =
        SampleCrossProfile(picture, crossing.dX, crossing.dY, crossing.dNormalX,
                           crossing.dNormalY, halfLength, kProfileLines);
    const ProfileEdges edges = FindCrackEdges(profile, search);
    reading.failure = edges.failure;
    if (!reading.IsRead())
        return reading;
    reading.dX1 = crossing.dX + edges.dLeft * crossing.dNormalX;
    reading.dY1 = crossing.dY + edges.dLeft * crossing.dNormalY;
    reading.dX2 = crossing.dX + edges.dRight * crossing.dNormalX;
    reading.dY2 = crossing.dY + edges.dRight * crossing.dNormalY;
    reading.dWidthPx = edges.dRight - edges.dLeft;
    const double signal = edges.dContrast / (edges.dNoise + 2.0);
    reading.dConfidence = std::sqrt(Clamp01(crossing.dClarity / 0.5)) * Clamp01(signal / 6.0) *
                          Clamp01(edges.dContrast / 25.0) *
                          (1.0 - 0.5 * Clamp01(edges.dAsymmetry));
    return reading;
}

} // namespace

CrackReading ReadCrack(const GreyRaster& picture, const IMAGEINFO& point, float scale) {
    CrackReading reading;
    if (picture.nWidth < kMinPictureSide || picture.nHeight < kMinPictureSide ||
        picture.pixels.size() <
            static_cast<std::size_t>(picture.nWidth) * static_cast<std::size_t>(picture.nHeight))
        return reading;

    const bool bMarks = HasMarks(point);
    if (bMarks) {
        const double stored = MarkDistance(point.nX1, point.nY1, point.nX2, point.nY2);
        reading = ReadNear(picture, (point.nX1 + point.nX2) / 2.0, (point.nY1 + point.nY2) / 2.0,
                           stored / 2.0 + 8.0, 5, stored);
    } else {
        reading = ReadNear(picture, picture.nWidth / 2.0, picture.nHeight / 2.0,
                           kReachFromCentre, 10, 0.0);
    }
    if (!reading.IsRead())
        return reading;
    // Again from the crack's middle, with the lines and the profile sized by its width.
    const double firstWidth = reading.dWidthPx;
    const CrackReading centred =
        ReadNear(picture, (reading.dX1 + reading.dX2) / 2.0, (reading.dY1 + reading.dY2) / 2.0,
                 0.25 * firstWidth + 3.0, std::max(4, static_cast<int>(firstWidth / 3.0)),
                 firstWidth);
    if (centred.IsRead()) {
        const double change = std::fabs(centred.dWidthPx - firstWidth);
        reading = centred;
        reading.dConfidence *= std::exp(-change / (1.0 + 0.2 * centred.dWidthPx));
    }
    // Mark 1 stays the mark nearest the stored mark 1.
    if (bMarks) {
        const double kept = std::hypot(reading.dX1 - point.nX1, reading.dY1 - point.nY1) +
                            std::hypot(reading.dX2 - point.nX2, reading.dY2 - point.nY2);
        const double swapped = std::hypot(reading.dX2 - point.nX1, reading.dY2 - point.nY1) +
                               std::hypot(reading.dX1 - point.nX2, reading.dY1 - point.nY2);
        if (swapped < kept) {
            std::swap(reading.dX1, reading.dX2);
            std::swap(reading.dY1, reading.dY2);
        }
    }
    reading.dWidthMm = scale > 0.0F ? reading.dWidthPx / scale : 0.0;
    return reading;
}

} // namespace kerfan
