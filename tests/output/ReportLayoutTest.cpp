/*
 * Checks how a model and a list of checked items become report cells, sheets and workbook
 * properties. Model() supplies four fixed components, the helpers build the expected cells, and
 * the tests compare these with what LayOutReport and LayOutReportWorkbook return. Rows are
 * absolute sheet rows, so an expectation for a later block depends on the length of the blocks
 * before it. The later tests cover the sheets added by particulars, the extra row and column of a
 * marking report, the rounding behind the mean, and the column widths.
 */
#include "output/ReportLayout.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>

namespace kerfan {

// GoogleTest finds this printer by argument-dependent lookup, so it has to stand in the namespace
// of ReportCell; inside the unnamed namespace below it would not be found. A number cell prints
// like A7:A7 "1" number 1 (0 decimals).
void PrintTo(const ReportCell& cell, std::ostream* os) {
    *os << cell.cFirst << cell.nRow << ':' << cell.cLast << cell.nRow << " \"" << cell.strText
        << '"';
    // The number is optional; a text cell has none, and reading it unchecked would be undefined.
    if (cell.dNumber)
        *os << " number " << *cell.dNumber << " (" << cell.nDecimals << " decimals)";
}

namespace {

// Builds a measured point whose width is still in pixels; the millimetres come from dividing by
// the component's scale. Without a picture the point keeps its width, which lets a test show that
// the width is then ignored.
std::shared_ptr<IMAGEINFO> Point(const std::string& name, float widthPx,
                                 const std::string& remark = {}, bool hasPicture = true) {
    auto point = std::make_shared<IMAGEINFO>();
    point->strName = GbkText::FromUtf8(name);
    point->fWidthPx = widthPx;
    point->strWidthTime = "2013-05-02 10:00:00";
    point->strRemark = GbkText::FromUtf8(remark);
    if (hasPicture)
        point->pPicture = std::make_shared<const IMAGEBUFFER>(std::string("picture"));
    return point;
}

// The indices 0 to 3 of this list are what the check items refer to. Widths in millimetres are
// pixels over scale: component 0 gives 2.5/10 = 0.25, 3.0/10 = 0.30 and 1.104/10 = 0.1104, shown
// as 0.11; component 1 gives 5/20 = 0.25; the first point of component 3 gives 0.20. Changing a
// value here shifts expectations in several tests.
ComponentList Model() {
    auto a = std::make_shared<COMPOTENT>();
    a->strName = Utf8Text::FromUtf8("梁1");
    a->strRemark = GbkText::FromUtf8("东侧");
    a->fScale = 10.0F;
    a->strCreateTime = "2013-05-01 09:00:00";
    a->arrPoints = {Point("1", 2.5F, "斜裂缝"), Point("2", 3.0F), Point("3", 1.104F)};
    // No creation time is set here, so the expected header shows a dash in its place.
    auto b = std::make_shared<COMPOTENT>();
    b->strName = Utf8Text::FromUtf8("柱2");
    b->nTestType = 2;
    b->fScale = 20.0F;
    b->arrPoints = {Point("A", 5.0F)};
    auto c = std::make_shared<COMPOTENT>();
    c->strName = Utf8Text::FromUtf8("板3");
    c->nTestType = 1;
    c->arrPoints = {Point("x", 9.0F)};
    auto d = std::make_shared<COMPOTENT>();
    d->strName = Utf8Text::FromUtf8("墙4");
    d->fScale = 10.0F;
    d->strCreateTime = "2013-05-01 09:00:00";
    // The second point has 9 pixels but no picture; if it were measured, 0.90 would appear as the
    // maximum.
    d->arrPoints = {Point("1", 2.0F), Point("2", 9.0F, "无图", false)};
    return {a, b, c, d};
}

// A text cell carries no number and zero decimals; a first column that differs from the last
// stands for a merged range.
ReportCell Text(int row, char first, char last, const std::string& text) {
    return {row, first, last, text, std::nullopt, 0};
}

ReportCell Number(int row, char column, const std::string& text, double value, int decimals) {
    return {row, column, column, text, value, decimals};
}

// Figure n of "0.25 0.11 0.18" as a header shows it; "—" stays as it is.
std::string Figure(const std::string& stats, int n) {
    std::string figure = stats;
    // Drops one leading figure per round: for n = 1, "0.25 0.11 0.18" becomes "0.11 0.18", and the
    // cut after the loop leaves "0.11". For the last figure find gives npos, and the cut keeps the
    // whole rest.
    for (int i = 0; i < n; ++i)
        figure = figure.substr(figure.find(' ') + 1);
    figure = figure.substr(0, figure.find(' '));
    return figure == "—" ? figure : figure + "mm";
}

// The twelve cells that head a component, in the order the layout must produce them, because the
// vectors are compared element by element. They take six rows, so the first point of a block at
// row 1 stands in row 7. The stats text holds maximum, minimum and mean, in that order.
std::vector<ReportCell> Block(int row, const std::string& title, const std::string& type,
                              int points, const std::string& time, const std::string& stats) {
    return {Text(row, 'A', 'F', "构件：" + title),
            Text(row + 1, 'A', 'F', "测试类型：" + type),
            Text(row + 2, 'A', 'F', "测点数：" + std::to_string(points)),
            Text(row + 3, 'A', 'F', "建立时间：" + time),
            Text(row + 4, 'A', 'B', "最大缝宽：" + Figure(stats, 0)),
            Text(row + 4, 'C', 'D', "最小缝宽：" + Figure(stats, 1)),
            Text(row + 4, 'E', 'F', "平均缝宽：" + Figure(stats, 2)),
            Text(row + 5, 'A', 'A', "测点序号"),
            Text(row + 5, 'B', 'B', "测点号"),
            Text(row + 5, 'C', 'C', "缝宽值(mm)"),
            Text(row + 5, 'D', 'E', "测点时间"),
            Text(row + 5, 'F', 'F', "备注")};
}

// The expected number is parsed back from the shown text, so a cell must hold the rounded width:
// 0.1104 mm has to arrive as 0.11 and not as the raw quotient.
std::vector<ReportCell> PointRow(int row, int number, const std::string& name,
                                 const std::string& width, const std::string& remark = {}) {
    return {Number(row, 'A', std::to_string(number), number, 0), Text(row, 'B', 'B', name),
            Number(row, 'C', width, std::stod(width), 2),
            Text(row, 'D', 'E', "2013-05-02 10:00:00"), Text(row, 'F', 'F', remark)};
}

std::vector<ReportCell> Concat(std::initializer_list<std::vector<ReportCell>> parts) {
    std::vector<ReportCell> all;
    for (const auto& part : parts)
        all.insert(all.end(), part.begin(), part.end());
    return all;
}

TEST(ReportLayoutTest, BlocksRowsAndCells) {
    struct Case {
        const char* what;
        std::vector<CheckItemInfo> items;
        std::vector<ReportCell> cells;
    };
    // An item with point -1 opens a component and carries the number of its checked points; the
    // items after it name the points. In {0, -1, 2}, {0, 0}, {0, 2} the widths 0.25 and 0.11 give
    // the mean 0.18, while the unchecked 0.30 must not become the maximum. The point without a
    // picture still counts in the header's number of points, which is therefore 2.
    const Case cases[] = {
        {"nothing checked", {}, {}},
        {"a checked component without checked points: six rows, nothing measured",
         {{1, -1, 0}},
         Block(1, "柱2", "无测宽", 0, "—", "— — —")},
        {"a point without a picture: a row of dashes, left out of the statistics",
         {{3, -1, 2}, {3, 0}, {3, 1}},
         Concat({Block(1, "墙4", "监测", 2, "2013-05-01 09:00:00", "0.20 0.20 0.20"),
                 PointRow(7, 1, "1", "0.20"),
                 {Number(8, 'A', "2", 2, 0), Text(8, 'B', 'B', "2"), Text(8, 'C', 'C', "—"),
                  Text(8, 'D', 'E', "—"), Text(8, 'F', 'F', "无图")}})},
        {"statistics over the checked points only; the remark joins the title",
         {{0, -1, 2}, {0, 0}, {0, 2}},
         Concat({Block(1, "梁1 (东侧)", "监测", 2, "2013-05-01 09:00:00", "0.25 0.11 0.18"),
                 PointRow(7, 1, "1", "0.25", "斜裂缝"), PointRow(8, 2, "3", "0.11")})},
        {"one empty row between blocks; numbering restarts per component",
         {{0, -1, 1}, {0, 1}, {1, -1, 1}, {1, 0}, {2, -1, 0}},
         Concat({Block(1, "梁1 (东侧)", "监测", 1, "2013-05-01 09:00:00", "0.30 0.30 0.30"),
                 PointRow(7, 1, "2", "0.30"), Block(9, "柱2", "无测宽", 1, "—", "0.25 0.25 0.25"),
                 PointRow(15, 1, "A", "0.25"), Block(17, "板3", "检测", 0, "—", "— — —")})},
    };
    const ComponentList model = Model();
    for (const Case& c : cases)
        EXPECT_EQ(LayOutReport(model, c.items).cells, c.cells) << c.what;
}

TEST(ReportLayoutTest, AWorkbookWithParticularsTitlesItsSheetAndAddsTheSummary) {
    ComponentList model = Model();
    for (auto& point : model[0]->arrPoints) {
        point->pPicture = std::make_shared<const IMAGEBUFFER>(std::string("picture"));
        point->nX2 = 1;
    }
    // Two checked points of component 0 and one of component 1, which gives the total of 3
    // expected in the summary.
    const std::vector<CheckItemInfo> items = {{0, -1, 2}, {0, 0}, {0, 2}, {1, -1, 1}, {1, 0}};
    // One limit divides the widths into two classes, hence two colours.
    const WidthLimits limits{{0.2}, DefaultWidthClassColours(2)};
    const ReportLayout plain = LayOutReport(model, items, &limits);

    const ReportWorkbook none = LayOutReportWorkbook(model, items, &limits, nullptr);
    const ReportParticulars empty;
    // A null pointer and particulars with no field set must give the same result: one untitled
    // sheet equal to the plain layout.
    for (const ReportWorkbook& workbook :
         {none, LayOutReportWorkbook(model, items, &limits, &empty)}) {
        ASSERT_EQ(workbook.sheets.size(), 1U);
        EXPECT_EQ(workbook.sheets[0].cells, plain.cells);
        EXPECT_EQ(workbook.sheets[0].strSheetName, "");
        EXPECT_FALSE(workbook.sheets[0].bPageNumbers);
        EXPECT_EQ(workbook.strTitle, "");
    }

    ReportParticulars particulars;
    particulars.strProject = "滨江大桥";
    particulars.strReportNumber = "JN-0412";
    particulars.strOrganisation = "江南检测";
    particulars.strInspector = "张伟";
    const ReportWorkbook workbook = LayOutReportWorkbook(model, items, &limits, &particulars);
    ASSERT_EQ(workbook.sheets.size(), 2U);
    EXPECT_EQ(workbook.strTitle, "滨江大桥 裂缝宽度检测数据    报告编号：JN-0412");
    EXPECT_EQ(workbook.strAuthor, "江南检测");
    EXPECT_EQ(workbook.strCompany, "江南检测");

    const ReportLayout& widths = workbook.sheets[0];
    EXPECT_EQ(widths.strSheetName, "缝宽");
    EXPECT_EQ(widths.nTitleRows, 1);
    // The workbook title is the one extra cell, placed before the others; this offset of one is
    // used in the loop below.
    ASSERT_EQ(widths.cells.size(), plain.cells.size() + 1);
    EXPECT_EQ(widths.cells[0], Text(1, 'A', 'G', workbook.strTitle));
    for (std::size_t i = 0; i < plain.cells.size(); ++i) {
        ReportCell moved = plain.cells[i];
        moved.nRow += 2; // below the title row and a blank one
        EXPECT_EQ(widths.cells[i + 1], moved) << i;
    }
    // Blocks hold row numbers too, so they have to move down together with their cells.
    ASSERT_EQ(widths.blocks.size(), plain.blocks.size());
    EXPECT_EQ(widths.blocks[0].nColumnTitleRow, plain.blocks[0].nColumnTitleRow + 2);

    const ReportLayout& summary = workbook.sheets[1];
    EXPECT_EQ(summary.strSheetName, "汇总");
    EXPECT_EQ(summary.nTitleRows, 4) << "the sheet's title and the title block";
    // Gives a default cell when nothing starts at the position, so a missing cell shows as a
    // failed comparison instead of a dereferenced end iterator.
    const auto at = [&](int row, char column) {
        const auto it =
            std::find_if(summary.cells.begin(), summary.cells.end(),
                         [&](const auto& c) { return c.nRow == row && c.cFirst == column; });
        return it == summary.cells.end() ? ReportCell{} : *it;
    };
    EXPECT_EQ(at(2, 'A').strText, "工程名称：滨江大桥");
    EXPECT_EQ(at(6, 'F').strText, "超过 0.20 mm");
    // 梁1: 0.25 and 0.11 mm, one beyond 0.20; 柱2 measures no width.
    EXPECT_EQ(at(7, 'A'), Text(7, 'A', 'A', "梁1"));
    EXPECT_EQ(at(7, 'C'), Number(7, 'C', "2", 2, 0));
    EXPECT_EQ(at(7, 'D'), Number(7, 'D', "0.25", 0.25, 2));
    // F holds a number and G a text, although both read "1" here.
    EXPECT_EQ(at(7, 'F'), Number(7, 'F', "1", 1, 0));
    EXPECT_EQ(at(7, 'G'), Text(7, 'G', 'G', "1"));
    EXPECT_EQ(at(8, 'D'), Text(8, 'D', 'D', "—")) << "a text where nothing was measured";
    EXPECT_EQ(at(9, 'A'), Text(9, 'A', 'A', "合计"));
    EXPECT_EQ(at(9, 'B'), Number(9, 'B', "3", 3, 0));
    // The block's three rows are its first row, its column title row and its last row: titles in
    // row 6, two components in rows 7 and 8, the total in row 9.
    EXPECT_EQ(summary.blocks, (std::vector<ReportBlock>{{6, 6, 9}}));
}

TEST(ReportLayoutTest, AMarkingReportCountsAndMarksWidthsBeyondTheLastLimit) {
    ComponentList model = Model();
    for (auto& point : model[0]->arrPoints) {
        point->pPicture = std::make_shared<const IMAGEBUFFER>(std::string("picture"));
        point->nX2 = 1;
    }
    const WidthLimits limits{{0.2, 0.25}, DefaultWidthClassColours(3)};
    // A marking report has one more header row, the count in row 6, so the points of the first
    // block take rows 8 to 10. After the blank row 11 the second block starts at row 12, with its
    // count in row 17 and its point in row 19.
    const ReportLayout layout =
        LayOutReport(model, {{0, -1, 3}, {0, 0}, {0, 1}, {0, 2}, {1, -1, 1}, {1, 0}}, &limits);
    const auto at = [&](int row, char column) {
        const auto cell = std::find_if(layout.cells.begin(), layout.cells.end(), [&](auto& c) {
            return c.nRow == row && c.cFirst == column;
        });
        return cell == layout.cells.end() ? ReportCell{} : *cell;
    };
    EXPECT_EQ(at(1, 'A').cLast, 'G') << "titles span the marking column too";
    EXPECT_EQ(at(6, 'A').strText, "超过 0.25 mm 的测点：1 个");
    EXPECT_EQ(at(6, 'A').cLast, 'G');
    EXPECT_EQ(at(7, 'A').strText, "测点序号");
    EXPECT_EQ(at(7, 'G').strText, "超限");
    // 0.25 is within the limit it equals; 0.30 beyond; 0.11 within the first
    const int classes[] = {1, 2, 0};
    // The mark depends on the last limit: 0.25 exceeds 0.20 and gets class 1, yet stays unmarked.
    const char* marks[] = {"", "超限", ""};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(at(8 + i, 'C').nWidthClass, classes[i]) << i;
        EXPECT_EQ(at(8 + i, 'G').strText, marks[i]) << i;
    }
    // This width is 0.25 mm as well, but test type 2 keeps it from being classed.
    EXPECT_EQ(at(19, 'C').nWidthClass, kNoWidthClass) << "a component measuring no width";
    EXPECT_EQ(at(17, 'A').strText, "超过 0.25 mm 的测点：0 个");
    EXPECT_EQ(layout.blocks.front(), (ReportBlock{1, 7, 10}));
    EXPECT_EQ(layout.dColumnWidths.size(), 7U);
    ASSERT_TRUE(layout.marking);
    EXPECT_EQ(*layout.marking, limits);

