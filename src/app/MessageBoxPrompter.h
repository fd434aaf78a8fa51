#pragma once

#include "view/Prompter.h"

// The prompter of the running program: real message boxes and the real open dialog.
class CMessageBoxPrompter : public CPrompter {
public:
    void ShowMessage(QWidget* owner, const QString& text, const QString& caption) override;
    bool ChooseOpenFiles(QWidget* owner, const QString& strFolder, QStringList* paths,
                         bool* bAppend) override;
};
