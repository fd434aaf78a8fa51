#pragma once

#include <optional>

namespace kerfan {

struct GreyRaster;

struct PicturePoint {
    double dX = 0.0;
    double dY = 0.0;
};

// The point of a crack nearest (x, y): of the dark, long and thin shapes in the picture, the
// one that comes nearest. Grains, voids and stains are dark too, but not long and thin. nullopt
// when the picture shows no such shape.
std::optional<PicturePoint> NearestCrackPoint(const GreyRaster& picture, double x, double y);

} // namespace kerfan
