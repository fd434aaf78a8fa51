#include "output/PrintLayout.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace kerfan {

// GoogleTest finds this by argument-dependent lookup, so it has to stand in kerfan itself and not
// in the unnamed namespace below. Without it a failed comparison shows an item as raw bytes.
void PrintTo(const PrintPageItemInfo& item, std::ostream* os) {
    *os << '{' << item.nType << ", " << item.nIndex << ", " << item.nComp << ", " << item.nPoint
        << ", page " << item.nPage << ", points " << item.nPointCount << '}';
}

namespace {

constexpr int H = PRINT_HEADER_LINE;
constexpr int T = PRINT_TABLE_ROW;
constexpr int P = PRINT_PICTURE;

// lh 10, rw 400; a picture row draws a blank line and then its boxes, hp high.
PrintGeometry Geometry(int linesPerPage, int picBoxHeight) {
    // With a line height of 10, a line's number times 10 is its top coordinate.
    return {10, 400, 50, linesPerPage, picBoxHeight};
}

// The checked-items list of components given by their counts of checked points.
std::vector<CheckItemInfo> Checked(const std::vector<int>& pointCounts) {
    // Each component gives an entry with point -1 and its count, followed by one entry per point.
    // Checked({1, 0}) yields {0, -1, 1}, {0, 0}, {1, -1, 0}: a component without points keeps its
    // leading entry.
    std::vector<CheckItemInfo> items;
    for (std::size_t c = 0; c < pointCounts.size(); ++c) {
        const int nComp = static_cast<int>(c);
        items.push_back({nComp, -1, pointCounts[c]});
        for (int p = 0; p < pointCounts[c]; ++p)
            items.push_back({nComp, p});
    }
    return items;
}

TEST(PrintLayoutTest, GeometryFromThePrintableAreaAndTheFont) {
    struct Case {
        const char* what;
        PrintMetrics metrics;
        ReportType report;
        GSize reference;
        PrintGeometry expected;
    };
    // Metrics are paper width, paper height, line height and line width. The margin is (4800 -
    // 4000) / 2 = 400 and the line count 6600 / 100 - 7 = 59. A box is half the print width less
    // 10, so 1990 wide, and takes the reference's shape: 1990 * 480 / 640 = 1492.5 gives 1492, and
    // the portrait reference gives 1990 * 640 / 480 = 2653.
    const Case cases[] = {
        {"width report, 4:3 reference",
         {4800, 6600, 100, 4000},
         REPORT_WIDTH,
         {640, 480},
         {100, 4000, 400, 59, 1492}},
        {"a reference without size counts as 640 x 480",
         {4800, 6600, 100, 4000},
         REPORT_WIDTH,
         {0, 0},
         {100, 4000, 400, 59, 1492}},
        {"portrait reference",
         {4800, 6600, 100, 4000},
         REPORT_WIDTH,
         {480, 640},
         {100, 4000, 400, 59, 2653}},
        {"depth report has no picture boxes",
         {4800, 6600, 100, 4000},
         REPORT_DEPTH,
         {640, 480},
         {100, 4000, 400, 59, 0}},
        {"x0 truncates toward zero when the line is wider than the page",
         {3999, 6600, 100, 4000},
         REPORT_DEPTH,
         {640, 480},
         {100, 4000, 0, 59, 0}},
        {"a box taller than an empty page is cut to fit one row",
         {4800, 1900, 100, 4000},
         REPORT_WIDTH,
         {640, 480},
         {100, 4000, 400, 12, 699}},
        {"a page too short for the title still gets page 1's body line",
         {4800, 500, 100, 4000},
         REPORT_DEPTH,
         {640, 480},
         {100, 4000, 400, 8, 0}},
    };
    for (const Case& c : cases) {
        const PrintGeometry g = ComputePrintGeometry(c.metrics, c.report, c.reference);
        EXPECT_EQ(g.nLineHeight, c.expected.nLineHeight) << c.what;
        EXPECT_EQ(g.nPrintWidth, c.expected.nPrintWidth) << c.what;
        EXPECT_EQ(g.nLeftMargin, c.expected.nLeftMargin) << c.what;
        EXPECT_EQ(g.nLinesPerPage, c.expected.nLinesPerPage) << c.what;
        EXPECT_EQ(g.nPicBoxHeight, c.expected.nPicBoxHeight) << c.what;
    }
}

TEST(PrintLayoutTest, ElementsGoToPages) {
    using Items = std::vector<PrintPageItemInfo>;
    struct Case {
        const char* what;
        std::vector<CheckItemInfo> checked;
        ReportType report;
        PrintGeometry geometry;
        Items expected;
    };
    // Item fields are type, index, component, point, page and, for header lines, the component's
    // count of points. Header lines carry point -1. The column titles are row 0 with component and
    // point 0 whichever component they head, as in {T, 0, 0, 0, 2} above the second component's
    // table. Width reports have five header lines here, depth reports four.
    const Case cases[] = {
        {"nothing checked", {}, REPORT_WIDTH, Geometry(40, 100), {}},
        {"a checked component without checked points: its lines and the title row only",
         Checked({0}),
         REPORT_WIDTH,
         Geometry(40, 100),
         {{H, 0, 0, -1, 1, 0},
          {H, 1, 0, -1, 1, 0},
          {H, 2, 0, -1, 1, 0},
          {H, 3, 0, -1, 1, 0},
          {H, 4, 0, -1, 1, 0},
          {T, 0, 0, 0, 1}}},
        {"two components that would share a page print on two; depth report, no pictures",
         Checked({1, 1}),
         REPORT_DEPTH,
         Geometry(40, 100),
         {{H, 0, 0, -1, 1, 1},
          {H, 1, 0, -1, 1, 1},
          {H, 2, 0, -1, 1, 1},
          {H, 3, 0, -1, 1, 1},
          {T, 0, 0, 0, 1},
          {T, 1, 0, 0, 1},
          {H, 0, 1, -1, 2, 1},
          {H, 1, 1, -1, 2, 1},
          {H, 2, 1, -1, 2, 1},
          {H, 3, 1, -1, 2, 1},
          {T, 0, 0, 0, 2},
          {T, 1, 1, 0, 2}}},
        {"rows and pictures name the listed points; a later row of pictures opens a page",
         // page 1: lines 7-15 hold 5 header lines and 4 rows; the first row of pictures ends at
         // line 27 of 28, the next would end at line 38 and opens page 2.
         {{2, -1, 3}, {2, 4}, {2, 6}, {2, 9}},
         REPORT_WIDTH,
         Geometry(28, 100),
         {{H, 0, 2, -1, 1, 3},
          {H, 1, 2, -1, 1, 3},
          {H, 2, 2, -1, 1, 3},
          {H, 3, 2, -1, 1, 3},
          {H, 4, 2, -1, 1, 3},
          {T, 0, 0, 0, 1},
          {T, 1, 2, 4, 1},
          {T, 2, 2, 6, 1},
          {T, 3, 2, 9, 1},
          {P, 0, 2, 4, 1},
          {P, 1, 2, 6, 1},
          {P, 2, 2, 9, 2}}},
        {"a row whose boxes end just above the page's last line stays on the page",
         // lines 7-16 hold 5 header lines and 5 rows; the rows end at 28.8 and 39.8 of 40.
         Checked({4}),
         REPORT_WIDTH,
         Geometry(40, 108),
         {{H, 0, 0, -1, 1, 4},
          {H, 1, 0, -1, 1, 4},
          {H, 2, 0, -1, 1, 4},
          {H, 3, 0, -1, 1, 4},
          {H, 4, 0, -1, 1, 4},
          {T, 0, 0, 0, 1},
          {T, 1, 0, 0, 1},
          {T, 2, 0, 1, 1},
          {T, 3, 0, 2, 1},
          {T, 4, 0, 3, 1},
          {P, 0, 0, 0, 1},
          {P, 1, 0, 1, 1},
          {P, 2, 0, 2, 1},
          {P, 3, 0, 3, 1}}},
        {"a table that goes on over a page repeats its column titles there",
         // lines 7-15 of 16 hold 4 header lines, the titles and 4 rows.
         Checked({6}),
         REPORT_DEPTH,
         Geometry(16, 0),
         {{H, 0, 0, -1, 1, 6},
          {H, 1, 0, -1, 1, 6},
          {H, 2, 0, -1, 1, 6},
          {H, 3, 0, -1, 1, 6},
          {T, 0, 0, 0, 1},
          {T, 1, 0, 0, 1},
          {T, 2, 0, 1, 1},
          {T, 3, 0, 2, 1},
          {T, 4, 0, 3, 1},
          {T, 0, 0, 0, 2},
          {T, 5, 0, 4, 2},
          {T, 6, 0, 5, 2}}},
        {"page 1's lines 7-11 take the header lines; the table goes on at line 4 of page 2",
         Checked({1}),
         REPORT_WIDTH,
         Geometry(12, 0),
         {{H, 0, 0, -1, 1, 1},
          {H, 1, 0, -1, 1, 1},
          {H, 2, 0, -1, 1, 1},
          {H, 3, 0, -1, 1, 1},
          {H, 4, 0, -1, 1, 1},
          {T, 0, 0, 0, 2},
          {T, 1, 0, 0, 2},
          {P, 0, 0, 0, 2}}},
    };
    // Row indexes run on over a page break: after the repeated titles comes row 5, not row 1. In
    // the case with points 4, 6 and 9 the index counts positions in the list while nPoint keeps
    // the point's own number. Rows count from 1 and pictures from 0, so point 4 is row 1 and
    // picture 0.
    for (const Case& c : cases)
        EXPECT_EQ(LayoutPrintPages(c.checked, c.report, c.geometry), c.expected) << c.what;
}

TEST(PrintLayoutTest, PlacesLinesAndPicturesOnTheirPage) {
    // lh 10, x0 50, rw 400, hp 95: a row of pictures is drawn one line down and moves on 9 lines.
    const PrintGeometry g = Geometry(60, 95);
    const std::vector<PrintPageItemInfo> page1 = {
        {H, 0, 0, -1, 1, 3}, {T, 0, 0, 0, 1}, {T, 1, 0, 0, 1},
        {P, 0, 0, 0, 1},     {P, 1, 0, 1, 1}, {P, 2, 0, 2, 1},
    };
    const std::vector<GRect> expected = {
        {100, 70, 450, 80},  // header line at line 7, text indented by 50
        {50, 80, 450, 90},   // table rows
        {50, 90, 450, 100},  //
        {55, 110, 245, 205}, // left box one line down
        {255, 110, 445, 205},
        {55, 210, 245, 305}, // an odd picture count leaves the last one alone on the left
    };
    const std::vector<PrintPlacement> placed = PlacePage(page1, 1, g);
    ASSERT_EQ(placed.size(), expected.size());
    for (std::size_t i = 0; i < placed.size(); ++i) {
        // A placement points at the caller's own item, not at a copy, so the item list has to
        // outlive the placements.
        EXPECT_EQ(placed[i].item, &page1[i]) << i;
        EXPECT_EQ(placed[i].rect, expected[i]) << i;
    }

    const std::vector<PrintPageItemInfo> page2 = {{P, 2, 0, 2, 2}, {P, 3, 0, 3, 2}};
    const std::vector<PrintPlacement> later = PlacePage(page2, 2, g);
    EXPECT_EQ(later[0].rect, (GRect{55, 50, 245, 145})) << "later pages start on line 4";
    EXPECT_EQ(later[1].rect, (GRect{255, 50, 445, 145}));
}

TEST(PrintLayoutTest, TitleBlockAndSummaryOpenTheReportAndSignaturesCloseIt) {
    constexpr int B = PRINT_TITLE_BLOCK_LINE;
    constexpr int S = PRINT_SUMMARY_ROW;
    constexpr int G = PRINT_SIGNATURE_LINE;
    // Two title block lines, three summary rows and two signature lines.
    const PrintAdditions additions{2, 3, 2};
    // 24 lines a page: the title block and summary take lines 7 to 12, the first component goes
    // on from line 14, its one picture goes to page 2 and leaves room to sign there.
    const PrintGeometry g = Geometry(24, 95);
    const std::vector<PrintPageItemInfo> items =
        LayoutPrintPages(Checked({1, 0}), REPORT_WIDTH, g, false, additions);
    const std::vector<PrintPageItemInfo> expected = {
        {B, 0, 0, -1, 1},    {B, 1, 0, -1, 1},    {S, 0, 0, -1, 1},    {S, 1, 0, -1, 1},
        {S, 2, 0, -1, 1},    {H, 0, 0, -1, 1, 1}, {H, 1, 0, -1, 1, 1}, {H, 2, 0, -1, 1, 1},
        {H, 3, 0, -1, 1, 1}, {H, 4, 0, -1, 1, 1}, {T, 0, 0, 0, 1},     {T, 1, 0, 0, 1},
        {P, 0, 0, 0, 2},     {H, 0, 1, -1, 3},    {H, 1, 1, -1, 3},    {H, 2, 1, -1, 3},
        {H, 3, 1, -1, 3},    {H, 4, 1, -1, 3},    {T, 0, 0, 0, 3},     {G, 0, 0, -1, 3},
        {G, 1, 0, -1, 3},
    };
    EXPECT_EQ(items, expected) << "the next component still starts a page of its own";

    // The first 12 items are exactly those of page 1. PlacePage starts at the top of the body of
    // the page it is told, so the span has to begin with that page's first item.
    const std::vector<PrintPlacement> first = PlacePage(std::span(items).first(12), 1, g);
    const std::vector<GRect> firstRects = {
        {100, 70, 450, 80},  {100, 80, 450, 90}, // the title block, indented
        {50, 100, 450, 110}, // the summary after a blank line, as wide as a table
        {50, 110, 450, 120}, {50, 120, 450, 130},
        {100, 140, 450, 150}}; // the first component after a blank line
    for (std::size_t i = 0; i < firstRects.size(); ++i)
        EXPECT_EQ(first[i].rect, firstRects[i]) << i;
    const std::vector<PrintPlacement> last = PlacePage(std::span(items).subspan(13), 3, g);
    EXPECT_EQ(last[6].rect, (GRect{100, 120, 450, 130})) << "below the table and a blank line";
    EXPECT_EQ(last[7].rect, (GRect{100, 140, 450, 150})) << "a line to sign on between";

    const std::vector<PrintPageItemInfo> lonePicture =
        LayoutPrintPages(Checked({1}), REPORT_WIDTH, g, false, additions);
    ASSERT_EQ(lonePicture.back().nPage, 2);
    const std::vector<PrintPlacement> below = PlacePage(std::span(lonePicture).subspan(12), 2, g);
    EXPECT_EQ(below[1].rect, (GRect{100, 160, 450, 170})) << "below the lone picture's box";

    const std::vector<PrintPageItemInfo> fuller =
        LayoutPrintPages(Checked({1}), REPORT_WIDTH, Geometry(18, 95), false, additions);
    EXPECT_EQ(fuller.back().nPage, fuller[fuller.size() - 3].nPage + 1)
        << "signatures without room go to a page of their own, together";
    EXPECT_EQ(fuller[fuller.size() - 2].nPage, fuller.back().nPage);

    const std::vector<PrintPageItemInfo> longSummary =
        LayoutPrintPages(Checked({}), REPORT_DEPTH, Geometry(10, 0), false, {0, 6, 0});
    const std::vector<PrintPageItemInfo> expectedSummary = {
        {S, 0, 0, -1, 1}, {S, 1, 0, -1, 1}, {S, 2, 0, -1, 1}, {S, 0, 0, -1, 2},
        {S, 3, 0, -1, 2}, {S, 4, 0, -1, 2}, {S, 5, 0, -1, 2}};
    EXPECT_EQ(longSummary, expectedSummary) << "its column titles again on the next page";
}

TEST(PrintLayoutTest, TablePositions) {
    const PrintGeometry g = Geometry(60, 0);
    // Rules stand at 1/6, 2/6, 3/6 and 5/6 of the print width from the left margin, with the
    // fraction dropped: 50 + 400 / 6 = 116.67 gives 116. The fourth column is therefore twice as
    // wide as the others. A cell position is 50 more than its column's left edge, so 183.33
    // becomes 233.
    const int cells[] = {100, 166, 233, 300, 433};
    for (int i = 0; i < kTableCellCount; ++i)
        EXPECT_EQ(TableCellLeft(g, i), cells[i]) << i;
    const int rules[] = {116, 183, 250, 383};
    for (int i = 0; i < kTableRuleCount; ++i)
        EXPECT_EQ(TableRuleX(g, i), rules[i]) << i;
    EXPECT_EQ(TitlePosition(g), (GPoint{183, 50}));
    EXPECT_EQ(PageHeaderTop(g), 30);
    EXPECT_EQ(PageHeaderRuleY(g), 40);
}

// None, a report with a long title block, one whose summary runs over a page.
const PrintAdditions kAdditions[] = {{}, {10, 5, 4}, {2, 45, 1}};

// Every element of every page lies in the printable area, every component starts on a new page,
// and a page's pictures do not overlap: over paper heights, fonts and picture counts.
// Nothing runs off the page, and nothing goes to the next page that would have fitted: placed on
// the page before, the first element of a continued page ends below that page's last line.
TEST(PrintLayoutTest, NothingRunsOffThePageAndNothingMovesThatFits) {
    const int heights[] = {400, 800, 1100, 1650, 2339, 3300, 4677, 7016};
    const int lineHeights[] = {17, 20, 33};
    // With a print width of 900 a box is 440 wide. The flat reference makes it only 68 high, while
    // the portrait one asks for 586, more than the smallest paper has, so the cut to page height
    // is covered too.
    const GSize references[] = {{640, 480}, {480, 640}, {1280, 200}};
    for (const int height : heights) {
        for (const int lh : lineHeights) {
            for (const GSize reference : references) {
                for (const ReportType report : {REPORT_WIDTH, REPORT_DEPTH}) {
                    const PrintGeometry g =
                        ComputePrintGeometry({1000, height, lh, 900}, report, reference);
                    for (int count = 0; count <= 40; ++count) {
                        for (const PrintAdditions& additions : kAdditions) {
                            // Names the combination, because a failed ASSERT ends the whole sweep
                            // at once.
                            const std::string what =
                                "height " + std::to_string(height) + ", lh " + std::to_string(lh) +
                                ", ref " + std::to_string(reference.width) + ", report " +
                                std::to_string(report) + ", points " + std::to_string(count) +
                                ", summary rows " + std::to_string(additions.nSummaryRows);
                            const std::vector<PrintPageItemInfo> items = LayoutPrintPages(
                                Checked({count, 3, count}), report, g, false, additions);
                            // Shorter paper still gets the minimum number of lines, which then do
                            // not all fit on it, so positions are not checked there. With the 8
                            // lines that the geometry test expects for too short a page, this
                            // leaves out height 400 at line height 33, as 15 * 33 = 495. The page
                            // number checks further down run in any case.
                            if (height >= (kMinLinesPerPage + 7) * lh) {
                                // Walks the list page by page: first to end, exclusive, are one
                                // page's items, and previous is where the page before began. The
                                // step has to save first in previous before it moves first on.
                                // Each round advances, since items[first] is itself on the page.
                                for (std::size_t first = 0, end = 0, previous = 0;
                                     first < items.size(); previous = first, first = end) {
                                    const int page = items[first].nPage;
                                    end = first;
                                    while (end < items.size() && items[end].nPage == page)
                                        ++end;
                                    // Signatures move to a page of their own together.
                                    const bool startsComponent =
                                        (items[first].nType == PRINT_HEADER_LINE &&
                                         items[first].nIndex == 0) ||
                                        items[first].nType == PRINT_SIGNATURE_LINE;
                                    // Components and signatures may open a page although the one
                                    // before has room, so they are exempt, and the first page has
                                    // none before it.
                                    if (first > 0 && !startsComponent) {
                                        // The whole page before plus the one item that opened this
                                        // page, which is then put back by changing its page
                                        // number.
                                        std::vector<PrintPageItemInfo> fuller(
                                            items.begin() + static_cast<std::ptrdiff_t>(previous),
                                            items.begin() + static_cast<std::ptrdiff_t>(first) + 1);
                                        fuller.back().nPage = page - 1;
                                        // Strictly greater, since an item that ends exactly at the
                                        // bottom of the last line would have fitted.
                                        ASSERT_GT(PlacePage(fuller, page - 1, g).back().rect.bottom,
                                                  g.nLinesPerPage * g.nLineHeight)
                                            << what << ", page " << page;
                                    }
                                    const std::span<const PrintPageItemInfo> onPage(
                                        items.data() + first, end - first);
                                    int lastBottom = 0;
                                    for (const PrintPlacement& placed :
                                         PlacePage(onPage, page, g)) {
                                        // Measured against the paper itself, which is taller than
                                        // the lines per page allow for.
                                        ASSERT_LE(placed.rect.bottom, height) << what;
                                        ASSERT_GE(placed.rect.top, PageHeaderRuleY(g)) << what;
                                        // A left box is known by its left edge, the margin plus 5.
                                        // The right box starts at the same height as its left
                                        // neighbour, so comparing it with lastBottom would fail,
                                        // and it is passed over.
                                        if (placed.rect.left == g.nLeftMargin + 5 ||
                                            placed.item->nType != PRINT_PICTURE) {
                                            ASSERT_GE(placed.rect.top, lastBottom) << what;
                                        }
                                        lastBottom = std::max(lastBottom, placed.rect.bottom);
                                    }
                                }
                            }
                            if (!items.empty()) {
                                ASSERT_EQ(items.front().nPage, 1) << what;
                            }
                            // Page numbers may neither go back nor skip one, so no empty page lies
                            // between two filled ones. This holds on too short paper as well.
                            for (std::size_t i = 1; i < items.size(); ++i) {
                                ASSERT_GE(items[i].nPage, items[i - 1].nPage) << what;
                                ASSERT_LE(items[i].nPage, items[i - 1].nPage + 1) << what;
                                // The first component goes on below the summary.
                                if (items[i].nType == PRINT_HEADER_LINE && items[i].nIndex == 0 &&
                                    items[i - 1].nType != PRINT_SUMMARY_ROW) {
                                    ASSERT_EQ(items[i].nPage, items[i - 1].nPage + 1) << what;
                                }
                            }
                        }
                    }
                }
            }
        }
    }
}

} // namespace
} // namespace kerfan
