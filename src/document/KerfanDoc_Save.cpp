#include "KerfanDoc.h"

#include "dat/FileNameRule.h"
#include "fs/AtomicFile.h"
#include "fs/FilePath.h"

namespace kerfan {

void CKerfanDoc::RemoveKilledSaves(const std::string& utf8Path) {
    AtomicFile::RemoveStaleTemporaries(
        PathFromUtf8(utf8Path).parent_path(),
        [](std::string_view target) { return IsMeasurementFileName(std::string(target)); });
}

std::vector<const COMPOTENT*> CKerfanDoc::ComponentsOf(const std::string& utf8File) const {
    const bool bCurrent = IsSameFile(m_strFilePath, utf8File);
    std::vector<const COMPOTENT*> found;
    for (const auto& component : m_arrComponents) {
        const std::string& from = component->strLoadedFrom;
        if (IsSameFile(from, utf8File) ||
            (bCurrent && from == PathToUtf8(ComponentFilePath(m_strFilePath, *component))))
            found.push_back(component.get());
    }
    return found;
}

std::vector<SaveTarget> CKerfanDoc::SavePlan() const {
    if (m_strFilePath.empty())
        return {};
    return PlanComponentFiles(m_arrComponents, m_strFilePath);
}

WriteResult CKerfanDoc::Save(const std::vector<int>& leaveOut) {
    if (m_strFilePath.empty())
        return {};
    RemoveKilledSaves(m_strFilePath);
    WriteResult result = WriteDatFile(m_arrComponents, m_strFilePath, false, leaveOut);
    for (std::size_t n = 0; n < result.writtenPaths.size(); ++n)
        MutableComponent(result.writtenComponents[n])->strLoadedFrom = result.writtenPaths[n];
    // Edits stay undoable until every file holds them.
    if (result.Succeeded() && leaveOut.empty()) {
        m_history.Clear();
        Notify({DocChange::Saved});
    }
    return result;
}

WriteResult CKerfanDoc::SaveAs(const std::string& utf8Path) {
    RemoveKilledSaves(utf8Path);
    return WriteDatFile(m_arrComponents, utf8Path, true);
}

} // namespace kerfan
