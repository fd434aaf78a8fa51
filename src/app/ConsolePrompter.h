#pragma once

#include "Prompter.h"

// Where no one can answer a dialog (rendering without a display), messages go to the error
// stream and dialogs are cancelled.
class CConsolePrompter : public CPrompter {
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
