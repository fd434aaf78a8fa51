/*
 * Answers the view's requests for cells from two layers: texts set on single cells, and below them
 * rows fetched on demand from a source and cached. Changes to the row count move the set texts and
 * cell data along with their rows and empty the cache, whose entries go by row number. RefreshRows
 * is how a source's new content gets in: it drops both layers for the given rows and tells the
 * view to ask again. Row numbers include the fixed rows here, while the source and background
 * callbacks count from the first data row.
 */
#include "GridModel.h"

#include <algorithm>
#include <optional>
#include <utility>

namespace {

// Enough for the rows of a tall screen and those scrolled past; cleared whole beyond.
constexpr std::size_t kSourceRowsKept = 256;

// Builds a second map because a moved key may equal one not yet moved. A key for which move
// returns nullopt is dropped with its value.
template <typename Map, typename Move> void ShiftKeys(Map& map, Move move) {
    Map shifted;
    for (auto& [key, value] : map)
        if (const auto moved = move(key))
            shifted.emplace(*moved, std::move(value));
    map = std::move(shifted);
}

} // namespace

CGridModel::CGridModel(int nFixedRows, int nFixedColumns, QObject* parent)
    : QAbstractTableModel(parent), m_nFixedRows(nFixedRows), m_nFixedColumns(nFixedColumns) {}

// The row takes the upper 32 bits and the column the lower: row 2, column 3 gives 0x200000003.
// Going through unsigned keeps a negative column from spreading its sign into the row's bits.
CGridModel::CellKey CGridModel::Key(int row, int col) {
    return static_cast<CellKey>(static_cast<unsigned>(row)) << 32U | static_cast<unsigned>(col);
}

int CGridModel::RowOf(CellKey key) {
    return static_cast<int>(key >> 32U);
}

void CGridModel::SetRowSource(RowSource source, CellBackground background) {
    m_source = std::move(source);
    m_background = std::move(background);
    // Runs after the new source is stored, since RefreshRows drops the old texts only when there
    // is a source.
    RefreshRows(m_nFixedRows, m_nRows);
}

void CGridModel::SetCellBrushes(const QBrush& fixed, const QBrush& data) {
    m_fixedBrush = fixed;
    m_dataBrush = data;
}

void CGridModel::SetColumnToolTip(int col, const QString& text) {
    m_columnToolTips[col] = text;
}

void CGridModel::SetColumns(int nColumns) {
    if (nColumns == m_nColumns)
        return;
    // The row count survives the reset, but texts, cell data and cached rows go, as they belong to
    // the old columns.
    beginResetModel();
    m_nColumns = nColumns;
    m_texts.clear();
    m_cellData.clear();
    m_sourceRows.clear();
    endResetModel();
}

void CGridModel::SetRows(int nRows) {
    if (nRows > m_nRows)
        InsertRows(m_nRows, nRows - m_nRows);
    else if (nRows < m_nRows)
        RemoveRows(nRows, m_nRows - nRows);
}

void CGridModel::InsertRows(int row, int count) {
    if (count <= 0 || row < 0 || row > m_nRows)
        return;
    beginInsertRows({}, row, row + count - 1);
    m_nRows += count;
    ShiftRows(row, count);
    endInsertRows();
}

void CGridModel::RemoveRows(int row, int count) {
    // Cuts the count at the last row: with 10 rows, removing 5 from row 8 removes 2. A row past
    // the end makes the count negative and nothing happens.
    count = std::min(count, m_nRows - row);
    if (count <= 0 || row < 0)
        return;
    beginRemoveRows({}, row, row + count - 1);
    m_nRows -= count;
    ShiftRows(row + count, -count);
    endRemoveRows();
}

// Removing rows 3 and 4 calls this with row 5 and delta -2: keys below 3 stay, those of 3 and 4
// are dropped, and 5 becomes 3. Inserting two rows at 3 passes row 3 and delta 2: nothing is
// dropped and 3 becomes 5.
void CGridModel::ShiftRows(int row, int delta) {
    const auto move = [&](CellKey key) -> std::optional<CellKey> {
        const int at = RowOf(key);
        if (at < row + std::min(delta, 0))
            return key;
        if (at < row) // removed
            return std::nullopt;
        return Key(at + delta, static_cast<int>(key & 0xFFFFFFFFU));
    };
    ShiftKeys(m_texts, move);
    ShiftKeys(m_cellData, move);
    m_sourceRows.clear();
}

