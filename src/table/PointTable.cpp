#include "PointTable.h"

#include "model/KerfanDoc.h"
#include "model/TableTexts.h"

CPointTable::CPointTable(kerfan::CKerfanDoc& doc, QWidget* parent) : CGridCtrl(parent), m_doc(doc) {
    InitLayout(kerfan::kPointTableTitle, kerfan::kPointTableColumns, kerfan::kPointTableRowHeight);
    SetSingleRowSelection(true);
    connect(this, &CGridCtrl::selectionChanging, this, [this](int row) {
        if (row >= kFixedRows)
            emit pointSelected(row - kFixedRows);
    });
}

void CPointTable::FillPointTable() {
    // With nothing loaded there is no first component to make current.
    if (m_doc.m_arrComponents.empty()) {
        DeleteNonFixedRows();
        return;
    }
    m_doc.m_nCurComp = 0;
    FillRows(0);
    SetFocusPoint(0);
}

void CPointTable::FillRows(int nComp) {
    DeleteNonFixedRows();
    if (nComp < 0 || nComp >= static_cast<int>(m_doc.m_arrComponents.size()))
        return;
    const kerfan::COMPOTENT& component = *m_doc.m_arrComponents[nComp];
    const int count = static_cast<int>(component.arrPoints.size());
    SetRowCount(kFixedRows + count);
    for (int i = 0; i < count; ++i)
        SetRowTexts(kFixedRows + i,
                    kerfan::PointRowTexts(*component.arrPoints[i], component.fScale, i));
}

void CPointTable::SetFocusPoint(int nPoint) {
    SetFocusCell(nPoint + kFixedRows, 1);
}
