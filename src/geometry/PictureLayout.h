#pragma once

#include "Geometry.h"

namespace kerfan {

// The size the layout works with: a picture that reports no size counts as 640 x 480, and so
// does one whose header claims more than any gauge picture: a side beyond the largest JPEG or
// one side many times the other. Thumbnail rows and printed boxes take their height from it, so
// no sum over them overflows.
inline constexpr int kMaxPictureSide = 65535;
inline constexpr int kMaxPictureAspect = 16;
GSize LayoutSize(GSize decoded);

// Where the single picture lies: centred in the client area, grown or shrunk about its centre.
GRect LayoutPicture(const GRect& client, GSize picture, int zoom);

// Screen position of a mark given in picture pixels, clamped into the picture.
GPoint PlaceMark(const GRect& picture, GSize pictureSize, int zoom, GPoint mark);

// The rectangle's top left moved by the truncated offsets, clamped into it as ClampToRect does.
GPoint OffsetWithin(const GRect& rect, double dx, double dy);

// Into [left, right] x [top, bottom], edges included: a mark may sit on the picture's edge.
GPoint ClampToRect(GPoint p, const GRect& rect);

// Side of the arrowheads for a picture of this width on screen.
int MarkSizeFor(int pictureWidthOnScreen);

// The block holding the width, name and time lines under the picture.
GRect TextBlock(const GRect& client, const GRect& picture, int zoom);

// Height of each of the text block's lines.
inline int TextLineHeight(const GRect& textBlock) {
    return textBlock.Height() / 4;
}

// The "↑" and "↓" buttons in the right tenth of a client area of w x h, in integers.
GRect PrevPointButtonRect(int w, int h);
GRect NextPointButtonRect(int w, int h);

// Scrolling steps of the view's bars, in pixels.
inline constexpr int kScrollLine = 16;
inline constexpr int kScrollPage = 32;

} // namespace kerfan
