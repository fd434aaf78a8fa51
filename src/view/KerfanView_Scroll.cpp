// Scroll bookkeeping: the view moves the picture rectangle itself when a scroll bar moves.
#include "KerfanView.h"

#include "geometry/PictureLayout.h"

#include <QScrollBar>
#include <QSignalBlocker>
#include <QWheelEvent>

#include <algorithm>

namespace {

using kerfan::kScrollLine;
using kerfan::kScrollPage;
constexpr int kWheelStep = kScrollPage;

void SetRange(QScrollBar* bar, int total, int client) {
    const int maximum = std::max(0, total - client);
    {
        // Clamped beforehand and quietly, so the range change does not scroll the picture.
        const QSignalBlocker blocker(bar);
        bar->setValue(std::min(bar->value(), maximum));
    }
    // Unblocked: the scroll area shows and hides its bars on rangeChanged.
    bar->setRange(0, maximum);
    bar->setPageStep(std::max(client, 1)); // slider size only; page clicks move kScrollPage
}

int SetPositionQuietly(QScrollBar* bar, int pos) {
    const QSignalBlocker blocker(bar);
    bar->setValue(pos);
    return bar->value();
}

void PageByFixedStep(QScrollBar* bar, int action) {
    if (action == QAbstractSlider::SliderPageStepAdd)
        bar->setSliderPosition(bar->value() + kScrollPage);
    else if (action == QAbstractSlider::SliderPageStepSub)
        bar->setSliderPosition(bar->value() - kScrollPage);
}

} // namespace

void CKerfanView::SetScrollSizes(QSize size) {
    SetRange(horizontalScrollBar(), size.width(), viewport()->width());
    SetRange(verticalScrollBar(), size.height(), viewport()->height());
}

void CKerfanView::FitScrollBarsToPicture() {
    SetScrollSizes(m_rcPicture.size());
    // The positions say how far the picture lies beyond the window's top-left corner; it is not
    // moved again.
    m_nLastHScrollPos = SetPositionQuietly(horizontalScrollBar(), -m_rcPicture.left());
    m_nLastVScrollPos = SetPositionQuietly(verticalScrollBar(), -m_rcPicture.top());
}

void CKerfanView::StartLayoutAfresh() {
    m_rcPicture = QRect();
    m_nScrollStep = SCROLL_NONE;
}

void CKerfanView::ConnectScrollBars() {
    for (QScrollBar* bar : {horizontalScrollBar(), verticalScrollBar()}) {
        bar->setSingleStep(kScrollLine);
        connect(bar, &QScrollBar::actionTriggered, this,
                [bar](int action) { PageByFixedStep(bar, action); });
    }
    connect(horizontalScrollBar(), &QScrollBar::valueChanged, this,
            &CKerfanView::FollowHorizontalScroll);
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this,
            &CKerfanView::FollowVerticalScroll);
}

void CKerfanView::FollowHorizontalScroll() {
    const int pos = horizontalScrollBar()->value();
    if (m_nLastHScrollPos >= 0 && pos != m_nLastHScrollPos) {
        m_nScrollStep = SCROLL_HORIZONTAL;
        m_rcPicture.translate(m_nLastHScrollPos - pos, 0);
        LayOut();
    }
    m_nLastHScrollPos = pos;
}

void CKerfanView::FollowVerticalScroll() {
    const int pos = verticalScrollBar()->value();
    if (m_nLastVScrollPos >= 0 && pos != m_nLastVScrollPos) {
        m_nScrollStep = SCROLL_VERTICAL;
        m_rcPicture.translate(0, m_nLastVScrollPos - pos);
        LayOut();
    }
    m_nLastVScrollPos = pos;
}

void CKerfanView::wheelEvent(QWheelEvent* event) {
    event->accept();
    if (!viewport()->rect().contains(event->position().toPoint()) ||
        m_rcPicture.height() <= viewport()->height())
        return;
    const int delta = event->angleDelta().y();
    if (delta == 0)
        return;
    // A notch moves thumbnails by one row, so that whole rows stay in view.
    const int step = m_nViewMode == VIEW_THUMBNAILS ? m_thumbnails.rowHeight : kWheelStep;
    QScrollBar* bar = verticalScrollBar();
    bar->setValue(bar->value() + (delta > 0 ? -step : step));
    FollowVerticalScroll();
}
