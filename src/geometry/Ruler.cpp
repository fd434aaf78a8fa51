/*
 * Works out where ruler ticks fall and how each one looks. RulerTickSpacing turns zoom and scale
 * into a pixel step; RulerTicks walks from startX in that step and classes each tick by its index.
 */
#include "Ruler.h"

#include "DrawingLimits.h"
#include "Zoom.h"

namespace kerfan {

namespace {

// The first position whose integer part no int holds; the loop stops there, before converting.
constexpr double kBeyondInt = 2147483648.0;

} // namespace

double RulerTickSpacing(int zoom, float scale) {
    const ZoomRatio factor = ZoomFactor(zoom);
    const double spacing = factor.numerator * static_cast<double>(scale) / factor.denominator;
    // At zoom 1 and scale 40 the factor 2/1 gives 80 pixels per millimetre, so 8 per tick.
    return zoom >= 1 ? spacing / 10 : spacing;
}

std::vector<RulerTick> RulerTicks(int zoom, int startX, int endX, float scale) {
    std::vector<RulerTick> ticks;
    const double spacing = RulerTickSpacing(zoom, DrawingScale(scale));
    double p = startX;
    for (int i = 0; p < kBeyondInt && static_cast<int>(p) <= endX; ++i, p += spacing) {
        // Only this copy is truncated, so the fractions carry on: a step of 10.9312 from 0 gives x
        // 0, 10, 21, 32.
        const int x = static_cast<int>(p);
        if (x >= 0) {
            RulerTick tick;
            tick.x = x;
            if (zoom >= 1) {
                tick.length = i % 100 == 0 ? 12 : i % 50 == 0 ? 8 : i % 10 == 0 ? 4 : 2;
                tick.labelled = i % 10 == 0;
                tick.label = i / 10;
            } else {
                tick.length = i % 10 == 0 ? 12 : i % 5 == 0 ? 8 : 4;
                tick.labelled = i % 10 == 0;
                tick.label = i;
            }
            ticks.push_back(tick);
        }
    }
    return ticks;
}

} // namespace kerfan
