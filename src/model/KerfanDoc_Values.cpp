#include "KerfanDoc.h"

namespace kerfan {

EditRefusal CKerfanDoc::RenameComponent(int, const std::string&) {
    return EditRefusal::None;
}
void CKerfanDoc::SetTestType(int, int) {}
EditRefusal CKerfanDoc::SetCreationDate(int, const std::string&) {
    return EditRefusal::None;
}
EditRefusal CKerfanDoc::SetCreationTime(int, const std::string&) {
    return EditRefusal::None;
}
EditRefusal CKerfanDoc::SetComponentRemark(int, const std::string&) {
    return EditRefusal::None;
}
EditRefusal CKerfanDoc::RenamePoint(int, int, const std::string&) {
    return EditRefusal::None;
}
void CKerfanDoc::SetDepth(int, int, const std::string&) {}
EditRefusal CKerfanDoc::SetWidthDate(int, int, const std::string&) {
    return EditRefusal::None;
}
EditRefusal CKerfanDoc::SetWidthTime(int, int, const std::string&) {
    return EditRefusal::None;
}
EditRefusal CKerfanDoc::SetDepthDate(int, int, const std::string&) {
    return EditRefusal::None;
}
EditRefusal CKerfanDoc::SetDepthTime(int, int, const std::string&) {
    return EditRefusal::None;
}
EditRefusal CKerfanDoc::SetPointRemark(int, int, const std::string&) {
    return EditRefusal::None;
}

// Mark records only so far.
void CKerfanDoc::ApplyValueRecord(UndoItemInfo& record) {
    COMPOTENT* component = MutableComponent(record.nComp);
    if (!Point(record.nComp, record.nPoint) || record.nType != UNDO_MARK)
        return;
    SwapMark(*component->arrPoints[static_cast<std::size_t>(record.nPoint)], record);
    Recompute(*component);
    Notify({DocChange::PointChanged, record.nComp, record.nPoint});
}

} // namespace kerfan
