#include "CellRules.h"

#include "GridColumns.h"

#include "model/Compotent.h"
#include "model/ImageInfo.h"
#include "model/TestType.h"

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
    for (const TestType type : {TEST_MONITORING, TEST_INSPECTION}) {
        if (utf8 == TestTypeText(type))
            return type;
    }
    return TEST_NO_WIDTH;
}

} // namespace kerfan
