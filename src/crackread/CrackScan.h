#pragma once

namespace kerfan {

struct GreyRaster;

// Where the crack nearest a place crosses the lines through it, and its normal there.
struct CrackCrossing {
    bool bFound = false;
    double dX = 0.0;
    double dY = 0.0;
    double dNormalX = 1.0;
    double dNormalY = 0.0;
    double dDepth = 0.0;   // grey levels below the surface, on the averaged profile
    double dClarity = 0.0; // 0 when every direction looks alike, towards 1 for one clear line
};

// Turns a line across the place through every direction, each profile the mean of parallel
// lines (`lineHalf` pixels either side) along the crack. Where the lines run along a crack, its
// valley on the profile is deepest and narrowest; grains, voids and stains stay shallow since
// most lines miss them. Of the valleys within `reach` the deep one nearest the place is taken.
CrackCrossing ScanForCrack(const GreyRaster& picture, double x, double y, double reach,
                           int lineHalf);

} // namespace kerfan
