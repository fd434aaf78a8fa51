#pragma once

#include "MessageBoxPrompter.h"
#include "OutputPrompter.h"

// The running program's: real dialogs, and the desktop opens what was written.
class CDesktopOutputPrompter : public COutputPrompter {
public:
    bool ChooseReportPath(QWidget* owner, const QString& suggested, QString* path) override;
    bool ChoosePictureSettings(QWidget* owner, PictureSaveSettings* settings) override;
    bool OpenWithDesktop(const QString& path) override;
    void ShowWithDetails(QWidget* owner, const QString& summary, const QStringList& details,
                         const QString& caption) override;

private:
    CMessageBoxPrompter m_prompter;
};
