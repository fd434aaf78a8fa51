#pragma once

#include "UndoItemInfo.h"

namespace kerfan {

// What the clipboard holds.
enum class ClipLevel { Nothing, Component, Point };

// What Copy and Cut left for Paste, Insert and Add. A copy refers to the live object, so edits
// made to it before pasting are carried into the duplicates; a cut object is out of the model and
// held here (as well as by the cut's record), so no later edit can take its place.
class CEditClipboard {
public:
    void SetCopied(HeldObject object);
    void SetCut(HeldObject object);
    // A pasted or undone cut; a copy stays.
    void EndCut();

    bool IsCopied() const { return m_bCopied; }
    bool IsCutPending() const { return m_bCutPending; }
    bool CanPaste() const { return m_bCopied || m_bCutPending; }
    ClipLevel Level() const;
    const HeldObject& Object() const { return m_object; }

private:
    HeldObject m_object;
    bool m_bCopied = false;
    bool m_bCutPending = false;
};

} // namespace kerfan
