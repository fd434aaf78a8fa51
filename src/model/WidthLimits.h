#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// Width limits: the largest crack widths a member may show, which divide the measured widths
// into classes. Class 0 is within the first limit, class k lies between limit k and limit k + 1,
// and class n (the number of limits) lies beyond the last.
namespace kerfan {

struct COMPOTENT;
struct IMAGEINFO;

inline constexpr std::size_t kMaxWidthLimits = 4;
inline constexpr int kNoWidthClass = -1; // a point without a width measurement

// Colours as 0xRRGGBB.
inline constexpr std::uint32_t kWithinLimitColour = 0x2E9D3A;   // green
inline constexpr std::uint32_t kBetweenLimitsColour = 0xF0A500; // amber
inline constexpr std::uint32_t kBeyondLimitColour = 0xE0201B;   // red

// One class colour for each number of classes from the second: green first, red last, amber
// and shades of it between.
std::vector<std::uint32_t> DefaultWidthClassColours(std::size_t nClasses);

struct WidthLimits {
    std::vector<double> arrLimits{0.20, 0.30}; // millimetres, ascending, 1 to kMaxWidthLimits
    std::vector<std::uint32_t> arrColours = DefaultWidthClassColours(3); // one per class

    friend bool operator==(const WidthLimits&, const WidthLimits&) = default;
};

// The limits as a setting: with the class colours, and whether the printed report, the workbook
// and the saved pictures mark them.
struct WidthLimitSettings {
    WidthLimits limits;
    bool bMarkOutputs = false;

    // The limits the outputs mark widths by; null when they are to stay as they always were.
    const WidthLimits* Marking() const { return bMarkOutputs ? &limits : nullptr; }

    friend bool operator==(const WidthLimitSettings&, const WidthLimitSettings&) = default;
};

// The class of a width in millimetres, judged as the tables show it (two decimals), so that what
// the user reads and what is judged agree: a width equal to a limit is within it. A width that is
// no number has no class.
int WidthClassOf(const WidthLimits& limits, double widthMillimetres);

// Whether a point of the component carries a width to judge: not when the component measures no
// width ("无测宽"), the point has no picture, or its marks were never placed.
bool HasWidthClass(const COMPOTENT& component, const IMAGEINFO& point);

// The point's class; kNoWidthClass without a width to judge.
int PointWidthClass(const WidthLimits& limits, const COMPOTENT& component, const IMAGEINFO& point);

// The class of the component's widest judged point; kNoWidthClass when none is judged.
int ComponentWidthClass(const WidthLimits& limits, const COMPOTENT& component);

bool IsBeyondLastLimit(const WidthLimits& limits, int nClass);

// How many of the component's points lie beyond the last limit.
int CountBeyondLastLimit(const WidthLimits& limits, const COMPOTENT& component);

// The colour of a class (0xRRGGBB); the last class's for a class past the colours there are.
std::uint32_t WidthClassColour(const WidthLimits& limits, int nClass);

} // namespace kerfan
