#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace kerfan::sample {

inline constexpr int kPictureWidth = 640;
inline constexpr int kPictureHeight = 480;

// A gauge picture of a concrete surface with one crack, and the two caliper marks placed across
// the crack at its edges (picture pixels).
struct CrackPicture {
    std::string jpeg;
    int nX1 = 0;
    int nY1 = 0;
    int nX2 = 0;
    int nY2 = 0;
};

// The same seed gives the same bytes. nullopt when Qt offers no JPEG writer. widenPx opens the
// same crack on the same surface by that many pixels, as a later measurement finds it.
std::optional<CrackPicture> DrawCrackPicture(std::uint64_t seed, double widenPx = 0.0);

} // namespace kerfan::sample
