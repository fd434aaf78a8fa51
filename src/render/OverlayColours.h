#pragma once

#include <QColor>

// The colours drawn over a point's picture, on the screen, on paper and in exported bitmaps.
namespace kerfan {

inline constexpr QRgb kOverlayTextColour = qRgb(0, 0, 255);
inline constexpr QRgb kRulerColour = qRgb(0, 0, 255);
inline constexpr QRgb kArrowheadColour = qRgb(0, 255, 0);

} // namespace kerfan
