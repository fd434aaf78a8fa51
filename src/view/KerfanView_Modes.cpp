// Display modes and zoom levels of the view.
#include "KerfanView.h"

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
    ShowPointTable(false);
    m_nViewMode = VIEW_SINGLE;
    if (m_doc.ComponentCount() > 0)
        ShowPointButtons(true);
    LayOut();
    emit stateChanged();
}

void CKerfanView::OnViewThumbnails() {
    SelectShownPoint();
    if (m_nViewMode == VIEW_THUMBNAILS)
        return;
    StartLayoutAfresh(); // the grid starts at the top
    ShowPointButtons(false);
    ShowPointTable(false);
    m_nViewMode = VIEW_THUMBNAILS;
    LayOut();
    ScrollCurrentThumbnailIntoView(); // the grid starts at the current point's row
    emit stateChanged();
}

void CKerfanView::OnViewTable() {
    SelectShownPoint();
    // The table covers the whole client area: no picture, no scroll range.
    StartLayoutAfresh();
    ShowPointButtons(false);
    m_nViewMode = VIEW_TABLE;
    LayOut();
    ShowPointTable(true);
    emit stateChanged();
}

bool CKerfanView::IsPointTableShown() const {
    return m_pPointTable && !m_pPointTable->isHidden();
}

void CKerfanView::ShowPointTable(bool bShow) {
    if (m_pPointTable)
        m_pPointTable->setVisible(bShow);
}

bool CKerfanView::CanZoom() const {
    return m_doc.CurPoint() >= 0 && m_nViewMode != VIEW_TABLE;
}

void CKerfanView::SetZoom(int nZoom) {
    m_nZoom = nZoom;
    m_nScrollStep = SCROLL_NONE;
    LayOut();
}

void CKerfanView::SetThumbZoom(int nThumbZoom) {
    m_nThumbZoom = nThumbZoom;
    StartLayoutAfresh(); // the grid is laid out anew from the top
    LayOut();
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
