#pragma once

#include "MessageBoxPrompter.h"
#include "OutputPrompter.h"

// The running program's: real dialogs, and the desktop opens what was written. On X11 and
// Wayland that is xdg-open, whose exit status tells whether a program took the file: the desktop
// services report success as soon as it starts.
class CDesktopOutputPrompter : public COutputPrompter {
public:
    bool ChooseReportPath(QWidget* owner, const QString& suggested, QString* path) override;
    bool ChoosePictureSettings(QWidget* owner, PictureSaveSettings* settings) override;
    void OpenWithDesktop(const QString& path, std::function<void(bool bOpened)> done) override;
    void ShowWithDetails(QWidget* owner, const QString& summary, const QStringList& details,
                         const QString& caption) override;

private:
    CMessageBoxPrompter m_prompter;
};
