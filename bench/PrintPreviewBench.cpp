// The print preview of a whole file's width report as the user meets it: the time from the
// command to the first page on screen, then every page shown in turn, and the memory held while
// paging and after the preview closed. Run by bench/run.sh, which also takes the whole process's
// peak memory.
#include "app/PreviewPages.h"
#include "app/PrintPreviewDlg.h"

#include "dat/DatReader.h"
#include "model/CheckedItems.h"
#include "output/PdfWriter.h"
#include "output/PrintPagePainter.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPrinter>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <memory>

namespace {

double ResidentMiB() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0;
    long resident = 0;
    statm >> pages >> resident;
    return static_cast<double>(resident) * 4096.0 / (1024.0 * 1024.0);
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: kerfan_preview_bench FILE\n");
        return 2;
    }
    QApplication app(argc, argv);
    const kerfan::ReadResult read = kerfan::ReadDatLazily(argv[1]);
    if (!read.Ok()) {
        std::fprintf(stderr, "kerfan_preview_bench: %s does not read\n", argv[1]);
        return 1;
    }
    std::vector<kerfan::ComponentChecks> checks;
    for (const auto& component : read.components)
        checks.push_back({true, std::vector<bool>(component->arrPoints.size(), true)});
    const std::vector<kerfan::CheckItemInfo> items = kerfan::CollectCheckedItems(checks, true);
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageLayout(kerfan::ReportPageLayout());
    const double loadedMiB = ResidentMiB();

    QElapsedTimer clock;
    clock.start();
    auto preview = std::make_unique<CPrintPreviewDlg>(
        printer,
        [&](const QPrinter& device) {
            return std::make_unique<kerfan::PrintJob>(
                kerfan::MakePrintJob(device, read.components, items, kerfan::REPORT_WIDTH));
        },
        [] { return false; });
    preview->resize(1600, 1000);
    preview->show();
    CPreviewPages& pages = preview->Pages();
    while (pages.Drawn().empty())
        QApplication::processEvents();
    const double firstMs = static_cast<double>(clock.nsecsElapsed()) / 1e6;

    double peakMiB = ResidentMiB();
    clock.restart();
    for (int page = 2; page <= pages.PageCount(); ++page) {
        pages.ShowPage(page);
        pages.viewport()->repaint();
        peakMiB = std::max(peakMiB, ResidentMiB());
    }
    const double perPageMs =
        static_cast<double>(clock.nsecsElapsed()) / 1e6 / std::max(1, pages.PageCount() - 1);
    const int pageCount = pages.PageCount();
    preview.reset();
    QApplication::processEvents();
    const double closedMiB = ResidentMiB();

    std::printf(
        "%zu points, %d pages: first page %.1f ms (target <= 1000: %s), %.1f ms a page\n",
        [&] {
            std::size_t n = 0;
            for (const auto& component : read.components)
                n += component->arrPoints.size();
            return n;
        }(),
        pageCount, firstMs, firstMs <= 1000 ? "met" : "MISSED", perPageMs);
    std::printf("  resident: %.1f MiB loaded, %.1f MiB at most while paging (target <= 300 MB: "
                "%s), %.1f MiB after closing\n",
                loadedMiB, peakMiB, peakMiB * 1024 * 1024 <= 300e6 ? "met" : "MISSED", closedMiB);
    return 0;
}
