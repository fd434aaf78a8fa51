#include "CrackReading.h"

#include "CrackDirection.h"
#include "CrackLocator.h"
#include "CrackProfile.h"

#include "model/ImageInfo.h"

#include <algorithm>
#include <cmath>

namespace kerfan {

namespace {

constexpr int kProfileLines = 9;
// Below this the gradients around the place point every way: grain, not a crack's walls.
constexpr double kMinCoherence = 0.2;
// How far from the place the crack is looked for when the place is only near it.
constexpr double kSearchNearCrack = 25.0;
constexpr int kMinPictureSide = 16;

bool HasMarks(const IMAGEINFO& point) {
    return point.nX1 != 0 || point.nY1 != 0 || point.nX2 != 0 || point.nY2 != 0;
}

double Clamp01(double value) {
    return std::clamp(value, 0.0, 1.0);
}

CrackReading ReadAt(const GreyRaster& picture, double x, double y, double expectedWidth,
                    double searchHalf) {
    CrackReading reading;
    const double radius = std::clamp(0.75 * expectedWidth + 6.0, 7.0, 40.0);
    const CrackDirection direction = EstimateCrackDirection(picture, x, y, radius);
    if (direction.dCoherence < kMinCoherence) {
        reading.failure = CrackReadFailure::UnclearDirection;
        return reading;
    }
    const double halfLength = std::clamp(1.5 * expectedWidth + searchHalf + 12.0, 25.0, 140.0);
    const CrossProfile profile = SampleCrossProfile(picture, x, y, direction.dNormalX,
                                                    direction.dNormalY, halfLength, kProfileLines);
    const ProfileEdges edges = FindCrackEdges(profile, searchHalf);
    reading.failure = edges.failure;
    if (!reading.IsRead())
        return reading;
    reading.dX1 = x + edges.dLeft * direction.dNormalX;
    reading.dY1 = y + edges.dLeft * direction.dNormalY;
    reading.dX2 = x + edges.dRight * direction.dNormalX;
    reading.dY2 = y + edges.dRight * direction.dNormalY;
    reading.dWidthPx = edges.dRight - edges.dLeft;
    const double signal = edges.dContrast / (edges.dNoise + 2.0);
    reading.dConfidence = std::sqrt(Clamp01(direction.dCoherence / 0.6)) * Clamp01(signal / 6.0) *
                          Clamp01(edges.dContrast / 25.0) * (1.0 - 0.5 * Clamp01(edges.dAsymmetry));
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
    double x = (point.nX1 + point.nX2) / 2.0;
    double y = (point.nY1 + point.nY2) / 2.0;
    double expected = MarkDistance(point.nX1, point.nY1, point.nX2, point.nY2);
    double search = expected / 2.0 + 8.0;
    if (!bMarks) {
        const auto place = NearestCrackPoint(picture, picture.nWidth / 2.0, picture.nHeight / 2.0);
        if (!place) {
            reading.failure = CrackReadFailure::NoCrack;
            return reading;
        }
        x = place->dX;
        y = place->dY;
        expected = 0.0;
        search = kSearchNearCrack;
    }
    reading = ReadAt(picture, x, y, expected, search);
    if (!reading.IsRead())
        return reading;
    // Again from the crack's middle, with the direction and the profile sized by its width.
    const double firstWidth = reading.dWidthPx;
    const CrackReading centred =
        ReadAt(picture, (reading.dX1 + reading.dX2) / 2.0, (reading.dY1 + reading.dY2) / 2.0,
               firstWidth, std::max(3.0, 0.25 * firstWidth + 2.0));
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