    // Without limits the layout falls back to six columns and has no marking.
    const ReportLayout unmarked = LayOutReport(model, {{0, -1, 3}, {0, 0}, {0, 1}, {0, 2}});
    EXPECT_EQ(unmarked.dColumnWidths.size(), 6U);
    EXPECT_FALSE(unmarked.marking);
}

TEST(ReportLayoutTest, MeanIsOfTheShownWidthsAndMinTakesTheFirstWidth) {
    auto comp = std::make_shared<COMPOTENT>();
    comp->fScale = 1.0F;
    // Rounded to two decimals each, 0.125 + 0.125 + 0.0 = 0.26 (not 0.25): the mean is 0.09.
    comp->arrPoints = {Point("1", 0.125F), Point("2", 0.125F), Point("3", 0.0F)};
    const ReportLayout layout = LayOutReport({comp}, {{0, -1, 3}, {0, 0}, {0, 1}, {0, 2}});
    // Cells 0 to 3 are the title rows and cell 4 is the maximum, so 5 and 6 are minimum and mean.
    EXPECT_EQ(layout.cells[5].strText, "最小缝宽：0.00mm");
    EXPECT_EQ(layout.cells[6].strText, "平均缝宽：0.09mm");
}

TEST(ReportLayoutTest, ColumnsAreWideEnoughForTheirTexts) {
    ComponentList model = Model();
    model[0]->arrPoints[0]->strRemark = GbkText::FromUtf8("一段很长的备注文字共十二个字");
    const ReportLayout layout = LayOutReport(model, {{0, -1, 0}, {0, 0}});
    const auto& w = layout.dColumnWidths;
    // A Chinese character counts as two columns: four characters make 8, and three with "(mm)"
    // make 10, each plus 2 of margin. The remark has 14 characters, hence 28.
    EXPECT_GE(w[0], 8 + 2);     // "测点序号"
    EXPECT_GE(w[2], 10 + 2);    // "缝宽值(mm)"
    EXPECT_GE(w[3] + w[4], 19); // the width time across D:E
    EXPECT_GE(w[5], 28);        // the long remark
    EXPECT_LT(w[1], 28);        // the titles do not widen the columns they span
}

} // namespace
} // namespace kerfan
