#pragma once

#include <cstdint>

namespace kerfan::sample {

// SplitMix64: the standard library's distributions differ between implementations, and the
// sample must come out byte for byte the same everywhere for a given seed.
class SampleRandom {
public:
    explicit SampleRandom(std::uint64_t seed) : m_state(seed) {}

    std::uint64_t Next() {
        std::uint64_t z = (m_state += 0x9E3779B97F4A7C15ULL);
        z = (z ^ (z >> 30U)) * 0xBF58476D1CE4E5B9ULL;
        z = (z ^ (z >> 27U)) * 0x94D049BB133111EBULL;
        return z ^ (z >> 31U);
    }

    // In [lo, hi).
    double Uniform(double lo, double hi) {
        return lo + (hi - lo) * static_cast<double>(Next() >> 11U) * 0x1.0p-53;
    }

    // In [lo, hi], both included.
    int Between(int lo, int hi) {
        const auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(hi) - lo + 1);
        return lo + static_cast<int>(Next() % span);
    }

    bool Chance(double probability) { return Uniform(0.0, 1.0) < probability; }

private:
    std::uint64_t m_state;
};

} // namespace kerfan::sample
