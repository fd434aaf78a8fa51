#include "OutputWnd.h"

#include "GridCtrl.h"

#include "model/KerfanDoc.h"
#include "model/TableTexts.h"

COutputWnd::COutputWnd(kerfan::CKerfanDoc& doc, QWidget* parent)
    : QDockWidget(QStringLiteral("结果查看栏"), parent), m_doc(doc),
      m_pCompGrid(new CGridCtrl(this)) {
    // No title bar: the pane can only be resized.
    setTitleBarWidget(new QWidget(this));
    setFeatures(QDockWidget::NoDockWidgetFeatures);
    m_pCompGrid->InitLayout(kerfan::kComponentGridTitle, kerfan::kComponentGridColumns,
                            kerfan::kComponentGridRowHeight);
    setWidget(m_pCompGrid);
    connect(m_pCompGrid, &CGridCtrl::selectionChanged, this, [this](int row) {
        if (row >= CGridCtrl::kFixedRows)
            emit componentSelected(row - CGridCtrl::kFixedRows);
    });
}

void COutputWnd::RefreshComponentGrid() {
    m_pCompGrid->DeleteNonFixedRows();
    const kerfan::ComponentList& components = m_doc.m_arrComponents;
    const int n = static_cast<int>(components.size());
    // A lone component without points leaves the table empty.
    if (n == 1 && components[0]->nPointCount == 0)
        return;
    if (m_doc.m_nCurComp < 0)
        return;
    m_pCompGrid->SetRowCount(CGridCtrl::kFixedRows + n);
    for (int i = 0; i < n; ++i)
        m_pCompGrid->SetRowTexts(CGridCtrl::kFixedRows + i,
                                 kerfan::ComponentRowTexts(*components[i], i));
    m_pCompGrid->SetFocusCell(m_doc.m_nCurComp + CGridCtrl::kFixedRows, 1);
}

void COutputWnd::AppendComponentRow(int nComp) {
    if (nComp < 0 || nComp >= static_cast<int>(m_doc.m_arrComponents.size()))
        return;
    const int row = m_pCompGrid->GetRowCount();
    m_pCompGrid->SetRowCount(row + 1);
    m_pCompGrid->SetRowTexts(row, kerfan::ComponentRowTexts(*m_doc.m_arrComponents[nComp], nComp));
}
