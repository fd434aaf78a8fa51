// Display modes and zoom levels of the view.
#include "KerfanView.h"

#include "table/PointTable.h"

#include "document/KerfanDoc.h"
#include "geometry/Zoom.h"

#include <QPushButton>

using kerfan::kMaxThumbZoom;
using kerfan::kMaxZoom;
using kerfan::kMinThumbZoom;
using kerfan::kMinZoom;

void CKerfanView::SelectShownPoint() {
    if (m_doc.IsComponentLevel())
        m_doc.SelectPoint(m_doc.CurPoint());
}

void CKerfanView::OnViewSingle() {
    SelectShownPoint();
    if (m_nViewMode == VIEW_SINGLE)
        return;
    // Nothing of the grid's layout may reach the picture's, not even a pending scroll step.
    StartLayoutAfresh();
    if (m_nViewMode == VIEW_TABLE)
        m_pPointGrid->hide();
    m_nViewMode = VIEW_SINGLE;
    if (m_doc.ComponentCount() > 0) {
        ShowPointButtons(true);
        RedrawNow();
    }
    emit stateChanged();
}

void CKerfanView::OnViewThumbnails() {
    SelectShownPoint();
    if (m_nViewMode == VIEW_THUMBNAILS)
        return;
    StartLayoutAfresh(); // the grid starts at the top
    if (m_nViewMode == VIEW_SINGLE)
        ShowPointButtons(false);
    else if (m_nViewMode == VIEW_TABLE)
        m_pPointGrid->hide();
    m_nViewMode = VIEW_THUMBNAILS;
    RedrawNow();
    emit stateChanged();
}

void CKerfanView::OnViewTable() {
    SelectShownPoint();
    // The table covers the whole client area: no picture, no scroll range.
    StartLayoutAfresh();
    FitScrollBarsToPicture();
    if (m_nViewMode == VIEW_SINGLE)
        ShowPointButtons(false);
    m_nViewMode = VIEW_TABLE;
    m_pPointGrid->show();
    emit stateChanged();
}

bool CKerfanView::IsPointTableShown() const {
    return !m_pPointGrid->isHidden();
}

bool CKerfanView::CanZoom() const {
    return m_doc.CurPoint() >= 0 && m_nViewMode != VIEW_TABLE;
}

void CKerfanView::SetZoom(int nZoom) {
    m_nZoom = nZoom;
    m_bMarksPlaced = false;
    m_nScrollStep = SCROLL_NONE;
    RedrawNow();
}

void CKerfanView::SetThumbZoom(int nThumbZoom) {
    m_nThumbZoom = nThumbZoom;
    StartLayoutAfresh(); // the grid is laid out anew from the top
    RedrawNow();
}

void CKerfanView::OnZoomIn() {
    SelectShownPoint();
    if (m_nViewMode == VIEW_SINGLE && m_nZoom < kMaxZoom)
        SetZoom(m_nZoom + 1);
    else if (m_nViewMode == VIEW_THUMBNAILS && m_nThumbZoom < kMaxThumbZoom)
        SetThumbZoom(m_nThumbZoom + 1);
    emit stateChanged();
}

void CKerfanView::OnZoomOut() {
    SelectShownPoint();
    if (m_nViewMode == VIEW_SINGLE && m_nZoom > kMinZoom)
        SetZoom(m_nZoom - 1);
    else if (m_nViewMode == VIEW_THUMBNAILS && m_nThumbZoom > kMinThumbZoom)
        SetThumbZoom(m_nThumbZoom - 1);
    emit stateChanged();
}

void CKerfanView::OnZoomDefault() {
    SelectShownPoint();
    if (m_nViewMode == VIEW_SINGLE && m_nZoom != 0)
        SetZoom(0);
    else if (m_nViewMode == VIEW_THUMBNAILS && m_nThumbZoom != 0)
        SetThumbZoom(0);
    emit stateChanged();
}
