/*
 * Checks that JPEG pictures reach a PDF as their own bytes while other pictures go in as painted.
 * The order matters: Add is called per picture and may hand back a small placeholder, the page is
 * painted with the placeholders, and Write on the same object then takes the finished PDF and puts
 * the JPEGs in. The helpers build pictures and run these steps; the last two tests go through
 * WriteReportPdf with whole reports instead. Results are inspected with the command line tools
 * qpdf, pdfimages, pdftoppm and pdftotext, which must be installed for the tests to pass.
 */
#include "ChangedFile.h"
#include "DatBuilder.h"
#include "RenderTestSupport.h"

#include "fs/FilePath.h"
#include "output/PdfJpegImages.h"
#include "output/PdfWriter.h"
#include "render/PictureDecoder.h"

#include <QBuffer>
#include <QImageWriter>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QProcess>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace kerfan {
namespace {

using namespace test;

// The output of a tool; nullopt when it fails.
std::optional<QString> Tool(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.start(program, arguments);
    // A program that cannot be started, runs over 60 seconds, crashes or exits with a non-zero
    // code ends up here alike, so a missing tool fails the test that needs it.
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit ||
        process.exitCode() != 0)
        return std::nullopt;
    return QString::fromUtf8(process.readAllStandardOutput());
}

// A JPEG with a single colour component, which pdfimages lists as gray with 1 component, unlike
// the three of the coloured pictures.
PictureRef GreyJpeg(int level, QSize size) {
    QImage image(size, QImage::Format_Grayscale8);
    image.fill(static_cast<uint>(level)); // a Grayscale8 pixel is the level itself
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter(&buffer, "jpeg").write(image);
    return BytesPicture(bytes.toStdString());
}

// The JPEG with a fourth component in its frame, as a CMYK one has, which the PDF would show
// otherwise than the decoder.
PictureRef WithFourComponents(const PictureRef& jpeg) {
    std::string bytes(jpeg->byData);
    // Offsets count from the baseline frame marker: its two length bytes follow at +2, the sample
    // precision at +4, height and width at +5 and +7, the component count at +9, then three bytes
    // per component. The length fits its low byte, so only that one is read and changed: 17 for
    // three components becomes 20.
    const std::size_t frame = bytes.find("\xFF\xC0");
    const auto length = static_cast<std::size_t>(static_cast<unsigned char>(bytes[frame + 3]));
    bytes[frame + 3] = static_cast<char>(length + 3);
    bytes[frame + 9] = 4;
    // The length counts its own two bytes but not the marker's, so frame + 2 + length is the end
    // of the segment. The explicit 3 is needed because the last byte is zero and would otherwise
    // end the string.
    bytes.insert(frame + 2 + length, "\x04\x11\x00", 3);
    return BytesPicture(bytes);
}

// A one-page PDF at 72 dpi, no margins, each picture drawn into its box as the printed page
// draws it: the placeholder when `jpegs` takes the picture, else the decoded picture.
struct Drawn {
    PictureRef picture;
    QRect box;
};
// At 72 dpi one painter unit is one PDF point, and pdftoppm at 72 dpi turns it into one pixel, so
// the boxes given here are also the pixel positions in the rendered page.
QByteArray DrawPdf(PdfJpegImages& jpegs, const std::vector<Drawn>& pictures) {
    std::vector<QImage> images;
    for (const Drawn& drawn : pictures) {
        QSize size;
        QImage placeholder = jpegs.Add(drawn.picture, size);
        images.push_back(placeholder.isNull()
                             ? QImage::fromData(QByteArray(drawn.picture->byData.data(),
                                                           drawn.picture->nDataLen))
                             : placeholder);
    }
    QByteArray pdf;
    QBuffer device(&pdf);
    device.open(QIODevice::WriteOnly);
    QPdfWriter writer(&device);
    writer.setResolution(72);
    writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, {}));
    QPainter painter(&writer);
    // Drawn in the reverse order of their placeholders, which must not matter.
    for (std::size_t i = pictures.size(); i-- > 0;)
        painter.drawImage(pictures[i].box, images[i]);
    // The end of the PDF is written only when painting ends; before this the buffer holds an
    // incomplete document.
    painter.end();
    return pdf;
}

