#pragma once

#include "GridCtrl.h"

#include <QBrush>

#include <optional>
#include <string>
#include <vector>

namespace kerfan {
class CKerfanDoc;
struct DocChangeInfo;
struct IMAGEINFO;
} // namespace kerfan
class CDocNotifier;

// The points of the current component, one row each; the view shows it in table mode. It
// follows the document's changes; a row the user selects makes its point current.
class CPointTable : public CGridCtrl {
    Q_OBJECT

public:
    explicit CPointTable(CDocNotifier& notifier, QWidget* parent = nullptr);

private:
    void OnDocChanged(const kerfan::DocChangeInfo& change);
    // Rows follow the shown component's points one by one: a long component would otherwise be
    // refilled for every point pasted, deleted or undone.
    void FollowPoints(const kerfan::DocChangeInfo& change);
    // Components inserted or removed before the shown one only move it.
    void FollowComponents(const kerfan::DocChangeInfo& change);
    // Shows the points of the current component, the current one in focus.
    void FillPointTable();
    // Rows nFirst up to nEnd show their points anew (read when drawn).
    void FillRows(int nFirst, int nEnd);
    // What row nIndex shows of the shown component's point nIndex.
    std::vector<std::string> RowTexts(int nIndex) const;
    std::optional<QBrush> CellBackground(int nIndex, int col) const;
    // Moves the focus row to the current point (clamped into the rows there are).
    void FocusCurrentPoint();

    // In-place edits of a point's name, dates and times, depth and remark (PointTable_Edit.cpp).
    void OnBeginEdit(int row, int col, bool* refuse);
    void OnEndEdit(int row, int col);

    kerfan::CKerfanDoc& m_doc;
    int m_nShownComp = -1;
    const kerfan::IMAGEINFO* m_pEditPoint = nullptr; // the point an open edit belongs to
};
