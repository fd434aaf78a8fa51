#include "KerfanDoc.h"

#include "RefreshStatistics.h"

#include <algorithm>
#include <iterator>
#include <utility>

namespace kerfan {

ReadResult CKerfanDoc::ReadDatFile(const std::string& utf8Path, bool bAppend) {
    ReadResult read = ReadDatPath(utf8Path, m_dDefaultScale);
    if (bAppend)
        AppendComponents(std::move(read.components));
    else if (read.Ok())
        ReplaceComponents(std::move(read.components), utf8Path);
    read.components.clear();
    return read;
}

CKerfanDoc::LoadResult CKerfanDoc::LoadFiles(const std::vector<std::string>& utf8Paths,
                                             bool bAppend) {
    LoadResult result;
    for (std::size_t n = 0; n < utf8Paths.size(); ++n) {
        const bool bReplacing = n == 0 && !bAppend;
        const std::string previousPath = m_strFilePath;
        ReadResult read = ReadDatFile(utf8Paths[n], !bReplacing);
        if (!read.Ok()) {
            result.nFailed = n;
            result.failure = std::move(read);
            return result;
        }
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
    m_nCurComp = m_arrComponents.empty() ? -1 : 0;
    m_nCurPoint = PointCount(0) > 0 ? 0 : -1;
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

int CKerfanDoc::PointCount(int nComp) const {
    const COMPOTENT* component = Component(nComp);
    return component ? static_cast<int>(component->arrPoints.size()) : 0;
}

void CKerfanDoc::SelectComponent(int nComp) {
    COMPOTENT* component = MutableComponent(nComp);
    if (!component || nComp == m_nCurComp)
        return;
    const bool bTimeChanged = RefreshCreationTime(*component);
    SetCurrent(nComp, component->arrPoints.empty() ? -1 : 0);
    if (bTimeChanged)
        Notify({DocChange::ComponentChanged, nComp});
}

void CKerfanDoc::SelectPoint(int nPoint) {
    if (Point(m_nCurComp, nPoint))
        SetCurrent(m_nCurComp, nPoint);
}

void CKerfanDoc::SelectItem(int nComp, int nPoint) {
    if (nComp != m_nCurComp)
        SelectComponent(nComp);
    else
        SelectPoint(nPoint >= 0 ? nPoint : 0);
}

void CKerfanDoc::SetCurrent(int nComp, int nPoint) {
    if (nComp == m_nCurComp && nPoint == m_nCurPoint)
        return;
    m_nCurComp = nComp;
    m_nCurPoint = nPoint;
    Notify({DocChange::CurrentMoved, nComp, nPoint});
}

bool CKerfanDoc::RefreshCreationTime(COMPOTENT& component) {
    if (component.arrPoints.empty())
        return false;
    std::string time = RefreshedCreationTime(*component.arrPoints.front());
    if (time == component.strCreateTime)
        return false;
    component.strCreateTime = std::move(time);
    return true;
}

void CKerfanDoc::Recompute(COMPOTENT& component) {
    RefreshCreationTime(component);
    RefreshStatistics(component);
}

void CKerfanDoc::RefreshComponent(int nComp) {
    COMPOTENT* component = MutableComponent(nComp);
    if (!component)
        return;
    Recompute(*component);
    Notify({DocChange::ComponentChanged, nComp});
}

void CKerfanDoc::MoveMark(int nComp, int nPoint, int which, GPoint position) {
    COMPOTENT* component = MutableComponent(nComp);
    if (!Point(nComp, nPoint))
        return;
    IMAGEINFO& point = *component->arrPoints[static_cast<std::size_t>(nPoint)];
    UndoItemInfo record;
    record.nComp = nComp;
    record.nPoint = nPoint;
    record.nType = UNDO_MARK;
    record.nMark = which;
    record.nOldX = position.x;
    record.nOldY = position.y;
    SwapMark(point, record); // the record now holds the position to put back
    m_history.Record(std::move(record));
    Recompute(*component);
    Notify({DocChange::PointChanged, nComp, nPoint});
}

void CKerfanDoc::AddListener(CDocListener* listener) {
    m_listeners.push_back(listener);
}

void CKerfanDoc::RemoveListener(CDocListener* listener) {
    std::erase(m_listeners, listener);
}

void CKerfanDoc::Notify(const DocChangeInfo& change) {
    // A copy: a listener may add or remove listeners while it is told.
    const std::vector<CDocListener*> listeners = m_listeners;
    for (CDocListener* listener : listeners)
        listener->OnDocChanged(change);
}

} // namespace kerfan
