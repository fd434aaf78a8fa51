#include "PictureLayout.h"

#include "Zoom.h"

#include <algorithm>
#include <cmath>

namespace kerfan {

GSize LayoutSize(GSize decoded) {
    const auto side = [](int n) { return n >= 1 && n <= kMaxPictureSide; };
    const auto near = [](int a, int b) { return a <= kMaxPictureAspect * b; };
    if (!side(decoded.width) || !side(decoded.height) || !near(decoded.width, decoded.height) ||
        !near(decoded.height, decoded.width))
        return {640, 480};
    return decoded;
}

GRect LayoutPicture(const GRect& client, GSize picture, int zoom) {
    GRect r;
    r.left = (client.left + client.right) / 2 - picture.width / 2;
    r.right = r.left + picture.width;
    r.top = (client.top + client.bottom) / 2 - picture.height / 2;
    r.bottom = r.top + picture.height;
    // Grown (or, negative, shrunk) by half the change on each side, truncated toward zero.
    const ZoomRatio factor = ZoomFactor(zoom);
    const int change = factor.numerator - factor.denominator;
    const int dx = static_cast<int>(0.5 * picture.width * change / factor.denominator);
    const int dy = static_cast<int>(0.5 * picture.height * change / factor.denominator);
    return {r.left - dx, r.top - dy, r.right + dx, r.bottom + dy};
}

GPoint PlaceMark(const GRect& picture, GSize pictureSize, int zoom, GPoint mark) {
    if (zoom == 0)
        return OffsetWithin(picture, mark.x, mark.y);
    const double sx = static_cast<double>(picture.Width()) / pictureSize.width;
    const double sy = static_cast<double>(picture.Height()) / pictureSize.height;
    return OffsetWithin(picture, sx * mark.x, sy * mark.y);
}

GPoint OffsetWithin(const GRect& rect, double dx, double dy) {
    // In floating point: a mark far outside would overflow an int before it is clamped.
    const auto within = [](double v, int low, int high) {
        return static_cast<int>(
            std::clamp(v, static_cast<double>(low), static_cast<double>(std::max(low, high))));
    };
    return {within(rect.left + std::trunc(dx), rect.left, rect.right),
            within(rect.top + std::trunc(dy), rect.top, rect.bottom)};
}

GPoint ClampToRect(GPoint p, const GRect& rect) {
    return OffsetWithin(rect, static_cast<double>(p.x) - rect.left,
                        static_cast<double>(p.y) - rect.top);
}

int MarkSizeFor(int pictureWidthOnScreen) {
    return std::clamp(pictureWidthOnScreen / 15, 3, 15);
}

GRect TextBlock(const GRect& client, const GRect& picture, int zoom) {
    GRect block;
    const bool fitsAcross = client.Width() >= picture.Width();
    block.left = fitsAcross ? picture.left : client.left;
    block.right = fitsAcross ? picture.right : client.right;
    if (client.Height() < picture.Height()) {
        block.bottom = client.bottom;
        block.top = client.top + client.Height() * 3 / 4;
    } else {
        const int g = zoom < 0 ? ZoomScale(picture.Height(), zoom) : picture.Height() * 3 / 4;
        block.bottom = picture.bottom;
        block.top = picture.top + g;
    }
    return block;
}

GRect PrevPointButtonRect(int w, int h) {
    return {w * 18 / 20, h / 15, w * 20 / 20, h * 3 / 15};
}

GRect NextPointButtonRect(int w, int h) {
    return {w * 18 / 20, h * 3 / 15, w * 20 / 20, h * 5 / 15};
}

} // namespace kerfan
