#pragma once

#include "Compotent.h"

#include <array>
#include <string>
#include <string_view>
#include <vector>

// What the component information grid and the point table show, as UTF-8 texts.
namespace kerfan {

struct GridColumn {
    const char* szHeading; // UTF-8
    int nWidth;            // pixels; 0 hides the column
};

// Both grids: a merged title row and a heading row, each this high, above the data rows.
inline constexpr int kGridFixedRowHeight = 25;

inline constexpr const char* kComponentGridTitle = "构件信息";
inline constexpr int kComponentGridRowHeight = 25;
inline constexpr std::array<GridColumn, 13> kComponentGridColumns{{
    {"序号", 50},
    {"构件号", 100},
    {"测试类型", 70},
    {"测点数", 65},
    {"建立日期", 100},
    {"建立时间", 100},
    {"最大缝宽(mm)", 90},
    {"最小缝宽(mm)", 90},
    {"平均缝宽(mm)", 90},
    {"最大缝深(mm)", 0},
    {"最小缝深(mm)", 0},
    {"平均缝深(mm)", 0},
    {"备注", 115},
}};

inline constexpr const char* kPointTableTitle = "测点信息";
inline constexpr int kPointTableRowHeight = 23;
inline constexpr std::array<GridColumn, 9> kPointTableColumns{{
    {"序号", 50},
    {"测点号", 80},
    {"缝宽值(mm)", 100},
    {"测宽日期", 100},
    {"测宽时间", 90},
    {"缝深值(mm)", 0},
    {"测深日期", 0},
    {"测深时间", 0},
    {"备注", 275},
}};

// A date-time text split at its first space: the date is what comes before it (empty without a
// space), the time is the rest with the space kept (the whole text without a space).
std::string DatePart(std::string_view dateTime);
std::string TimePart(std::string_view dateTime);
// The text without the blanks that pad it on the left, or on the right.
std::string_view WithoutLeadingBlanks(std::string_view text);
std::string_view WithoutTrailingBlanks(std::string_view text);

// The 13 cells of the component information grid's row for the component at `index`.
std::vector<std::string> ComponentRowTexts(const COMPOTENT& component, int index);

// The 9 cells of the point table's row for the point at `index`; `scale` is its component's.
std::vector<std::string> PointRowTexts(const IMAGEINFO& point, float scale, int index);

} // namespace kerfan
