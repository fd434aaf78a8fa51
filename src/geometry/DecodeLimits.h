#pragma once

#include "Geometry.h"

#include <cstdint>

// Which pictures any decoder of ours starts on, and how large what it makes may be. A header can
// claim any size; a decoder allocates for what it claims (a progressive JPEG for the whole
// picture at every scale), so the claim is checked before a byte is decoded.
namespace kerfan {

// The most pixels a header may claim: some 48 megapixels, a camera's picture. A progressive
// JPEG of this size holds up to a few hundred megabytes of coefficients while it decodes.
inline constexpr std::int64_t kMaxDeclaredPixels = 48'000'000;
// The longest side: beyond it the raster painter's coordinates overflow.
inline constexpr int kMaxDeclaredSide = 32767;
// The most bytes a decoded picture may take, four per pixel: as much as Qt's own reader allows.
inline constexpr std::int64_t kMaxDecodedBytes = std::int64_t{128} << 20;

// Whether a picture whose header claims `declared` is decoded at all.
bool IsDecodableSize(GSize declared);

// The reduction (1, 2, 4 or 8) at which a picture of `declared` pixels decodes within
// kMaxDecodedBytes, rounding up as JPEG decoders do; 0 when it is not decodable or even an
// eighth is too large. Only JPEG decoders reduce; other pictures decode only at 1.
int DecodeReduction(GSize declared);

} // namespace kerfan
