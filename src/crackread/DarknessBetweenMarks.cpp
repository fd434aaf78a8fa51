#include "DarknessBetweenMarks.h"

#include "CrackProfile.h"

#include "model/ImageInfo.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <vector>

namespace kerfan {

double DarknessBetweenMarks(const GreyRaster& picture, const IMAGEINFO& point) {
    constexpr int kLines = 9;
    // Beyond each mark the surface is taken from this far out to this far, clear of the edge's
    // blur and of a mark placed a little inside its edge.
    constexpr double kBeyondFrom = 3.0;
    constexpr double kBeyondTo = 10.0;
    const double spread = MarkDistance(point.nX1, point.nY1, point.nX2, point.nY2);
    if (spread <= 0.0)
        return 0.0;
    const double halfLength = spread / 2.0 + kBeyondTo;
    const CrossProfile profile = SampleCrossProfile(
        picture, (point.nX1 + point.nX2) / 2.0, (point.nY1 + point.nY2) / 2.0,
        (point.nX2 - point.nX1) / spread, (point.nY2 - point.nY1) / spread, halfLength, kLines);
    const std::vector<double> smooth = SmoothedProfile(profile);
    const long last = static_cast<long>(smooth.size()) - 1;
    // The sample at s, as an offset from a profile's start.
    const auto at = [&](double s) {
        return static_cast<std::ptrdiff_t>(
            std::clamp(std::lround((s + halfLength) / profile.dStep), 0L, last));
    };
    const auto beyond = [&](double from, double to) {
        return Median(std::vector<double>(profile.levels.begin() + at(from),
                                          profile.levels.begin() + at(to) + 1));
    };
    const double half = spread / 2.0;
    const double surface = std::min(beyond(-half - kBeyondTo, -half - kBeyondFrom),
                                    beyond(half + kBeyondFrom, half + kBeyondTo));
    const double floor =
        *std::min_element(smooth.begin() + at(-half), smooth.begin() + at(half) + 1);
    return surface - floor;
}

} // namespace kerfan
