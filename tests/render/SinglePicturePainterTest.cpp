/*
 * Paints single measurement points onto a 1000 x 700 canvas and checks the pixels. The fixture
 * builds a measurement file in memory, reads it back and keeps its one component. Tests pick a
 * point by index and pass it to Draw, which fetches the picture from the cache, lays out the frame
 * and runs the painter. Expected positions are worked out from the client and picture sizes, and
 * expected texts come from Lines, which draws them alone on white.
 */
#include "DatBuilder.h"
#include "RenderTestSupport.h"

#include "render/OverlayColours.h"
#include "render/PictureCache.h"
#include "render/SinglePicturePainter.h"

#include "dat/DatReader.h"
#include "geometry/PictureLayout.h"

#include <QPainter>

#include <gtest/gtest.h>

#include <sstream>

namespace kerfan {
namespace {

using namespace test;

const GRect kClient{0, 0, 1000, 700};
const QColor kGrey(128, 128, 128);
const QRect kMarker(300, 80, 40, 40); // picture pixels

// A component with a point measured on a grey picture, a point whose picture bytes do not
// decode and a depth-only point, as read from a measurement file.
class SinglePicturePainterTest : public testing::Test {
protected:
    void SetUp() override {
        RawComponent component;
        RawPoint width;
        width.name = Gbk("测点1");
        width.widthTime = "2024-05-02 10:11:12";
        width.x1 = 100, width.y1 = 100, width.x2 = 160, width.y2 = 120;
        width.picture = EncodedPicture(kGrey, {640, 480}, kMarker)->byData;
        // A copy of the measured point keeps its name, time and marks, so points 0, 1 and 3 differ
        // only in their picture bytes.
        RawPoint damaged = width;
        damaged.picture = "not a picture at all";
        RawPoint depth;
        depth.name = Gbk("深2");
        depth.depthTime = "2013-05-01 09:00:00";
        depth.depth = 12.0;
        depth.depthFlag = 1.0;
        RawPoint huge = width;
        huge.picture = ClaimingPicture({60000, 60000}, true)->byData;
        // Tests address the points by this order: 0 measured, 1 undecodable, 2 depth only, 3
        // claiming a huge size.
        component.points = {width, damaged, depth, huge};
        const std::string bytes = BuildDat({component});
        std::istringstream in(bytes);
        ReadResult read = ReadDatStream(in, bytes.size());
        ASSERT_TRUE(read.Ok());
        m_component = read.components.at(0);
    }

    const IMAGEINFO& Point(int i) const {
        return *m_component->arrPoints.at(static_cast<std::size_t>(i));
    }

    // One drawing pass as the view makes it, over what the last pass left (here all red).
    QImage Draw(int point, int zoom, PictureFrame* frameOut = nullptr,
                QColor widthColour = QColor(kOverlayTextColour)) {
        const IMAGEINFO& p = Point(point);
        SinglePictureContent content;
        // Points into m_component, which the fixture keeps alive throughout the test.
        content.point = &p;
        content.picture = m_cache.Picture(p.pPicture);
        content.fault = m_cache.Fault(p.pPicture);
        content.fScale = m_component->fScale;
        content.dWidthMm = 1.23;
        content.widthColour = widthColour;
        content.nZoom = zoom;
        content.client = kClient;
        PictureFrameInput input;
        input.client = kClient;
        input.picture = LayoutSize(m_cache.Size(p.pPicture));
        input.nZoom = zoom;
        input.mark1 = {p.nX1, p.nY1};
        input.mark2 = {p.nX2, p.nY2};
        PictureFrame frame;
        // The layout has to come before the painting, which takes the finished frame. The same
        // frame goes out through frameOut, so a test looks for the arrowheads where this pass put
        // them.
        LayOutPictureFrame(frame, input);
        QImage canvas = Canvas(1000, 700);
        canvas.fill(Qt::red);
        QPainter painter(&canvas);
        painter.setFont(TestFont());
        DrawSinglePicture(painter, frame, content);
        painter.end();
        // A pixel that is still pure red was not painted at all, so each pass also proves that the
        // drawing covers the whole client area.
        EXPECT_EQ(CountColour(canvas, canvas.rect(), qRgb(255, 0, 0)), 0) << "zoom " << zoom;
        if (frameOut)
            *frameOut = frame;
        return canvas;
    }

