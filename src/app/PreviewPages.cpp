#include "PreviewPages.h"

#include "output/PrintPagePainter.h"

#include <QKeyEvent>
#include <QPaintDevice>
#include <QPainter>
#include <QScrollBar>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

namespace {

constexpr int kPageGap = 16; // pixels around and between the pages

// Paints into a small image while measuring as the printer does: the report's fonts and the line
// that must fit the page's width are sized for the printer's printable area at its resolution,
// and the painter's scale brings them down to the image.
class PrinterMeasuredImage final : public QPaintDevice {
public:
    PrinterMeasuredImage(QImage& image, QSize printable, int resolution)
        : m_image(image), m_printable(printable), m_nResolution(resolution) {}
    ~PrinterMeasuredImage() override = default;
    PrinterMeasuredImage(const PrinterMeasuredImage&) = delete;
    PrinterMeasuredImage& operator=(const PrinterMeasuredImage&) = delete;

    QPaintEngine* paintEngine() const override { return m_image.paintEngine(); }

protected:
    int metric(PaintDeviceMetric metric) const override {
        switch (metric) {
        case PdmWidth:
            return m_printable.width();
        case PdmHeight:
            return m_printable.height();
        case PdmWidthMM:
            return static_cast<int>(std::lround(m_printable.width() * 25.4 / m_nResolution));
        case PdmHeightMM:
            return static_cast<int>(std::lround(m_printable.height() * 25.4 / m_nResolution));
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY:
            return m_nResolution;
        case PdmNumColors:
            return m_image.colorCount();
        case PdmDepth:
            return m_image.depth();
        case PdmDevicePixelRatio:
            return 1;
        case PdmDevicePixelRatioScaled:
            return static_cast<int>(devicePixelRatioFScale());
        }
        return 0;
    }

private:
    QImage& m_image;
    QSize m_printable;
    int m_nResolution;
};

} // namespace

CPreviewPages::CPreviewPages(QWidget* parent) : QAbstractScrollArea(parent) {
    viewport()->setBackgroundRole(QPalette::Dark);
    viewport()->setAutoFillBackground(true);
    setFocusPolicy(Qt::StrongFocus);
}

CPreviewPages::~CPreviewPages() = default;

void CPreviewPages::SetJob(std::unique_ptr<kerfan::PrintJob> job, const QPageLayout& layout,
                           int resolution) {
    m_drawn.clear();
    m_pictures.reset();
    m_job = std::move(job);
    m_pictures = std::make_unique<kerfan::PrintPictures>(*m_job);
    m_nResolution = resolution;
    m_paper = layout.fullRectPixels(resolution);
    m_printable = layout.paintRectPixels(resolution);
    m_nPage = 1;
    LayOut();
}

int CPreviewPages::PageCount() const {
    return m_job ? m_job->PageCount() : 0;
}

void CPreviewPages::ShowPage(int page) {
    const int last = std::max(1, PageCount() - ShownCount() + 1);
    m_nPage = std::clamp(page, 1, last);
    verticalScrollBar()->setValue(0);
    LayOut();
}

void CPreviewPages::SetTwoPages(bool bTwo) {
    m_bTwoPages = bTwo;
    ShowPage(m_nPage);
}

void CPreviewPages::SetZoom(int zoom) {
    m_nZoom = std::clamp(zoom, 0, kMaxZoom);
    LayOut();
}

int CPreviewPages::ShownCount() const {
    return m_bTwoPages && PageCount() > 1 ? 2 : 1;
}

QSize CPreviewPages::PageSize() const {
    if (m_paper.isEmpty())
        return {};
    // At zoom 0 the pages shown fit the window; each step of zoom adds that size once more.
    const int count = ShownCount();
    const QSize room = viewport()->size() - QSize(kPageGap * (count + 1), 2 * kPageGap);
    const double fit = std::min(room.width() / (count * static_cast<double>(m_paper.width())),
                                room.height() / static_cast<double>(m_paper.height()));
    const double scale = std::max(fit, 0.01) * (1 + m_nZoom);
    return {static_cast<int>(std::lround(m_paper.width() * scale)),
            static_cast<int>(std::lround(m_paper.height() * scale))};
}

