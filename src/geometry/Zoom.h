#pragma once

namespace kerfan {

// Single-picture zoom levels run from -2 (one third) to 5 (six-fold).
inline constexpr int kMinZoom = -2;
inline constexpr int kMaxZoom = 5;
// Thumbnail zoom levels give 5 - level columns: 10 at -5, 1 at 4.
inline constexpr int kMinThumbZoom = -5;
inline constexpr int kMaxThumbZoom = 4;

// A display factor as an exact fraction, so that integer layouts truncate where they always did.
struct ZoomRatio {
    int numerator = 1;
    int denominator = 1;
};

// Display factor of a zoom level D: 1 + D when enlarging, 1 / (1 - D) when reducing. Every size
// on the screen that depends on the zoom is derived from it.
ZoomRatio ZoomFactor(int zoom);

// Picture pixels to screen pixels and back, in integers as the view works.
int ZoomScale(int value, int zoom);
int ZoomUnscale(int value, int zoom);

int ThumbnailColumns(int thumbZoom);

} // namespace kerfan
