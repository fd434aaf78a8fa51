#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <utility>

namespace kerfan {

// How pictures are shown for viewing dark, wet or shaded concrete: a setting of the screen
// only, never of a file, a report or an exported bitmap.
struct PictureAdjustment {
    static constexpr int kMinBrightness = -100, kMaxBrightness = 100;
    static constexpr int kMinContrast = -100, kMaxContrast = 100;
    static constexpr int kMinGamma = 20, kMaxGamma = 500; // hundredths: 100 is 1.0

    int nBrightness = 0;      // shifts the levels by up to half the range either way
    int nContrast = 0;        // -100 flattens to mid grey, 100 doubles the spread about it
    int nGamma = 100;         // above 100 brightens the shadows
    bool bAutoLevels = false; // stretches each picture's own levels over the whole range first

    bool IsNeutral() const { return *this == PictureAdjustment{}; }
    // Brought into the ranges above.
    PictureAdjustment Clamped() const;
    friend bool operator==(const PictureAdjustment&, const PictureAdjustment&) = default;
};

using LevelHistogram = std::array<std::uint32_t, 256>;
using LevelTable = std::array<std::uint8_t, 256>;

// What each level becomes; `histogram` (of the picture's levels) is needed for the automatic
// stretch only.
LevelTable AdjustmentTable(const PictureAdjustment& adjustment, const LevelHistogram* histogram);

// The levels the automatic stretch maps to 0 and 255: those that cut off the darkest and the
// brightest half per cent. An empty or single-level histogram stretches nothing.
std::pair<int, int> StretchLimits(const LevelHistogram& histogram);

// The status bar's words for an adjustment that is not neutral, UTF-8; empty when it is.
std::string AdjustmentText(const PictureAdjustment& adjustment);

} // namespace kerfan
