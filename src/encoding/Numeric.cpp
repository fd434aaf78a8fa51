#include "Numeric.h"

#include <charconv>

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace kerfan {

double IntPower(double x, int n) {
    unsigned long long bits =
        n < 0 ? 0ULL - static_cast<unsigned long long>(static_cast<long long>(n))
              : static_cast<unsigned long long>(n);
    double result = 1.0;
    double base = x;
    while (bits != 0) {
        if (bits & 1U)
            result *= base;
        base *= base;
        bits >>= 1U;
    }
    return n < 0 ? 1.0 / result : result;
}

double RoundTo(double x, int n) {
    const double p = IntPower(10.0, n);
    return x > 0 ? std::floor(x * p + 0.5) / p : std::ceil(x * p - 0.5) / p;
}

std::string FixedText(double value, int decimals) {
    // Wide enough for any double, so a damaged value still shows in full; the same digits as
    // "%.*f" in the C locale, whatever locale the program runs in.
    char text[400];
    const auto end =
        std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, decimals).ptr;
    return {text, end};
}

} // namespace kerfan
