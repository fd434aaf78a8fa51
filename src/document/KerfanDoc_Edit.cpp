#include "KerfanDoc.h"

#include "edit/CellRules.h"

#include <algorithm>
#include <iterator>
#include <memory>
#include <string>
#include <utility>
#include <variant>

namespace kerfan {

namespace {

// The first of base_1, base_2, ... that none of the items is named; names compare as bytes. A
// name that would outgrow its field loses characters at the end of base, never its suffix, so
// the file keeps the names apart.
template <class Name, class Items> Name FirstFreeName(const Name& base, const Items& items) {
    constexpr std::size_t maxBytes = kComponentNameBytes; // the same for point names
    static_assert(kPointNameBytes == maxBytes);
    for (int n = 1;; ++n) {
        // The suffix is ASCII, the same bytes in either encoding.
        const std::string suffix = "_" + std::to_string(n);
        std::string bytes = base.Cut(maxBytes - suffix.size()).Bytes();
        bytes += suffix;
        Name name = Name::FromBytes(std::move(bytes));
        if (!IsNameTaken(items, name))
            return name;
    }
}

// What Paste puts into the model: a fresh copy of the clipboard's object, so the model never
// holds one object twice. A copied object's copies get names of their own, a cut one keeps its
// names.
HeldObject Duplicate(const CKerfanDoc& doc) {
    const CEditClipboard& clipboard = doc.Clipboard();
    const bool bRename = !clipboard.IsCutPending();
    if (const auto* source = std::get_if<DeepConstPtr<COMPOTENT>>(&clipboard.Object())) {
        std::shared_ptr<COMPOTENT> copy = CopyComponent(**source);
        if (bRename) {
            copy->strName = doc.MakeUniqueName(copy->strName);
            for (auto& point : copy->arrPoints)
                point->strName = FirstFreeName(point->strName, copy->arrPoints);
        }
        return copy;
    }
    std::shared_ptr<IMAGEINFO> copy =
        CopyPoint(*std::get<DeepConstPtr<IMAGEINFO>>(clipboard.Object()));
    if (bRename)
        copy->strName = doc.MakeUniqueName(copy->strName, doc.CurComp());
    return copy;
}

} // namespace

// Add put the object after the record's place.
CKerfanDoc::Place CKerfanDoc::ObjectPlace(const UndoItemInfo& record) {
    if (record.nType != UNDO_ADD)
        return {record.nComp, record.nPoint};
    if (record.nPoint < 0)
        return {record.nComp + 1, -1};
    return {record.nComp, record.nPoint + 1};
}

Utf8Text CKerfanDoc::MakeUniqueName(const Utf8Text& base) const {
    return FirstFreeName(base, m_arrComponents);
}

GbkText CKerfanDoc::MakeUniqueName(const GbkText& base, int nComp) const {
    static const std::vector<DeepConstPtr<IMAGEINFO>> noPoints;
    const COMPOTENT* component = Component(nComp);
    return FirstFreeName(base, component ? component->arrPoints : noPoints);
}

void CKerfanDoc::Copy() {
    if (m_nCurComp < 0)
        return;
    DeepConstPtr<COMPOTENT>& component = m_arrComponents[static_cast<std::size_t>(m_nCurComp)];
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
    record.pObject = RemoveObject({record.nComp, record.nPoint}, {-1, -1});
    if (bCut)
        m_clipboard.SetCut(record.pObject);
    m_history.Record(std::move(record));
}

CKerfanDoc::PasteResult CKerfanDoc::Paste(PastePlace place) {
    if (!CanPaste())
        return PasteResult::NothingToPaste;
    const bool bComponent = m_clipboard.Level() == ClipLevel::Component;
    // A component without points takes a point as its first one, whichever place was asked for.
    const bool bIntoEmpty = !bComponent && m_nCurPoint < 0;
    if (bComponent != IsComponentLevel() && !bIntoEmpty)
        return PasteResult::WrongLevel;
    NoticeHold hold(*this);
    UndoItemInfo record;
    record.nType = place == PastePlace::Before || bIntoEmpty ? UNDO_INSERT : UNDO_ADD;
    record.nComp = m_nCurComp;
    record.nPoint = bComponent ? -1 : std::max(m_nCurPoint, 0);
    InsertObject(ObjectPlace(record), Duplicate(*this));
    m_clipboard.EndCut();
    m_history.Record(std::move(record));
    return PasteResult::Done;
}

void CKerfanDoc::InsertObject(Place at, const HeldObject& object) {
    if (const auto* inserted = std::get_if<DeepConstPtr<COMPOTENT>>(&object)) {
        m_arrComponents.insert(std::next(m_arrComponents.begin(), at.nComp), *inserted);
        Notify({DocChange::Inserted, at.nComp, -1, 1});
        EnterAfterEdit(at.nComp, FirstPoint(at.nComp), true);
        return;
    }
    COMPOTENT& component = *MutableComponent(at.nComp);
    component.arrPoints.insert(std::next(component.arrPoints.begin(), at.nPoint),
                               std::get<DeepConstPtr<IMAGEINFO>>(object));
    Recompute(component);
    Notify({DocChange::Inserted, at.nComp, at.nPoint, 1});
    EnterAfterEdit(at.nComp, at.nPoint, false);
    Notify({DocChange::ComponentChanged, at.nComp});
}

HeldObject CKerfanDoc::RemoveObject(Place at, Place keep) {
    HeldObject object;
    if (at.nPoint < 0) {
        const auto removed = std::next(m_arrComponents.begin(), at.nComp);
        object = *removed;
        m_arrComponents.erase(removed);
    } else {
        COMPOTENT& component = *MutableComponent(at.nComp);
        const auto removed = std::next(component.arrPoints.begin(), at.nPoint);
        object = *removed;
        component.arrPoints.erase(removed);
        Recompute(component);
    }
    ForgetReadings(object);
    ForgetChecks(object);
    Notify({DocChange::Removed, at.nComp, at.nPoint, 1});

    if (keep.nPoint < 0 ? Component(keep.nComp) != nullptr
                        : Point(keep.nComp, keep.nPoint) != nullptr) {
        const bool bComponentItem = keep.nPoint < 0;
        EnterAfterEdit(keep.nComp, bComponentItem ? FirstPoint(keep.nComp) : keep.nPoint,
                       bComponentItem);
    } else if (at.nPoint < 0) {
        const int nNext = std::min(at.nComp, ComponentCount() - 1);
        EnterAfterEdit(nNext, FirstPoint(nNext), false);
    } else {
        // Out of points the user stays in the component rather than being sent elsewhere.
        const int nNext = std::min(at.nPoint, PointCount(at.nComp) - 1);
        EnterAfterEdit(at.nComp, nNext, nNext < 0);
    }
    if (at.nPoint >= 0)
        Notify({DocChange::ComponentChanged, at.nComp});
    return object;
}

void CKerfanDoc::EnterAfterEdit(int nComp, int nPoint, bool bComponentItem) {
    const bool bSamePlace =
        nComp == m_nCurComp && nPoint == m_nCurPoint && bComponentItem == m_bComponentItem;
    EnterComponent(nComp, nPoint, bComponentItem);
    if (bSamePlace)
        Notify({DocChange::CurrentMoved, nComp, nPoint});
}

void CKerfanDoc::ApplyStructuralRecord(UndoItemInfo& record, bool bForward) {
    const Place at = ObjectPlace(record);
    const bool bInsert = (record.nType == UNDO_DELETE) != bForward;
    if (!bInsert) {
        // A redone removal selects what the removal itself did; an undone Insert or Add what was
        // current when it was made.
        const Place keep =
            record.nType == UNDO_DELETE ? Place{-1, -1} : Place{record.nComp, record.nPoint};
        record.pObject = RemoveObject(at, keep);
        return;
    }
    // Only the cut's own record holds the cut object: undoing it leaves nothing to paste.
    if (record.pObject == m_clipboard.Object())
        m_clipboard.EndCut();
    InsertObject(at, record.pObject);
    record.pObject = {};
}

} // namespace kerfan
