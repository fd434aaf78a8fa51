#include "History.h"

#include "model/ImageInfo.h"

#include <tuple>
#include <utility>

namespace kerfan {

void CHistory::Record(UndoItemInfo record) {
    const bool bStructural = IsStructural(record.nType);
    PushUndo(std::move(record));
    if (bStructural)
        m_dequeRedo.clear();
}

void CHistory::Clear() {
    m_dequeRedo.clear();
    m_dequeUndo.clear();
}

namespace {

UndoItemInfo PopBack(std::deque<UndoItemInfo>& stack) {
    UndoItemInfo record = std::move(stack.back());
    stack.pop_back();
    return record;
}

} // namespace

UndoItemInfo CHistory::PopUndo() {
    return PopBack(m_dequeUndo);
}

UndoItemInfo CHistory::PopRedo() {
    return PopBack(m_dequeRedo);
}

void CHistory::PushUndo(UndoItemInfo record) {
    m_dequeUndo.push_back(std::move(record));
}

void CHistory::PushRedo(UndoItemInfo record) {
    m_dequeRedo.push_back(std::move(record));
}

void SwapMark(IMAGEINFO& point, UndoItemInfo& record) {
    const auto [x, y] = record.nMark == CaliperMark::First ? std::tie(point.nX1, point.nY1)
                                                           : std::tie(point.nX2, point.nY2);
    std::swap(x, record.nOldX);
    std::swap(y, record.nOldY);
    point.UpdateWidth();
}

bool SwapMarkPair(IMAGEINFO& point, MarkPairRecord& marks) {
    auto model = std::tie(point.nX1, point.nY1, point.nX2, point.nY2);
    auto held = std::tie(marks.nX1, marks.nY1, marks.nX2, marks.nY2);
    if (model == held)
        return false;
    std::swap(model, held);
    point.UpdateWidth();
    return true;
}

} // namespace kerfan
