#include "TrendRate.h"

namespace kerfan {

std::optional<double> RatePer30Days(std::span<const TrendSample> samples) {
    if (samples.size() < 2)
        return std::nullopt;
    const auto n = static_cast<double>(samples.size());
    double meanDay = 0;
    double meanWidth = 0;
    for (const TrendSample& s : samples) {
        meanDay += s.dDay / n;
        meanWidth += s.dWidth / n;
    }
    double spread = 0;
    double together = 0;
    for (const TrendSample& s : samples) {
        spread += (s.dDay - meanDay) * (s.dDay - meanDay);
        together += (s.dDay - meanDay) * (s.dWidth - meanWidth);
    }
    // Below a second apart in all: no time passed to measure a rate over.
    if (spread < 1e-10)
        return std::nullopt;
    return together / spread * 30.0;
}

} // namespace kerfan
