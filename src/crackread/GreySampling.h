#pragma once

#include "CrackReading.h"

#include <algorithm>
#include <cmath>

namespace kerfan {

// The grey level between pixel centres, bilinear; outside the picture its border continues.
inline double SampleGrey(const GreyRaster& picture, double x, double y) {
    x = std::clamp(x, 0.0, picture.nWidth - 1.0);
    y = std::clamp(y, 0.0, picture.nHeight - 1.0);
    const int x0 = std::min(static_cast<int>(x), picture.nWidth - 2 < 0 ? 0 : picture.nWidth - 2);
    const int y0 = std::min(static_cast<int>(y), picture.nHeight - 2 < 0 ? 0 : picture.nHeight - 2);
    const int x1 = std::min(x0 + 1, picture.nWidth - 1);
    const int y1 = std::min(y0 + 1, picture.nHeight - 1);
    const double fx = x - x0;
    const double fy = y - y0;
    const double top = picture.At(x0, y0) + (picture.At(x1, y0) - picture.At(x0, y0)) * fx;
    const double bottom = picture.At(x0, y1) + (picture.At(x1, y1) - picture.At(x0, y1)) * fx;
    return top + (bottom - top) * fy;
}

} // namespace kerfan