    DeepConstPtr<COMPOTENT> m_component;
    PictureCache m_cache;
};

// The given lines alone, blue, left-aligned at the top of bands `height` high from (left, top).
QImage Lines(const std::vector<const char*>& lines, int left, int top, int right, int height) {
    QImage canvas = Canvas(1000, 700);
    QPainter painter(&canvas);
    painter.setFont(TestFont());
    painter.setPen(QColor(kOverlayTextColour));
    for (std::size_t i = 0; i < lines.size(); ++i)
        painter.drawText(QRect(left, top + static_cast<int>(i) * height, right - left, height),
                         Qt::AlignLeft | Qt::AlignTop, QString::fromUtf8(lines[i]));
    return canvas;
}

// Only exact matches count and blended glyph edges drop out, so a text can be held to a minimum
// while the solid ruler has an exact count.
int Blue(const QImage& canvas, const QRect& area) {
    return CountColour(canvas, area, kOverlayTextColour);
}

TEST_F(SinglePicturePainterTest, PictureLiesWhereTheLayoutSays) {
    struct Case {
        int zoom;
        QPoint inside;  // near the picture's top-left corner
        QPoint outside; // just left of it, or none
        QPoint marker;  // the centre of the dark square
    };
    // The picture is centred in the client. At zoom 0 its corner is ((1000 - 640) / 2, (700 - 480)
    // / 2) = (180, 110), and the square's centre (320, 100) is added unscaled. Zoom 1 doubles the
    // picture to 1280 x 960, giving the corner (-140, -130); zoom -1 halves it; zoom -2 takes a
    // third, 213 x 160, with the corner at (393, 270).
    const Case cases[] = {
        {0, {182, 112}, {178, 112}, {180 + 320, 110 + 100}},
        {1, {2, 2}, {-1, -1}, {-140 + 640, -130 + 200}},
        {-1, {342, 232}, {338, 232}, {340 + 160, 230 + 50}},
        {-2, {395, 272}, {391, 272}, {393 + 107, 270 + 33}},
    };
    for (const Case& c : cases) {
        const QImage canvas = Draw(0, c.zoom);
        EXPECT_TRUE(Near(canvas.pixel(c.inside), kGrey)) << c.zoom;
        // At zoom 1 the picture reaches past the canvas edge, so there is no pixel to its left to
        // test.
        if (c.outside.x() >= 0) {
            EXPECT_EQ(canvas.pixel(c.outside), qRgb(255, 255, 255)) << c.zoom;
        }
        // At zoom -2 the 40-pixel square shrinks to about 13, so JPEG loss and scaling get a wider
        // tolerance than the default 12.
        EXPECT_TRUE(Near(canvas.pixel(c.marker), Qt::black, 40)) << c.zoom;
    }
}

TEST_F(SinglePicturePainterTest, TextsRulerAndMarksOverThePicture) {
    PictureFrame frame;
    const QImage canvas = Draw(0, 0, &frame);
    // The text block is the lowest quarter of the picture: 480 / 4 = 120 high, from 590 - 120 =
    // 470, in four bands of 30.
    ASSERT_EQ(frame.rcText, (GRect{180, 470, 820, 590}));
    for (int line = 0; line < 3; ++line)
        EXPECT_GT(Blue(canvas, QRect(180, 470 + 30 * line, 640, 30)), 20) << line;
    EXPECT_EQ(Blue(canvas, QRect(180, 560, 640, 30)), 0);  // the block's last quarter
    // Row 350 is the picture's middle, 110 + 480 / 2, and columns 180 to 820 inclusive make 641
    // pixels.
    EXPECT_EQ(Blue(canvas, QRect(180, 350, 641, 1)), 641); // the ruler
    // Each line lies on a light backing as wide as its text; the picture shows beyond it.
    const auto light = [](QRgb p) { return qRed(p) > 200 && qGreen(p) > 200; };
    // Each sample holds 60 x 20 = 1200 pixels, so over half must be light; the grey picture at 128
    // and the blue glyphs both fail the test.
    for (int line = 0; line < 3; ++line)
        EXPECT_GT(CountPixels(canvas, QRect(180, 470 + 30 * line, 60, 20), light), 600) << line;
    EXPECT_TRUE(Near(canvas.pixel(800, 480), kGrey));
    // QImage::pixel returns an alpha byte as well, so both sides are masked down to their colour.
    const QRgb green = kArrowheadColour & 0xFFFFFF;
    EXPECT_EQ(
        canvas.pixel(ArrowheadCentre(frame.marks.mark1).x, ArrowheadCentre(frame.marks.mark1).y) &
            0xFFFFFF,
        green);
    EXPECT_EQ(
        canvas.pixel(ArrowheadCentre(frame.marks.mark2).x, ArrowheadCentre(frame.marks.mark2).y) &
            0xFFFFFF,
        green);
}

TEST_F(SinglePicturePainterTest, UndecodablePictureLeavesItsAreaEmptyButKeepsTheRest) {
    PictureFrame frame;
    const QImage canvas = Draw(1, 0, &frame);
    EXPECT_EQ(frame.rcPicture, (GRect{180, 110, 820, 590})); // laid out as 640 x 480
    EXPECT_EQ(canvas.pixel(182, 112), qRgb(255, 255, 255));
    EXPECT_EQ(Blue(canvas, QRect(180, 350, 641, 1)), 641);
    EXPECT_EQ(
        canvas.pixel(ArrowheadCentre(frame.marks.mark1).x, ArrowheadCentre(frame.marks.mark1).y) &
            0xFFFFFF,
        kArrowheadColour & 0xFFFFFF);
    // On white the text block holds exactly the three lines.
    const QImage expected =
        Lines({"缝宽:1.23mm", "测点号:测点1", "测试时间:2024-05-02 10:11:12"}, 180, 470, 820, 30);
    const QRect block(180, 470, 640, 120);
    // An exact comparison works here because both sides use the same font and pen on white; it
    // also requires the fourth band to be empty.
    EXPECT_EQ(canvas.copy(block), expected.copy(block));
}

TEST_F(SinglePicturePainterTest, APictureRefusedForItsSizeSaysSoWhereItWouldLie) {
    PictureFrame frame;
    const QImage canvas = Draw(3, 0, &frame);
    EXPECT_EQ(frame.rcPicture, (GRect{180, 110, 820, 590}));
    // Equal red and blue accepts neutral tones and rejects the blue texts and ruler; the limit of
    // 200 leaves out the white ground.
    const auto grey = [](QRgb p) { return qGray(p) < 200 && qRed(p) == qBlue(p); };
    // Centred in the upper half of the picture's place; the undecodable picture there is white.
    EXPECT_GT(CountPixels(canvas, QRect(380, 215, 240, 30), grey), 50);
    EXPECT_EQ(CountPixels(Draw(1, 0), QRect(380, 215, 240, 30), grey), 0);
}

TEST_F(SinglePicturePainterTest, TheWidthLineAloneTakesItsClassColour) {
    const QRgb amber = qRgb(240, 165, 0);
    const QImage canvas = Draw(1, 0, nullptr, QColor(amber)); // on white
    EXPECT_GT(CountColour(canvas, QRect(180, 470, 640, 30), amber), 20);
    EXPECT_EQ(Blue(canvas, QRect(180, 470, 640, 30)), 0);
    EXPECT_GT(Blue(canvas, QRect(180, 500, 640, 30)), 20) << "the name stays blue";
    EXPECT_EQ(Blue(canvas, QRect(180, 350, 641, 1)), 641) << "and so does the ruler";
}

TEST_F(SinglePicturePainterTest, DepthOnlyPointShowsTwoLinesFromTheCentre) {
    const QImage canvas = Draw(2, 0);
    // h = 120 / 2 above the centre, lines 30 high.
    const QImage expected =
        Lines({"测点号:深2", "测试时间:2013-05-01 09:00:00"}, 500, 290, 1000, 30);
    // Comparing the whole canvas also shows that no ruler, arrowhead or third line is drawn for
    // such a point.
    EXPECT_EQ(canvas, expected);
}

} // namespace
} // namespace kerfan
