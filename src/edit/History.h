#pragma once

#include "UndoItemInfo.h"

#include <deque>

namespace kerfan {

struct IMAGEINFO;

// The document's two history stacks. A non-empty undo stack means unsaved edits.
class CHistory {
public:
    // Pushes a new edit's record. A structural edit makes the redo stack unreachable, so it is
    // emptied; a value edit leaves it, and a later redo swaps the values again.
    void Record(UndoItemInfo record);
    void Clear();

    // Undo and redo move the top record of one stack to the other; the caller applies it in
    // between, which may change what it holds. Pops need a non-empty stack; pushes empty nothing.
    UndoItemInfo PopUndo();
    UndoItemInfo PopRedo();
    void PushUndo(UndoItemInfo record);
    void PushRedo(UndoItemInfo record);

    bool CanUndo() const { return !m_dequeUndo.empty(); }
    bool CanRedo() const { return !m_dequeRedo.empty(); }
    const std::deque<UndoItemInfo>& UndoStack() const { return m_dequeUndo; }
    const std::deque<UndoItemInfo>& RedoStack() const { return m_dequeRedo; }

private:
    std::deque<UndoItemInfo> m_dequeUndo;
    std::deque<UndoItemInfo> m_dequeRedo;
};

// Applies an UNDO_MARK record: the mark's position and the record's (nOldX, nOldY) change
// places and the width follows, so applying it again restores the other position.
void SwapMark(IMAGEINFO& point, UndoItemInfo& record);
// The same for both marks of one point of an UNDO_MARKS record; false when they stood there.
bool SwapMarkPair(IMAGEINFO& point, MarkPairRecord& marks);

} // namespace kerfan
