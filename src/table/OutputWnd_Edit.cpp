#include "OutputWnd.h"

#include "GridCtrl.h"

#include "edit/CellRules.h"
#include "model/KerfanDoc.h"
#include "model/TableTexts.h"

void COutputWnd::OnBeginEdit(int row, int col, bool* refuse) {
    const kerfan::CellEdit edit = kerfan::ComponentCellEdit(col);
    if (!m_doc.Component(CGridCtrl::DataIndex(row)) || edit.editor == kerfan::CellEditor::None)
        return;
    *refuse = false;
    m_pCompGrid->PrepareEdit(row, col, edit.editor);
}

void COutputWnd::OnEndEdit(int row, int col) {
    const int nComp = CGridCtrl::DataIndex(row);
    const std::optional<QString> text = m_pCompGrid->ChangedText(row, col);
    if (!text || !m_doc.Component(nComp))
        return;
    const std::string utf8 = text->toStdString();
    kerfan::EditRefusal refusal = kerfan::EditRefusal::None;
    switch (col) {
    case 1:
        refusal = m_doc.RenameComponent(nComp, utf8);
        break;
    case 2:
        m_doc.SetTestType(nComp, kerfan::TestTypeFromText(utf8));
        break;
    case 4:
        refusal = m_doc.SetCreationDate(nComp, utf8);
        break;
    case 5:
        refusal = m_doc.SetCreationTime(nComp, utf8);
        break;
    case 12:
        refusal = m_doc.SetComponentRemark(nComp, utf8);
        break;
    default:
        return;
    }
    // After a refusal the old text comes back; a typed test type that is none of the three
    // shows as "无测宽".
    const auto texts = kerfan::ComponentRowTexts(*m_doc.Component(nComp), nComp);
    m_pCompGrid->FinishEdit(row, col, texts[static_cast<std::size_t>(col)], refusal,
                            kerfan::ComponentCellEdit(col));
}
