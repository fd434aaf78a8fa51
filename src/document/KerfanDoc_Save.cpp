#include "KerfanDoc.h"

namespace kerfan {

WriteResult CKerfanDoc::Save() {
    if (m_strFilePath.empty())
        return {};
    WriteResult result = WriteDatFile(m_arrComponents, m_strFilePath, false);
    // Edits stay undoable until every file holds them.
    if (result.Succeeded()) {
        m_history.Clear();
        Notify({DocChange::Saved});
    }
    return result;
}

WriteResult CKerfanDoc::SaveAs(const std::string& utf8Path) {
    return WriteDatFile(m_arrComponents, utf8Path, true);
}

} // namespace kerfan
