#pragma once

#include "TrendReportLayout.h"

#include <QFont>

#include <vector>

class QPainter;
class QPaintDevice;

namespace kerfan {

struct TrendSeries;

// The printed trend report laid out for one device; it refers to the series, which must outlive
// it.
struct TrendReportJob {
    const TrendSeries* pSeries = nullptr;
    std::vector<TrendPageItem> items;
    QFont body;
    QFont title;

    int PageCount() const { return TrendPageCount(items); }
};

TrendReportJob MakeTrendReportJob(const QPaintDevice& device, const TrendSeries& series);

// Page `page` (from 1): its header with the page number, then its items. Grown points are set
// in red, in the table and on their plots.
void DrawTrendPage(QPainter& painter, const TrendReportJob& job, int page);

} // namespace kerfan
