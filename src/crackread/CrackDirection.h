#pragma once

namespace kerfan {

struct GreyRaster;

// The crack's local direction as its unit normal (across the crack), and how clearly the
// gradients agree on it: coherence 0 (no direction) to 1 (one straight edge).
struct CrackDirection {
    double dNormalX = 1.0;
    double dNormalY = 0.0;
    double dCoherence = 0.0;
};

// From the structure tensor of the gradients within `radius` of (x, y), Gaussian-weighted. Both
// walls of a crack have their gradients along the normal, whatever their sign.
CrackDirection EstimateCrackDirection(const GreyRaster& picture, double x, double y, double radius);

} // namespace kerfan
