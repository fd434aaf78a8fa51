#include "PictureExport.h"

#include "ExportNames.h"

#include "model/AtomicFile.h"
#include "model/FilePath.h"

#include <QFuture>
#include <QThreadPool>
#include <QtConcurrent/QtConcurrentRun>

#include <algorithm>
#include <cstdint>
#include <deque>
#include <iterator>
#include <memory>

namespace kerfan {

namespace {

void PutLe(char*& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i, value >>= 8)
        *out++ = static_cast<char>(value & 0xFF);
}

// A 24-bit BMP of an opaque RGB32 image into `bytes`. Written here rather than by Qt's encoder,
// which takes longer than the decode.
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

// The bitmap file of one point, drawn and encoded.
QByteArray BitmapFile(const IMAGEINFO& point, float fScale, const PointBitmapOverlays& overlays) {
    QByteArray bytes;
    EncodeBmp(RenderPointBitmap(point, fScale, overlays), bytes);
    return bytes;
}

struct PendingFile {
    std::unique_ptr<AtomicFile> file;
    std::function<std::filesystem::path(int)> name;
};

} // namespace

PictureExportResult ExportPointBitmaps(const ComponentList& components,
                                       const std::vector<CheckItemInfo>& items,
                                       const std::string& utf8Folder,
                                       const PointBitmapOverlays& overlays,
                                       const PictureExportProgress& progress) {
    PictureExportResult result;
    const std::filesystem::path folder = PathFromUtf8(utf8Folder);
    std::vector<CheckItemInfo> points;
    std::copy_if(items.begin(), items.end(), std::back_inserter(points),
                 [](const CheckItemInfo& item) { return item.nPoint >= 0; });
    const auto component = [&](std::size_t i) -> const COMPOTENT& {
        return *components[static_cast<std::size_t>(points[i].nComp)];
    };
    const auto point = [&](std::size_t i) -> const IMAGEINFO& {
        return *component(i).arrPoints[static_cast<std::size_t>(points[i].nPoint)];
    };

    // A few pictures drawn ahead per core keeps every core busy while the files are written in
    // order, and bounds what is held.
    const std::size_t ahead =
        2 * static_cast<std::size_t>(std::max(1, QThreadPool::globalInstance()->maxThreadCount()));
    std::deque<QFuture<QByteArray>> drawing;
    std::size_t nStarted = 0;
    std::vector<PendingFile> pending;
    for (std::size_t i = 0; i < points.size(); ++i) {
        if (progress && !progress(i)) {
            result.bCancelled = true;
            break;
        }
        for (; nStarted < points.size() && drawing.size() < ahead; ++nStarted) {
            const IMAGEINFO* drawn = &point(nStarted);
            const float fScale = component(nStarted).fScale;
            drawing.push_back(QtConcurrent::run(
                [drawn, fScale, overlays] { return BitmapFile(*drawn, fScale, overlays); }));
        }
        const QByteArray bytes = drawing.front().result();
        drawing.pop_front();
        auto name = [folder, &componentName = component(i).strName,
                     &pointName = point(i).strName](int nAttempt) {
            return folder / PathFromUtf8(ExportFileName(componentName, pointName, nAttempt));
        };
        auto file = std::make_unique<AtomicFile>(name(0), false);
        if (file->Write(bytes.constData(), static_cast<std::size_t>(bytes.size())) &&
            file->Finish()) {
            pending.push_back({std::move(file), std::move(name)});
            continue;
        }
        result.failures.push_back({PathToUtf8(name(0)), file->Error()});
        if (FailsEveryLaterFile(file->Error())) {
            result.bStopped = true;
            break;
        }
    }
    for (QFuture<QByteArray>& future : drawing)
        future.waitForFinished();

    // The contents reach the disk before any file takes its name, the names after.
    if (const int error = AtomicFile::SyncFileSystem(folder); error != 0) {
        for (const PendingFile& file : pending)
            result.failures.push_back({PathToUtf8(file.name(0)), FileReason::System(error)});
        return result;
    }
    for (const PendingFile& file : pending) {
        const std::filesystem::path written = file.file->CommitAsNew(file.name);
        if (written.empty())
            result.failures.push_back({PathToUtf8(file.name(0)), file.file->Error()});
        else
            result.writtenPaths.push_back(PathToUtf8(written));
    }
    if (const int error = AtomicFile::SyncFileSystem(folder); error != 0) {
        for (const std::string& path : result.writtenPaths)
            result.failures.push_back({path, FileReason::System(error)});
        result.writtenPaths.clear();
    }
    return result;
}

} // namespace kerfan
