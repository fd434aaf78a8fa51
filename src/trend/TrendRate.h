#pragma once

#include <optional>
#include <span>

namespace kerfan {

struct TrendSample {
    double dDay = 0;   // DayNumber of the measurement
    double dWidth = 0; // mm
};

// The least-squares slope of width over time, in mm per 30 days; nullopt with fewer than two
// samples or when all were taken at the same moment.
std::optional<double> RatePer30Days(std::span<const TrendSample> samples);

} // namespace kerfan
