#pragma once

#include "geometry/Geometry.h"
#include "model/CheckedItems.h"

#include <cstddef>
#include <span>
#include <string_view>
#include <vector>

// How the printed reports fill their pages, in device units of the page's printable area.
namespace kerfan {

// The report a print job makes.
enum ReportType : int {
    REPORT_NONE = -1,
    REPORT_DEPTH = 0,
    REPORT_WIDTH = 1,
};

enum PrintItemType : int {
    PRINT_HEADER_LINE = 0,
    PRINT_TABLE_ROW = 1,
    PRINT_PICTURE = 2,
    PRINT_TITLE_BLOCK_LINE = 3,
    PRINT_SUMMARY_ROW = 4,
    PRINT_SIGNATURE_LINE = 5,
};

// One printed element. nIndex: the header line's number; the table row's number (0 the column
// titles, k the k-th checked point); the picture's ordinal from 0. A header line has nPoint -1
// and the number of its component's checked points in nPointCount. The title block's lines,
// the summary's rows (0 the column titles) and the signature lines count from 0 in nIndex.
struct PrintPageItemInfo {
    int nType = PRINT_HEADER_LINE;
    int nIndex = 0;
    int nComp = 0;
    int nPoint = 0;
    int nPage = 1;
    int nPointCount = 0;

    friend bool operator==(const PrintPageItemInfo&, const PrintPageItemInfo&) = default;
};

struct PrintGeometry {
    int nLineHeight = 0;   // lh
    int nPrintWidth = 0;   // rw: every printed line, table and rule
    int nLeftMargin = 0;   // x0
    int nLinesPerPage = 0; // L: the line budget of a page's body
    int nPicBoxHeight = 0; // hp
};

// rw is the extent of this text's first kPrintWidthChars characters in the report font.
inline constexpr std::string_view kPrintWidthSample =
    "---------1---------2---------3---------4---------5---------6---------7---------8--------9---";
inline constexpr std::size_t kPrintWidthChars = 81;

// Page 1 carries the title above its body; the others start on the page header's rule.
inline constexpr int kFirstPageBodyLine = 7;
inline constexpr int kPageBodyLine = 4;
// The fewest lines a page can be laid out with: page 1's first body line must fit.
inline constexpr int kMinLinesPerPage = kFirstPageBodyLine + 1;

struct PrintMetrics {
    int nPrintableWidth = 0;
    int nPrintableHeight = 0;
    int nLineHeight = 0; // of the report font, leading included
    int nPrintWidth = 0; // extent of the width sample
};

// The job's geometry. `reference` is the size of the picture that sets every picture box's
// aspect (LayoutSize applies); the depth report has no picture boxes.
PrintGeometry ComputePrintGeometry(const PrintMetrics& metrics, ReportType report, GSize reference);

// What a report with particulars adds around the components' pages: page 1 opens with the title
// block and the summary, the first component going on below them, and the signatures close the
// last page, two lines each (room to sign) after a blank line.
struct PrintAdditions {
    int nTitleBlockLines = 0;
    int nSummaryRows = 0; // column titles included
    int nSignatureLines = 0;
};

// Assigns the header lines, table rows and pictures of the checked components to pages: each
// component on a new page, pictures two to a row, and nothing below the page's line budget. A
// table that goes on over a page repeats its column-title row (nIndex 0) at the top. With
// bBeyondLimitLine, a component's header ends in one line more: its count of widths beyond the
// last limit. The summary repeats its column titles like a table.
std::vector<PrintPageItemInfo> LayoutPrintPages(const std::vector<CheckItemInfo>& checkItems,
                                                ReportType report, const PrintGeometry& geometry,
                                                bool bBeyondLimitLine = false,
                                                const PrintAdditions& additions = {});

// Where one element of a page is drawn: a header line's or table row's line, a picture's box.
struct PrintPlacement {
    const PrintPageItemInfo* item = nullptr;
    GRect rect;
};

// The elements of one page (all with the same nPage, in layout order) at their places.
std::vector<PrintPlacement> PlacePage(std::span<const PrintPageItemInfo> pageItems, int page,
                                      const PrintGeometry& geometry);

// The title's top left on page 1.
GPoint TitlePosition(const PrintGeometry& geometry);
// The page header's line (titles and page number) and its rule, which lies on line 4.
int PageHeaderTop(const PrintGeometry& geometry);
int PageHeaderRuleY(const PrintGeometry& geometry);
// Where a header line's text starts.
int HeaderLineLeft(const PrintGeometry& geometry);

// A table row has five cells; the fourth spans two sixths of the row, so there are four rules
// between cells.
inline constexpr int kTableCellCount = 5;
inline constexpr int kTableRuleCount = 4;
int TableCellLeft(const PrintGeometry& geometry, int cell);
int TableRuleX(const PrintGeometry& geometry, int rule);

// The summary's column edges over the printed width: each column as wide as its heading needs,
// the first and the last (names) wider, shared out to fill the line; n + 1 edges.
std::vector<int> SummaryColumnEdges(const PrintGeometry& geometry,
                                    const std::vector<double>& headingColumns);
// Where a signature line's place to sign and place to date start.
int SignatureSpaceLeft(const PrintGeometry& geometry);
int SignatureDateLeft(const PrintGeometry& geometry);

} // namespace kerfan
