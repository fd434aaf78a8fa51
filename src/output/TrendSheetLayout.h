#pragma once

#include "ReportLayout.h"

namespace kerfan {

struct TrendSeries;

// Most rounds a trend sheet has columns for.
inline constexpr int kTrendSheetMaxRounds = 54;

// The trend table as one sheet: the title, the rule and the rounds' files in the first rows, then
// per component a block of its summary, the column titles and one row per point, widths and
// changes as numbers. Rounds past kTrendSheetMaxRounds are left out.
ReportLayout LayOutTrendSheet(const TrendSeries& series);

} // namespace kerfan
