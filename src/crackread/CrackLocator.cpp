#include "CrackLocator.h"

#include "CrackReading.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace kerfan {

namespace {

// Found at half size: a crack stays a crack, and a quarter of the pixels are looked at.
constexpr int kReduction = 2;
// The surface's level around a pixel, over a square wider than the widest crack looked for.
constexpr int kSurfaceHalf = 15;
constexpr double kMinDarkness = 8.0;
// A crack's shape spans at least this many reduced pixels and fills little of its extent.
constexpr double kMinExtent = 12.0;
constexpr double kMaxFill = 0.35;

struct Reduced {
    int nWidth = 0;
    int nHeight = 0;
    std::vector<float> levels;

    float At(int x, int y) const {
        return levels[static_cast<std::size_t>(y) * static_cast<std::size_t>(nWidth) +
                      static_cast<std::size_t>(x)];
    }
};

Reduced Reduce(const GreyRaster& picture) {
    Reduced reduced;
    reduced.nWidth = picture.nWidth / kReduction;
    reduced.nHeight = picture.nHeight / kReduction;
    reduced.levels.resize(static_cast<std::size_t>(reduced.nWidth) *
                          static_cast<std::size_t>(reduced.nHeight));
    for (int y = 0; y < reduced.nHeight; ++y)
        for (int x = 0; x < reduced.nWidth; ++x) {
            const int px = x * kReduction;
            const int py = y * kReduction;
            reduced.levels[static_cast<std::size_t>(y) * static_cast<std::size_t>(reduced.nWidth) +
                           static_cast<std::size_t>(x)] =
                static_cast<float>(picture.At(px, py) + picture.At(px + 1, py) +
                                   picture.At(px, py + 1) + picture.At(px + 1, py + 1)) /
                4.0F;
        }
    return reduced;
}

// How much darker each pixel is than the surface around it.
std::vector<float> Darkness(const Reduced& reduced) {
    const int w = reduced.nWidth;
    const int h = reduced.nHeight;
    std::vector<double> sums(static_cast<std::size_t>(w + 1) * static_cast<std::size_t>(h + 1));
    const auto sum = [&](int x, int y) -> double& {
        return sums[static_cast<std::size_t>(y) * static_cast<std::size_t>(w + 1) +
                    static_cast<std::size_t>(x)];
    };
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            sum(x + 1, y + 1) = reduced.At(x, y) + sum(x, y + 1) + sum(x + 1, y) - sum(x, y);
    std::vector<float> darkness(reduced.levels.size());
    for (int y = 0; y < h; ++y) {
        const int y0 = std::max(0, y - kSurfaceHalf);
        const int y1 = std::min(h, y + kSurfaceHalf + 1);
        for (int x = 0; x < w; ++x) {
            const int x0 = std::max(0, x - kSurfaceHalf);
            const int x1 = std::min(w, x + kSurfaceHalf + 1);
            const double mean =
                (sum(x1, y1) - sum(x0, y1) - sum(x1, y0) + sum(x0, y0)) / ((x1 - x0) * (y1 - y0));
            darkness[static_cast<std::size_t>(y) * static_cast<std::size_t>(w) +
                     static_cast<std::size_t>(x)] = static_cast<float>(mean - reduced.At(x, y));
        }
    }
    return darkness;
}

// How far a pixel must be darker than the surface to count: well beyond the grain's spread.
double DarknessThreshold(const std::vector<float>& darkness) {
    std::vector<float> spread(darkness.size());
    std::transform(darkness.begin(), darkness.end(), spread.begin(),
                   [](float d) { return std::fabs(d); });
    const auto middle = spread.begin() + static_cast<std::ptrdiff_t>(spread.size() / 2);
    std::nth_element(spread.begin(), middle, spread.end());
    return std::max(kMinDarkness, 3.5 * 1.4826 * *middle);
}

} // namespace

std::optional<PicturePoint> NearestCrackPoint(const GreyRaster& picture, double x, double y) {
    const Reduced reduced = Reduce(picture);
    const int w = reduced.nWidth;
    const int h = reduced.nHeight;
    if (w < 3 || h < 3)
        return std::nullopt;
    const std::vector<float> darkness = Darkness(reduced);
    const auto threshold = static_cast<float>(DarknessThreshold(darkness));

    // Connected dark shapes, each judged by its extent and how much of it it fills.
    std::vector<std::int32_t> label(darkness.size(), -1);
    std::vector<int> stack;
    std::vector<int> members;
    const double rx = x / kReduction - 0.5;
    const double ry = y / kReduction - 0.5;
    std::optional<PicturePoint> nearest;
    double nearestDistance = 0.0;
    for (int start = 0; start < w * h; ++start) {
        if (label[static_cast<std::size_t>(start)] >= 0 ||
            darkness[static_cast<std::size_t>(start)] < threshold)
            continue;
        members.clear();
        stack.assign(1, start);
        label[static_cast<std::size_t>(start)] = start;
        int minX = w;
        int maxX = 0;
        int minY = h;
        int maxY = 0;
        while (!stack.empty()) {
            const int at = stack.back();
            stack.pop_back();
            members.push_back(at);
            const int px = at % w;
            const int py = at / w;
            minX = std::min(minX, px);
            maxX = std::max(maxX, px);
            minY = std::min(minY, py);
            maxY = std::max(maxY, py);
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx) {
                    const int nx = px + dx;
                    const int ny = py + dy;
                    if (nx < 0 || ny < 0 || nx >= w || ny >= h)
                        continue;
                    const int next = ny * w + nx;
                    if (label[static_cast<std::size_t>(next)] >= 0 ||
                        darkness[static_cast<std::size_t>(next)] < threshold)
                        continue;
                    label[static_cast<std::size_t>(next)] = start;
                    stack.push_back(next);
                }
        }
        const double extent = std::hypot(maxX - minX + 1, maxY - minY + 1);
        if (extent < kMinExtent || static_cast<double>(members.size()) > kMaxFill * extent * extent)
            continue;
        for (const int at : members) {
            const double distance = std::hypot(at % w - rx, at / w - ry);
            if (!nearest || distance < nearestDistance) {
                nearestDistance = distance;
                nearest = PicturePoint{(at % w + 0.5) * kReduction, (at / w + 0.5) * kReduction};
            }
        }
    }
    return nearest;
}

} // namespace kerfan
