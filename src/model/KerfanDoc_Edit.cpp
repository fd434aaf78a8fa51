#include "KerfanDoc.h"

#include <algorithm>
#include <iterator>
#include <memory>
#include <string>
#include <utility>
#include <variant>

namespace kerfan {

namespace {

// The first of base_1, base_2, ... that none of the items is named; names compare as bytes.
template <class Items> std::string FirstFreeName(const std::string& base, const Items& items) {
    for (int n = 1;; ++n) {
        std::string name = base + "_" + std::to_string(n);
        const bool bTaken = std::any_of(items.begin(), items.end(), [&name](const auto& item) {
            return item->strName == name;
        });
        if (!bTaken)
            return name;
    }
}

// What Paste puts into the model: a fresh copy of the clipboard's object, so the model never
// holds one object twice. A copied object's copies get names of their own, a cut one keeps its
// names.
HeldObject Duplicate(const CKerfanDoc& doc) {
    const CEditClipboard& clipboard = doc.Clipboard();
    const bool bRename = !clipboard.IsCutPending();
    if (const auto* source = std::get_if<std::shared_ptr<COMPOTENT>>(&clipboard.Object())) {
        std::shared_ptr<COMPOTENT> copy = CopyComponent(**source);
        if (bRename) {
            copy->strName = doc.MakeUniqueName(copy->strName, -1);
            for (auto& point : copy->arrPoints)
                point->strName = FirstFreeName(point->strName, copy->arrPoints);
        }
        return copy;
    }
    std::shared_ptr<IMAGEINFO> copy =
        CopyPoint(*std::get<std::shared_ptr<IMAGEINFO>>(clipboard.Object()));
    if (bRename)
        copy->strName = doc.MakeUniqueName(copy->strName, doc.CurComp());
    return copy;
}

struct Place {
    int nComp;
    int nPoint; // -1: the component itself
};

// Where a structural record's object stands while it is in the model: Add put it after the
// record's place.
Place ObjectPlace(const UndoItemInfo& record) {
    if (record.nType != UNDO_ADD)
        return {record.nComp, record.nPoint};
    if (record.nPoint < 0)
        return {record.nComp + 1, -1};
    return {record.nComp, record.nPoint + 1};
}

} // namespace

std::string CKerfanDoc::MakeUniqueName(const std::string& base, int nComp) const {
    if (nComp < 0)
        return FirstFreeName(base, m_arrComponents);
    static const std::vector<std::shared_ptr<IMAGEINFO>> noPoints;
    const COMPOTENT* component = Component(nComp);
    return FirstFreeName(base, component ? component->arrPoints : noPoints);
}

void CKerfanDoc::Copy() {
    if (m_nCurComp < 0)
        return;
    const std::shared_ptr<COMPOTENT>& component =
        m_arrComponents[static_cast<std::size_t>(m_nCurComp)];
    if (IsComponentLevel())
        m_clipboard.SetCopied(component);
    else
        m_clipboard.SetCopied(component->arrPoints[static_cast<std::size_t>(m_nCurPoint)]);
}

void CKerfanDoc::Cut() {
    RemoveCurrent(true);
}

void CKerfanDoc::Delete() {
    RemoveCurrent(false);
}

void CKerfanDoc::RemoveCurrent(bool bCut) {
    if (m_nCurComp < 0)
        return;
    NoticeHold hold(*this);
    UndoItemInfo record;
    record.nType = UNDO_DELETE;
    record.nComp = m_nCurComp;
    record.nPoint = IsComponentLevel() ? -1 : m_nCurPoint;
    record.pObject = RemoveObject(record.nComp, record.nPoint, false);
    if (bCut)
        m_clipboard.SetCut(record.pObject);
    m_history.Record(std::move(record));
}

CKerfanDoc::PasteResult CKerfanDoc::Paste(PastePlace place) {
    if (!CanPaste())
        return PasteResult::NothingToPaste;
    const bool bComponent = m_clipboard.Level() == 0;
    if (bComponent != IsComponentLevel())
        return PasteResult::WrongLevel;
    NoticeHold hold(*this);
    UndoItemInfo record;
    record.nType = place == PastePlace::Before ? UNDO_INSERT : UNDO_ADD;
    record.nComp = m_nCurComp;
    record.nPoint = bComponent ? -1 : m_nCurPoint;
    const Place at = ObjectPlace(record);
    InsertObject(at.nComp, at.nPoint, Duplicate(*this));
    m_clipboard.EndCut();
    m_history.Record(std::move(record));
    return PasteResult::Done;
}

void CKerfanDoc::InsertObject(int nComp, int nPoint, const HeldObject& object) {
    if (const auto* inserted = std::get_if<std::shared_ptr<COMPOTENT>>(&object)) {
        m_arrComponents.insert(std::next(m_arrComponents.begin(), nComp), *inserted);
        Notify({DocChange::Inserted, nComp, -1, 1});
        EnterComponent(nComp, FirstPoint(nComp), true);
        return;
    }
    COMPOTENT& component = *MutableComponent(nComp);
    component.arrPoints.insert(std::next(component.arrPoints.begin(), nPoint),
                               std::get<std::shared_ptr<IMAGEINFO>>(object));
    Recompute(component);
    Notify({DocChange::Inserted, nComp, nPoint, 1});
    EnterComponent(nComp, nPoint, false);
    Notify({DocChange::ComponentChanged, nComp});
}

HeldObject CKerfanDoc::RemoveObject(int nComp, int nPoint, bool bComponentItemAfter) {
    if (nPoint < 0) {
        const auto removed = std::next(m_arrComponents.begin(), nComp);
        HeldObject object = *removed;
        m_arrComponents.erase(removed);
        Notify({DocChange::Removed, nComp, -1, 1});
        const int nNext = std::min(nComp, ComponentCount() - 1);
        EnterComponent(nNext, FirstPoint(nNext), nNext >= 0 && bComponentItemAfter);
        return object;
    }
    COMPOTENT& component = *MutableComponent(nComp);
    const auto removed = std::next(component.arrPoints.begin(), nPoint);
    HeldObject object = *removed;
    component.arrPoints.erase(removed);
    Recompute(component);
    Notify({DocChange::Removed, nComp, nPoint, 1});
    // Out of points the user stays in the component rather than being sent elsewhere.
    const int nNext = std::min(nPoint, PointCount(nComp) - 1);
    EnterComponent(nComp, nNext, nNext < 0);
    Notify({DocChange::ComponentChanged, nComp});
    return object;
}

void CKerfanDoc::ApplyStructuralRecord(UndoItemInfo& record, bool bForward) {
    const Place at = ObjectPlace(record);
    const bool bInsert = (record.nType == UNDO_DELETE) != bForward;
    if (!bInsert) {
        record.pObject = RemoveObject(at.nComp, at.nPoint, true);
        return;
    }
    // Only the cut's own record holds the cut object: undoing it leaves nothing to paste.
    if (record.pObject == m_clipboard.Object())
        m_clipboard.EndCut();
    InsertObject(at.nComp, at.nPoint, record.pObject);
    record.pObject = {};
}

} // namespace kerfan