// Gathers the chunks that Write hands out. On failure the chunks received so far are dropped, so
// an empty result means failure and `error` holds the reason.
std::string Written(const PdfJpegImages& jpegs, const QByteArray& drawn, std::string& error) {
    std::string out;
    const bool ok = jpegs.Write(
        drawn,
        [&](std::string_view bytes) {
            out += bytes;
            return true;
        },
        error);
    return ok ? out : std::string();
}

TEST(PdfJpegImagesTest, JpegsGoInAsTheirOwnBytesAndOthersAsDrawn) {
    const PictureRef colour = EncodedPicture(QColor(200, 40, 40), {64, 48});
    const PictureRef grey = GreyJpeg(90, {40, 30});
    // Painted by Qt, which encodes it anew as a JPEG, so below only its size and colours are
    // compared and not its bytes.
    const PictureRef png = EncodedPicture(QColor(40, 40, 200), {32, 24}, {}, Qt::black, "png");
    PdfJpegImages jpegs;
    const QByteArray drawn = DrawPdf(
        jpegs, {{colour, {0, 0, 200, 150}}, {png, {0, 200, 200, 150}}, {grey, {0, 400, 200, 150}}});
    std::string error;
    const std::string pdf = Written(jpegs, drawn, error);
    ASSERT_FALSE(pdf.empty()) << error;
    const TempDir dir;
    const QString path = QString::fromStdString((dir / "out.pdf").string());
    WriteBytes(dir / "out.pdf", pdf);

    ASSERT_TRUE(Tool(u"qpdf"_s, {u"--check"_s, path})) << "a valid PDF";

    // Drawn last to first: the grey JPEG, the PNG as Qt encodes it, the colour JPEG.
    const auto list = Tool(u"pdfimages"_s, {u"-list"_s, path});
    ASSERT_TRUE(list);
    // The first two lines of the listing are the heading and a rule. Fields 3 to 8 of a row are
    // width, height, colour, components, bits and encoding; page, number and type before them are
    // cut off.
    QStringList rows = list->split(u'\n', Qt::SkipEmptyParts).mid(2);
    for (QString& row : rows)
        row = row.simplified().section(u' ', 3, 8);
    EXPECT_EQ(rows, QStringList({u"40 30 gray 1 8 jpeg"_s, u"32 24 rgb 3 8 jpeg"_s,
                                 u"64 48 rgb 3 8 jpeg"_s}));
    ASSERT_TRUE(
        Tool(u"pdfimages"_s, {u"-j"_s, path, QString::fromStdString((dir / "i").string())}));
    // pdfimages -j saves JPEG streams unchanged and numbers them in listing order, so 000 is the
    // grey picture and 002 the coloured one. Equal bytes show that neither was encoded again.
    EXPECT_EQ(ReadBytes(dir / "i-000.jpg"), grey->byData);
    EXPECT_EQ(ReadBytes(dir / "i-002.jpg"), colour->byData);

    // Each picture fills its own box.
    ASSERT_TRUE(Tool(u"pdftoppm"_s, {u"-r"_s, u"72"_s, u"-png"_s, u"-singlefile"_s, path,
                                     QString::fromStdString((dir / "page").string())}));
    const QImage page(QString::fromStdString((dir / "page.png").string()));
    ASSERT_FALSE(page.isNull());
    // The first three points are the centres of the boxes, which catches pictures swapped between
    // boxes. The fourth lies to the right of them, where the page must have stayed white.
    for (const auto& [point, seen] : {std::pair{QPoint(100, 75), QColor(200, 40, 40)},
                                      std::pair{QPoint(100, 275), QColor(40, 40, 200)},
                                      std::pair{QPoint(100, 475), QColor(90, 90, 90)},
                                      std::pair{QPoint(300, 75), QColor(Qt::white)}})
        EXPECT_TRUE(Near(page.pixel(point), seen)) << point.x() << "," << point.y();
}

