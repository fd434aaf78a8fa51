// The readings of the crack in the points' pictures, their suggestion and their acceptance.
#include "KerfanDoc.h"

#include <set>
#include <utility>

namespace kerfan {

void CKerfanDoc::SetReadings(std::vector<PlacedReading> readings) {
    std::set<const IMAGEINFO*> inModel;
    for (const auto& component : m_arrComponents)
        for (const auto& point : component->arrPoints)
            inModel.insert(point.get());
    std::pair<int, int> only{-1, -1};
    int nKept = 0;
    for (PlacedReading& placed : readings) {
        if (!inModel.contains(placed.point))
            continue;
        if (nKept++ == 0 && readings.size() == 1)
            only = PlaceOf(placed.point);
        m_readings.Set(placed.point, std::move(placed.reading));
    }
    if (nKept > 0)
        Notify({DocChange::ReadingsChanged, only.first, only.second});
}

const PointReading* CKerfanDoc::Reading(int nComp, int nPoint) const {
    const IMAGEINFO* point = Point(nComp, nPoint);
    return point ? m_readings.Find(point) : nullptr;
}

ReadingVerdict CKerfanDoc::Verdict(int nComp, int nPoint) const {
    const PointReading* reading = Reading(nComp, nPoint);
    return reading ? VerdictNow(*reading, *Point(nComp, nPoint)) : ReadingVerdict::None;
}

std::pair<int, int> CKerfanDoc::NextDisagreeing(int nComp, int nPoint) const {
    if (m_readings.Empty())
        return {-1, -1};
    std::vector<std::pair<int, int>> order;
    for (int c = 0; c < ComponentCount(); ++c)
        for (int p = 0; p < PointCount(c); ++p)
            order.emplace_back(c, p);
    const std::pair<int, int> from{nComp, nPoint};
    // Those after the given point first, then from the start up to it.
    for (const bool bAfter : {true, false})
        for (const auto& place : order)
            if ((place > from) == bAfter &&
                Verdict(place.first, place.second) == ReadingVerdict::Disagrees)
                return place;
    return {-1, -1};
}

bool CKerfanDoc::ShowSuggestion() {
    const IMAGEINFO* point = Point(m_nCurComp, m_nCurPoint);
    const PointReading* reading = point ? m_readings.Find(point) : nullptr;
    if (!reading || !reading->reading.IsRead())
        return false;
    if (m_pSuggested != point) {
        m_pSuggested = point;
        Notify({DocChange::ReadingsChanged, m_nCurComp, m_nCurPoint});
    }
    return true;
}

void CKerfanDoc::DropSuggestion() {
    if (!m_pSuggested)
        return;
    m_pSuggested = nullptr;
    Notify({DocChange::ReadingsChanged, m_nCurComp, m_nCurPoint});
}

const PointReading* CKerfanDoc::Suggestion() const {
    return m_pSuggested ? m_readings.Find(m_pSuggested) : nullptr;
}

bool CKerfanDoc::AcceptReadings(const std::vector<std::pair<int, int>>& points) {
    UndoItemInfo record;
    record.nType = UNDO_MARKS;
    for (const auto& [nComp, nPoint] : points) {
        const PointReading* reading = Reading(nComp, nPoint);
        if (!reading || !reading->reading.IsRead())
            continue;
        const auto [mark1, mark2] = ReadingMarks(reading->reading);
        record.arrMarkPairs.push_back({nComp, nPoint, mark1.x, mark1.y, mark2.x, mark2.y});
    }
    if (record.arrMarkPairs.empty())
        return false;
    record.nComp = record.arrMarkPairs.front().nComp;
    record.nPoint = record.arrMarkPairs.front().nPoint;
    NoticeHold hold(*this);
    DropSuggestion();
    if (!ApplyMarkPairs(record))
        return false;
    m_history.Record(std::move(record));
    return true;
}

bool CKerfanDoc::ApplyMarkPairs(UndoItemInfo& record) {
    bool bMoved = false;
    std::set<int> components;
    for (MarkPairRecord& marks : record.arrMarkPairs) {
        COMPOTENT* component = MutableComponent(marks.nComp);
        if (!component || !Point(marks.nComp, marks.nPoint) ||
            !SwapMarkPair(*component->arrPoints[static_cast<std::size_t>(marks.nPoint)], marks))
            continue;
        bMoved = true;
        components.insert(marks.nComp);
        Notify({DocChange::PointChanged, marks.nComp, marks.nPoint});
    }
    for (const int nComp : components)
        Recompute(*MutableComponent(nComp));
    return bMoved;
}

void CKerfanDoc::ForgetReadings(const HeldObject& removed) {
    const auto forget = [this](const IMAGEINFO* point) {
        m_readings.Forget(point);
        if (m_pSuggested == point)
            m_pSuggested = nullptr;
    };
    if (const auto* removedPoint = std::get_if<DeepConstPtr<IMAGEINFO>>(&removed))
        forget(removedPoint->get());
    else if (const auto* component = std::get_if<DeepConstPtr<COMPOTENT>>(&removed))
        for (const auto& point : (*component)->arrPoints)
            forget(point.get());
}

} // namespace kerfan
