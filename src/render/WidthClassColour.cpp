/*
 * Maps a width's class to its text colour and derives the pale background from that same colour.
 */
#include "WidthClassColour.h"

#include "OverlayColours.h"

#include "model/WidthLimits.h"

namespace kerfan {

namespace {

// A quarter of the colour over white.
constexpr int kTintPercent = 25;

// Keeps a quarter of the distance from white: 255 stays 255, 0 becomes 255 - 63 = 192.
int Tinted(int channel) {
    return 255 - (255 - channel) * kTintPercent / 100;
}

} // namespace

QColor WidthTextColour(const WidthLimits& limits, int nClass) {
    if (nClass == kNoWidthClass)
        return QColor(kOverlayTextColour);
    return QColor::fromRgb(WidthClassColour(limits, nClass));
}

QColor WidthClassTint(const WidthLimits& limits, int nClass) {
    // Tested before WidthTextColour, which would supply the overlay's blue to tint.
    if (nClass == kNoWidthClass)
        return {};
    const QColor colour = WidthTextColour(limits, nClass);
    return {Tinted(colour.red()), Tinted(colour.green()), Tinted(colour.blue())};
}

} // namespace kerfan
