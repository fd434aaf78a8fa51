#pragma once

// Plain integer geometry in screen or picture pixels, free of any window system.
namespace kerfan {

struct GPoint {
    int x = 0;
    int y = 0;
    friend bool operator==(const GPoint&, const GPoint&) = default;
};

struct GSize {
    int width = 0;
    int height = 0;
    friend bool operator==(const GSize&, const GSize&) = default;
};

// Edges as the window system keeps them: right and bottom lie just outside.
struct GRect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    int Width() const { return right - left; }
    int Height() const { return bottom - top; }
    GSize Size() const { return {Width(), Height()}; }
    bool Contains(GPoint p) const {
        return p.x >= left && p.x < right && p.y >= top && p.y < bottom;
    }
    GRect Translated(int dx, int dy) const {
        return {left + dx, top + dy, right + dx, bottom + dy};
    }
    GRect Intersected(const GRect& other) const;
    friend bool operator==(const GRect&, const GRect&) = default;
};

} // namespace kerfan
