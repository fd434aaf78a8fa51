#pragma once

#include <string>
#include <vector>

namespace kerfan {

struct RulerTick {
    int x = 0;
    int length = 0;
    bool labelled = false;
    int label = 0;
    friend bool operator==(const RulerTick&, const RulerTick&) = default;
};

// Pixels between ticks: 0.1 mm apart when zoomed in, 1 mm otherwise.
double RulerTickSpacing(int zoom, float scale);

// The ticks from startX to endX that lie at x >= 0; ticks left of the window are skipped but
// counted, so the labels stay right. A scale that cannot be drawn gives the default's ticks.
std::vector<RulerTick> RulerTicks(int zoom, int startX, int endX, float scale);

// Labels sit just under the line, nudged left so the digits centre on their tick.
inline constexpr int kRulerLabelDx = -3;
inline constexpr int kRulerLabelDy = 2;

} // namespace kerfan
