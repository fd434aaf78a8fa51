#include "CellRules.h"

#include "GridColumns.h"

#include "model/Compotent.h"
#include "model/ImageInfo.h"

namespace kerfan {

CellEdit ComponentCellEdit(int col) {
    const GridColumn* column = ColumnAt(kComponentGridColumns, col);
    return column ? column->edit : CellEdit{};
}

CellEdit PointCellEdit(const IMAGEINFO& point, int col) {
    const GridColumn* column = ColumnAt(kPointTableColumns, col);
    if (!column || (column->needs == CellNeeds::Width && !point.HasWidth()) ||
        (column->needs == CellNeeds::Depth && !point.HasDepth()))
        return {};
    return column->edit;
}

int TestTypeFromText(std::string_view utf8) {
    for (int type = 0; type < 2; ++type) {
        if (utf8 == TestTypeText(type))
            return type;
    }
    return 2;
}

} // namespace kerfan
