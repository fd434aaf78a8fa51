#include "CrackScan.h"

#include "CrackProfile.h"
#include "CrackReading.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <vector>

namespace kerfan {

namespace {

constexpr int kDirections = 24;
constexpr double kPi = 3.14159265358979323846;
// How far beside the valleys the profile reaches for the surface's level.
constexpr double kSurfaceMargin = 20.0;
// Valleys short of this share of the deepest are grain. Of the others the one deepest for its
// distance wins: its depth is divided by 1 + distance / kNearness.
constexpr double kDeepEnough = 0.3;
constexpr double kNearness = 30.0;

struct Valley {
    double dS = 0.0;
    double dDepth = 0.0;
    int nDirection = 0;
};

double Median(std::vector<double> values) {
    const auto middle = values.begin() + static_cast<std::ptrdiff_t>(values.size() / 2);
    std::nth_element(values.begin(), middle, values.end());
    return *middle;
}

} // namespace

CrackCrossing ScanForCrack(const GreyRaster& picture, double x, double y, double reach,
                           int lineHalf) {
    std::vector<Valley> valleys;
    std::vector<double> deepestOf(kDirections, 0.0);
    for (int d = 0; d < kDirections; ++d) {
        const double angle = kPi * d / kDirections;
        const CrossProfile profile =
            SampleCrossProfile(picture, x, y, std::cos(angle), std::sin(angle),
                               reach + kSurfaceMargin, 2 * lineHalf + 1);
        const std::vector<double> smooth = SmoothedProfile(profile.levels);
        const double surface = Median(smooth);
        const int n = static_cast<int>(smooth.size());
        const int margin =
            static_cast<int>(std::lround(kSurfaceMargin / CrossProfile::kProfileStep));
        for (int i = std::max(1, margin); i < n - std::max(1, margin); ++i) {
            const double here = smooth[static_cast<std::size_t>(i)];
            if (here > smooth[static_cast<std::size_t>(i - 1)] ||
                here > smooth[static_cast<std::size_t>(i + 1)])
                continue;
            const double depth = surface - here;
            if (depth <= 0.0)
                continue;
            valleys.push_back({profile.PositionOf(i), depth, d});
            deepestOf[static_cast<std::size_t>(d)] =
                std::max(deepestOf[static_cast<std::size_t>(d)], depth);
        }
    }
    CrackCrossing crossing;
    const double deepest = *std::max_element(deepestOf.begin(), deepestOf.end());
    if (valleys.empty() || deepest <= 0.0)
        return crossing;
    const Valley* chosen = nullptr;
    double best = 0.0;
    for (const Valley& valley : valleys) {
        if (valley.dDepth < kDeepEnough * deepest)
            continue;
        const double score = valley.dDepth / (1.0 + std::fabs(valley.dS) / kNearness);
        if (!chosen || score > best) {
            chosen = &valley;
            best = score;
        }
    }
    if (!chosen)
        return crossing;
    const double angle = kPi * chosen->nDirection / kDirections;
    crossing.bFound = true;
    crossing.dNormalX = std::cos(angle);
    crossing.dNormalY = std::sin(angle);
    crossing.dX = x + chosen->dS * crossing.dNormalX;
    crossing.dY = y + chosen->dS * crossing.dNormalY;
    crossing.dDepth = chosen->dDepth;
    // Across its own direction the crack's valley is deep; along it, on lines that follow the
    // crack, it fades.
    const double across =
        deepestOf[static_cast<std::size_t>((chosen->nDirection + kDirections / 2) % kDirections)];
    crossing.dClarity = std::clamp(1.0 - across / chosen->dDepth, 0.0, 1.0);
    return crossing;
}

} // namespace kerfan
