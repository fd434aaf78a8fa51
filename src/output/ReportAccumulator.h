#pragma once

#include "CheckedWidthStatistics.h"

#include "encoding/Numeric.h"

namespace kerfan {

// Extremes and mean of the measured values a report lists for one component. They seed
// differently from the loaded statistics: max from 0, min from the first value, and both take
// ties. The mean is of the values as shown (rounded to `decimals`), so it agrees with the table.
struct ReportAccumulator {
    double dMax = 0.0;
    double dMin = 0.0;
    double dSum = 0.0;
    int nCount = 0;

    void Add(double value, int decimals) {
        if (value >= dMax)
            dMax = value;
        if (nCount == 0 || value <= dMin)
            dMin = value;
        dSum += RoundTo(value, decimals);
        ++nCount;
    }

    // Nothing added: nothing was measured, which no figure may pretend to be 0.
    ReportStatistics Figures() const {
        if (nCount == 0)
            return {};
        return {dMax, dMin, dSum / nCount};
    }
};

} // namespace kerfan
