// The keys of the view: stepping through the file, nudging the marks, the loupe. The frame's
// commands keep their own keys; none of these is taken from them.
#include "KerfanView.h"

#include "panel/PointStepKeys.h"

#include <QKeyEvent>

using namespace kerfan;

namespace {

constexpr int kShiftNudge = 5; // picture pixels per nudge with Shift held

std::optional<QPoint> NudgeOfKey(int key) {
    switch (key) {
    case Qt::Key_Left:
        return QPoint(-1, 0);
    case Qt::Key_Right:
        return QPoint(1, 0);
    case Qt::Key_Up:
        return QPoint(0, -1);
    case Qt::Key_Down:
        return QPoint(0, 1);
    default:
        return std::nullopt;
    }
}

} // namespace

bool CKerfanView::HandleKeyPress(QObject* watched, const QKeyEvent& event) {
    const Qt::KeyboardModifiers modifiers = event.modifiers() & ~Qt::KeypadModifier;
    if (modifiers & Qt::AltModifier) {
        const std::optional<QPoint> nudge = NudgeOfKey(event.key());
        if (!nudge || (modifiers & ~(Qt::AltModifier | Qt::ShiftModifier)))
            return false;
        return NudgeMark(*nudge * ((modifiers & Qt::ShiftModifier) ? kShiftNudge : 1));
    }
    if (modifiers != Qt::NoModifier)
        return false;
    if (const std::optional<PointStep> step = PointStepOfKey(event.key())) {
        StepTo(*step);
        return true;
    }
    // Tab and the loupe's key belong to the picture itself, not to the table or the buttons.
    if (watched != this || m_nViewMode != VIEW_SINGLE)
        return false;
    if (event.key() == Qt::Key_Tab) {
        SwitchNudgedMark();
        return true;
    }
    if (event.key() == Qt::Key_Z && !event.isAutoRepeat()) {
        ToggleMagnifier();
        return true;
    }
    return false;
}

void CKerfanView::HandleKeyRelease(const QKeyEvent& event) {
    if (event.key() == Qt::Key_Alt)
        EndNudgeBurst();
}

void CKerfanView::focusOutEvent(QFocusEvent* event) {
    EndNudgeBurst();
    QAbstractScrollArea::focusOutEvent(event);
}

// An edit open in the point table belongs to the point it began on: it ends before another
// point becomes current.
void CKerfanView::StepTo(PointStep step) {
    if (EndPointTableEdit())
        StepPoint(m_doc, step);
}
