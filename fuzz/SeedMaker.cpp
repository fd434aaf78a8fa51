// Writes small measurement files for the fuzzers to start from: one per layout the reader meets,
// and files with a real picture and values the drawing must survive.
#include "dat/DatFormat.h"
#include "dat/DatWriter.h"

#include <QBuffer>
#include <QImage>
#include <QImageWriter>
#include <QPainter>

#include <turbojpeg.h>

#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>
#include <memory>
#include <string>
#include <vector>

using namespace kerfan;

namespace {

struct GPointPair {
    std::int32_t x1, y1, x2, y2;
};
constexpr GPointPair kMarks{30, 10, 34, 40};

std::string Header(const std::string& name, std::int32_t declaredPoints) {
    COMPOTENT component;
    component.strName = Utf8Text::FromUtf8(name);
    component.strRemark = GbkText::FromBytes("\xB1\xB8\xD7\xA2"); // GBK
    component.nAuxValue = 7;
    auto header = EncodeHeader(component);
    std::memcpy(header.data() + dat::kHeaderPointCount, &declaredPoints, sizeof declaredPoints);
    return std::string(header.begin(), header.end());
}

// A whole point record; `storedLength` may lie about the picture's length.
std::string Record(std::int32_t storedLength) {
    IMAGEINFO point;
    point.strSerial = "-7";
    point.strName = GbkText::FromBytes("1");
    point.strWidthTime = "2013-05-02 10:00:00";
    point.nX2 = 3;
    point.nY2 = 4;
    point.SetDepthFlag(1.0);
    const std::string picture = "\xFF\xD8\xFF\xE0 a picture that does not decode \xFF\xD9";
    point.pPicture = std::make_shared<const IMAGEBUFFER>(picture);
    auto fields = EncodeRecordFields(point);
    std::memcpy(fields.data() + dat::kRecordPictureLength, &storedLength, sizeof storedLength);
    std::string record(fields.begin(), fields.end());
    record += picture;
    record.resize(dat::kRecordSize, '\0');
    return record;
}

// A small picture with a dark crack across it, as the gauge takes them.
QImage Crack() {
    QImage image(64, 48, QImage::Format_RGB32);
    image.fill(Qt::lightGray);
    QPainter painter(&image);
    painter.setPen(QPen(Qt::darkGray, 3));
    painter.drawLine(30, 0, 34, 48);
    painter.end();
    return image;
}

// The crack as a JPEG; a progressive one is decoded scan by scan.
std::string Picture(bool progressive = false) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpeg");
    writer.setProgressiveScanWrite(progressive);
    writer.write(Crack());
    return bytes.toStdString();
}

// The crack as a four-component JPEG, which the reduced decoder leaves to the general reader.
std::string CmykPicture() {
    const QImage crack = Crack();
    std::vector<unsigned char> cmyk;
    for (int y = 0; y < crack.height(); ++y) {
        for (int x = 0; x < crack.width(); ++x) {
            const int k = 255 - qGray(crack.pixel(x, y));
            cmyk.insert(cmyk.end(), {0, 0, 0, static_cast<unsigned char>(k)});
        }
    }
    const std::unique_ptr<void, decltype(&tjDestroy)> encoder(tjInitCompress(), &tjDestroy);
    unsigned char* jpeg = nullptr;
    unsigned long length = 0;
    if (!encoder || tjCompress2(encoder.get(), cmyk.data(), crack.width(), 0, crack.height(),
                                TJPF_CMYK, &jpeg, &length, TJSAMP_444, 75, 0) != 0)
        return {};
    std::string bytes(reinterpret_cast<const char*>(jpeg), length);
    tjFree(jpeg);
    return bytes;
}

