#pragma once

#include "Prompter.h"

// The prompter of the running program: real message boxes and the real open dialog.
class CMessageBoxPrompter : public CPrompter {
public:
    void ShowMessage(QWidget* owner, const QString& text, const QString& caption) override;
    void ShowError(QWidget* owner, const QString& text, const QString& caption) override;
    Answer Ask(QWidget* owner, const QString& text, const QString& caption, bool bCancel,
               Answer defaultAnswer) override;
    bool ChooseSaveFile(QWidget* owner, const QString& filter, const QString& strFolder,
                        QString* path) override;
    bool ChooseOpenFiles(QWidget* owner, const QString& strFolder, QStringList* paths,
                         bool* bAppend) override;
    bool ChooseRoundFiles(QWidget* owner, const QString& strFolder, QStringList* paths) override;
};