TEST(PdfJpegImagesTest, OnlyJpegsTheDecoderShowsAsStoredArePlaceheld) {
    const struct {
        const char* name;
        PictureRef picture;
        QSize size; // empty: not placeheld
    } cases[] = {
        {"colour JPEG", EncodedPicture(Qt::red, {64, 48}), {64, 48}},
        {"grey JPEG", GreyJpeg(10, {8, 6}), {8, 6}},
        {"four components", WithFourComponents(EncodedPicture(Qt::red, {64, 48})), {}},
        {"PNG", EncodedPicture(Qt::red, {64, 48}, {}, Qt::black, "png"), {}},
        {"junk", BytesPicture("junk"), {}},
        {"JPEG start only", BytesPicture("\xFF\xD8\xFF"), {}},
        {"no picture", BytesPicture(""), {}},
    };
    PdfJpegImages jpegs;
    int placeheld = 0;
    for (const auto& c : cases) {
        // A size no picture has, to show that Add leaves the argument untouched when it refuses a
        // picture.
        QSize size(-7, -7);
        const QImage placeholder = jpegs.Add(c.picture, size);
        EXPECT_EQ(placeholder.isNull(), c.size.isEmpty()) << c.name;
        EXPECT_EQ(size, c.size.isEmpty() ? QSize(-7, -7) : c.size) << c.name;
        if (!placeholder.isNull()) {
            // Placeholders are one pixel high and as wide as the number of JPEGs taken so far: 1 x
            // 1 for the coloured one, 2 x 1 for the grey one.
            EXPECT_EQ(placeholder.size(), QSize(++placeheld, 1)) << c.name << ": a unique size";
        }
    }
}

TEST(PdfJpegImagesTest, FailuresAreReportedNotWritten) {
    // Takes no picture in the whole test, so writing through it has nothing to replace.
    PdfJpegImages none;
    const QByteArray plain = DrawPdf(none, {});
    std::string error;
    EXPECT_FALSE(Written(none, plain, error).empty()) << error << ": a PDF without JPEGs passes";

    const struct {
        const char* name;
        // Half of a PDF lacks its end, where the cross-reference table and the trailer stand.
        QByteArray drawn;
        bool missing; // a placeholder was handed out but not drawn
    } cases[] = {
        {"not a PDF", "junk", false},
        {"cut short", plain.left(plain.size() / 2), false},
        {"placeholder not drawn", plain, true},
    };
    for (const auto& c : cases) {
        PdfJpegImages jpegs;
        if (c.missing) {
            QSize size;
            jpegs.Add(EncodedPicture(Qt::red, {8, 8}), size);
        }
        // Cleared before each case, so that a reason left by the previous one cannot satisfy the
        // check for a message.
        error.clear();
        EXPECT_TRUE(Written(jpegs, c.drawn, error).empty()) << c.name;
        EXPECT_FALSE(error.empty()) << c.name;
    }

    error.clear();
    // There is no JPEG to place here, so the refusal by the receiver of the bytes is the only
    // thing that can fail.
    EXPECT_FALSE(none.Write(
        plain, [](std::string_view) { return false; }, error))
        << "a failing write stops the writing";
}

