// The current component and point, kept in step with the tree and both tables.
#include "KerfanView.h"

#include "model/KerfanDoc.h"
#include "model/RefreshStatistics.h"
#include "panel/ClassView.h"
#include "table/GridCtrl.h"
#include "table/OutputWnd.h"
#include "table/PointTable.h"

#include <QPushButton>

void CKerfanView::SyncTreeSelection(int nPoint, int nComp) {
    m_classView.SelectPos(nComp, nPoint);
}

void CKerfanView::SelectTreeItem(int nPoint, int nComp) {
    if (nComp != m_doc.m_nCurComp) {
        // Another component: it is shown from its first point, whichever point was clicked.
        m_doc.m_nCurComp = nComp;
        m_bMarksPlaced = false;
        RefreshCurrentComponent(false);
        m_output.Grid()->SetFocusCell(m_doc.m_nCurComp + 2, 1);
        emit stateChanged();
        return;
    }
    // A component item stands for its first point, or for none when it has no points.
    const int nNewPoint = nPoint >= 0 ? nPoint : (CurrentPointCount() > 0 ? 0 : -1);
    if (nNewPoint != m_doc.m_nCurPoint) {
        m_doc.m_nCurPoint = nNewPoint;
        if (nNewPoint >= 0)
            m_pPointGrid->SetFocusPoint(nNewPoint);
    }
    if (m_nViewMode != VIEW_TABLE) {
        m_bMarksPlaced = false;
        RedrawNow();
    }
    emit stateChanged();
}

void CKerfanView::RefreshCurrentComponent(bool bStore) {
    if (!HasCurrentComponent()) {
        if (m_nViewMode != VIEW_TABLE)
            RedrawNow();
        return;
    }
    kerfan::COMPOTENT& component = *m_doc.m_arrComponents[m_doc.m_nCurComp];
    if (!component.arrPoints.empty())
        component.strCreateTime = kerfan::RefreshedCreationTime(*component.arrPoints.front());
    m_pPointGrid->FillRows(m_doc.m_nCurComp);
    if (m_doc.m_nCurPoint >= 0)
        m_pPointGrid->SetFocusPoint(m_doc.m_nCurPoint);

    if (bStore) {
        kerfan::RefreshStatistics(component);
        m_output.RefreshComponentGrid();
    } else if (!component.arrPoints.empty()) {
        m_doc.m_nCurPoint = 0;
        m_pPointGrid->SetFocusPoint(0);
        SyncTreeSelection(0, m_doc.m_nCurComp);
    } else {
        // No point of the earlier component stays current; the tree shows the component.
        m_doc.m_nCurPoint = -1;
        SyncTreeSelection(-1, m_doc.m_nCurComp);
    }
    if (m_nViewMode != VIEW_TABLE)
        RedrawNow();
    emit stateChanged();
}

void CKerfanView::OnPrevPoint() {
    if (m_doc.m_nCurPoint < 1)
        return;
    StepToPoint(m_doc.m_nCurPoint - 1);
}

void CKerfanView::OnNextPoint() {
    if (m_doc.m_nCurComp < 0 || m_doc.m_arrComponents.empty() ||
        m_doc.m_nCurPoint + 1 >= CurrentPointCount())
        return;
    StepToPoint(m_doc.m_nCurPoint + 1);
}

void CKerfanView::StepToPoint(int nPoint) {
    m_doc.m_nCurPoint = nPoint;
    m_bMarksPlaced = false;
    SyncTreeSelection(nPoint, m_doc.m_nCurComp);
    // The hidden table follows too, so table mode shows the current point when it comes back.
    m_pPointGrid->SetFocusPoint(nPoint);
    RedrawNow();
    emit stateChanged();
}

void CKerfanView::ShowPointButtons(bool bShow) {
    m_pBtnPrevPoint->setVisible(bShow);
    m_pBtnNextPoint->setVisible(bShow);
}

void CKerfanView::OnComponentGridSelected(int nComp) {
    if (nComp < 0 || nComp == m_doc.m_nCurComp)
        return;
    m_doc.m_nCurComp = nComp;
    m_bMarksPlaced = false;
    RefreshCurrentComponent(false);
}

void CKerfanView::OnPointGridSelecting(int nPoint) {
    if (nPoint < 0)
        return;
    SyncTreeSelection(nPoint, m_doc.m_nCurComp);
    m_doc.m_nCurPoint = nPoint;
    emit stateChanged();
}
