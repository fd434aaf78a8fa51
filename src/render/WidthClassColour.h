#pragma once

#include <QColor>

namespace kerfan {

struct WidthLimits;

// The colour a width of class nClass is written in: its class colour, or the overlay's blue for
// a width without a class.
QColor WidthTextColour(const WidthLimits& limits, int nClass);

// A light tint of a class colour, behind dark text; invalid for a width without a class.
QColor WidthClassTint(const WidthLimits& limits, int nClass);

} // namespace kerfan
