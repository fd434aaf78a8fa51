#include "PictureAdjustment.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numeric>

namespace kerfan {

namespace {

constexpr double kClipShare = 0.005;

} // namespace

PictureAdjustment PictureAdjustment::Clamped() const {
    PictureAdjustment c = *this;
    c.nBrightness = std::clamp(nBrightness, kMinBrightness, kMaxBrightness);
    c.nContrast = std::clamp(nContrast, kMinContrast, kMaxContrast);
    c.nGamma = std::clamp(nGamma, kMinGamma, kMaxGamma);
    return c;
}

std::pair<int, int> StretchLimits(const LevelHistogram& histogram) {
    const std::uint64_t total =
        std::accumulate(histogram.begin(), histogram.end(), std::uint64_t{0});
    const auto clip = static_cast<std::uint64_t>(static_cast<double>(total) * kClipShare);
    int low = 0;
    for (std::uint64_t seen = 0; low < 255; ++low) {
        seen += histogram[static_cast<std::size_t>(low)];
        if (seen > clip)
            break;
    }
    int high = 255;
    for (std::uint64_t seen = 0; high > 0; --high) {
        seen += histogram[static_cast<std::size_t>(high)];
        if (seen > clip)
            break;
    }
    if (high <= low)
        return {0, 255};
    return {low, high};
}

LevelTable AdjustmentTable(const PictureAdjustment& adjustment, const LevelHistogram* histogram) {
    const PictureAdjustment a = adjustment.Clamped();
    auto [low, high] = a.bAutoLevels && histogram ? StretchLimits(*histogram) : std::pair{0, 255};
    const double gamma = a.nGamma / 100.0;
    const double contrast = (100 + a.nContrast) / 100.0;
    const double brightness = a.nBrightness / 200.0;
    LevelTable table{};
    for (int level = 0; level < 256; ++level) {
        double v = std::clamp((level - low) / static_cast<double>(high - low), 0.0, 1.0);
        v = std::pow(v, 1.0 / gamma);
        v = (v - 0.5) * contrast + 0.5 + brightness;
        table[static_cast<std::size_t>(level)] =
            static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0, 1.0) * 255.0));
    }
    return table;
}

std::string AdjustmentText(const PictureAdjustment& adjustment) {
    if (adjustment.IsNeutral())
        return {};
    std::string text = "画面调整:";
    char part[64];
    if (adjustment.nBrightness != 0) {
        std::snprintf(part, sizeof part, " 亮度%+d", adjustment.nBrightness);
        text += part;
    }
    if (adjustment.nContrast != 0) {
        std::snprintf(part, sizeof part, " 对比度%+d", adjustment.nContrast);
        text += part;
    }
    if (adjustment.nGamma != 100) {
        // In integers: the program's locale may not write a decimal point.
        std::snprintf(part, sizeof part, " 伽马%d.%02d", adjustment.nGamma / 100,
                      adjustment.nGamma % 100);
        text += part;
    }
    if (adjustment.bAutoLevels)
        text += " 自动色阶";
    return text;
}

} // namespace kerfan
