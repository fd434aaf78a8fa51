#include "RenderTestSupport.h"

#include "render/OverlayColours.h"
#include "render/PictureCache.h"
#include "render/ThumbnailPainter.h"

#include "model/Compotent.h"
#include "model/WidthLimits.h"

#include <QPainter>
#include <QSignalSpy>

#include <gtest/gtest.h>

namespace kerfan {
namespace {

using namespace test;

constexpr int kWait = 20000;
constexpr int kNoPicture = 4;
constexpr int kOffPicture = 6;
constexpr int kCurrent = 2;
const QRgb kHighlight = qRgb(255, 0, 255);
const QRgb kText = qRgb(0, 0, 255);

QColor Shade(int i) {
    return QColor::fromHsv(i * 40, 160, 160);
}

// Blue text over a picture is blended at its edges; its cores are bluer than any picture here.
bool TextPixel(QRgb p) {
    return qBlue(p) >= 200 && qRed(p) <= 60 && qGreen(p) <= 60;
}

// Seven points in a 1000-pixel-wide window: cells of 200 x 150 in two rows. The pictures are
// 640 x 480 JPEGs but for a BMP (point 3) and a 320 x 240 picture with its marks at the same
// places (point 5); point 4 has no picture; point 6's second mark lies below its picture.
class ThumbnailPainterTest : public testing::Test {
protected:
    void SetUp() override {
        for (int i = 0; i < 7; ++i) {
            auto point = std::make_shared<IMAGEINFO>();
            point->strName = GbkText::FromBytes(std::to_string(i + 1));
            point->nX1 = 320, point->nY1 = 100, point->nX2 = 320, point->nY2 = 300;
            if (i == 3) {
                point->pPicture = EncodedPicture(Shade(i), {640, 480}, {}, {}, "bmp");
            } else if (i == 5) {
                point->pPicture = EncodedPicture(Shade(i), {320, 240});
                point->nX1 = 160, point->nY1 = 50, point->nX2 = 160, point->nY2 = 150;
            } else if (i != kNoPicture) {
                point->pPicture = EncodedPicture(Shade(i));
            }
            if (i == kOffPicture)
                point->nY2 = 5000;
            point->fWidthPx = 200.0F;
            m_component.arrPoints.push_back(point);
        }
        m_highlight = QImage(16, 12, QImage::Format_RGB32);
        m_highlight.fill(kHighlight);
    }

    QImage Draw(const GRect& visible = {0, 0, 1000, 300}, qreal dpr = 1.0) {
        QImage canvas = Canvas(1000, 300, dpr);
        QPainter painter(&canvas);
        painter.setFont(TestFont());
        painter.setPen(QColor(kText));
        DrawThumbnails(painter, m_grid, m_component, kCurrent, m_highlight, m_cache, visible);
        return canvas;
    }

    // Draws once, waits for the thumbnails asked for and draws again.
    QImage DrawWhenDecoded(qreal dpr = 1.0) {
        QSignalSpy spy(&m_cache, &PictureCache::thumbnailReady);
        Draw({0, 0, 1000, 300}, dpr);
        EXPECT_TRUE(spy.count() > 0 || spy.wait(kWait));
        EXPECT_TRUE(m_cache.WaitForBackground(kWait));
        return Draw({0, 0, 1000, 300}, dpr);
    }

    QRect Area(int i) const {
        const GRect a = ThumbnailPictureArea(m_grid.cells.at(static_cast<std::size_t>(i)));
        return {a.left, a.top, a.Width(), a.Height()};
    }

