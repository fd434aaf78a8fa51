#include "KerfanDoc.h"

#include "edit/ValueRecords.h"

#include <utility>

namespace kerfan {

void CKerfanDoc::Undo() {
    StepHistory(false);
}

void CKerfanDoc::Redo() {
    StepHistory(true);
}

// Each undo tells the listeners on its own: they follow the model one record at a time.
void CKerfanDoc::Revert() {
    while (m_history.CanUndo())
        Undo();
}

void CKerfanDoc::ShowChangedValue(const UndoItemInfo& record) {
    if (IsPointValue(record.nType))
        EnterComponent(record.nComp, record.nPoint, false);
    else if (record.nComp != m_nCurComp)
        EnterComponent(record.nComp, FirstPoint(record.nComp), true);
}

void CKerfanDoc::StepHistory(bool bForward) {
    if (bForward ? !m_history.CanRedo() : !m_history.CanUndo())
        return;
    NoticeHold hold(*this);
    UndoItemInfo record = bForward ? m_history.PopRedo() : m_history.PopUndo();
    if (IsStructural(record.nType))
        ApplyStructuralRecord(record, bForward);
    else if (ApplyValueRecord(record))
        ShowChangedValue(record);
    if (bForward)
        m_history.PushUndo(std::move(record));
    else
        m_history.PushRedo(std::move(record));
}

} // namespace kerfan
