/*
 * Checks the texts a print job supplies: header lines, table cells, summary rows, title block,
 * signatures and the component name on later pages. The tests build a PrintJob from a shared set
 * of components and checked entries plus a hand-written geometry, so no paint device is involved.
 * Items then go back into the job, which turns each one into its text. The expected figures follow
 * from the pixel widths, depths and the missing picture in the shared data, so a changed value
 * there shifts the expectations of several tests.
 */
#include "DatBuilder.h"

#include "output/PrintJob.h"

#include "model/WidthText.h"

#include <gtest/gtest.h>

namespace kerfan {
namespace {

using test::Gbk;

// A width counts only with a picture and a depth only above zero. The width time is set in either
// case, so a dash in that cell of a width report comes from the missing picture and not from a
// missing time.
std::shared_ptr<IMAGEINFO> Point(const std::string& name, float widthPx, double depth,
                                 bool hasPicture = true) {
    auto point = std::make_shared<IMAGEINFO>();
    point->strName = GbkText::FromUtf8(name);
    point->fWidthPx = widthPx;
    point->strWidthTime = "2013-05-02 10:00:00";
    point->strRemark = GbkText::FromUtf8("裂缝" + name);
    point->SetDepthCorrected(depth);
    if (depth > 0) {
        point->SetDepthFlag(1);
        point->SetDepthTime("2013-05-03 11:00:00");
    }
    if (hasPicture)
        point->pPicture = std::make_shared<const IMAGEBUFFER>(std::string("bytes"));
    return point;
}

// Makes fresh objects on each call, so a test may change its points without affecting another
// test. The second component has no remark and no creation time, hence the name without brackets
// and the dash in its header.
ComponentList Components() {
    auto first = std::make_shared<COMPOTENT>();
    first->strName = Utf8Text::FromUtf8("梁A");
    first->strRemark = GbkText::FromUtf8("东侧");
    first->nTestType = 1;
    // Pixels per millimetre: 75 / 50 gives the third point's 1.50mm. The fourth point would be 20
    // mm wide and 9 mm deep, but kChecked leaves it out, so those figures turn up only if
    // unchecked points leak into the report.
    first->fScale = 50.0F;
    first->strCreateTime = "2013-05-01 09:00:00";
    // 100 px is 2 mm; the second point has no picture, the third no depth: neither counts there.
    first->arrPoints = {Point("1", 100.0F, 3.4), Point("2", 50.0F, 7.6, false),
                        Point("3", 75.0F, 0.0), Point("4", 1000.0F, 9.0)};
    auto second = std::make_shared<COMPOTENT>();
    second->strName = Utf8Text::FromUtf8("柱B");
    second->nTestType = 2;
    second->arrPoints = {Point("1", 10.0F, 0.0)};
    return {first, second};
}

// Points 0, 1 and 2 of the first component and the second component alone.
const std::vector<CheckItemInfo> kChecked = {{0, -1, 3}, {0, 0}, {0, 1}, {0, 2}, {1, -1, 0}};

// Keeps layout order and skips rows and pictures, so an index into the result counts header lines
// across all components.
std::vector<std::string> Lines(const PrintJob& job) {
    std::vector<std::string> lines;
    for (const PrintPageItemInfo& item : job.Items()) {
        if (item.nType == PRINT_HEADER_LINE)
            lines.push_back(job.HeaderLineText(item));
    }
    return lines;
}

TEST(PrintJobTest, HeaderLinesOfBothReports) {
    // In order: line height, print width, left margin, lines per page and picture box height.
    const PrintGeometry geometry{10, 400, 50, 60, 100};
    // The mean is (2.00 + 1.50) / 2 = 1.75. The second point has no picture and drops out of it,
    // yet it still counts among the 3 points.
    const PrintJob width(Components(), kChecked, REPORT_WIDTH, geometry);
    EXPECT_EQ(
        Lines(width),
        (std::vector<std::string>{
            "构件：梁A (东侧)", "测试类型：检测", "测点数：3", "建立时间：2013-05-01 09:00:00",
            // over the checked points with a width only; nothing measured is no figure
            "最大缝宽：2.00mm   最小缝宽：1.50mm    平均缝宽：1.75mm", "构件：柱B",
            "测试类型：无测宽", "测点数：0", "建立时间：—",
            "最大缝宽：—   最小缝宽：—    平均缝宽：—"}));

    // Depths need no picture, so the second point's 7.6 counts here and prints as 8, while the
    // third point with depth 0 drops out. There is no test type line, which makes four header
    // lines per component instead of five.
    const PrintJob depth(Components(), kChecked, REPORT_DEPTH, geometry);
    EXPECT_EQ(Lines(depth),
              (std::vector<std::string>{
                  "构件：梁A (东侧)", "测点数：3", "建立时间：2013-05-01 09:00:00",
                  // whole millimetres: (3 + 8) / 2
                  "最大缝深：8mm   最小缝深：3mm    平均缝深：6mm", "构件：柱B", "测点数：0",
                  "建立时间：—", "最大缝深：—   最小缝深：—    平均缝深：—"}));
}

TEST(PrintJobTest, TableCells) {
    using Cells = std::array<std::string, kTableCellCount>;
    const PrintGeometry geometry{10, 400, 50, 60, 100};
    const PrintJob width(Components(), kChecked, REPORT_WIDTH, geometry);
    const PrintJob depth(Components(), kChecked, REPORT_DEPTH, geometry);
    // Row index 0 stands for the column titles. The fields after the type are row index,
    // component, point and page; row indexes start at 1 and points at 0, so row 2 names point 1.
    const PrintPageItemInfo titles{PRINT_TABLE_ROW, 0, 0, 0, 1};
    const PrintPageItemInfo second{PRINT_TABLE_ROW, 2, 0, 1, 1};
    EXPECT_EQ(width.TableRowCells(titles),
              (Cells{"测点序号", "测点号", "缝宽值(mm)", "测点时间", "备注"}));
    EXPECT_EQ(depth.TableRowCells(titles),
              (Cells{"测点序号", "测点号", "缝深值(mm)", "测点时间", "备注"}));
    const PrintPageItemInfo third{PRINT_TABLE_ROW, 3, 0, 2, 1};
    // A value and its time go missing together, while number, name and remark stay. The depth
    // report takes its time from the depth measurement, 05-03, and not from the width's 05-02.
    EXPECT_EQ(width.TableRowCells(second), (Cells{"2", "2", "—", "—", "裂缝2"}));
    EXPECT_EQ(width.TableRowCells(third),
              (Cells{"3", "3", "1.50mm", "2013-05-02 10:00:00", "裂缝3"}));
    EXPECT_EQ(depth.TableRowCells(second),
              (Cells{"2", "2", "8mm", "2013-05-03 11:00:00", "裂缝2"}));
    EXPECT_EQ(depth.TableRowCells(third), (Cells{"3", "3", "—", "—", "裂缝3"}));
}

TEST(PrintJobTest, AMarkingWidthReportMarksWidthsBeyondTheLastLimitAndCountsThem) {
    ComponentList components = Components();
    // The list holds shared pointers, so this changes the very points that the jobs below are
    // given. The first point gets 100.
    for (auto& point : components[0]->arrPoints)
        point->nX2 = static_cast<int>(point->fWidthPx);
    // Two limits part the widths into three classes, hence three colours. Only the last limit,
    // 1.60, decides the mark and the count.
    const WidthLimits limits{{1.0, 1.6}, DefaultWidthClassColours(3)};
    const PrintGeometry geometry{10, 400, 50, 60, 100};
    const PrintJob width(components, kChecked, REPORT_WIDTH, geometry, &limits);
    const std::vector<std::string> lines = Lines(width);
    // Limits add a sixth header line to each component, found at index 5 and 11. The size has to
    // be asserted first, because indexing a shorter list would be undefined behaviour.
    ASSERT_EQ(lines.size(), 12U);
    // of the checked points: 2.00 mm beyond, 1.50 mm between, the one without picture unjudged
    EXPECT_EQ(lines[5], "超过 1.60 mm 的测点：1 个");
    EXPECT_EQ(lines[11], "超过 1.60 mm 的测点：0 个") << "no width measured";
    EXPECT_EQ(width.TableRowCells({PRINT_TABLE_ROW, 1, 0, 0, 1})[2], "2.00mm 超限");
    // 1.50 is beyond the first limit of 1.00 and still carries no mark.
    EXPECT_EQ(width.TableRowCells({PRINT_TABLE_ROW, 3, 0, 2, 1})[2], "1.50mm");
    EXPECT_EQ(width.PictureWidthText({PRINT_PICTURE, 0, 0, 0, 1}), "2.00mm 超限");

    const PrintJob depth(components, kChecked, REPORT_DEPTH, geometry, &limits);
    EXPECT_EQ(Lines(depth).size(), 8U) << "the depth report has no widths to mark";
    // The same points without limits: the mark depends on the limits passed to the job.
    const PrintJob unmarked(components, kChecked, REPORT_WIDTH, geometry);
    EXPECT_EQ(unmarked.PictureWidthText({PRINT_PICTURE, 0, 0, 0, 1}), "2.00mm");
}

TEST(PrintJobTest, ParticularsAddTheirLinesAndASummaryThatShowsTheHeadersFigures) {
    ComponentList components = Components();
    for (auto& point : components[0]->arrPoints)
        point->nX2 = static_cast<int>(point->fWidthPx);
    const WidthLimits limits{{1.0, 1.6}, DefaultWidthClassColours(3)};
    ReportParticulars particulars;
    particulars.strProject = "滨江大桥";
    // The line break inside this value has to come out as a space.
    particulars.strStandard = "GB/T\n50344";
    particulars.strInspector = "张伟";
    particulars.strApprover = "赵敏";
    const PrintGeometry geometry{10, 400, 50, 60, 100};
    const PrintJob job(components, kChecked, REPORT_WIDTH, geometry, &limits, &particulars);
    EXPECT_EQ(job.TitleBlockLines(),
              (std::vector<std::string>{"工程名称：滨江大桥", "检测依据：GB/T 50344"}))
        << "fields not set are left out, each on one line";
    EXPECT_EQ(job.SignatureLines(), (std::vector<std::string>{"检测：张伟", "批准：赵敏"}));
    EXPECT_EQ(Lines(job).size(), 12U) << "the components' own lines stay as they are";

    using Cells = std::vector<std::string>;
    // Row 0 holds the titles, rows 1 and 2 the components and row 3 the total. Each limit adds a
    // column, so two limits make eight cells.
    EXPECT_EQ(job.SummaryRowCells({PRINT_SUMMARY_ROW, 0}),
              (Cells{"构件", "测点数", "已测测点", "最大缝宽(mm)", "平均缝宽(mm)", "超过 1.00 mm",
                     "超过 1.60 mm", "最宽测点"}));
    // Of 梁A's three checked points the one without picture is not measured; 2.00 mm and 1.50 mm
    // are beyond 1.00, 2.00 mm beyond 1.60 too. Max and mean are the header's own figures.
    const std::string mean = WidthText(*job.Statistics(0).dMean);
    // The expected mean is formatted from the job's own statistics. Dereferencing dMean needs a
    // measured point in component 0; here there are two.
    EXPECT_EQ(job.SummaryRowCells({PRINT_SUMMARY_ROW, 1}),
              (Cells{"梁A", "3", "2", "2.00", mean, "2", "1", "1"}));
    EXPECT_EQ(job.SummaryRowCells({PRINT_SUMMARY_ROW, 2}),
              (Cells{"柱B", "0", "0", "—", "—", "0", "0", "—"}))
        << "never measured";
    // The second component measured nothing, so the total repeats the first one's figures. The
    // widest point is given with its component's name, since both components have a point called
    // 1.
    EXPECT_EQ(job.SummaryRowCells({PRINT_SUMMARY_ROW, 3}),
              (Cells{"合计", "3", "2", "2.00", mean, "2", "1", "梁A 1"}));

    const PrintJob depth(components, kChecked, REPORT_DEPTH, geometry, &limits, &particulars);
    // Limits are passed here as well, but the depth summary has no columns for them: six cells
    // instead of eight.
    EXPECT_EQ(depth.SummaryRowCells({PRINT_SUMMARY_ROW, 0}),
              (Cells{"构件", "测点数", "已测测点", "最大缝深(mm)", "平均缝深(mm)", "最深测点"}));
}

TEST(PrintJobTest, WithParticularsEachLaterPageOfAComponentNamesIt) {
    // 25 lines a page: 梁A's table goes on below the summary, its pictures take pages 2 and 3.
    const PrintGeometry geometry{10, 400, 50, 25, 100};
    ReportParticulars particulars;
    particulars.strClient = "委托方";
    const PrintJob job(Components(), kChecked, REPORT_WIDTH, geometry, nullptr, &particulars);
    ASSERT_EQ(job.PageCount(), 4);
    EXPECT_EQ(job.PageComponentText(1), "") << "page 1 has the title";
    EXPECT_EQ(job.PageComponentText(2), "构件：梁A") << "a page of its pictures alone";
    EXPECT_EQ(job.PageComponentText(3), "构件：梁A");
    EXPECT_EQ(job.PageComponentText(4), "构件：柱B");

    const PrintJob plain(Components(), kChecked, REPORT_WIDTH, geometry);
    EXPECT_EQ(plain.PageComponentText(2), "");
    EXPECT_FALSE(plain.Summary());
    const PrintJob empty(Components(), kChecked, REPORT_WIDTH, geometry, nullptr,
                         std::make_unique<ReportParticulars>().get());
    EXPECT_EQ(empty.Items().size(), plain.Items().size()) << "no particular set is none";
}

TEST(PrintJobTest, PagesOfTheJob) {
    const PrintGeometry geometry{10, 400, 50, 60, 100};
    const PrintJob job(Components(), kChecked, REPORT_WIDTH, geometry);
    ASSERT_EQ(job.LaidOutPages(), 2);
    EXPECT_EQ(job.PageCount(), 2);
    // Each item has to carry the number of the page it is handed out under, and the page sizes
    // have to add up to the whole list, so no item is lost or handed out twice.
    std::size_t total = 0;
    for (int page = 1; page <= job.PageCount(); ++page) {
        for (const PrintPageItemInfo& item : job.PageItems(page))
            EXPECT_EQ(item.nPage, page);
        total += job.PageItems(page).size();
    }
    EXPECT_EQ(total, job.Items().size());
    // Pages count from 1, and a number past the last page gives an empty result.
    EXPECT_TRUE(job.PageItems(3).empty());

    const PrintJob empty(Components(), {}, REPORT_WIDTH, geometry);
    EXPECT_EQ(empty.LaidOutPages(), 0);
    EXPECT_EQ(empty.PageCount(), 1) << "a job always has a page";
    EXPECT_TRUE(empty.PageItems(1).empty());
}

TEST(PrintJobTest, PageNumbersAndTitles) {
    EXPECT_EQ(PageNumberText(2, 13), "第 2 页 / 共 13 页");
    EXPECT_STREQ(ReportTitle(REPORT_WIDTH), "裂缝宽度检测数据");
    EXPECT_STREQ(ReportTitle(REPORT_DEPTH), "裂缝深度检测数据");
    EXPECT_STREQ(ReportPageTitle(REPORT_WIDTH), "裂缝宽度检测数据报表");
    EXPECT_STREQ(ReportPageTitle(REPORT_DEPTH), "裂缝深度检测数据报表");
}

} // namespace
} // namespace kerfan
