#include "app/PreviewPages.h"

#include "AppTestSupport.h"

#include "dat/DatReader.h"
#include "model/CheckedItems.h"
#include "output/PdfWriter.h"
#include "output/PrintLayout.h"
#include "output/PrintPagePainter.h"

#include <QPainter>
#include <QPrinter>
#include <QTest>

#include <cmath>

namespace {

// The page as the printer puts it on paper: drawn on a device of the printable area's size and
// resolution, placed at the printable area on a white sheet.
QImage PrintedPage(const QPrinter& printer, const kerfan::PrintJob& job, int page) {
    const QPageLayout layout = printer.pageLayout();
    const QRect printable = layout.paintRectPixels(printer.resolution());
    QImage area(printable.size(), QImage::Format_RGB32);
    area.fill(Qt::white);
    const int dotsPerMetre = static_cast<int>(std::lround(printer.resolution() / 0.0254));
    area.setDotsPerMeterX(dotsPerMetre);
    area.setDotsPerMeterY(dotsPerMetre);
    {
        QPainter painter(&area);
        kerfan::PrintPictures pictures(job);
        kerfan::DrawPrintPage(painter, job, page, pictures);
    }
    QImage sheet(layout.fullRectPixels(printer.resolution()).size(), QImage::Format_RGB32);
    sheet.fill(Qt::white);
    QPainter(&sheet).drawImage(printable.topLeft(), area);
    return sheet;
}

// How much of `band` (in the printer's pixels, from the paper's corner) is ink on a drawing of the
// whole sheet, at whatever size it was drawn.
double InkIn(const QImage& sheet, QRectF band, double paperWidth) {
    const double scale = sheet.width() / paperWidth;
    const QRect area = QRectF(band.topLeft() * scale, band.size() * scale).toAlignedRect();
    double ink = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            ink += 255 - qGray(sheet.pixel(x, y));
    return ink / (255.0 * area.width() * area.height());
}

} // namespace

class PreviewPagesTest : public QObject {
    Q_OBJECT

private slots:
    void aPageLooksAsPrintedAtAnySize();
};

// Texts, rules and boxes in their places and at their sizes, whether the page is shown small or
// zoomed in: the preview measures as the printer does and only draws smaller.
void PreviewPagesTest::aPageLooksAsPrintedAtAnySize() {
    const kerfan::test::TempDir dir;
    const QString path = WriteDat(dir, "A.dat", {RawComp("A1", 0, 6), RawComp("A2", 1, 3)});
    const kerfan::ReadResult read = kerfan::ReadDatPath(path.toStdString());
    QVERIFY(read.Ok());
    std::vector<kerfan::ComponentChecks> checks;
    for (const auto& component : read.components)
        checks.push_back({true, std::vector<bool>(component->arrPoints.size(), true)});
    // A resolution of printers, far above the screen's, small enough to draw the sheet whole.
    QPrinter printer;
    printer.setResolution(300);
    printer.setPageLayout(kerfan::ReportPageLayout());
    const auto job = [&] {
        return std::make_unique<kerfan::PrintJob>(
            kerfan::MakePrintJob(printer, read.components,
                                 kerfan::CollectCheckedItems(checks, true), kerfan::REPORT_WIDTH));
    };
    const QImage printed = PrintedPage(printer, *job(), 1);
    const double paperWidth = printer.pageLayout().fullRectPixels(printer.resolution()).width();
    // The title's line and the first lines of the component's header, where a text sized for
    // the shown page rather than the printer would be a fraction of its size.
    const kerfan::PrintGeometry geometry = job()->Geometry();
    const QPoint corner = printer.pageLayout().paintRectPixels(printer.resolution()).topLeft();
    const kerfan::GPoint title = kerfan::TitlePosition(geometry);
    const QRectF band(corner.x() + geometry.nLeftMargin, corner.y() + title.y, geometry.nPrintWidth,
                      4 * geometry.nLineHeight);
    const double printedInk = InkIn(printed, band, paperWidth);
    QVERIFY(printedInk > 0.02);

    CPreviewPages pages;
    pages.resize(500, 700);
    pages.SetJob(job(), printer.pageLayout(), printer.resolution());
    pages.show();
    QVERIFY(QTest::qWaitForWindowExposed(&pages));
    for (const int zoom : {0, CPreviewPages::kMaxZoom}) {
        pages.SetZoom(zoom);
        pages.viewport()->repaint();
        QVERIFY(pages.Drawn().contains(1));
        const double ratio = InkIn(pages.Drawn().at(1), band, paperWidth) / printedInk;
        QVERIFY2(ratio > 0.6 && ratio < 1.6, qPrintable(QString::number(ratio)));
    }
}

QTEST_MAIN(PreviewPagesTest)
#include "PreviewPagesTest.moc"
