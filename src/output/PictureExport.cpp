#include "PictureExport.h"

#include "ExportNames.h"

#include "model/AtomicFile.h"
#include "model/FilePath.h"

#include <QBuffer>
#include <QImageWriter>

namespace kerfan {

namespace {

// BMP rows are padded to four bytes; 24 bits a pixel, as the picture is opaque.
qsizetype BmpSize(const QImage& image) {
    constexpr qsizetype kHeaders = 14 + 40;
    const qsizetype row = (static_cast<qsizetype>(image.width()) * 3 + 3) / 4 * 4;
    return kHeaders + row * image.height();
}

bool EncodeBmp(const QImage& image, QByteArray& bytes) {
    bytes.clear();
    bytes.reserve(BmpSize(image));
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "bmp");
    return writer.write(image);
}

} // namespace

PictureExportResult ExportPointBitmaps(const ComponentList& components,
                                       const std::vector<CheckItemInfo>& items,
                                       const std::string& utf8Folder,
                                       const PointBitmapOverlays& overlays,
                                       const PictureExportProgress& progress) {
    PictureExportResult result;
    const std::filesystem::path folder = PathFromUtf8(utf8Folder);
    QByteArray bytes;
    std::size_t nDone = 0;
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
        const std::string firstName = PathToUtf8(name(0));
        if (!EncodeBmp(RenderPointBitmap(point, component.fScale, overlays), bytes)) {
            result.failures.push_back({firstName, "the picture cannot be encoded"});
            continue;
        }
        AtomicFile file(name(0));
        const std::filesystem::path written =
            file.Write(bytes.constData(), static_cast<std::size_t>(bytes.size()))
                ? file.CommitAsNew(name)
                : std::filesystem::path();
        if (written.empty())
            result.failures.push_back({firstName, file.Error()});
        else
            result.writtenPaths.push_back(PathToUtf8(written));
    }
    return result;
}

} // namespace kerfan
