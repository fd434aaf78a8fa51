#include "output/PrintJob.h"
#include "output/ReportLayout.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace kerfan {
namespace {

// 3 px at 40 px/mm is 0.075 mm: the float quotient lies just above, the double one just below.
TEST(CheckedWidthStatisticsTest, EachReportKeepsItsDivision) {
    auto point = std::make_shared<IMAGEINFO>();
    point->fWidthPx = 3.0F;
    point->pPicture = std::make_shared<const IMAGEBUFFER>(std::string("picture"));
    auto component = std::make_shared<COMPOTENT>();
    component->fScale = 40.0F;
    component->arrPoints = {point};
    const ComponentList components{component};
    const std::vector<CheckItemInfo> checked{{0, -1, 1}, {0, 0}};

    const PrintJob job(components, checked, REPORT_WIDTH, PrintGeometry{10, 400, 50, 60, 100});
    EXPECT_EQ(job.HeaderLineText({PRINT_HEADER_LINE, 4, 0, -1, 1, 1}),
              "最大缝宽：0.07mm   最小缝宽：0.07mm    平均缝宽：0.07mm");

    // The workbook's extremes agree with its row; the mean is a double quotient in both.
    const ReportLayout layout = LayOutReport(components, checked);
    const auto text = [&](int row, char column) {
        const auto cell = std::ranges::find_if(
            layout.cells, [&](const ReportCell& c) { return c.nRow == row && c.cFirst == column; });
        return cell == layout.cells.end() ? std::string() : cell->strText;
    };
    EXPECT_EQ(text(5, 'A'), "最大缝宽：0.08mm");
    EXPECT_EQ(text(5, 'C'), "最小缝宽：0.08mm");
    EXPECT_EQ(text(5, 'E'), "平均缝宽：0.07mm");
    EXPECT_EQ(text(7, 'C'), "0.08");
}

} // namespace
} // namespace kerfan
