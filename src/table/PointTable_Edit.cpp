#include "PointTable.h"

#include "document/GridColumns.h"
#include "document/KerfanDoc.h"

#include <utility>

void CPointTable::OnBeginEdit(int row, int col, bool* refuse) {
    const kerfan::IMAGEINFO* point = m_doc.Point(m_doc.CurComp(), DataIndex(row));
    if (!point)
        return;
    const kerfan::CellEdit edit = kerfan::PointCellEdit(*point, col);
    if (edit.editor == kerfan::CellEditor::None)
        return;
    *refuse = false;
    // The edit belongs to this point, wherever the tables have gone by its end.
    m_pEditPoint = point;
    PrepareEdit(row, col, edit.editor);
}

void CPointTable::OnEndEdit(int row, int col) {
    const kerfan::IMAGEINFO* edited = std::exchange(m_pEditPoint, nullptr);
    const std::optional<QString> text = ChangedText(row, col);
    const auto [nComp, nPoint] = m_doc.PlaceOf(edited);
    if (!text || nPoint < 0)
        return;
    const std::string utf8 = text->toStdString();
    const kerfan::GridColumn* column = kerfan::ColumnAt(kerfan::kPointTableColumns, col);
    if (!column || column->value == kerfan::UNDO_NONE)
        return;
    const kerfan::EditRefusal refusal = m_doc.SetValue(nComp, nPoint, column->value, utf8);
    // The row shows another point when the table moved on under the editor: it gets its own
    // text back, and a refused text does not open again over the wrong point.
    if (nComp != m_nShownComp || GridRow(nPoint) != row) {
        FillRows(DataIndex(row), DataIndex(row) + 1);
        return;
    }
    const kerfan::IMAGEINFO& point = *m_doc.Point(nComp, nPoint);
    const auto texts = kerfan::PointRowTexts(point, m_doc.Component(nComp)->fScale, nPoint);
    FinishEdit(row, col, texts[static_cast<std::size_t>(col)], refusal,
               kerfan::PointCellEdit(point, col));
}
