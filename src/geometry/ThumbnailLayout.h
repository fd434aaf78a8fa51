#pragma once

#include "Geometry.h"

#include <vector>

namespace kerfan {

inline constexpr int kThumbnailMarkSize = 4;
// The highlight behind the current thumbnail reaches this far beyond its picture area.
inline constexpr int kThumbnailHighlightMargin = 4;

struct ThumbnailGrid {
    int columns = 0;
    int cellWidth = 0;
    int rowHeight = 0;
    std::vector<GRect> cells; // one per point, in order
    GRect bounds;             // the whole grid
};

// Lays out `count` cells of the reference picture's aspect ratio, `columns` across the client
// width, the first cell at `origin`.
ThumbnailGrid LayoutThumbnails(int clientWidth, GSize reference, int columns, int count,
                               GPoint origin);

// The part of a cell that holds the picture; texts sit below it.
GRect ThumbnailPictureArea(const GRect& cell);

// The rectangle for the width text and the one for the name text of a cell.
GRect ThumbnailWidthTextRect(const GRect& cell);
GRect ThumbnailNameTextRect(const GRect& cell);

// Screen position of a mark given in picture pixels of a picture of `pictureSize`, clamped into
// the picture area.
GPoint ThumbnailMark(const GRect& pictureArea, GSize pictureSize, GPoint mark);

// The point whose thumbnail picture lies under pt, or -1.
int ThumbnailHitTest(GPoint pt, const GRect& gridBounds, GSize reference, int columns,
                     int thumbnailCount);

} // namespace kerfan
