#include "KerfanDoc.h"

namespace kerfan {

ReadResult CKerfanDoc::ReadDatFile(const std::string& utf8Path, bool bAppend) {
    ReadResult read = ReadDatPath(utf8Path, m_dDefaultScale);
    if (!read.Ok() && !bAppend)
        return read;
    if (!bAppend) {
        m_arrComponents.clear();
        m_nCurComp = -1;
        m_nCurPoint = -1;
        m_dequeRedo.clear();
        m_dequeUndo.clear();
    }
    m_arrComponents.insert(m_arrComponents.end(), std::make_move_iterator(read.components.begin()),
                           std::make_move_iterator(read.components.end()));
    read.components.clear();
    return read;
}

} // namespace kerfan
