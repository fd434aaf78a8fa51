#include "GridColumns.h"

#include "CrackReadings.h"

#include "encoding/Numeric.h"
#include "encoding/TextCodec.h"
#include "model/TableTexts.h"
#include "model/WidthLimits.h"
#include "model/WidthLimitsText.h"
#include "model/WidthText.h"

#include <array>
#include <cmath>
#include <string_view>

namespace kerfan {

namespace {

const COMPOTENT& Comp(const GridRowSource& row) {
    return *row.component;
}

const IMAGEINFO& Pt(const GridRowSource& row) {
    return *row.point;
}

std::string CreateTime(const GridRowSource& row) {
    return GbkToUtf8(Comp(row).strCreateTime);
}

std::string WidthCell(float widthPx, float scale) {
    return WidthText(WidthMillimetres(widthPx, scale));
}

std::string Number(const GridRowSource& row) {
    return std::to_string(row.index + 1);
}

constexpr CellEdit kNameEdit{CellEditor::Text, kComponentNameBytes, true};
constexpr CellEdit kRemarkEdit{CellEditor::Text, kRemarkBytes, false};

constexpr std::array kComponentColumns{
    GridColumn{"序号", 50, Number},
    GridColumn{"构件号", 100, [](const GridRowSource& r) { return Comp(r).strName.ToUtf8(); },
               kNameEdit, CellNeeds::Nothing, UNDO_COMP_NAME},
    GridColumn{"测试类型", 70,
               [](const GridRowSource& r) { return std::string(TestTypeText(Comp(r).nTestType)); },
               CellEdit{CellEditor::TestType, 0, false}, CellNeeds::Nothing, UNDO_COMP_TYPE},
    GridColumn{"测点数", 65,
               [](const GridRowSource& r) { return std::to_string(Comp(r).nPointCount); }},
    GridColumn{"建立日期", 100, [](const GridRowSource& r) { return DatePart(CreateTime(r)); }},
    GridColumn{"建立时间", 100, [](const GridRowSource& r) { return TimePart(CreateTime(r)); }},
    GridColumn{"最大缝宽(mm)", 90,
               [](const GridRowSource& r) { return WidthCell(Comp(r).fMaxWidth, Comp(r).fScale); }},
    GridColumn{"最小缝宽(mm)", 90,
               [](const GridRowSource& r) { return WidthCell(Comp(r).fMinWidth, Comp(r).fScale); }},
    GridColumn{"平均缝宽(mm)", 90,
               [](const GridRowSource& r) { return WidthCell(Comp(r).fAvgWidth, Comp(r).fScale); }},
    GridColumn{"最大缝深(mm)", 0,
               [](const GridRowSource& r) { return FixedText(Comp(r).fMaxDepth, 0); }},
    GridColumn{"最小缝深(mm)", 0,
               [](const GridRowSource& r) { return FixedText(Comp(r).fMinDepth, 0); }},
    GridColumn{"平均缝深(mm)", 0,
               [](const GridRowSource& r) { return FixedText(Comp(r).fAvgDepth, 0); }},
    GridColumn{"备注", 115, [](const GridRowSource& r) { return Comp(r).strRemark.ToUtf8(); },
               kRemarkEdit, CellNeeds::Nothing, UNDO_COMP_REMARK},
    GridColumn{kBeyondLimitCountHeading, 80,
               [](const GridRowSource& r) {
                   return std::to_string(CountBeyondLastLimit(*r.limits, Comp(r)));
               }},
};

std::string WidthTime(const GridRowSource& r) {
    return GbkToUtf8(Pt(r).strWidthTime);
}

std::string DepthTime(const GridRowSource& r) {
    return GbkToUtf8(Pt(r).szDepthTime());
}

constexpr CellEdit kWidthDateEdit{CellEditor::Date, kWidthTimeBytes, false};
constexpr CellEdit kWidthTimeEdit{CellEditor::Time, kWidthTimeBytes, false};
constexpr CellEdit kDepthDateEdit{CellEditor::Date, kDepthTimeBytes, false};
constexpr CellEdit kDepthTimeEdit{CellEditor::Time, kDepthTimeBytes, false};

// What the picture gave, or why it gave nothing.
std::string ReadWidth(const GridRowSource& r) {
    if (!r.reading)
        return {};
    const CrackReading& reading = r.reading->reading;
    return reading.IsRead() ? WidthText(reading.dWidthMm) : CrackReadFailureText(reading.failure);
}

// The reading less the stored width, as both are shown.
std::string ReadDifference(const GridRowSource& r) {
    if (!r.reading || !r.reading->reading.IsRead())
        return {};
    const double difference = ShownWidth(r.reading->reading.dWidthMm) -
                              ShownWidth(WidthMillimetres(Pt(r).fWidthPx, r.fScale));
    const std::string magnitude = WidthText(std::abs(difference));
    if (magnitude == WidthText(0))
        return magnitude;
    return (difference > 0 ? "+" : "-") + magnitude;
}

constexpr std::array kPointColumns{
    GridColumn{"序号", 50, Number},
    GridColumn{"测点号", 80, [](const GridRowSource& r) { return Pt(r).strName.ToUtf8(); },
               CellEdit{CellEditor::Text, kPointNameBytes, false}, CellNeeds::Nothing,
               UNDO_POINT_NAME},
    GridColumn{"缝宽值(mm)", 100,
               [](const GridRowSource& r) { return WidthCell(Pt(r).fWidthPx, r.fScale); }},
    GridColumn{"测宽日期", 100, [](const GridRowSource& r) { return DatePart(WidthTime(r)); },
               kWidthDateEdit, CellNeeds::Width, UNDO_WIDTH_DATE},
    GridColumn{"测宽时间", 90, [](const GridRowSource& r) { return TimePart(WidthTime(r)); },
               kWidthTimeEdit, CellNeeds::Width, UNDO_WIDTH_TIME},
    GridColumn{"缝深值(mm)", 100,
               [](const GridRowSource& r) { return FixedText(Pt(r).EffectiveDepth(), 0); },
               CellEdit{CellEditor::Text, kUnlimitedBytes, false}, CellNeeds::Depth, UNDO_DEPTH},
    GridColumn{"测深日期", 100, [](const GridRowSource& r) { return DatePart(DepthTime(r)); },
               kDepthDateEdit, CellNeeds::Depth, UNDO_DEPTH_DATE},
    GridColumn{"测深时间", 90, [](const GridRowSource& r) { return TimePart(DepthTime(r)); },
               kDepthTimeEdit, CellNeeds::Depth, UNDO_DEPTH_TIME},
    GridColumn{"备注", 275, [](const GridRowSource& r) { return Pt(r).strRemark.ToUtf8(); },
               kRemarkEdit, CellNeeds::Nothing, UNDO_POINT_REMARK},
    GridColumn{"判读缝宽(mm)", 100, ReadWidth},
    GridColumn{"判读差值(mm)", 100, ReadDifference},
};

static_assert(std::string_view(kPointColumns[kPointTableWidthColumn].szHeading) == "缝宽值(mm)");
static_assert(std::string_view(kPointColumns[kPointTableReadWidthColumn].szHeading) ==
              "判读缝宽(mm)");
static_assert(std::string_view(kPointColumns[kPointTableReadDifferenceColumn].szHeading) ==
              "判读差值(mm)");

std::vector<std::string> RowTexts(std::span<const GridColumn> columns, const GridRowSource& row) {
    std::vector<std::string> texts;
    texts.reserve(columns.size());
    for (const GridColumn& column : columns)
        texts.push_back(column.text(row));
    return texts;
}

} // namespace

const std::span<const GridColumn> kComponentGridColumns = kComponentColumns;
const std::span<const GridColumn> kPointTableColumns = kPointColumns;

const GridColumn* ColumnAt(std::span<const GridColumn> columns, int col) {
    if (col < 0 || static_cast<std::size_t>(col) >= columns.size())
        return nullptr;
    return &columns[static_cast<std::size_t>(col)];
}

std::vector<std::string> ComponentRowTexts(const COMPOTENT& component, int index,
                                           const WidthLimits& limits) {
    return RowTexts(kComponentGridColumns,
                    {.component = &component, .index = index, .limits = &limits});
}

std::vector<std::string> PointRowTexts(const IMAGEINFO& point, float scale, int index,
                                       const PointReading* reading) {
    return RowTexts(kPointTableColumns,
                    {.point = &point, .reading = reading, .fScale = scale, .index = index});
}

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

} // namespace kerfan