    COMPOTENT m_component;
    ThumbnailGrid m_grid = LayoutThumbnails(1000, {640, 480}, 5, 7, {0, 0});
    QImage m_highlight;
    PictureCache m_cache;
};

TEST_F(ThumbnailPainterTest, PicturesMarksAndTextsInTheirCells) {
    const QImage first = Draw();
    // Not decoded yet: the picture area stays empty, the overlays are there.
    EXPECT_EQ(first.pixel(Area(0).topLeft() + QPoint(5, 5)), qRgb(255, 255, 255));
    EXPECT_GT(CountColour(first, Area(0), kArrowheadColour), 0);

    const QImage canvas = DrawWhenDecoded();
    const QRgb green = kArrowheadColour & 0xFFFFFF;
    for (int i = 0; i < 7; ++i) {
        const QRect area = Area(i);
        const GRect& gridCell = m_grid.cells[static_cast<std::size_t>(i)];
        const QRect cell(gridCell.left, gridCell.top, 200, 150);
        const QRect nameBand(cell.left(), area.top() + 150 * 15 / 20, 200, 150 - 127);
        EXPECT_GT(CountColour(canvas, nameBand, kText), 0) << i;
        if (i == kNoPicture) {
            EXPECT_EQ(CountColour(canvas, cell, green), 0);
            EXPECT_EQ(CountColour(canvas, QRect(cell.left(), area.top(), 200, 127 - 15), kText),
                      0); // no width text
            continue;
        }
        EXPECT_TRUE(Near(canvas.pixel(area.topLeft() + QPoint(5, 5)), Shade(i))) << i;
        // Marks at x 320 of 640, y 100 and 300 of 480, in the 120 x 105 area; mark 1's triangle
        // lies above it, mark 2's below. A mark off the picture sits on its edge.
        const int mark2Y = i == kOffPicture ? 105 : 65;
        EXPECT_EQ(canvas.pixel(area.left() + 60, area.top() + 21 - 2) & 0xFFFFFF, green) << i;
        EXPECT_EQ(canvas.pixel(area.left() + 60, area.top() + mark2Y + 2) & 0xFFFFFF, green) << i;
        // "缝宽:3.66mm" starts at three quarters of the picture, centred on the cell.
        const QRect widthBand(cell.left(), area.top() + 105 * 3 / 4, 200, 20);
        int minX = 1000, maxX = -1;
        for (int y = widthBand.top(); y <= widthBand.bottom(); ++y) {
            for (int x = widthBand.left(); x <= widthBand.right(); ++x) {
                if (TextPixel(canvas.pixel(x, y)))
                    minX = std::min(minX, x), maxX = std::max(maxX, x);
            }
        }
        ASSERT_GE(maxX, 0) << i;
        EXPECT_NEAR((minX + maxX) / 2.0, cell.center().x(), 3.0) << i;
    }
    // The highlight shows around the current picture only.
    EXPECT_EQ(canvas.pixel(Area(kCurrent).left() - 2, Area(kCurrent).center().y()), kHighlight);
    EXPECT_EQ(canvas.pixel(Area(1).left() - 2, Area(1).center().y()), qRgb(255, 255, 255));
}

TEST_F(ThumbnailPainterTest, WithLimitsEachWidthTakesItsClassColourAndNamesStayAsThePen) {
    m_component.arrPoints[1]->fWidthPx = 400.0F; // 7.32 mm; the others 3.66 mm
    const WidthLimits limits{{1.0, 5.0}, {0x00C000, 0xFF8000, 0xFF0000}};
    QImage canvas = Canvas(1000, 300);
    QPainter painter(&canvas);
    painter.setFont(TestFont());
    painter.setPen(QColor(kText));
    DrawThumbnails(painter, m_grid, m_component, kCurrent, m_highlight, m_cache, {0, 0, 1000, 300},
                   &limits);
    painter.end();
    const auto widthBand = [this](int i) {
        const GRect& cell = m_grid.cells[static_cast<std::size_t>(i)];
        return QRect(cell.left, Area(i).top() + 105 * 3 / 4, 200, 20);
    };
    EXPECT_GT(CountColour(canvas, widthBand(0), qRgb(255, 128, 0)), 0);
    EXPECT_EQ(CountColour(canvas, widthBand(0), kText), 0);
    EXPECT_GT(CountColour(canvas, widthBand(1), qRgb(255, 0, 0)), 0);
    const GRect& cell = m_grid.cells[0];
    EXPECT_GT(CountColour(canvas, QRect(cell.left, Area(0).top() + 150 * 15 / 20, 200, 23), kText),
              0);
}

TEST_F(ThumbnailPainterTest, OnlyVisibleCellsAreDrawn) {
    const QImage canvas = Draw({0, 0, 1000, 150});
    EXPECT_GT(CountColour(canvas, QRect(0, 0, 1000, 150), kText), 0);
    EXPECT_EQ(CountColour(canvas, QRect(0, 150, 1000, 150), kText), 0);
}

TEST_F(ThumbnailPainterTest, HighDensityScreensGetThumbnailsAtTheirDevicePixels) {
    const QImage canvas = DrawWhenDecoded(2.0);
    EXPECT_EQ(m_cache.Thumbnail(m_component.arrPoints[0]->pPicture, {240, 210}).size(),
              QSize(240, 210));
    EXPECT_TRUE(Near(canvas.pixel(2 * Area(0).left() + 10, 2 * Area(0).top() + 10), Shade(0)));
}

TEST(SelectionBackImageTest, TheHighlightIsBuiltIn) {
    EXPECT_FALSE(LoadSelectionBackImage().isNull());
}

} // namespace
} // namespace kerfan
