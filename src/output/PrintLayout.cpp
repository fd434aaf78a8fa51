#include "PrintLayout.h"

#include "geometry/PictureLayout.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace kerfan {

namespace {

inline constexpr int kTitleLine = 5;
inline constexpr int kPageHeaderLine = 3;
inline constexpr int kLinesBelowBody = 7; // the page header above the body and space below it
inline constexpr int kHeaderLineIndent = 50;
inline constexpr int kCellIndent = 50;
inline constexpr int kPictureInset = 5;

// Cells and rules sit at sixths of the row; the fourth cell takes two.
inline constexpr std::array<int, kTableCellCount> kCellSixths{0, 1, 2, 3, 5};
inline constexpr std::array<int, kTableRuleCount> kRuleSixths{1, 2, 3, 5};

int HeaderLineCount(ReportType report, bool bBeyondLimitLine) {
    return (report == REPORT_DEPTH ? 4 : 5) + (bBeyondLimitLine ? 1 : 0);
}

int Sixth(const PrintGeometry& geometry, int sixths) {
    return geometry.nLeftMargin + geometry.nPrintWidth * sixths / 6;
}

} // namespace

PrintGeometry ComputePrintGeometry(const PrintMetrics& metrics, ReportType report,
                                   GSize reference) {
    PrintGeometry geometry;
    const int lh = std::max(1, metrics.nLineHeight);
    geometry.nLineHeight = lh;
    geometry.nPrintWidth = metrics.nPrintWidth;
    geometry.nLeftMargin = (metrics.nPrintableWidth - metrics.nPrintWidth) / 2;
    geometry.nLinesPerPage =
        std::max(kMinLinesPerPage, (metrics.nPrintableHeight - kLinesBelowBody * lh) / lh);
    if (report == REPORT_DEPTH)
        return geometry;
    const GSize box = LayoutSize(reference);
    const double aspect = static_cast<double>(box.height) / static_cast<double>(box.width);
    const auto height = static_cast<int>(std::trunc(aspect * (metrics.nPrintWidth - 20) * 0.5));
    // A row of pictures must fit on an empty page, or it would run off the paper.
    const int tallest = (geometry.nLinesPerPage - kPageBodyLine - 1) * lh - 1;
    geometry.nPicBoxHeight = std::clamp(height, 0, tallest);
    return geometry;
}

std::vector<PrintPageItemInfo> LayoutPrintPages(const std::vector<CheckItemInfo>& checkItems,
                                                ReportType report, const PrintGeometry& geometry,
                                                bool bBeyondLimitLine,
                                                const PrintAdditions& additions) {
    std::vector<PrintPageItemInfo> items;
    const int budget = geometry.nLinesPerPage;
    const int lh = geometry.nLineHeight;
    const int hp = geometry.nPicBoxHeight;
    int page = 0;
    int line = 0; // the next free line of the page
    const auto openPage = [&] {
        line = page == 0 ? kFirstPageBodyLine : kPageBodyLine;
        ++page;
    };
    const auto addLine = [&](int type, int index) {
        if (line >= budget)
            openPage();
        items.push_back({type, index, 0, -1, page});
        ++line;
    };

    // The first component goes on below the summary on page 1, after a blank line.
    bool belowSummary = false;
    if (additions.nTitleBlockLines + additions.nSummaryRows > 0) {
        openPage();
        belowSummary = true;
        for (int i = 0; i < additions.nTitleBlockLines; ++i)
            addLine(PRINT_TITLE_BLOCK_LINE, i);
        if (additions.nTitleBlockLines > 0 && additions.nSummaryRows > 0)
            ++line;
        for (int j = 0; j < additions.nSummaryRows; ++j) {
            if (j > 0 && line >= budget) {
                openPage();
                addLine(PRINT_SUMMARY_ROW, 0);
            }
            addLine(PRINT_SUMMARY_ROW, j);
        }
    }

    for (std::size_t e = 0; e < checkItems.size(); ++e) {
        const CheckItemInfo& entry = checkItems[e];
        if (entry.nPoint >= 0)
            continue;
        const int nComp = entry.nComp;
        const int nPoints = entry.nPointCount;
        const auto listed = [&](int offset) {
            return checkItems[e + static_cast<std::size_t>(offset)];
        };

        if (belowSummary)
            ++line;
        else
            openPage();
        belowSummary = false;
        for (int i = 0; i < HeaderLineCount(report, bBeyondLimitLine); ++i) {
            if (line >= budget)
                openPage();
            items.push_back({PRINT_HEADER_LINE, i, nComp, -1, page, nPoints});
            ++line;
        }
        for (int j = 0; j <= nPoints; ++j) {
            if (line >= budget) {
                openPage();
                // A page that goes on with the table starts with its column titles again.
                if (j > 0) {
                    items.push_back({PRINT_TABLE_ROW, 0, 0, 0, page});
                    ++line;
                }
            }
            const CheckItemInfo cell = j == 0 ? CheckItemInfo{0, 0} : listed(j);
            items.push_back({PRINT_TABLE_ROW, j, cell.nComp, cell.nPoint, page});
            ++line;
        }
        if (report == REPORT_DEPTH)
            continue;
        for (int k = 0; k < nPoints; ++k) {
            // A row is drawn as a blank line and then its boxes; it goes to the next page only
            // when its boxes would end below the page's last line, and the next row starts where
            // the drawing puts it.
            if (k % 2 == 0) {
                if ((line + 1) * lh + hp > budget * lh)
                    openPage();
                line += 1 + hp / lh;
            }
            const CheckItemInfo point = listed(1 + k);
            items.push_back({PRINT_PICTURE, k, point.nComp, point.nPoint, page});
        }
    }
    if (additions.nSignatureLines > 0) {
        if (page == 0 || line + 1 + 2 * additions.nSignatureLines > budget)
            openPage();
        for (int i = 0; i < additions.nSignatureLines; ++i)
            items.push_back({PRINT_SIGNATURE_LINE, i, 0, -1, page});
    }
    return items;
}

