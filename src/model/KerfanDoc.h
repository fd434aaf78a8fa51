#pragma once

#include "Compotent.h"
#include "DatReader.h"
#include "edit/UndoItemInfo.h"

#include <deque>

#include <string>

namespace kerfan {

// The loaded measurement data and what is current in it. The desktop program's views and the
// command-line tool both work through this object.
class CKerfanDoc {
public:
    // Reads a measurement file. bAppend false: on success it replaces what is loaded and empties
    // the history; on failure nothing changes. bAppend true: the components read are added at the
    // end, on a damaged file those completed before the damage. Returns the read's status and
    // reason; its components are in the document.
    ReadResult ReadDatFile(const std::string& utf8Path, bool bAppend);

    ComponentList m_arrComponents;
    int m_nCurComp = -1;
    int m_nCurPoint = -1;
    std::string m_strFilePath; // UTF-8
    double m_dDefaultScale = kDefaultScale;
    // The history; a non-empty undo stack means unsaved edits.
    std::deque<UndoItemInfo> m_dequeUndo;
    std::deque<UndoItemInfo> m_dequeRedo;
};

} // namespace kerfan
