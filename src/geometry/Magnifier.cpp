#include "Magnifier.h"

namespace kerfan {

namespace {

constexpr int kPointerGap = 24;

// One axis: after the pointer when the loupe fits there, else before it.
int PlaceBeside(int pointer, int low, int high) {
    const int after = pointer + kPointerGap;
    if (after + kMagnifierSide <= high || pointer - kPointerGap - kMagnifierSide < low)
        return after;
    return pointer - kPointerGap - kMagnifierSide;
}

} // namespace

GRect MagnifierSource(GPoint tip) {
    constexpr int half = kMagnifierPixels / 2;
    return {tip.x - half, tip.y - half, tip.x + half + 1, tip.y + half + 1};
}

GRect MagnifierPlace(GPoint pointer, const GRect& client) {
    const int left = PlaceBeside(pointer.x, client.left, client.right);
    const int top = PlaceBeside(pointer.y, client.top, client.bottom);
    return {left, top, left + kMagnifierSide, top + kMagnifierSide};
}

} // namespace kerfan
