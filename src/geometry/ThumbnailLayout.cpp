/*
 * Places thumbnails row by row in whole pixels and splits each cell into a picture area and text
 * strips. The hit test stores no cells: it derives the cell size again from the grid's bounds,
 * finds the column and row, and rebuilds that one cell. Drawing and hit testing share
 * ThumbnailPictureArea, so its proportions can change in one place.
 */
#include "ThumbnailLayout.h"

#include "PictureLayout.h"

#include <cmath>

namespace kerfan {

ThumbnailGrid LayoutThumbnails(int clientWidth, GSize reference, int columns, int count,
                               GPoint origin) {
    ThumbnailGrid grid;
    grid.columns = columns;
    // The division drops the remainder: three columns in 1000 pixels are 333 wide and leave one
    // pixel unused at the right.
    grid.cellWidth = columns > 0 ? clientWidth / columns : 0;
    grid.rowHeight = reference.width > 0 ? grid.cellWidth * reference.height / reference.width : 0;
    const GRect first{origin.x, origin.y, origin.x + grid.cellWidth, origin.y + grid.rowHeight};
    GRect cell = first;
    for (int n = 0; n < count; ++n) {
        if (n > 0 && n % columns != 0) {
            cell = cell.Translated(grid.cellWidth, 0);
        } else if (n > 0) {
            cell = {first.left, cell.top + grid.rowHeight, first.right,
                    cell.bottom + grid.rowHeight};
        }
        grid.cells.push_back(cell);
    }
    // The width spans all columns even when the cells do not fill one row, because
    // ThumbnailHitTest divides it by the column count to get the cell width back.
    grid.bounds = {origin.x, origin.y, origin.x + grid.cellWidth * columns,
                   grid.cells.empty() ? origin.y : grid.cells.back().bottom};
    return grid;
}

GRect ThumbnailPictureArea(const GRect& cell) {
    const int cw = cell.Width();
    const int ch = cell.Height();
    const int left = cell.left + cw / 5;
    const int top = cell.top + ch / 10;
    // A 100 by 100 cell at the origin gives left 20, top 10, right 80, bottom 80.
    return {left, top, left + cw * 3 / 5, top + ch * 7 / 10};
}

GRect ThumbnailWidthTextRect(const GRect& cell) {
    const GRect area = ThumbnailPictureArea(cell);
    return {cell.left, area.top + area.Height() * 3 / 4, cell.right, cell.bottom};
}

GRect ThumbnailNameTextRect(const GRect& cell) {
    const GRect area = ThumbnailPictureArea(cell);
    return {cell.left, area.top + cell.Height() * 15 / 20, cell.right, cell.bottom};
}

GPoint ThumbnailMark(const GRect& area, GSize pictureSize, GPoint mark) {
    // Dividing as double first keeps the fraction; an integer quotient would be 0 for any mark
    // inside the picture.
    return OffsetWithin(area, static_cast<double>(mark.x) / pictureSize.width * area.Width(),
                        static_cast<double>(mark.y) / pictureSize.height * area.Height());
}

int ThumbnailHitTest(GPoint pt, const GRect& gridBounds, GSize reference, int columns,
                     int thumbnailCount) {
    if (thumbnailCount <= 0 || columns <= 0)
        return -1;
    const int cw = gridBounds.Width() / columns;
    const int rh = static_cast<int>(cw * (static_cast<double>(reference.height) / reference.width));
    if (cw <= 0 || rh <= 0)
        return -1;
    // Integer division would turn 5 pixels left of the grid into column 0; floor gives -1, which
    // is rejected below.
    const int col = static_cast<int>(std::floor(static_cast<double>(pt.x - gridBounds.left) / cw));
    const int row = static_cast<int>(std::floor(static_cast<double>(pt.y - gridBounds.top) / rh));
    if (col < 0 || row < 0 || col >= columns)
        return -1;
    const int index = columns * row + col;
    // The last row may be part empty: with 5 thumbnails in 3 columns, row 1, column 2 is index 5
    // and misses.
    if (index + 1 > thumbnailCount)
        return -1;
    const int left = gridBounds.left + col * cw;
    const int top = gridBounds.top + row * rh;
    const GRect cell{left, top, left + cw, top + rh};
    return ThumbnailPictureArea(cell).Contains(pt) ? index : -1;
}

} // namespace kerfan
