#pragma once

#include "model/WidthLimits.h"

// The width limits as the program keeps them across runs: the limits, their class colours and
// whether the outputs mark them. Read and written here only; the panes and outputs get the plain
// values.
struct WidthLimitSettings {
    kerfan::WidthLimits limits;
    bool bMarkOutputs = false; // the printed report, the workbook and the saved pictures

    // The limits the outputs mark widths by; null when they are to stay as they always were.
    const kerfan::WidthLimits* Marking() const { return bMarkOutputs ? &limits : nullptr; }

    friend bool operator==(const WidthLimitSettings&, const WidthLimitSettings&) = default;
};

// What the settings hold; the defaults for whatever is missing or damaged there.
WidthLimitSettings LoadWidthLimitSettings();
void SaveWidthLimitSettings(const WidthLimitSettings& settings);
