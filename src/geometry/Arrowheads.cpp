#include "Arrowheads.h"

#include <cmath>

namespace kerfan {

namespace {

constexpr double kSqrt3 = 1.732; // the gauge's value, kept so triangles match it to the pixel

long long DistanceSquared(GPoint a, GPoint b) {
    const long long dx = static_cast<long long>(a.x) - b.x;
    const long long dy = static_cast<long long>(a.y) - b.y;
    return dx * dx + dy * dy;
}

// The sum is truncated, not the offset: y - 12.99 gives y - 13, and print and export share this.
GPoint Offset(GPoint p, double dx, double dy) {
    return {static_cast<int>(p.x + dx), static_cast<int>(p.y + dy)};
}

// Of p + (dx, dy) and p - (dx, dy), the one farther from `away`; the first on a tie.
GPoint Farther(GPoint p, double dx, double dy, GPoint away) {
    const GPoint plus = Offset(p, dx, dy);
    const GPoint minus = Offset(p, -dx, -dy);
    return DistanceSquared(minus, away) > DistanceSquared(plus, away) ? minus : plus;
}

} // namespace

ArrowheadPair ComputeArrowheads(GPoint mark2, GPoint mark1, int size) {
    const double g = size;
    ArrowheadPair result;
    result.mark1[0] = mark1;
    result.mark2[0] = mark2;
    if (mark1.x == mark2.x) {
        const double h = g * kSqrt3 / 2;
        result.mark1[1] = Offset(mark1, g / 2, -h);
        result.mark1[2] = Offset(mark1, -g / 2, -h);
        result.mark2[1] = Offset(mark2, -g / 2, h);
        result.mark2[2] = Offset(mark2, g / 2, h);
        return result;
    }
    const double k = static_cast<double>(mark2.y - mark1.y) / (mark2.x - mark1.x);
    const double s = 2 * std::sqrt(k * k + 1);
    const double a = g * (kSqrt3 + k) / s;
    const double e = g * (kSqrt3 * k - 1) / s;
    const double n = g * (kSqrt3 - k) / s;
    const double q = g * (kSqrt3 * k + 1) / s;
    result.mark1[1] = Farther(mark1, a, e, mark2);
    result.mark1[2] = Farther(mark1, n, q, mark2);
    result.mark2[1] = Farther(mark2, a, e, mark1);
    result.mark2[2] = Farther(mark2, n, q, mark1);
    return result;
}

GPoint ArrowheadCentre(const Arrowhead& t) {
    return {(t[0].x + t[1].x + t[2].x) / 3, (t[0].y + t[1].y + t[2].y) / 3};
}

} // namespace kerfan
