#include "CrackDirection.h"

#include "CrackReading.h"

#include <algorithm>
#include <cmath>

namespace kerfan {

CrackDirection EstimateCrackDirection(const GreyRaster& picture, double x, double y,
                                      double radius) {
    const int x0 = std::max(1, static_cast<int>(std::floor(x - radius)));
    const int x1 = std::min(picture.nWidth - 2, static_cast<int>(std::ceil(x + radius)));
    const int y0 = std::max(1, static_cast<int>(std::floor(y - radius)));
    const int y1 = std::min(picture.nHeight - 2, static_cast<int>(std::ceil(y + radius)));
    const double sigma2 = 2.0 * (radius / 2.0) * (radius / 2.0);
    double jxx = 0.0;
    double jxy = 0.0;
    double jyy = 0.0;
    for (int py = y0; py <= y1; ++py) {
        for (int px = x0; px <= x1; ++px) {
            const double r2 = (px - x) * (px - x) + (py - y) * (py - y);
            if (r2 > radius * radius)
                continue;
            // Sobel, so that single noisy pixels weigh less than edges.
            const auto at = [&](int dx, int dy) {
                return static_cast<double>(picture.At(px + dx, py + dy));
            };
            const double gx =
                (at(1, -1) + 2 * at(1, 0) + at(1, 1)) - (at(-1, -1) + 2 * at(-1, 0) + at(-1, 1));
            const double gy =
                (at(-1, 1) + 2 * at(0, 1) + at(1, 1)) - (at(-1, -1) + 2 * at(0, -1) + at(1, -1));
            const double w = std::exp(-r2 / sigma2);
            jxx += w * gx * gx;
            jxy += w * gx * gy;
            jyy += w * gy * gy;
        }
    }
    CrackDirection direction;
    const double trace = jxx + jyy;
    if (trace <= 0.0)
        return direction;
    const double diff = std::hypot(jxx - jyy, 2.0 * jxy);
    direction.dCoherence = diff / trace;
    // The dominant eigenvector: the gradients' common direction.
    const double angle = 0.5 * std::atan2(2.0 * jxy, jxx - jyy);
    direction.dNormalX = std::cos(angle);
    direction.dNormalY = std::sin(angle);
    return direction;
}

} // namespace kerfan
