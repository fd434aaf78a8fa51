// The current component and point: the view follows the document and steps through the points.
#include "KerfanView.h"

#include "document/KerfanDoc.h"

#include <QPushButton>

void CKerfanView::OnDocChanged(const kerfan::DocChangeInfo& change) {
    if (change.kind == kerfan::DocChange::Saved || change.kind == kerfan::DocChange::ChecksChanged)
        return;
    if (change.kind == kerfan::DocChange::LimitsChanged) {
        viewport()->update(); // only the width's colour changes
        return;
    }
    if (change.kind == kerfan::DocChange::Loaded || change.kind == kerfan::DocChange::Inserted ||
        change.kind == kerfan::DocChange::Removed) {
        // With nothing loaded nothing of an earlier file may stay on the screen.
        ShowPointButtons(m_nViewMode == VIEW_SINGLE && m_doc.ComponentCount() > 0);
    }
    // A change not made by a nudge (an undo, another point) ends the burst: the next nudge is a
    // step of its own.
    if (!m_bNudging)
        EndNudgeBurst();
    RestartDragAtPoint();
    LayOut();
    if (change.kind == kerfan::DocChange::CurrentMoved)
        ScrollCurrentThumbnailIntoView();
}

// From the first or the last point the buttons go on into the neighbouring component.
void CKerfanView::OnPrevPoint() {
    StepTo(kerfan::PointStep::Previous);
}

void CKerfanView::OnNextPoint() {
    StepTo(kerfan::PointStep::Next);
}

void CKerfanView::ShowPointButtons(bool bShow) {
    m_pBtnPrevPoint->setVisible(bShow);
    m_pBtnNextPoint->setVisible(bShow);
}
