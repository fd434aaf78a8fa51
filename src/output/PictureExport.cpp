#include "PictureExport.h"

#include "ExportNames.h"

#include "model/AtomicFile.h"
#include "model/FilePath.h"

#include <algorithm>
#include <cstdint>

namespace kerfan {

namespace {

void PutLe(char*& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i, value >>= 8)
        *out++ = static_cast<char>(value & 0xFF);
}

// A 24-bit BMP of an opaque RGB32 image into `bytes`, which keeps its memory from one picture
// to the next. Written here rather than by Qt's encoder, which takes longer than the decode.
void EncodeBmp(const QImage& image, QByteArray& bytes) {
    constexpr std::uint32_t kHeaders = 14 + 40;
    constexpr std::uint32_t kPixelsPerMetre = 3780; // 96 dpi
    const auto width = static_cast<std::uint32_t>(image.width());
    const auto height = static_cast<std::uint32_t>(image.height());
    const std::uint32_t rowBytes = (width * 3 + 3) / 4 * 4;
    const std::uint32_t pixelBytes = rowBytes * height;
    bytes.resize(static_cast<qsizetype>(kHeaders + pixelBytes));
    char* out = bytes.data();
    *out++ = 'B';
    *out++ = 'M';
    PutLe(out, kHeaders + pixelBytes, 4);
    PutLe(out, 0, 4);
    PutLe(out, kHeaders, 4);
    PutLe(out, 40, 4);
    PutLe(out, width, 4);
    PutLe(out, height, 4); // positive: the bottom row comes first
    PutLe(out, 1, 2);
    PutLe(out, 24, 2);
    PutLe(out, 0, 4); // no compression
    PutLe(out, pixelBytes, 4);
    PutLe(out, kPixelsPerMetre, 4);
    PutLe(out, kPixelsPerMetre, 4);
    PutLe(out, 0, 4);
    PutLe(out, 0, 4);
    for (int y = image.height() - 1; y >= 0; --y) {
        const auto* pixel = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        char* row = out;
        for (std::uint32_t x = 0; x < width; ++x, ++pixel) {
            *row++ = static_cast<char>(qBlue(*pixel));
            *row++ = static_cast<char>(qGreen(*pixel));
            *row++ = static_cast<char>(qRed(*pixel));
        }
        std::fill(row, out + rowBytes, '\0');
        out += rowBytes;
    }
}

} // namespace

PictureExportResult ExportPointBitmaps(const ComponentList& components,
                                       const std::vector<CheckItemInfo>& items,
                                       const std::string& utf8Folder,
                                       const PointBitmapOverlays& overlays,
                                       const PictureExportProgress& progress) {
    PictureExportResult result;
    const std::filesystem::path folder = PathFromUtf8(utf8Folder);
    std::size_t nDone = 0;
    QByteArray bytes;
    for (const CheckItemInfo& item : items) {
        if (item.nPoint < 0)
            continue;
        if (progress && !progress(nDone)) {
            result.bCancelled = true;
            break;
        }
        ++nDone;
        const COMPOTENT& component = *components[static_cast<std::size_t>(item.nComp)];
        const IMAGEINFO& point = *component.arrPoints[static_cast<std::size_t>(item.nPoint)];
        const auto name = [&](int nAttempt) {
            return folder /
                   PathFromUtf8(ExportFileName(component.strName, point.strName, nAttempt));
        };
        AtomicFile file(name(0));
        if (file.IsOpen())
            EncodeBmp(RenderPointBitmap(point, component.fScale, overlays), bytes);
        const std::filesystem::path written =
            file.Write(bytes.constData(), static_cast<std::size_t>(bytes.size()))
                ? file.CommitAsNew(name)
                : std::filesystem::path();
        if (written.empty())
            result.failures.push_back({PathToUtf8(name(0)), file.Error()});
        else
            result.writtenPaths.push_back(PathToUtf8(written));
    }
    return result;
}

} // namespace kerfan
