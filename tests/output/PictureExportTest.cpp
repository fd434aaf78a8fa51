/*
 * Exports point pictures as bitmap files into temporary folders and checks their pixels, names and
 * reported failures. Model supplies one component with one point, which tests alter before the
 * export; Exported writes that point with the chosen overlays and reads the file back as an image.
 * Overlays are told apart by colour and region: green near the marks, the ruler on the middle row,
 * the blue width text in the bottom quarter. Tests of names, failures and cancelling call
 * ExportPointBitmaps directly and compare its result with the folder's listing.
 */
#include "output/PictureExport.h"

#include "ChangedFile.h"
#include "DatBuilder.h"
#include "RenderTestSupport.h"

#include "fs/FilePath.h"
#include "render/OverlayColours.h"

#include <QBuffer>
#include <QImage>

#include <gtest/gtest.h>

#include <cerrno>

#include <algorithm>
#include <climits>
#include <cmath>

namespace kerfan {
namespace {

using namespace test;

// Light enough not to pass for the ruler's black labels, which are counted as pixels with a grey
// value under 100.
constexpr QRgb kGrey = qRgb(200, 200, 200);
constexpr int kW = 320;
constexpr int kH = 240;

ComponentList Model(const std::string& componentName = "梁1",
                    const std::string& pointName = "测点1") {
    auto point = std::make_shared<IMAGEINFO>();
    point->strName = GbkText::FromUtf8(pointName);
    // PNG keeps the grey exact, so pixels can be compared for equality; a JPEG could shift them.
    point->pPicture = EncodedPicture(QColor(kGrey), {kW, kH}, {}, Qt::black, "png");
    point->nX1 = 50;
    point->nY1 = 60;
    point->nX2 = 150;
    point->nY2 = 60;
    // Set directly and equal to the distance of the marks, 150 - 50. A test that moves the marks
    // therefore leaves the width as it is.
    point->fWidthPx = 100.0F;
    auto component = std::make_shared<COMPOTENT>();
    component->strName = Utf8Text::FromUtf8(componentName);
    component->fScale = 40.0F; // 2.50 mm
    component->arrPoints = {point};
    return {component};
}

// Reads the low byte of the bit count, which a BMP holds at offsets 28 and 29. A file that is too
// short or does not start with "BM" gives 0, which no expected depth matches.
int BitsPerPixel(const std::filesystem::path& bmp) {
    const std::string bytes = ReadBytes(bmp);
    return bytes.size() > 29 && bytes.compare(0, 2, "BM") == 0
               ? static_cast<unsigned char>(bytes[28])
               : 0;
}

// The folder goes away with `dir` on return, so the picture is loaded into memory before that.
// Naming the format keeps Qt from accepting a file of another kind.
QImage Exported(const ComponentList& model, const PointBitmapOverlays& overlays) {
    TempDir dir;
    const PictureExportResult result =
        ExportPointBitmaps(model, {{0, 0}}, PathToUtf8(dir.Path()), overlays);
    EXPECT_TRUE(result.failures.empty());
    EXPECT_EQ(result.writtenPaths.size(), 1U);
    // The ASSERT macros need a function returning void, so an empty result is caught by hand and
    // becomes a null image, which the callers' size checks reject.
    if (result.writtenPaths.empty())
        return {};
    const auto path = PathFromUtf8(result.writtenPaths[0]);
    EXPECT_EQ(BitsPerPixel(path), 24);
    return QImage(QString::fromStdString(result.writtenPaths[0]), "BMP");
}

// Leaves the alpha byte out, which says nothing about the colour drawn.
bool IsBlue(QRgb p) {
    return (p & 0xFFFFFF) == (kOverlayTextColour & 0xFFFFFF);
}

TEST(PictureExportTest, EachOverlayAlone) {
    struct Case {
        const char* what;
        PointBitmapOverlays overlays;
        // -1 asks for green at both marks without fixing how much.
        int green;      // pixels of the caliper marks' green
        int rulerLine;  // blue pixels on the ruler's row, y = H/2
        bool blackText; // the ruler's labels under its line
        bool widthText; // blue in the band from 3H/4 down, and nowhere else off the ruler row
    };
    const Case cases[] = {
        {"bare picture", {}, 0, 0, false, false},
        {"marks", {true, false, false}, -1, 0, false, false},
        {"ruler", {false, true, false}, 0, kW, true, false},
        {"width", {false, false, true}, 0, 0, false, true},
    };
    for (const Case& c : cases) {
        const QImage image = Exported(Model(), c.overlays);
        ASSERT_EQ(image.size(), QSize(kW, kH)) << c.what;
        const int green = CountColour(image, image.rect(), kArrowheadColour);
        if (c.green < 0) {
            // Boxes of 10 x 20 pixels around the marks at (50, 60) and (150, 60).
            EXPECT_GT(CountColour(image, QRect(45, 50, 10, 20), kArrowheadColour), 5) << c.what;
            EXPECT_GT(CountColour(image, QRect(145, 50, 10, 20), kArrowheadColour), 5) << c.what;
            // The green in the strip around both marks is all the green there is, so nothing is
            // drawn astray.
            EXPECT_EQ(green, CountColour(image, QRect(40, 50, 120, 20), kArrowheadColour));
        } else {
            EXPECT_EQ(green, 0) << c.what;
        }
        // The ruler's line must span the full width, 320 pixels, and without the ruler the row
        // must hold none of its colour.
        EXPECT_EQ(CountColour(image, QRect(0, kH / 2, kW, 1), kRulerColour), c.rulerLine) << c.what;
        const int black =
            CountPixels(image, QRect(0, kH / 2 + 2, kW, 20), [](QRgb p) { return qGray(p) < 100; });
        EXPECT_EQ(black > 20, c.blackText) << c.what;
        // Above the ruler's longest ticks, and between its line and the width band.
        const int blueElsewhere = CountPixels(image, QRect(0, 0, kW, kH / 2 - 12), IsBlue) +
                                  CountPixels(image, QRect(0, kH / 2 + 1, kW, kH / 4 - 1), IsBlue);
        EXPECT_EQ(blueElsewhere, 0) << c.what;
        // With a height of 240 the band is rows 180 to 239. The two areas above cover rows 0 to
        // 107 and 121 to 179, so only the rows of the ruler's ticks and line, 108 to 120, go
        // unchecked for blue.
        const QRect band(0, 3 * kH / 4, kW, kH / 4);
        EXPECT_EQ(CountPixels(image, band, IsBlue) > 20, c.widthText) << c.what;
        if (c.overlays == PointBitmapOverlays{}) {
            EXPECT_EQ(CountColour(image, image.rect(), kGrey), kW * kH);
        }
    }
}

TEST(PictureExportTest, ValuesTheDrawingCannotUseStillExport) {
    const PointBitmapOverlays ruler{false, true, false};
    const QImage reference = Exported(Model(), ruler);
    // Rows 108 to 139: the ticks above the line, the line itself and the labels under it.
    const QRect rulerBand(0, kH / 2 - 12, kW, 32);
    // Scales no float holds or too fine to draw: the ruler is the default scale's.
    for (const float scale : {HUGE_VALF, 2e-6F}) {
        ComponentList model = Model();
        model[0]->fScale = static_cast<float>(kDefaultScale);
        const QImage atDefault = Exported(model, ruler);
        model[0]->fScale = scale;
        EXPECT_EQ(Exported(model, ruler).copy(rulerBand), atDefault.copy(rulerBand)) << scale;
    }
    // Marks at the ends of the int range lie far off the picture: no green on it.
    ComponentList model = Model();
    IMAGEINFO& point = *model[0]->arrPoints[0];
    // The distance between these marks is itself too large for an int.
    point.nX1 = INT_MAX, point.nY1 = INT_MIN, point.nX2 = INT_MIN, point.nY2 = INT_MAX;
    const QImage image = Exported(model, {true, true, true});
    ASSERT_EQ(image.size(), QSize(kW, kH));
    EXPECT_EQ(CountColour(image, image.rect(), kArrowheadColour), 0);
    // The width text is switched on as well but starts at row 180, below this band, so the ruler
    // must match the reference pixel for pixel.
    EXPECT_EQ(image.copy(rulerBand), reference.copy(rulerBand));
}

TEST(PictureExportTest, BareBitmapHoldsThePictureExactly) {
    // Widths whose rows need padding to four bytes, and one that needs none.
    for (const QSize size : {QSize(7, 5), QSize(6, 3), QSize(4, 2)}) {
        // At three bytes a pixel the rows take 21, 18 and 12 bytes and are stored in 24, 20 and
        // 12.
        QImage source(size, QImage::Format_RGB32);
        for (int y = 0; y < size.height(); ++y) {
            // Red grows and blue falls with x while green grows with y, so mirrored rows or
            // columns and swapped channels would show.
            for (int x = 0; x < size.width(); ++x)
                source.setPixel(x, y, qRgb(30 * x, 40 * y, 255 - 20 * x));
        }
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        source.save(&buffer, "PNG");
        ComponentList model = Model();
        model[0]->arrPoints[0]->pPicture = BytesPicture(png.toStdString());
        const QImage image = Exported(model, {});
        ASSERT_EQ(image.size(), size);
        for (int y = 0; y < size.height(); ++y) {
            for (int x = 0; x < size.width(); ++x)
                EXPECT_EQ(image.pixel(x, y), source.pixel(x, y)) << x << ", " << y;
        }
    }
}

TEST(PictureExportTest, WidthTextIsCentredAtThreeQuarters) {
    const QImage image = Exported(Model(), {false, false, true});
    // Start values beyond the picture's edges: if no blue is found, right stays below left and the
    // check after the loop stops the test.
    int left = kW, right = -1, top = kH;
    for (int y = 0; y < kH; ++y) {
        for (int x = 0; x < kW; ++x) {
            if (IsBlue(image.pixel(x, y))) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
            }
        }
    }
    ASSERT_GE(right, left);
    // For centred ink the first and last column add up to about the picture's width. A tolerance
    // of 10 on the sum allows the centre to be 5 pixels off.
    EXPECT_NEAR(left + right, kW, 10); // ink, not advance, is measured
    EXPECT_GE(top, 3 * kH / 4);
    EXPECT_LE(top, 3 * kH / 4 + 6);
}

TEST(PictureExportTest, PointWithoutPictureIsWhiteWithTheOverlays) {
    ComponentList model = Model();
    // A picture object holding no bytes, not a null pointer.
    model[0]->arrPoints[0]->pPicture = std::make_shared<const IMAGEBUFFER>(std::string());
    const QImage image = Exported(model, {true, true, true});
    // Without a picture to take the size from, the bitmap is 640 x 480, which puts the ruler on
    // row 240 and the width band at row 360.
    ASSERT_EQ(image.size(), QSize(640, 480));
    EXPECT_EQ(image.pixel(0, 0) & 0xFFFFFF, 0xFFFFFFU);
    EXPECT_EQ(image.pixel(639, 479) & 0xFFFFFF, 0xFFFFFFU);
    EXPECT_EQ(CountColour(image, QRect(0, 240, 640, 1), kRulerColour), 640);
    EXPECT_GT(CountColour(image, image.rect(), kArrowheadColour), 10);
    EXPECT_GT(CountPixels(image, QRect(0, 360, 640, 120), IsBlue), 20);
}

TEST(PictureExportTest, NamesNeverReplaceAFile) {
    TempDir dir;
    const ComponentList model = Model();
    const std::string folder = PathToUtf8(dir.Path());
    // The entry with index -1 stands for the component and produces no file of its own, so three
    // runs leave three files.
    for (int run = 0; run < 3; ++run)
        ExportPointBitmaps(model, {{0, -1, 1}, {0, 0}}, folder, {});
    EXPECT_EQ(Listing(dir.Path()),
              (std::vector<std::string>{"构件[梁1]测点[测点1].bmp", "构件[梁1]测点[测点1][0].bmp",
                                        "构件[梁1]测点[测点1][1].bmp"}));

    // All 500 counter names taken: the next one is used, and no taken file changes.
    TempDir full;
    WriteBytes(full / "构件[梁1]测点[测点1].bmp", "old");
    // Together with the bare name this occupies the counters 0 to 499.
    for (int i = 0; i < 500; ++i)
        WriteBytes(full / ("构件[梁1]测点[测点1][" + std::to_string(i) + "].bmp"), "old");
    const PictureExportResult result =
        ExportPointBitmaps(model, {{0, 0}}, PathToUtf8(full.Path()), {});
    ASSERT_EQ(result.writtenPaths.size(), 1U);
    EXPECT_EQ(result.writtenPaths[0], PathToUtf8(full / "构件[梁1]测点[测点1][500].bmp"));
    EXPECT_EQ(ReadBytes(full / "构件[梁1]测点[测点1].bmp"), "old");
    EXPECT_EQ(ReadBytes(full / "构件[梁1]测点[测点1][0].bmp"), "old");
    EXPECT_EQ(ReadBytes(full / "构件[梁1]测点[测点1][499].bmp"), "old");
    // The bare name, 500 counters and the new file.
    EXPECT_EQ(Listing(full.Path()).size(), 502U);
}

TEST(PictureExportTest, UnsafeNamesStayInTheFolder) {
    TempDir dir;
    // The export folder lies inside the temporary one, so a name that climbed out through "../"
    // would appear in the outer listing.
    std::filesystem::create_directory(dir / "in");
    const PictureExportResult result =
        ExportPointBitmaps(Model("../x", "a/b:c"), {{0, 0}}, PathToUtf8(dir / "in"), {});
    ASSERT_EQ(result.writtenPaths.size(), 1U);
    EXPECT_EQ(Listing(dir / "in"), std::vector<std::string>{"构件[.._x]测点[a_b_c].bmp"});
    EXPECT_EQ(Listing(dir.Path()), std::vector<std::string>{"in"});
}

TEST(PictureExportTest, FailuresAreListedAndCancelKeepsWholeFiles) {
    TempDir dir;
    ComponentList model = Model();
    // The same point twice, so both entries ask for the same file name.
    model[0]->arrPoints.push_back(model[0]->arrPoints[0]);
    const std::vector<CheckItemInfo> both = {{0, 0}, {0, 1}};

    const std::string missing = PathToUtf8(dir / "missing");
    const PictureExportResult failed = ExportPointBitmaps(model, both, missing, {});
    EXPECT_TRUE(failed.writtenPaths.empty());
    // Every later file would fail alike: the export stops at the first.
    ASSERT_EQ(failed.failures.size(), 1U);
    EXPECT_TRUE(failed.bStopped);
    EXPECT_EQ(failed.failures[0].strPath, PathToUtf8(dir / "missing" / "构件[梁1]测点[测点1].bmp"));
    // A missing folder is reported with the system's own error and not created.
    EXPECT_EQ(failed.failures[0].reason, FileReason::System(ENOENT));

    std::vector<std::size_t> asked;
    // The callback gets the number of files done and returns whether to go on. It is asked at 0
    // and allows the first file, then at 1 and refuses, so the second is never begun.
    const PictureExportResult cancelled =
        ExportPointBitmaps(model, both, PathToUtf8(dir.Path()), {}, [&](std::size_t nDone) {
            asked.push_back(nDone);
            return nDone < 1;
        });
    EXPECT_TRUE(cancelled.bCancelled);
    EXPECT_EQ(asked, (std::vector<std::size_t>{0, 1}));
    EXPECT_EQ(Listing(dir.Path()), std::vector<std::string>{"构件[梁1]测点[测点1].bmp"});
    // The file finished before the cancel is complete enough to load.
    EXPECT_FALSE(QImage(QString::fromStdString(cancelled.writtenPaths.at(0))).isNull());
}

TEST(PictureExportTest, APictureThatCannotBeDrawnGetsNoFileAndIsReported) {
    const TempDir dir;
    ComponentList model = Model();
    model.push_back(
        ReadThenChange(dir, "梁2.dat", EncodedPicture(QColor(kGrey), {kW, kH})->byData).at(0));
    // A copy of the point, not another pointer to it; otherwise the new name and picture would
    // change the first point too.
    auto huge = std::make_shared<IMAGEINFO>(*model[0]->arrPoints[0]);
    huge->strName = GbkText::FromUtf8("测点3");
    huge->pPicture = ClaimingPicture({60000, 60000}, true);
    model[0]->arrPoints.push_back(huge);

    const TempDir out;
    const PictureExportResult result =
        ExportPointBitmaps(model, {{0, 0}, {0, 1}, {1, 0}}, PathToUtf8(out.Path()), {});
    EXPECT_EQ(Listing(out.Path()), std::vector<std::string>{"构件[梁1]测点[测点1].bmp"});
    // A picture that cannot be drawn concerns its own file only, so the export goes on to the next
    // entry, unlike with a missing folder.
    EXPECT_FALSE(result.bStopped);
    ASSERT_EQ(result.failures.size(), 2U);
    // The path reported is the one the bitmap would have had, though no such file exists.
    EXPECT_EQ(result.failures[0].strPath, PathToUtf8(out / "构件[梁1]测点[测点3].bmp"));
    EXPECT_EQ(result.failures[0].picture.fault, PictureFault::TooLarge);
    EXPECT_EQ(ChineseExportFailureText(result.failures[0]), kPictureTooLargeText);
    EXPECT_EQ(result.failures[1].picture.fault, PictureFault::Unreadable);
    EXPECT_NE(ExportFailureText(result.failures[1]).find(PathToUtf8(dir / "梁2.dat")),
              std::string::npos);
}

TEST(PictureExportTest, ALargePictureExportsReducedWithItsOverlaysInPlace) {
    ComponentList model = Model();
    IMAGEINFO& point = *model[0]->arrPoints[0];
    point.pPicture = EncodedPicture(QColor(kGrey), {6000, 6000});
    // Coordinates are in pixels of the full picture. Each side is halved, 6000 to 3000, so the
    // marks are expected around (500, 1000) and (2500, 1000).
    point.nX1 = 1000, point.nY1 = 2000, point.nX2 = 5000, point.nY2 = 2000;
    const QImage image = Exported(model, {true, true, false});
    ASSERT_EQ(image.size(), QSize(3000, 3000));
    // Marks at half their coordinates, the ruler across the middle.
    EXPECT_GT(CountColour(image, QRect(490, 990, 20, 20), kArrowheadColour), 5);
    EXPECT_GT(CountColour(image, QRect(2490, 990, 20, 20), kArrowheadColour), 5);
    // Counts two rows, as the middle of 3000 rows falls between 1499 and 1500, and accepts
    // slightly less than a full line.
    EXPECT_GT(CountColour(image, QRect(0, 1499, 3000, 2), kRulerColour), 2900);
}

} // namespace
} // namespace kerfan
