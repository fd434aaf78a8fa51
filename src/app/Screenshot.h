#pragma once

#include <QString>

class CMainFrame;

// Renders the main window as a maximised window of a common desktop size would look, without
// needing a screen; used for the documentation's pictures and when no display is available.
bool SaveScreenshot(CMainFrame& frame, const QString& path, bool bTableMode);