// The JPEG with its frame header claiming `width` x `height`: decoders allocate for the claim.
std::string Claiming(std::string jpeg, std::uint16_t width, std::uint16_t height) {
    for (std::size_t at = 2; at + 9 < jpeg.size();) {
        const auto marker = static_cast<unsigned char>(jpeg[at + 1]);
        if (marker == 0xC0 || marker == 0xC2) {
            jpeg[at + 5] = static_cast<char>(height >> 8);
            jpeg[at + 6] = static_cast<char>(height & 0xFF);
            jpeg[at + 7] = static_cast<char>(width >> 8);
            jpeg[at + 8] = static_cast<char>(width & 0xFF);
            break;
        }
        at += 2 + (std::size_t{static_cast<unsigned char>(jpeg[at + 2])} << 8 |
                   static_cast<unsigned char>(jpeg[at + 3]));
    }
    return jpeg;
}

// A component of one point with a picture, its scale stored as `scale` and its marks given.
std::string PictureFile(double scale, GPointPair marks, const std::string& picture = Picture()) {
    std::string header = Header("K1", 1);
    std::memcpy(header.data() + dat::kHeaderScale, &scale, sizeof scale);
    IMAGEINFO point;
    point.strName = GbkText::FromBytes("1");
    point.strWidthTime = "2013-05-02 10:00:00";
    point.nX1 = marks.x1;
    point.nY1 = marks.y1;
    point.nX2 = marks.x2;
    point.nY2 = marks.y2;
    point.UpdateWidth();
    point.pPicture = std::make_shared<const IMAGEBUFFER>(picture);
    const auto fields = EncodeRecordFields(point);
    std::string record(fields.begin(), fields.end());
    record += point.pPicture->byData;
    record.resize(dat::kRecordSize, '\0');
    return header + record;
}

bool Write(const std::filesystem::path& folder, const char* name, const std::string& bytes) {
    std::ofstream out(folder / name, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out);
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: fuzz_seed_maker FOLDER\n");
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    const bool ok =
        Write(folder, "empty.dat", "") &&
        Write(folder, "partial-header.dat", Header("K1", 0).substr(0, 100)) &&
        Write(folder, "no-points.dat", Header("构件1", 0)) &&
        Write(folder, "negative-count.dat", Header("K1", -3) + Header("K2", 0)) &&
        Write(folder, "one-point.dat", Header("K1", 1) + Record(38)) &&
        Write(folder, "two-components.dat",
              Header("K1", 1) + Record(0) + Header("K2", 1) + Record(38) + "tail") &&
        Write(folder, "length-over-field.dat", Header("K1", 1) + Record(200000)) &&
        Write(folder, "negative-length.dat", Header("K1", 1) + Record(-5)) &&
        Write(folder, "short-record.dat", Header("K1", 1) + Record(38).substr(0, 1000)) &&
        // Must fail at the first record without reserving room for two billion points.
        Write(folder, "huge-count.dat",
              Header("K1", 2000000000) + Record(38).substr(0, dat::kRecordFieldsSize)) &&
        Write(folder, "picture.dat", PictureFile(54.656, kMarks)) &&
        // Scales no float holds, and one whose ruler would need a tick per few nanometres.
        Write(folder, "scale-inf.dat",
              PictureFile(std::numeric_limits<double>::infinity(), kMarks)) &&
        Write(folder, "scale-1e300.dat", PictureFile(1e300, kMarks)) &&
        Write(folder, "scale-2e-6.dat", PictureFile(2e-6, kMarks)) &&
        Write(folder, "marks-extreme.dat",
              PictureFile(54.656, {INT_MAX, INT_MIN, INT_MIN, INT_MAX})) &&
        // Pictures the decoders treat apart, and headers claiming 60000 x 60000 pixels.
        Write(folder, "picture-progressive.dat", PictureFile(54.656, kMarks, Picture(true))) &&
        Write(folder, "picture-cmyk.dat", PictureFile(54.656, kMarks, CmykPicture())) &&
        Write(folder, "picture-claims-huge.dat",
              PictureFile(54.656, kMarks, Claiming(Picture(), 60000, 60000))) &&
        Write(folder, "picture-progressive-claims-huge.dat",
              PictureFile(54.656, kMarks, Claiming(Picture(true), 60000, 60000)));
    return ok ? 0 : 1;
}