void CGridModel::RefreshRows(int first, int end) {
    first = std::max(first, m_nFixedRows);
    end = std::min(end, m_nRows);
    if (first >= end || m_nColumns == 0)
        return;
    // Without a source the set texts are the only copy, so they are kept and the rows are merely
    // redrawn.
    if (m_source) {
        std::erase_if(m_texts, [&](const auto& entry) {
            return RowOf(entry.first) >= first && RowOf(entry.first) < end;
        });
        std::erase_if(m_sourceRows,
                      [&](const auto& entry) { return entry.first >= first && entry.first < end; });
    }
    emit dataChanged(index(first, 0), index(end - 1, m_nColumns - 1));
}

// The returned pointer leads into the cache and holds only until the cache is cleared or the row
// is refreshed, so it must be used at once. A miss calls the source once for the whole row.
const std::vector<QString>* CGridModel::SourceRow(int row) const {
    if (!m_source || row < m_nFixedRows || row >= m_nRows)
        return nullptr;
    if (const auto it = m_sourceRows.find(row); it != m_sourceRows.end())
        return &it->second;
    if (m_sourceRows.size() >= kSourceRowsKept)
        m_sourceRows.clear();
    std::vector<QString> texts;
    for (const std::string& text : m_source(row - m_nFixedRows))
        texts.push_back(QString::fromStdString(text));
    return &m_sourceRows.emplace(row, std::move(texts)).first->second;
}

QString CGridModel::Text(int row, int col) const {
    // A set text hides the source's, even when it is empty. A source row with fewer texts than
    // columns leaves the remaining cells empty.
    if (const auto it = m_texts.find(Key(row, col)); it != m_texts.end())
        return it->second;
    const std::vector<QString>* texts = SourceRow(row);
    return texts && col < static_cast<int>(texts->size()) ? (*texts)[static_cast<std::size_t>(col)]
                                                          : QString();
}

void CGridModel::SetText(int row, int col, const QString& text) {
    if (row < 0 || row >= m_nRows || col < 0 || col >= m_nColumns)
        return;
    m_texts[Key(row, col)] = text;
    emit dataChanged(index(row, col), index(row, col));
}

// Emits no change signal. Values stored under the roles that data() answers itself, such as the
// text or background role, are never returned.
void CGridModel::SetCellData(int row, int col, int role, const QVariant& value) {
    if (row >= 0 && row < m_nRows && col >= 0 && col < m_nColumns)
        m_cellData[Key(row, col)][role] = value;
}

int CGridModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : m_nRows;
}

int CGridModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : m_nColumns;
}

QVariant CGridModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid())
        return {};
    const int row = index.row();
    const int col = index.column();
    const bool bFixed = row < m_nFixedRows || col < m_nFixedColumns;
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        return Text(row, col);
    case Qt::TextAlignmentRole:
        return QVariant::fromValue(Qt::Alignment(Qt::AlignCenter));
    case Qt::BackgroundRole:
        if (bFixed)
            return m_fixedBrush;
        // A brush returned here is final even if it is empty, which means no background; only
        // nullopt falls through to the data brush.
        if (m_background)
            if (const std::optional<QBrush> brush = m_background(row - m_nFixedRows, col))
                return *brush;
        return m_dataBrush;
    case Qt::ToolTipRole:
        if (const auto it = m_columnToolTips.find(col); !bFixed && it != m_columnToolTips.end())
            return it->second;
        return {};
    default:
        if (const auto cell = m_cellData.find(Key(row, col)); cell != m_cellData.end())
            if (const auto it = cell->second.find(role); it != cell->second.end())
                return it->second;
        return {};
    }
}

bool CGridModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (!index.isValid() || (role != Qt::EditRole && role != Qt::DisplayRole))
        return false;
    // The editor's text goes into the set texts and not to the source, so with a source it lasts
    // only until the row's next refresh.
    SetText(index.row(), index.column(), value.toString());
    return true;
}

Qt::ItemFlags CGridModel::flags(const QModelIndex& index) const {
    if (!index.isValid())
        return Qt::NoItemFlags;
    // Fixed cells are enabled but neither selectable nor editable, so the view does not open an
    // editor on them.
    if (index.row() < m_nFixedRows || index.column() < m_nFixedColumns)
        return Qt::ItemIsEnabled;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable;
}
