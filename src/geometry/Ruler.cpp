#include "Ruler.h"

#include "DrawingLimits.h"

namespace kerfan {

namespace {

// The first position whose integer part no int holds; the loop stops there, before converting.
constexpr double kBeyondInt = 2147483648.0;

} // namespace

double RulerTickSpacing(int zoom, float scale) {
    if (zoom >= 1)
        return (zoom + 1) * static_cast<double>(scale) / 10;
    if (zoom == 0)
        return scale;
    return scale / (1.0 - zoom);
}

std::vector<RulerTick> RulerTicks(int zoom, int startX, int endX, float scale) {
    std::vector<RulerTick> ticks;
    const double spacing = RulerTickSpacing(zoom, DrawingScale(scale));
    double p = startX;
    for (int i = 0; p < kBeyondInt && static_cast<int>(p) <= endX; ++i, p += spacing) {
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
