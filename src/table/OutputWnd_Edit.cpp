#include "OutputWnd.h"

#include "GridCtrl.h"

#include "document/GridColumns.h"
#include "document/KerfanDoc.h"

#include <utility>

void COutputWnd::OnBeginEdit(int row, int col, bool* refuse) {
    const kerfan::CellEdit edit = kerfan::ComponentCellEdit(col);
    const kerfan::COMPOTENT* component = m_doc.Component(CGridCtrl::DataIndex(row));
    if (!component || edit.editor == kerfan::CellEditor::None)
        return;
    *refuse = false;
    // The edit belongs to this component, wherever the rows have gone by its end.
    m_pEditComp = component;
    m_pCompGrid->PrepareEdit(row, col, edit.editor);
}

void COutputWnd::OnEndEdit(int row, int col) {
    const kerfan::COMPOTENT* edited = std::exchange(m_pEditComp, nullptr);
    const std::optional<QString> text = m_pCompGrid->ChangedText(row, col);
    const int nComp = m_doc.IndexOf(edited);
    if (!text || nComp < 0)
        return;
    const std::string utf8 = text->toStdString();
    const kerfan::GridColumn* column = kerfan::ColumnAt(kerfan::kComponentGridColumns, col);
    if (!column || column->value == kerfan::UNDO_NONE)
        return;
    const kerfan::EditRefusal refusal = m_doc.SetValue(nComp, -1, column->value, utf8);
    // The row shows another component when the rows moved under the editor: it gets its own
    // text back, and a refused text does not open again over the wrong component.
    if (CGridCtrl::GridRow(nComp) != row) {
        RefreshComponentRow(CGridCtrl::DataIndex(row));
        return;
    }
    // After a refusal the old text comes back; a typed test type that is none of the three
    // shows as "无测宽".
    const auto texts =
        kerfan::ComponentRowTexts(*m_doc.Component(nComp), nComp, m_doc.WidthSettings().limits);
    m_pCompGrid->FinishEdit(row, col, texts[static_cast<std::size_t>(col)], refusal,
                            kerfan::ComponentCellEdit(col));
}
