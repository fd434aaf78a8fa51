#pragma once

#include <QList>
#include <QString>

class CMainFrame;

// Renders the main window as a maximised window of a common desktop size would look, without
// needing a screen; used for the documentation's pictures and when no display is available.
// The commands given (mode and zoom ids) run first, in order.
bool SaveScreenshot(CMainFrame& frame, const QString& path, const QList<int>& commands);
