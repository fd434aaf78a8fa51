// Nudging a caliper mark by whole picture pixels from the keyboard.
#include "KerfanView.h"

#include "document/KerfanDoc.h"

#include <algorithm>

using namespace kerfan;

bool CKerfanView::NudgeMark(QPoint step) {
    const IMAGEINFO* point = ShownPoint();
    if (m_nViewMode != VIEW_SINGLE || !point || !point->HasWidth() || m_drag)
        return false;
    const bool first = m_nudgeMark == CaliperMark::First;
    const GSize picture = PictureSize(*point);
    // A stored mark beyond the picture is drawn on its edge: the nudge starts from there.
    const int x = std::clamp(first ? point->nX1 : point->nX2, 0, picture.width);
    const int y = std::clamp(first ? point->nY1 : point->nY2, 0, picture.height);
    const GPoint target{std::clamp(x + step.x(), 0, picture.width),
                        std::clamp(y + step.y(), 0, picture.height)};
    if (target == GPoint{first ? point->nX1 : point->nX2, first ? point->nY1 : point->nY2})
        return true; // at the edge: the key is still the nudge's
    SelectShownPoint();
    m_bNudging = true;
    m_doc.MoveMark(m_doc.CurComp(), m_doc.CurPoint(), m_nudgeMark, target,
                   m_bNudgeBurst ? CKerfanDoc::MarkMove::JoinLast : CKerfanDoc::MarkMove::NewStep);
    m_bNudging = false;
    m_bNudgeBurst = true;
    return true;
}

void CKerfanView::SwitchNudgedMark() {
    m_nudgeMark = m_nudgeMark == CaliperMark::First ? CaliperMark::Second : CaliperMark::First;
    EndNudgeBurst();
    viewport()->update();
}
