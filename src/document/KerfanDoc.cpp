#include "KerfanDoc.h"

#include "model/RefreshStatistics.h"

#include <algorithm>
#include <iterator>
#include <utility>

namespace kerfan {

ReadResult CKerfanDoc::ReadDatFile(const std::string& utf8Path, bool bAppend) {
    ReadResult read = ReadDatLazily(utf8Path, m_dDefaultScale);
    ApplyRead(read, utf8Path, bAppend);
    return read;
}

void CKerfanDoc::ApplyRead(ReadResult& read, const std::string& utf8Path, bool bAppend) {
    for (auto& component : read.components)
        component->strLoadedFrom = utf8Path;
    if (read.Ok())
        RemoveKilledSaves(utf8Path);
    if (bAppend)
        AppendComponents(std::move(read.components));
    else if (read.Ok())
        ReplaceComponents(std::move(read.components), utf8Path);
    read.components.clear();
}

CKerfanDoc::LoadResult CKerfanDoc::LoadFiles(const std::vector<std::string>& utf8Paths,
                                             bool bAppend, const ReadProgress& progress) {
    // Every file is read before any is taken in, so a cancelled read changes nothing.
    std::vector<ReadResult> reads = ReadDatFilesLazily(utf8Paths, m_dDefaultScale, progress);
    LoadResult result;
    if (!reads.empty() && reads.back().status == ReadStatus::Cancelled) {
        result.nFailed = reads.size() - 1;
        result.failure = std::move(reads.back());
        return result;
    }
    for (std::size_t n = 0; n < reads.size(); ++n) {
        const bool bReplacing = n == 0 && !bAppend;
        const std::string previousPath = m_strFilePath;
        const int nBefore = bReplacing ? 0 : ComponentCount();
        ReadResult& read = reads[n];
        ApplyRead(read, utf8Paths[n], !bReplacing);
        if (!read.Ok()) {
            result.nFailed = n;
            result.failure = std::move(read);
            return result;
        }
        result.nComponentsRead += ComponentCount() - nBefore;
        if (bReplacing) {
            result.bReplaced = true;
            result.strReplacedPath = previousPath;
        }
    }
    return result;
}

void CKerfanDoc::ReplaceComponents(ComponentList components, std::string utf8Path) {
    m_arrComponents = std::move(components);
    m_strFilePath = std::move(utf8Path);
    m_history.Clear();
    m_readings.Clear();
    m_checks.Clear();
    m_pSuggested = nullptr;
    m_nCurComp = m_arrComponents.empty() ? -1 : 0;
    m_nCurPoint = FirstPoint(0);
    m_bComponentItem = false;
    Notify({DocChange::Loaded});
}

void CKerfanDoc::AppendComponents(ComponentList components) {
    if (components.empty())
        return;
    const int nFirst = ComponentCount();
    m_arrComponents.insert(m_arrComponents.end(), std::make_move_iterator(components.begin()),
                           std::make_move_iterator(components.end()));
    Notify({DocChange::Inserted, nFirst, -1, static_cast<int>(components.size())});
}

const COMPOTENT* CKerfanDoc::Component(int nComp) const {
    if (nComp < 0 || nComp >= ComponentCount())
        return nullptr;
    return m_arrComponents[static_cast<std::size_t>(nComp)].get();
}

COMPOTENT* CKerfanDoc::MutableComponent(int nComp) {
    return const_cast<COMPOTENT*>(std::as_const(*this).Component(nComp));
}

const IMAGEINFO* CKerfanDoc::Point(int nComp, int nPoint) const {
    const COMPOTENT* component = Component(nComp);
    if (!component || nPoint < 0 || nPoint >= static_cast<int>(component->arrPoints.size()))
        return nullptr;
    return component->arrPoints[static_cast<std::size_t>(nPoint)].get();
}

int CKerfanDoc::IndexOf(const COMPOTENT* component) const {
    for (int nComp = 0; nComp < ComponentCount(); ++nComp)
        if (Component(nComp) == component)
            return nComp;
    return -1;
}

std::pair<int, int> CKerfanDoc::PlaceOf(const IMAGEINFO* point) const {
    for (int nComp = 0; nComp < ComponentCount(); ++nComp)
        for (int nPoint = 0; nPoint < PointCount(nComp); ++nPoint)
            if (Point(nComp, nPoint) == point)
                return {nComp, nPoint};
    return {-1, -1};
}

int CKerfanDoc::PointCount(int nComp) const {
    const COMPOTENT* component = Component(nComp);
    return component ? static_cast<int>(component->arrPoints.size()) : 0;
}

void CKerfanDoc::SelectComponent(int nComp) {
    if (Component(nComp) && nComp != m_nCurComp)
        EnterComponent(nComp, FirstPoint(nComp), false);
}

void CKerfanDoc::SelectPoint(int nPoint) {
    if (Point(m_nCurComp, nPoint))
        SetCurrent(m_nCurComp, nPoint, false);
}

void CKerfanDoc::SelectItem(int nComp, int nPoint) {
    const bool bComponentItem = nPoint < 0;
    if (nComp != m_nCurComp) {
        if (Component(nComp))
            EnterComponent(nComp, Point(nComp, nPoint) ? nPoint : FirstPoint(nComp),
                           bComponentItem);
    } else if (bComponentItem) {
        SetCurrent(nComp, FirstPoint(nComp), true);
    } else {
        SelectPoint(nPoint);
    }
}

void CKerfanDoc::EnterComponent(int nComp, int nPoint, bool bComponentItem) {
    COMPOTENT* component = MutableComponent(nComp);
    const bool bTimeChanged = component && RefreshCreationTime(*component);
    SetCurrent(nComp, nPoint, bComponentItem);
    if (bTimeChanged)
        Notify({DocChange::ComponentChanged, nComp});
}

// The level alone is a move too: the tree selects the component item or the point item.
void CKerfanDoc::SetCurrent(int nComp, int nPoint, bool bComponentItem) {
    if (nComp == m_nCurComp && nPoint == m_nCurPoint && bComponentItem == m_bComponentItem)
        return;
    m_nCurComp = nComp;
    m_nCurPoint = nPoint;
    m_bComponentItem = bComponentItem;
    if (m_pSuggested && m_pSuggested != Point(nComp, nPoint))
        m_pSuggested = nullptr;
    Notify({DocChange::CurrentMoved, nComp, nPoint});
}

bool CKerfanDoc::RefreshCreationTime(COMPOTENT& component) {
    // Without points a component has no time, as when it was loaded so.
    std::string time = component.arrPoints.empty()
                           ? std::string(kNoTime)
                           : RefreshedCreationTime(*component.arrPoints.front());
    if (time == component.strCreateTime)
        return false;
    component.strCreateTime = std::move(time);
    return true;
}

void CKerfanDoc::Recompute(COMPOTENT& component) {
    RefreshCreationTime(component);
    RefreshStatistics(component);
}

void CKerfanDoc::MoveMark(int nComp, int nPoint, CaliperMark which, GPoint position,
                          MarkMove move) {
    if (!Point(nComp, nPoint))
        return;
    UndoItemInfo record;
    record.nComp = nComp;
    record.nPoint = nPoint;
    record.nType = UNDO_MARK;
    record.nMark = which;
    record.nOldX = position.x;
    record.nOldY = position.y;
    const auto movedLast = [&](const UndoItemInfo& last) {
        return last.nType == UNDO_MARK && last.nComp == nComp && last.nPoint == nPoint &&
               last.nMark == which;
    };
    if (move == MarkMove::JoinLast && m_history.CanUndo() &&
        movedLast(m_history.UndoStack().back())) {
        // The last record keeps the position from before the burst.
        NoticeHold hold(*this);
        ApplyValueRecord(record);
        return;
    }
    RecordValueEdit(std::move(record)); // applied, it holds the position to put back
}

void CKerfanDoc::AddListener(CDocListener* listener) {
    m_listeners.push_back(listener);
}

void CKerfanDoc::RemoveListener(CDocListener* listener) {
    std::erase(m_listeners, listener);
}

void CKerfanDoc::Notify(const DocChangeInfo& change) {
    if (m_nNoticeHolds > 0) {
        m_heldNotices.push_back(change);
        return;
    }
    // A copy: a listener may add or remove listeners while it is told.
    const std::vector<CDocListener*> listeners = m_listeners;
    for (CDocListener* listener : listeners)
        listener->OnDocChanged(change);
}

CKerfanDoc::NoticeHold::NoticeHold(CKerfanDoc& doc) : m_doc(doc) {
    ++m_doc.m_nNoticeHolds;
}

CKerfanDoc::NoticeHold::~NoticeHold() {
    if (--m_doc.m_nNoticeHolds > 0)
        return;
    // Taken first: a listener may start another operation while it is told.
    const std::vector<DocChangeInfo> held = std::exchange(m_doc.m_heldNotices, {});
    for (const DocChangeInfo& change : held)
        m_doc.Notify(change);
}

} // namespace kerfan
