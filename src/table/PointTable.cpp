#include "PointTable.h"

#include "model/KerfanDoc.h"
#include "model/TableTexts.h"
#include "notify/DocNotifier.h"

CPointTable::CPointTable(CDocNotifier& notifier, QWidget* parent)
    : CGridCtrl(parent), m_doc(notifier.Doc()) {
    InitLayout(kerfan::kPointTableTitle, kerfan::kPointTableColumns, kerfan::kPointTableRowHeight);
    SetSingleRowSelection(true);
    connect(this, &CGridCtrl::selectionChanging, this,
            [this](int row) { m_doc.SelectPoint(DataIndex(row)); });
    connect(this, &CGridCtrl::beginEdit, this, &CPointTable::OnBeginEdit);
    connect(this, &CGridCtrl::endEdit, this, &CPointTable::OnEndEdit);
    connect(&notifier, &CDocNotifier::docChanged, this, &CPointTable::OnDocChanged);
}

void CPointTable::OnDocChanged(const kerfan::DocChangeInfo& change) {
    switch (change.kind) {
    case kerfan::DocChange::Loaded:
    case kerfan::DocChange::Removed:
        FillPointTable();
        break;
    case kerfan::DocChange::CurrentMoved:
        if (m_doc.CurComp() != m_nShownComp)
            FillPointTable();
        else
            FocusCurrentPoint();
        break;
    case kerfan::DocChange::ComponentChanged:
    case kerfan::DocChange::PointChanged:
    case kerfan::DocChange::Inserted:
        if (change.nComp == m_nShownComp || (change.nPoint < 0 && change.nComp <= m_nShownComp))
            FillPointTable();
        break;
    }
}

void CPointTable::FillPointTable() {
    DeleteNonFixedRows();
    m_nShownComp = m_doc.CurComp();
    const kerfan::COMPOTENT* component = m_doc.CurrentComponent();
    if (!component)
        return;
    const int count = static_cast<int>(component->arrPoints.size());
    SetRowCount(GridRow(count));
    for (int i = 0; i < count; ++i)
        SetRowTexts(GridRow(i),
                    kerfan::PointRowTexts(*component->arrPoints[static_cast<std::size_t>(i)],
                                          component->fScale, i));
    FocusCurrentPoint();
}

void CPointTable::FocusCurrentPoint() {
    if (m_doc.CurPoint() >= 0)
        SetFocusCell(GridRow(m_doc.CurPoint()), 1);
}
