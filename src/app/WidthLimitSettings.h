#pragma once

#include "model/WidthLimits.h"

// The width limits as the program keeps them across runs, read once at start and handed to the
// document. Read and written here only.
using kerfan::WidthLimitSettings;

// What the settings hold; the defaults for whatever is missing or damaged there.
WidthLimitSettings LoadWidthLimitSettings();
void SaveWidthLimitSettings(const WidthLimitSettings& settings);