QRect CPreviewPages::PageRect(int index) const {
    const QSize page = PageSize();
    const int count = ShownCount();
    const int contentWidth = count * page.width() + (count + 1) * kPageGap;
    const int contentHeight = page.height() + 2 * kPageGap;
    // Centred while they fit, scrolled once they do not.
    const int left = contentWidth <= viewport()->width() ? (viewport()->width() - contentWidth) / 2
                                                         : -horizontalScrollBar()->value();
    const int top = contentHeight <= viewport()->height()
                        ? (viewport()->height() - contentHeight) / 2
                        : -verticalScrollBar()->value();
    return {left + kPageGap + index * (page.width() + kPageGap), top + kPageGap, page.width(),
            page.height()};
}

void CPreviewPages::LayOut() {
    const QSize page = PageSize();
    const int count = ShownCount();
    const QSize content(count * page.width() + (count + 1) * kPageGap,
                        page.height() + 2 * kPageGap);
    horizontalScrollBar()->setRange(0, std::max(0, content.width() - viewport()->width()));
    verticalScrollBar()->setRange(0, std::max(0, content.height() - viewport()->height()));
    horizontalScrollBar()->setPageStep(viewport()->width());
    verticalScrollBar()->setPageStep(viewport()->height());
    horizontalScrollBar()->setSingleStep(std::max(1, page.width() / 20));
    verticalScrollBar()->setSingleStep(std::max(1, page.height() / 20));
    viewport()->update();
    emit shownChanged();
}

QImage CPreviewPages::DrawPage(int page, QSize size) const {
    const qreal dpr = devicePixelRatioF();
    QImage image(size * dpr, QImage::Format_RGB32);
    image.fill(Qt::white);
    PrinterMeasuredImage canvas(image, m_printable.size(), m_nResolution);
    QPainter painter(&canvas);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing |
                           QPainter::SmoothPixmapTransform);
    const qreal scale = image.width() / static_cast<qreal>(m_paper.width());
    painter.scale(scale, scale);
    painter.translate(m_printable.topLeft());
    kerfan::DrawPrintPage(painter, *m_job, page, *m_pictures);
    painter.end();
    image.setDevicePixelRatio(dpr);
    return image;
}

void CPreviewPages::paintEvent(QPaintEvent*) {
    if (!m_job)
        return;
    QPainter painter(viewport());
    std::map<int, QImage> shown;
    for (int index = 0; index < ShownCount(); ++index) {
        const int page = m_nPage + index;
        const QRect rect = PageRect(index);
        const auto kept = m_drawn.find(page);
        QImage image = kept != m_drawn.end() && kept->second.deviceIndependentSize() == rect.size()
                           ? kept->second
                           : DrawPage(page, rect.size());
        painter.fillRect(rect.translated(3, 3), Qt::black); // the sheet's shadow
        painter.drawImage(rect.topLeft(), image);
        shown.emplace(page, std::move(image));
    }
    m_drawn = std::move(shown);
}

void CPreviewPages::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    LayOut();
}

void CPreviewPages::scrollContentsBy(int, int) {
    viewport()->update();
}

void CPreviewPages::wheelEvent(QWheelEvent* event) {
    // Fitted pages have nothing to scroll: the wheel turns them.
    if (verticalScrollBar()->maximum() > 0) {
        QAbstractScrollArea::wheelEvent(event);
        return;
    }
    const int delta = event->angleDelta().y();
    if (delta != 0)
        ShowPage(m_nPage + (delta < 0 ? ShownCount() : -ShownCount()));
    event->accept();
}

void CPreviewPages::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
    case Qt::Key_PageDown:
        ShowPage(m_nPage + ShownCount());
        break;
    case Qt::Key_PageUp:
        ShowPage(m_nPage - ShownCount());
        break;
    case Qt::Key_Home:
        ShowPage(1);
        break;
    case Qt::Key_End:
        ShowPage(PageCount());
        break;
    default:
        QAbstractScrollArea::keyPressEvent(event);
        return;
    }
    event->accept();
}
