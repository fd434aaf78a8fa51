#pragma once

#include <string>

namespace kerfan {

// A floating-point field holds a value only above this; 0 and tiny noise count as absent.
inline constexpr double kValueThreshold = 1e-6;

inline bool HoldsValue(double value) {
    return value > kValueThreshold;
}

// x to the integer power n by squaring over the bits of |n|.
double IntPower(double x, int n);

// Rounds to n decimals, halves away from zero.
double RoundTo(double x, int n);

// "%.*f": the value with that many decimals, in full however large.
std::string FixedText(double value, int decimals);

} // namespace kerfan
