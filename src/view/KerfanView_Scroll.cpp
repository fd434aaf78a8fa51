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

void SetRangeQuietly(QScrollBar* bar, int total, int client) {
    // A range change clamps the position without scrolling the picture.
    const QSignalBlocker blocker(bar);
    bar->setRange(0, std::max(0, total - client));
    bar->setPageStep(std::max(client, 1)); // slider size only; page clicks move kScrollPage
}

void PageByFixedStep(QScrollBar* bar, int action) {
    if (action == QAbstractSlider::SliderPageStepAdd)
        bar->setSliderPosition(bar->value() + kScrollPage);
    else if (action == QAbstractSlider::SliderPageStepSub)
        bar->setSliderPosition(bar->value() - kScrollPage);
}

} // namespace

void CKerfanView::SetScrollSizes(QSize size) {
    m_sizeScroll = size;
    UpdateScrollRanges();
}

void CKerfanView::UpdateScrollRanges() {
    SetRangeQuietly(horizontalScrollBar(), m_sizeScroll.width(), viewport()->width());
    SetRangeQuietly(verticalScrollBar(), m_sizeScroll.height(), viewport()->height());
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
        m_nScrollStep = 1;
        m_rcPicture.translate(m_nLastHScrollPos - pos, 0);
        m_bMarksPlaced = false;
        RedrawNow();
    }
    m_nLastHScrollPos = pos;
}

void CKerfanView::FollowVerticalScroll() {
    const int pos = verticalScrollBar()->value();
    if (m_nLastVScrollPos >= 0 && pos != m_nLastVScrollPos) {
        m_nScrollStep = 2;
        m_rcPicture.translate(0, m_nLastVScrollPos - pos);
        m_bMarksPlaced = false;
        RedrawNow();
    }
    m_nLastVScrollPos = pos;
}

void CKerfanView::ResetScrollPosition() {
    // Setting the position runs the follow rule through valueChanged when it moves; running it
    // again records the position when it did not.
    horizontalScrollBar()->setValue(0);
    FollowHorizontalScroll();
    verticalScrollBar()->setValue(0);
    FollowVerticalScroll();
}

void CKerfanView::wheelEvent(QWheelEvent* event) {
    event->accept();
    if (!viewport()->rect().contains(event->position().toPoint()) ||
        m_rcPicture.height() <= viewport()->height())
        return;
    const int delta = event->angleDelta().y();
    if (delta == 0)
        return;
    QScrollBar* bar = verticalScrollBar();
    bar->setValue(bar->value() + (delta > 0 ? -kWheelStep : kWheelStep));
    FollowVerticalScroll();
}
