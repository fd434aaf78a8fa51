/*
 * Paints pairs of arrowheads on a white canvas and checks, by single pixels and by counting
 * colours, that they are filled in one colour, stay within their tips and leave the painter's pen
 * and brush unchanged.
 */
#include "RenderTestSupport.h"

#include "render/ArrowheadPainter.h"
#include "render/OverlayColours.h"

#include <QPainter>

#include <gtest/gtest.h>

namespace kerfan {
namespace {

using namespace test;

QRgb At(const QImage& canvas, GPoint p) {
    // Drops the alpha byte, so colours compare as plain RGB.
    return canvas.pixel(p.x, p.y) & 0xFFFFFF;
}

TEST(ArrowheadPainterTest, SolidGreenTrianglesWithoutOutline) {
    struct Case {
        GPoint mark1;
        GPoint mark2;
        GPoint outside1; // just past each tip, towards the other mark
        GPoint outside2;
    };
    const Case cases[] = {
        {{100, 100}, {200, 100}, {103, 100}, {197, 100}},
        {{150, 60}, {150, 140}, {150, 63}, {150, 137}}, // equal x: mark 1 points down, mark 2 up
        {{60, 170}, {240, 30}, {63, 168}, {237, 32}},
    };
    for (const Case& c : cases) {
        QImage canvas = Canvas(300, 200);
        QPainter painter(&canvas);
        // Colours that the marks do not use: an outline drawn with the current pen would show up
        // in red.
        painter.setPen(Qt::red);
        painter.setBrush(Qt::blue);
        const ArrowheadPair marks = ComputeArrowheads(c.mark2, c.mark1, 15);
        FillArrowheads(painter, marks);
        EXPECT_EQ(painter.pen().color(), QColor(Qt::red));
        EXPECT_EQ(painter.brush().color(), QColor(Qt::blue));
        painter.end();

        const QRgb green = kArrowheadColour & 0xFFFFFF;
        EXPECT_EQ(At(canvas, ArrowheadCentre(marks.mark1)), green);
        EXPECT_EQ(At(canvas, ArrowheadCentre(marks.mark2)), green);
        EXPECT_EQ(At(canvas, c.outside1), 0xFFFFFFU);
        EXPECT_EQ(At(canvas, c.outside2), 0xFFFFFFU);
        const int filled = CountColour(canvas, canvas.rect(), green);
        EXPECT_GT(filled, 2 * 70); // two triangles of side 15, about 97 pixels each
        EXPECT_LT(filled, 2 * 130);
        // Green and white must add up to all 60000 pixels, so a single blended pixel from
        // antialiasing would fail the test as well.
        EXPECT_EQ(filled + CountColour(canvas, canvas.rect(), 0xFFFFFF), 300 * 200); // no edges
    }
}

} // namespace
} // namespace kerfan
