#pragma once

#include <QAbstractTableModel>
#include <QBrush>
#include <QString>

#include <functional>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

// The cells of a grid. Texts set on a cell are kept; a grid whose rows stand for many records
// instead names a row source, and a row's texts are read from it when the row is drawn: a
// 10,000-point component then costs no more than the rows on screen. A text set on such a row
// (an edit's) stands until the row is refreshed.
class CGridModel : public QAbstractTableModel {
    Q_OBJECT

public:
    // The UTF-8 texts of data row `nIndex`, column by column.
    using RowSource = std::function<std::vector<std::string>(int nIndex)>;
    // The background of a data cell (which may be none); nullopt for the data cells' own.
    using CellBackground = std::function<std::optional<QBrush>(int nIndex, int col)>;

    CGridModel(int nFixedRows, int nFixedColumns, QObject* parent = nullptr);

    void SetRowSource(RowSource source, CellBackground background);
    void SetCellBrushes(const QBrush& fixed, const QBrush& data);
    void SetColumnToolTip(int col, const QString& text);

    void SetColumns(int nColumns);
    void SetRows(int nRows);
    void InsertRows(int row, int count);
    void RemoveRows(int row, int count);
    // Rows that show something new: their set texts go and their source is read again.
    void RefreshRows(int first, int end);

    QString Text(int row, int col) const;
    void SetText(int row, int col, const QString& text);
    void SetCellData(int row, int col, int role, const QVariant& value);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

private:
    using CellKey = unsigned long long;
    static CellKey Key(int row, int col);
    static int RowOf(CellKey key);
    // Moves what is kept for rows from `row` on by `delta`, dropping what falls in between.
    void ShiftRows(int row, int delta);
    const std::vector<QString>* SourceRow(int row) const;

    int m_nFixedRows;
    int m_nFixedColumns;
    int m_nRows = 0;
    int m_nColumns = 0;
    RowSource m_source;
    CellBackground m_background;
    QBrush m_fixedBrush;
    QBrush m_dataBrush;
    std::unordered_map<int, QString> m_columnToolTips;
    std::unordered_map<CellKey, QString> m_texts;
    std::unordered_map<CellKey, std::unordered_map<int, QVariant>> m_cellData;
    // The rows read last: a row is drawn a cell and a role at a time.
    mutable std::unordered_map<int, std::vector<QString>> m_sourceRows;
};