// A JPEG whose header reads but whose data does not decode: the screen and the bitmaps draw it
// white, so the PDF does too, instead of passing its bytes on.
TEST(PdfJpegImagesTest, APictureThatDoesNotDecodeIsNotPassedOn) {
    const PictureRef good = EncodedPicture(QColor(90, 120, 150), {320, 240});
    std::string damaged(EncodedPicture(QColor(150, 120, 90), {320, 240})->byData);
    // Finds the start-of-scan marker. For three components its header ends 14 bytes after this
    // position, so scan + 40 lies within the compressed data and the headers before it stay
    // readable.
    const std::size_t scan = damaged.find("\xFF\xDA");
    ASSERT_NE(scan, std::string::npos);
    damaged.replace(scan + 40, 2, "\xFF\x02"); // a marker no decoder knows, inside the data
    const PictureRef bad = BytesPicture(damaged);
    // These two checks secure the premise: the header alone makes the picture look usable, and
    // only decoding it shows the damage.
    ASSERT_FALSE(ReadJpegHeader(*bad).size.isEmpty());
    ASSERT_TRUE(DecodePicture(*bad).image.isNull());

    ComponentList components{std::make_shared<COMPOTENT>()};
    components[0]->fScale = 50.0F;
    for (const PictureRef& picture : {good, bad}) {
        auto point = std::make_shared<IMAGEINFO>();
        point->pPicture = picture;
        point->fWidthPx = 100.0F;
        components[0]->arrPoints.push_back(point);
    }
    TempDir dir;
    FileReason error;
    // An entry with point index -1 stands for the component itself, the others for its points 0
    // and 1.
    ASSERT_TRUE(WriteReportPdf(PathToUtf8(dir / "r.pdf"), components, {{0, -1, 2}, {0, 0}, {0, 1}},
                               REPORT_WIDTH, error))
        << EnglishText(error);
    const std::string pdf = ReadBytes(dir / "r.pdf");
    // Shows that the report does pass JPEGs on, so that the absence of the damaged bytes below
    // means something.
    EXPECT_NE(pdf.find(good->byData), std::string::npos);
    // Looks for 32 bytes from the damage onward instead of the whole picture, so a partial copy
    // would be noticed too.
    EXPECT_EQ(pdf.find(damaged.substr(scan + 40, 32)), std::string::npos);
}

// A report with a picture that could not be read is not the report: nothing is written. One
// refused for its size is printed saying so.
TEST(PdfJpegImagesTest, AReportMissingAPictureIsNotWrittenAndATooLargeOneSaysSo) {
    const TempDir dir;
    // The .dat is altered after the model was read from it, so the picture's bytes can no longer
    // be had when the report is written.
    const ComponentList changed =
        ReadThenChange(dir, "梁.dat", EncodedPicture(Qt::gray, {320, 240})->byData);
    FileReason error;
    EXPECT_FALSE(WriteReportPdf(PathToUtf8(dir / "r.pdf"), changed, {{0, -1, 1}, {0, 0}},
                                REPORT_WIDTH, error));
    EXPECT_EQ(error, FileReason::SourceGone(PathToUtf8(dir / "梁.dat")));
    // The refusal must leave no file behind, not even a partial one.
    EXPECT_FALSE(std::filesystem::exists(dir / "r.pdf"));

    // Both kinds of JPEG header are tried with the same claimed size of 60000 x 60000. The second
    // round writes over the first one's file, so the text read back is that of the current round.
    for (const bool progressive : {false, true}) {
        ComponentList huge{std::make_shared<COMPOTENT>()};
        auto hugePoint = std::make_shared<IMAGEINFO>();
        hugePoint->pPicture = ClaimingPicture({60000, 60000}, progressive);
        huge[0]->arrPoints.push_back(hugePoint);
        ASSERT_TRUE(WriteReportPdf(PathToUtf8(dir / "r.pdf"), huge, {{0, -1, 1}, {0, 0}},
                                   REPORT_WIDTH, error))
            << EnglishText(error);
        // The dash sends the text to standard output, which Tool returns.
        const auto text =
            Tool(u"pdftotext"_s, {QString::fromStdString(PathToUtf8(dir / "r.pdf")), u"-"_s});
        ASSERT_TRUE(text);
        EXPECT_TRUE(text->contains(QString::fromUtf8(kPictureTooLargeText))) << progressive;
    }
}

} // namespace
} // namespace kerfan
