// The whole way from a file's bytes to its pixels: read the bytes, then lay out and paint what
// the program shows, prints and exports of every point, offscreen. The reader only refuses
// damaged structure; the values it accepts (scales, marks, widths, pictures) reach the drawing.
#include "output/PointBitmap.h"
#include "output/PrintPagePainter.h"
#include "output/PrintPictures.h"
#include "render/PictureCache.h"
#include "render/SinglePicturePainter.h"
#include "render/ThumbnailPainter.h"

#include "dat/DatReader.h"
#include "geometry/MarkDrag.h"
#include "geometry/PictureFrame.h"
#include "geometry/PictureLayout.h"
#include "geometry/ThumbnailLayout.h"
#include "geometry/Zoom.h"
#include "model/CheckedItems.h"

#include "ByteStreamBuf.h"

#include <QGuiApplication>
#include <QPainter>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <istream>
#include <map>
#include <set>
#include <utility>

namespace {

using namespace kerfan;

constexpr GRect kClient{0, 0, 800, 600};
constexpr int kWaitMs = 10000;

// The same canvases for every input, filled white before each drawing: fresh ones of this size
// would cost most of a run in page faults.
QImage& Canvas(int width, int height) {
    static std::map<std::pair<int, int>, QImage> canvases;
    QImage& canvas = canvases[{width, height}];
    if (canvas.isNull())
        canvas = QImage(width, height, QImage::Format_ARGB32_Premultiplied);
    canvas.fill(Qt::white);
    return canvas;
}

// The single picture at the smallest, the default, a middle and the largest zoom, as the view
// lays it out when the point becomes current.
void PaintSinglePicture(const COMPOTENT& component, const IMAGEINFO& point, PictureCache& cache) {
    const QImage picture = point.HasWidth() ? cache.Picture(point.pPicture) : QImage();
    const GSize size = LayoutSize(point.HasWidth() ? cache.Size(point.pPicture) : GSize{});
    for (const int zoom : {kMinZoom, 0, 2, kMaxZoom}) {
        PictureFrameInput input;
        input.client = kClient;
        input.picture = size;
        input.nZoom = zoom;
        input.mark1 = {point.nX1, point.nY1};
        input.mark2 = {point.nX2, point.nY2};
        PictureFrame frame;
        LayOutPictureFrame(frame, input);

        SinglePictureContent content;
        content.point = &point;
        content.picture = picture;
        content.fScale = component.fScale;
        // The width while the first mark is dragged a little, then as stored.
        MarkDrag drag = StartMarkDrag(CaliperMark::First, input.mark1, size, zoom);
        MoveMarkDrag(drag, {7, -5}, size);
        MarkWidthMillimetres(DraggedMarkPosition(drag), input.mark2, component.fScale);
        content.dWidthMm = MarkWidthMillimetres(input.mark1, input.mark2, component.fScale);
        content.nZoom = zoom;
        content.client = kClient;
        QPainter painter(&Canvas(kClient.Width(), kClient.Height()));
        DrawSinglePicture(painter, frame, content);
    }
}

// The thumbnails once before and once after the background decodes, as the view repaints.
void PaintThumbnails(const COMPOTENT& component, PictureCache& cache) {
    if (component.arrPoints.empty())
        return;
    const GSize reference = LayoutSize(cache.Size(component.arrPoints.front()->pPicture));
    const ThumbnailGrid grid =
        LayoutThumbnails(kClient.Width(), reference, ThumbnailColumns(0),
                         static_cast<int>(component.arrPoints.size()), {0, 0});
    for (int pass = 0; pass < 2; ++pass) {
        QPainter painter(&Canvas(kClient.Width(), kClient.Height()));
        DrawThumbnails(painter, grid, component, 0, QImage(), cache, kClient);
        painter.end();
        if (!cache.WaitForBackground(kWaitMs))
            std::abort();
    }
}

// The first two pages and the last of the width report with everything checked, on a small
// page: a file of a thousand empty components prints hundreds of pages, all alike.
void PaintPrintedPages(const ComponentList& components) {
    std::vector<ComponentChecks> checks;
    for (const auto& component : components)
        checks.push_back({true, std::vector<bool>(component->arrPoints.size(), true)});
    const std::vector<CheckItemInfo> items = CollectCheckedItems(checks, true);
    const PrintJob job = MakePrintJob(Canvas(595, 842), components, items, REPORT_WIDTH);
    PrintPictures pictures(job);
    for (const int n : std::set<int>{1, std::min(2, job.PageCount()), job.PageCount()}) {
        QPainter painter(&Canvas(595, 842));
        DrawPrintPage(painter, job, n, pictures);
    }
}

void PaintExportedBitmap(const COMPOTENT& component, const IMAGEINFO& point) {
    RenderPointBitmap(point, component.fScale, {true, true, true});
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    // Fonts and image plugins come with a GUI application; it never shows a window.
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    static QGuiApplication application(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::ByteStreamBuf buffer(data, size);
    std::istream in(&buffer);
    const ComponentList components = ReadDatStream(in, size).components;
    if (components.empty())
        return 0;
    PictureCache cache;
    for (const auto& component : components) {
        for (const auto& point : component->arrPoints) {
            PaintSinglePicture(*component, *point, cache);
            PaintExportedBitmap(*component, *point);
        }
        PaintThumbnails(*component, cache);
    }
    PaintPrintedPages(components);
    return 0;
}
