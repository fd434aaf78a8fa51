#pragma once

#include "edit/CellRules.h"
#include "edit/UndoItemInfo.h"

#include <span>
#include <string>
#include <vector>

// The columns of the component information grid and of the point table, each in one table that
// the row texts, the editors, the edit limits and the document's setters all read.
namespace kerfan {

struct COMPOTENT;
struct IMAGEINFO;
struct PointReading;
struct WidthLimits;

// What a row's cells are made of: a component of the component grid with the width limits it is
// judged by, or a point of the point table with its component's scale and its reading, if it
// was read; index is the row's place in its list.
struct GridRowSource {
    const COMPOTENT* component = nullptr;
    const IMAGEINFO* point = nullptr;
    const PointReading* reading = nullptr;
    float fScale = 0;
    int index = 0;
    const WidthLimits* limits = nullptr;
};

// What a point table cell needs of its point before it opens.
enum class CellNeeds { Nothing, Width, Depth };

struct GridColumn {
    const char* szHeading; // UTF-8
    int nWidth;            // pixels; 0 hides the column
    std::string (*text)(const GridRowSource& row) = nullptr;
    CellEdit edit{}; // editor None: the cell is not edited
    CellNeeds needs = CellNeeds::Nothing;
    // The value an edited text becomes and the history records (CKerfanDoc::SetValue).
    UndoType value = UNDO_NONE;
};

extern const std::span<const GridColumn> kComponentGridColumns;
extern const std::span<const GridColumn> kPointTableColumns;
// The point table's column that shows the width, and the two that show its reading.
inline constexpr int kPointTableWidthColumn = 2;
inline constexpr int kPointTableReadWidthColumn = 9;
inline constexpr int kPointTableReadDifferenceColumn = 10;

// The column col of a grid; null outside it.
const GridColumn* ColumnAt(std::span<const GridColumn> columns, int col);

// How a data cell (column col) is edited; the point table's width cells open only for a point
// with a width measurement, its depth cells only for one with a depth measurement.
CellEdit ComponentCellEdit(int col);
CellEdit PointCellEdit(const IMAGEINFO& point, int col);

// The cells of the component information grid's row for the component at `index`, whose points
// are judged by `limits`.
std::vector<std::string> ComponentRowTexts(const COMPOTENT& component, int index,
                                           const WidthLimits& limits);

// The cells of the point table's row for the point at `index`; `scale` is its component's. A
// point not read shows empty reading cells.
std::vector<std::string> PointRowTexts(const IMAGEINFO& point, float scale, int index,
                                       const PointReading* reading = nullptr);

} // namespace kerfan
