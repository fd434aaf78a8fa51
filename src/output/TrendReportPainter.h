#pragma once

#include "ReportParticulars.h"
#include "TrendReportLayout.h"

#include "model/WidthLimits.h"

#include <QFont>

#include <optional>
#include <string>
#include <vector>

class QPainter;
class QPaintDevice;

namespace kerfan {

struct TrendSeries;

// What a trend report carries beyond its tables and plots. With particulars set it is a report to
// hand over: their title block and the growth summary on page 1, one width scale per component,
// a legend above the plots, the unchanged points only in the table (unless bPlotAll) and the
// signatures at the end. `limits` are drawn as lines on the plots.
struct TrendReportOptions {
    const ReportParticulars* particulars = nullptr;
    const WidthLimits* limits = nullptr;
    bool bPlotAll = false;
};

// The printed trend report laid out for one device; it refers to the series, which must outlive
// it.
struct TrendReportJob {
    const TrendSeries* pSeries = nullptr;
    std::vector<TrendPageItem> items;
    QFont body;
    QFont title;
    std::vector<std::string> titleBlock;
    std::vector<std::string> signatures;
    std::vector<TrendPlotRange> componentRanges; // one scale per component; empty: per point
    std::optional<WidthLimits> limits;

    int PageCount() const { return TrendPageCount(items); }
};

TrendReportJob MakeTrendReportJob(const QPaintDevice& device, const TrendSeries& series,
                                  const TrendReportOptions& options = {});

// Page `page` (from 1): its header with the page number, then its items. Grown points are set
// in red, in the table and on their plots.
void DrawTrendPage(QPainter& painter, const TrendReportJob& job, int page);

} // namespace kerfan
