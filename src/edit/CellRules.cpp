#include "CellRules.h"

#include "model/Compotent.h"
#include "model/ImageInfo.h"

namespace kerfan {

CellEdit ComponentCellEdit(int col) {
    switch (col) {
    case 1:
        return {CellEditor::Text, kComponentNameBytes, true};
    case 2:
        return {CellEditor::TestType, 0, false};
    case 12:
        return {CellEditor::Text, kRemarkBytes, false};
    default:
        return {};
    }
}

CellEdit PointCellEdit(const IMAGEINFO& point, int col) {
    switch (col) {
    case 1:
        return {CellEditor::Text, kPointNameBytes, false};
    case 3:
    case 4:
        if (!point.HasWidth())
            return {};
        return {col == 3 ? CellEditor::Date : CellEditor::Time, kWidthTimeBytes, false};
    case 5:
        if (!point.HasDepth())
            return {};
        return {CellEditor::Text, kUnlimitedBytes, false};
    case 6:
    case 7:
        if (!point.HasDepth())
            return {};
        return {col == 6 ? CellEditor::Date : CellEditor::Time, kDepthTimeBytes, false};
    case 8:
        return {CellEditor::Text, kRemarkBytes, false};
    default:
        return {};
    }
}

int TestTypeFromText(std::string_view utf8) {
    for (int type = 0; type < 2; ++type) {
        if (utf8 == TestTypeText(type))
            return type;
    }
    return 2;
}

} // namespace kerfan
