#pragma once

#include "geometry/Geometry.h"

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace kerfan {

struct TrendSeries;
struct TrendPoint;
struct TrendComponent;

// How the printed trend report fills its pages, in device units of the printable area.
enum class TrendItemType {
    Title,     // page 1: the title and the rule
    Heading,   // a component's summary line
    TableHead, // the column titles of a component's table, again on each page it goes on to
    TableRow,  // one point's widths per round and its changes
    Plot,      // one point's small plot
    // With report particulars:
    TitleBlock, // page 1: a particular, or the summary of the growth after them
    FlatNote,   // under a component's table: the points not plotted, their widths unchanged
    Legend,     // above a component's plots: what their lines stand for
    Signature,  // the last page: a signer, a place to sign and to date
};

struct TrendPageItem {
    TrendItemType type = TrendItemType::Title;
    std::size_t nComponent = 0;
    std::size_t nPoint = 0; // TableRow and Plot: the series' point; TitleBlock, Signature: the line
    int nPage = 1;
    GRect rect;
};

struct TrendPageMetrics {
    int nWidth = 0;      // of the printable area
    int nHeight = 0;     // of the printable area
    int nLineHeight = 0; // of the body font
};

inline constexpr int kTrendPlotsPerRow = 3;

// What a report with particulars adds: the title block's lines under the title, the signatures
// after the last component (two lines each, after a blank one, moved to a page of their own
// together when they do not fit), a legend above each component's plots and, unless every point
// is to be plotted, the points whose width never changed named under the table, not plotted.
struct TrendReportAdditions {
    int nTitleBlockLines = 0;
    int nSignatureLines = 0;
    bool bLegends = false;
    bool bSummariseFlat = false;
};

// Each component on a new page: its heading, its table (one row per point, the column titles
// repeated where it goes over a page) and its points' plots three to a row. Page 1 starts with
// the title; every page keeps a line at the top for its page header.
std::vector<TrendPageItem> LayOutTrendReport(const TrendSeries& series,
                                             const TrendPageMetrics& metrics,
                                             const TrendReportAdditions& additions = {});
int TrendPageCount(const std::vector<TrendPageItem>& items);

// The table's columns: the point, one per round, change from the first round (mm and %), rate,
// flag. Lefts of each column and the right edge, over `width`.
std::vector<int> TrendTableColumnEdges(std::size_t nRounds, int width);
std::vector<std::string> TrendTableTexts(const TrendSeries& series, const TrendPoint& point);
std::vector<std::string> TrendTableHeads(const TrendSeries& series);

// What a point's plot spans: the rounds' time (days) and its widths with the threshold line
// above its first width, padded so no marker sits on the frame.
struct TrendPlotRange {
    double dFirstDay = 0;
    double dLastDay = 1;
    double dLowWidth = 0;
    double dHighWidth = 1;
};
TrendPlotRange PlotRange(const TrendSeries& series, const TrendPoint& point);
// One range for all of a component's plots, so they compare at a glance.
TrendPlotRange ComponentPlotRange(const TrendSeries& series, const TrendComponent& component);

// A point measured in two rounds at least whose width never changed.
bool IsFlatTrendPoint(const TrendPoint& point);
// "2 个测点增长，最大增长 +0.12 mm (构件1 测点5)", or "没有测点增长".
std::string TrendGrowthSummary(const TrendSeries& series);
// "缝宽无变化，未绘图：测点2、测点3"; empty when every point of the component is plotted.
std::string FlatPointsNote(const TrendSeries& series, const TrendComponent& component);

} // namespace kerfan
