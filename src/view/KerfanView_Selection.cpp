// The current component and point: the view follows the document and steps through the points.
#include "KerfanView.h"

#include "document/KerfanDoc.h"

#include <QPushButton>

void CKerfanView::OnDocChanged(const kerfan::DocChangeInfo& change) {
    if (change.kind == kerfan::DocChange::Saved)
        return;
    if (change.kind == kerfan::DocChange::Loaded || change.kind == kerfan::DocChange::Inserted ||
        change.kind == kerfan::DocChange::Removed) {
        // With nothing loaded nothing of an earlier file may stay on the screen.
        ShowPointButtons(m_nViewMode == VIEW_SINGLE && m_doc.ComponentCount() > 0);
    }
    RestartDragAtPoint();
    LayOut();
}

// An edit open in the point table belongs to the point it began on: it ends before another
// point becomes current.
void CKerfanView::OnPrevPoint() {
    if (!EndPointTableEdit())
        return;
    if (m_doc.CurPoint() >= 1)
        m_doc.SelectPoint(m_doc.CurPoint() - 1);
}

void CKerfanView::OnNextPoint() {
    if (!EndPointTableEdit())
        return;
    if (m_doc.CurPoint() + 1 < CurrentPointCount())
        m_doc.SelectPoint(m_doc.CurPoint() + 1);
}

void CKerfanView::ShowPointButtons(bool bShow) {
    m_pBtnPrevPoint->setVisible(bShow);
    m_pBtnNextPoint->setVisible(bShow);
}
