#pragma once

#include <QHeaderView>

// The two fixed rows of a grid, drawn as its horizontal header so that they stay in place while
// the data rows scroll: the title (text of cell (0, 0)) merged over all columns, and below it the
// column headings (texts of row 1). Both rows are kept, hidden, in the grid's model.
class CGridHeader : public QHeaderView {
    Q_OBJECT

public:
    explicit CGridHeader(QWidget* parent = nullptr);

    void SetRowHeight(int row, int height); // row 0 or 1
    int RowHeight(int row) const;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const override;

private:
    void PaintCell(QPainter* painter, const QRect& rect, const QString& text,
                   QStyleOptionHeader::SectionPosition position) const;

    int m_nRowHeights[2] = {25, 25};
};