std::vector<PrintPlacement> PlacePage(std::span<const PrintPageItemInfo> pageItems, int page,
                                      const PrintGeometry& geometry) {
    const int lh = geometry.nLineHeight;
    const int x0 = geometry.nLeftMargin;
    const int rw = geometry.nPrintWidth;
    const int half = rw / 2;
    const int hp = geometry.nPicBoxHeight;
    int line = page == 1 ? kFirstPageBodyLine : kPageBodyLine;
    int pictures = 0; // in the current row of pictures
    int previousType = -1;

    std::vector<PrintPlacement> placements;
    placements.reserve(pageItems.size());
    for (const PrintPageItemInfo& item : pageItems) {
        GRect rect;
        // Lines go on below a lone picture's box, as its row was laid out.
        if (item.nType != PRINT_PICTURE && pictures % 2 == 1) {
            line += hp / lh;
            pictures = 0;
        }
        switch (item.nType) {
        case PRINT_SIGNATURE_LINE:
        case PRINT_SUMMARY_ROW:
            // A blank line above each signature (room to sign) and one more above them all; one
            // between the title block and the summary, and between it and the first component.
            if (item.nType == PRINT_SIGNATURE_LINE)
                line += item.nIndex == 0 ? 2 : 1;
            else if (previousType == PRINT_TITLE_BLOCK_LINE)
                ++line;
            [[fallthrough]];
        case PRINT_HEADER_LINE:
            if (item.nType == PRINT_HEADER_LINE && previousType == PRINT_SUMMARY_ROW)
                ++line;
            [[fallthrough]];
        case PRINT_TITLE_BLOCK_LINE:
        case PRINT_TABLE_ROW: {
            const bool indented = item.nType != PRINT_TABLE_ROW && item.nType != PRINT_SUMMARY_ROW;
            const int left = indented ? HeaderLineLeft(geometry) : x0;
            rect = {left, lh * line, x0 + rw, lh * (line + 1)};
            ++line;
            if (item.nType != PRINT_TABLE_ROW || item.nIndex >= 1)
                pictures = 0;
            break;
        }
        default:
            ++pictures;
            if (pictures % 2 == 1) {
                ++line;
                rect = {x0 + kPictureInset, lh * line, x0 + half - kPictureInset, lh * line + hp};
            } else {
                rect = {x0 + half + kPictureInset, lh * line, x0 + 2 * half - kPictureInset,
                        lh * line + hp};
                line += hp / lh;
            }
            break;
        }
        placements.push_back({&item, rect});
        previousType = item.nType;
    }
    return placements;
}

GPoint TitlePosition(const PrintGeometry& geometry) {
    return {geometry.nLeftMargin + geometry.nPrintWidth / 3, kTitleLine * geometry.nLineHeight};
}

int PageHeaderTop(const PrintGeometry& geometry) {
    return kPageHeaderLine * geometry.nLineHeight;
}

int PageHeaderRuleY(const PrintGeometry& geometry) {
    return kPageBodyLine * geometry.nLineHeight;
}

int HeaderLineLeft(const PrintGeometry& geometry) {
    return geometry.nLeftMargin + kHeaderLineIndent;
}

int TableCellLeft(const PrintGeometry& geometry, int cell) {
    return Sixth(geometry, kCellSixths[static_cast<std::size_t>(cell)]) + kCellIndent;
}

int TableRuleX(const PrintGeometry& geometry, int rule) {
    return Sixth(geometry, kRuleSixths[static_cast<std::size_t>(rule)]);
}

std::vector<int> SummaryColumnEdges(const PrintGeometry& geometry,
                                    const std::vector<double>& headingColumns) {
    constexpr double kNameColumns = 14;
    constexpr double kFigureColumns = 8;
    std::vector<double> widths;
    for (std::size_t c = 0; c < headingColumns.size(); ++c) {
        const bool name = c == 0 || c + 1 == headingColumns.size();
        widths.push_back(std::max(headingColumns[c], name ? kNameColumns : kFigureColumns) + 2);
    }
    double total = 0;
    for (const double width : widths)
        total += width;
    std::vector<int> edges{geometry.nLeftMargin};
    double sum = 0;
    for (const double width : widths) {
        sum += width;
        edges.push_back(geometry.nLeftMargin +
                        static_cast<int>(std::lround(geometry.nPrintWidth * sum / total)));
    }
    return edges;
}

int SignatureSpaceLeft(const PrintGeometry& geometry) {
    return Sixth(geometry, 2);
}

int SignatureDateLeft(const PrintGeometry& geometry) {
    return Sixth(geometry, 4);
}

} // namespace kerfan
