#pragma once

#include "CheckedWidthStatistics.h"

#include "model/CheckedItems.h"
#include "model/Compotent.h"
#include "model/WidthLimits.h"

#include <functional>
#include <string>
#include <vector>

namespace kerfan {

// The summary a report with particulars opens with: one row per checked component and a total.
enum class SummaryQuantity { Width, Depth };

struct SummaryRow {
    std::string strComponent; // UTF-8; the total's is "合计"
    int nPoints = 0;          // checked
    int nMeasured = 0;        // of those, with a measurement of the quantity
    double dMax = 0.0;        // millimetres; shown only when a point is measured
    double dMean = 0.0;
    std::vector<int> arrBeyond; // per width limit, the measured points beyond it
    std::string strWidest;      // the point with the largest value; the total names its component
};

struct ReportSummary {
    SummaryQuantity quantity = SummaryQuantity::Width;
    std::vector<double> arrLimits; // counted in arrBeyond; none without marking
    std::vector<SummaryRow> rows;  // the components, then the total
};

// `component` gives component nComp of the checked items, `statistics` the output's own figures
// of it, so a summary row shows what the component's header shows. The total's maximum is the
// largest of the rows', its mean the mean over every measured point.
ReportSummary SummarizeReport(const std::function<const COMPOTENT&(int nComp)>& component,
                              const std::vector<CheckItemInfo>& items, SummaryQuantity quantity,
                              const WidthLimits* marking,
                              const std::function<ReportStatistics(int nComp)>& statistics);

std::vector<std::string> SummaryHeadings(const ReportSummary& summary);
// What a row shows, kNotMeasuredText for figures of no measured point.
std::vector<std::string> SummaryCells(const ReportSummary& summary, const SummaryRow& row);
// How many decimals column `column` shows as a number; -1 for a text column.
int SummaryDecimals(const ReportSummary& summary, std::size_t column);

} // namespace kerfan
