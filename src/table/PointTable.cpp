/*
 * Shows the points of one component, remembered by index in m_nShownComp, and follows the document
 * as points and components come and go. Rows hold no texts of their own: the grid calls back for
 * texts and backgrounds when it draws, and these are looked up through m_nShownComp. That index
 * must therefore be right before rows are refreshed. Changes first adjust rows or index, then the
 * table either refills for a new current component or just moves the focus.
 */
#include "PointTable.h"

#include "document/KerfanDoc.h"
#include "model/TableTexts.h"
#include "notify/DocNotifier.h"
#include "render/ReadingColours.h"
#include "render/WidthClassColour.h"

namespace {

// An empty brush means no background at all, unlike nullopt, which leaves the data cells' own.
QBrush DisagreementFlag(kerfan::ReadingVerdict verdict) {
    return verdict == kerfan::ReadingVerdict::Disagrees ? QBrush(QColor(kerfan::kDisagreeingTint))
                                                        : QBrush();
}

} // namespace

CPointTable::CPointTable(CDocNotifier& notifier, QWidget* parent)
    : CGridCtrl(parent), m_doc(notifier.Doc()) {
    InitLayout(kerfan::kPointTableTitle, kerfan::kPointTableColumns, kerfan::kPointTableRowHeight);
    SetSingleRowSelection(true);
    SetRowSource([this](int nIndex) { return RowTexts(nIndex); },
                 [this](int nIndex, int col) { return CellBackground(nIndex, col); });
    // Connected to the signal sent before the focus moves, so the document has its new current
    // point by the time the grid's cell changes.
    connect(this, &CGridCtrl::selectionChanging, this,
            [this](int row) { m_doc.SelectPoint(DataIndex(row)); });
    connect(this, &CGridCtrl::beginEdit, this, &CPointTable::OnBeginEdit);
    connect(this, &CGridCtrl::endEdit, this, &CPointTable::OnEndEdit);
    connect(&notifier, &CDocNotifier::docChanged, this, &CPointTable::OnDocChanged);
}

std::vector<std::string> CPointTable::RowTexts(int nIndex) const {
    const kerfan::COMPOTENT* component = m_doc.Component(m_nShownComp);
    const kerfan::IMAGEINFO* point = m_doc.Point(m_nShownComp, nIndex);
    // Drawing may ask for an index the document has no point for; the row then has no texts.
    if (!component || !point)
        return {};
    return kerfan::PointRowTexts(*point, component->fScale, nIndex,
                                 m_doc.Reading(m_nShownComp, nIndex));
}

std::optional<QBrush> CPointTable::CellBackground(int nIndex, int col) const {
    const kerfan::COMPOTENT* component = m_doc.Component(m_nShownComp);
    const kerfan::IMAGEINFO* point = m_doc.Point(m_nShownComp, nIndex);
    if (!component || !point)
        return std::nullopt;
    if (col == kerfan::kPointTableReadDifferenceColumn)
        return DisagreementFlag(m_doc.Verdict(m_nShownComp, nIndex));
    if (col != kerfan::kPointTableWidthColumn)
        return std::nullopt;
    const kerfan::WidthLimits& limits = m_doc.WidthSettings().limits;
    const QColor tint =
        kerfan::WidthClassTint(limits, kerfan::PointWidthClass(limits, *component, *point));
    return tint.isValid() ? QBrush(tint) : QBrush();
}

void CPointTable::OnDocChanged(const kerfan::DocChangeInfo& change) {
    using kerfan::DocChange;
    // Cases that return are finished; those that break go on to the check of the current component
    // below.
    switch (change.kind) {
    case DocChange::Loaded:
        FillPointTable();
        return;
    case DocChange::Inserted:
    case DocChange::Removed:
        if (change.nPoint >= 0)
            FollowPoints(change);
        else
            FollowComponents(change);
        break;
    case DocChange::PointChanged:
        if (change.nComp == m_nShownComp)
            FillRows(change.nPoint, change.nPoint + 1);
        return;
    case DocChange::ComponentChanged: // its points may have been changed in place
    case DocChange::ReadingsChanged:
    case DocChange::LimitsChanged:
        // A negative nComp concerns every component, so the shown one is refreshed as well.
        if (change.nComp == m_nShownComp || change.nComp < 0)
            FillRows(0, DataIndex(GetRowCount()));
        return;
    case DocChange::CurrentMoved:
        break;
    case DocChange::Saved:
    case DocChange::ChecksChanged:
        return;
    }
    if (m_doc.CurComp() != m_nShownComp)
        FillPointTable();
    else
        FocusCurrentPoint();
}

// Inserting 3 points at 5 opens grid rows 7 to 9, and everything from point 5 on is read again.
void CPointTable::FollowPoints(const kerfan::DocChangeInfo& change) {
    if (change.nComp != m_nShownComp)
        return;
    if (change.kind == kerfan::DocChange::Inserted)
        InsertRows(GridRow(change.nPoint), change.nCount);
    else
        RemoveRows(GridRow(change.nPoint), change.nCount);
    // The rows below show new numbers.
    FillRows(change.nPoint, DataIndex(GetRowCount()));
}

// Keeps the index on the same component. With 4 shown, inserting 2 at 1 makes it 6, and removing 2
// at 1 makes it 2. With 2 shown, that removal takes the component itself, so the table refills.
void CPointTable::FollowComponents(const kerfan::DocChangeInfo& change) {
    const int nEnd = change.nComp + change.nCount;
    if (m_nShownComp < change.nComp)
        return;
    if (change.kind == kerfan::DocChange::Inserted)
        m_nShownComp += change.nCount;
    else if (m_nShownComp >= nEnd)
        m_nShownComp -= change.nCount;
    else // its rows went with it
        FillPointTable();
}

void CPointTable::FillPointTable() {
    // Set before anything is refreshed, because the row source reads it.
    m_nShownComp = m_doc.CurComp();
    const int count = m_doc.PointCount(m_nShownComp);
    SetRowCount(GridRow(count));
    FillRows(0, count);
    FocusCurrentPoint();
}

void CPointTable::FillRows(int nFirst, int nEnd) {
    // The end is exclusive: points 0 to 10 become grid rows 2 to 12, with row 12 left out.
    RefreshRows(GridRow(nFirst), GridRow(nEnd));
}

void CPointTable::FocusCurrentPoint() {
    // Without a current point the focus stays where it is.
    if (m_doc.CurPoint() >= 0)
        SetFocusCell(GridRow(m_doc.CurPoint()), 1);
}
