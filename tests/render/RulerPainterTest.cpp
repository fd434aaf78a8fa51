/*
 * Draws the ruler for three cases on a small white canvas and reads the pixels back. The line is
 * counted along row kY, the ticks in the columns above it, and the area below is compared with a
 * second canvas holding the expected labels alone. Both canvases need the same size and font for
 * that comparison to be exact.
 */
#include "RenderTestSupport.h"

#include "render/OverlayColours.h"
#include "render/RulerPainter.h"

#include <QFontMetrics>
#include <QPainter>

#include <gtest/gtest.h>

namespace kerfan {
namespace {

using namespace test;

constexpr int kY = 50;

// Pixels of the ruler's colour straight above the line at x.
int TickLength(const QImage& canvas, int x) {
    // The rectangle covers rows 0 to 49, so the line itself, on row 50, adds nothing to the
    // length.
    return CountColour(canvas, QRect(x, 0, 1, kY), kRulerColour);
}

struct Label {
    int x;
    const char* text;
};

// The labels alone, drawn where the ruler puts them: at (x - 3, y + 2), top-left aligned.
QImage Labels(const std::vector<Label>& labels) {
    QImage canvas = Canvas(400, 100);
    QPainter painter(&canvas);
    painter.setFont(TestFont());
    painter.setPen(Qt::red);
    // drawText at a point takes the baseline, so the ascent is added to bring the label's top to y
    // + 2.
    const int ascent = QFontMetrics(painter.font()).ascent();
    for (const Label& label : labels)
        painter.drawText(QPoint(label.x - 3, kY + 2 + ascent), QString::fromUtf8(label.text));
    return canvas;
}

TEST(RulerPainterTest, LineTicksAndLabels) {
    struct Case {
        const char* what;
        int zoom;
        int startX;
        float scale;
        std::vector<std::pair<int, int>> ticks; // x, length
        std::vector<Label> labels;
    };
    const Case cases[] = {
        {"millimetres",
         0,
         10,
         20.0F,
         {{10, 12}, {30, 4}, {110, 8}, {210, 12}, {290, 4}, {20, 0}},
         {{10, "0"}, {210, "10"}}},
        {"started left of the window",
         0,
         -50,
         20.0F,
         {{10, 4}, {50, 8}, {150, 12}, {0, 0}},
         {{150, "10"}}},
        {"tenths when zoomed in",
         1,
         10,
         50.0F,
         {{20, 2}, {60, 2}, {110, 4}, {210, 4}, {15, 0}},
         {{10, "0"}, {110, "1"}, {210, "2"}}},
    };
    for (const Case& c : cases) {
        QImage canvas = Canvas(400, 100);
        QPainter painter(&canvas);
        painter.setFont(TestFont());
        painter.setPen(Qt::red); // the labels take the painter's pen, the line its own
        DrawRuler(painter, c.zoom, {c.startX, kY}, {300, kY}, c.scale);
        EXPECT_EQ(painter.pen().color(), QColor(Qt::red)) << c.what;
        painter.end();

        // Columns left of the window cannot be counted, and the end at 300 is part of the line: a
        // start at 10 gives 301 - 10 = 291 pixels, a start at -50 gives 301.
        const int visibleStart = std::max(c.startX, 0);
        EXPECT_EQ(CountColour(canvas, QRect(visibleStart, kY, 301 - visibleStart, 1), kRulerColour),
                  301 - visibleStart)
            << c.what;
        for (const auto& [x, length] : c.ticks)
            EXPECT_EQ(TickLength(canvas, x), length) << c.what << " x=" << x;
        const QImage expected = Labels(c.labels);
        const QRect below(0, kY + 1, 400, 100 - kY - 1);
        EXPECT_EQ(canvas.copy(below), expected.copy(below)) << c.what;
    }
}

} // namespace
} // namespace kerfan
