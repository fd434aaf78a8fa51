/*
 * Keeps a docked grid in step with the document's components, and the document's current component
 * in step with the grid. User selections go from the grid to the document, and changes come back
 * through the notifier, where each kind is answered with the smallest update that suffices: one
 * row, every row, or just the focus. Row texts are always rebuilt from the document, so the pane
 * holds no copy of its own to keep current.
 */
#include "OutputWnd.h"

#include "GridCtrl.h"

#include "document/KerfanDoc.h"
#include "model/TableTexts.h"
#include "notify/DocNotifier.h"

namespace {

constexpr int kCreationDateColumn = 4;
constexpr int kCreationTimeColumn = 5;

} // namespace

COutputWnd::COutputWnd(CDocNotifier& notifier, QWidget* parent)
    : QDockWidget(QStringLiteral("结果查看栏"), parent), m_doc(notifier.Doc()),
      m_pCompGrid(new CGridCtrl(this)) {
    // No title bar: the pane can only be resized.
    setTitleBarWidget(new QWidget(this));
    setFeatures(QDockWidget::NoDockWidgetFeatures);
    m_pCompGrid->InitLayout(kerfan::kComponentGridTitle, kerfan::kComponentGridColumns,
                            kerfan::kComponentGridRowHeight);
    // These cells do not open: tell the user why.
    for (const int col : {kCreationDateColumn, kCreationTimeColumn})
        m_pCompGrid->SetColumnToolTip(
            col, QStringLiteral("建立日期和时间取自第一个测点的测试时间，不能在此修改"));
    setWidget(m_pCompGrid);
    // Grid row 2 is component 0, as the two fixed rows come first.
    connect(m_pCompGrid, &CGridCtrl::selectionChanged, this,
            [this](int row) { m_doc.SelectComponent(CGridCtrl::DataIndex(row)); });
    connect(m_pCompGrid, &CGridCtrl::beginEdit, this, &COutputWnd::OnBeginEdit);
    connect(m_pCompGrid, &CGridCtrl::endEdit, this, &COutputWnd::OnEndEdit);
    connect(&notifier, &CDocNotifier::docChanged, this, &COutputWnd::OnDocChanged);
}

void COutputWnd::OnDocChanged(const kerfan::DocChangeInfo& change) {
    switch (change.kind) {
    case kerfan::DocChange::Loaded:
        RefreshComponentGrid();
        break;
    case kerfan::DocChange::Inserted:
    case kerfan::DocChange::Removed:
        // Rows move only when components do; points change their component's row.
        if (change.nPoint < 0)
            RefreshComponentGrid();
        else
            RefreshComponentRow(change.nComp);
        break;
    case kerfan::DocChange::ComponentChanged:
    case kerfan::DocChange::PointChanged:
        RefreshComponentRow(change.nComp);
        break;
    case kerfan::DocChange::CurrentMoved:
        // This relies on the grid not signalling programmatic moves; otherwise it would come back
        // as another SelectComponent.
        if (m_doc.CurComp() >= 0)
            m_pCompGrid->SetFocusCell(CGridCtrl::GridRow(m_doc.CurComp()), 1);
        break;
    case kerfan::DocChange::LimitsChanged:
        // Each row's texts are computed with the limits, so all are rebuilt, while row count and
        // focus stay.
        for (int i = 0; i < m_doc.ComponentCount(); ++i)
            RefreshComponentRow(i);
        break;
    case kerfan::DocChange::Saved:
    case kerfan::DocChange::ChecksChanged:
    case kerfan::DocChange::ReadingsChanged: // the grid shows no reading
        break;
    }
}

void COutputWnd::RefreshComponentGrid() {
    // Old data rows go first, so none of their cells carries over into the new ones. With no
    // components only the fixed rows remain and no focus is set.
    m_pCompGrid->DeleteNonFixedRows();
    const int n = m_doc.ComponentCount();
    m_pCompGrid->SetRowCount(CGridCtrl::GridRow(n));
    for (int i = 0; i < n; ++i)
        RefreshComponentRow(i);
    if (m_doc.CurComp() >= 0)
        m_pCompGrid->SetFocusCell(CGridCtrl::GridRow(m_doc.CurComp()), 1);
}

void COutputWnd::RefreshComponentRow(int nComp) {
    const kerfan::COMPOTENT* component = m_doc.Component(nComp);
    if (!component)
        return;
    const int row = CGridCtrl::GridRow(nComp);
    m_pCompGrid->SetRowTexts(
        row, kerfan::ComponentRowTexts(*component, nComp, m_doc.WidthSettings().limits));
}
