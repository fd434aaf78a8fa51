#pragma once

#include <QString>
#include <QStringList>

class QWidget;

// Every modal question and message of the program goes through here, so that flows can run in
// tests without a window waiting for a click.
class CPrompter {
public:
    virtual ~CPrompter() = default;

    // A message with an OK button only.
    virtual void ShowMessage(QWidget* owner, const QString& text, const QString& caption) = 0;
    // The same with the error icon, for an edit that was refused.
    virtual void ShowError(QWidget* owner, const QString& text, const QString& caption) = 0;

    enum class Answer { Yes, No, Cancel };
    // A question with the warning icon and Yes and No buttons, and Cancel when bCancel. Enter
    // gives defaultAnswer, the safe one; Escape and the close button give Cancel when offered,
    // else No.
    virtual Answer Ask(QWidget* owner, const QString& text, const QString& caption, bool bCancel,
                       Answer defaultAnswer) = 0;

    // The save dialog with the given filter, starting in strFolder (empty: where it likes): false
    // when the user did not confirm; otherwise the chosen path. The dialog asks before an
    // existing file is replaced.
    virtual bool ChooseSaveFile(QWidget* owner, const QString& filter, const QString& strFolder,
                                QString* path) = 0;

    // The open dialog, starting in strFolder (empty: where it likes): false when the user did not
    // confirm; otherwise the chosen paths, in the dialog's order, and the state of its "open as
    // append" box.
    virtual bool ChooseOpenFiles(QWidget* owner, const QString& strFolder, QStringList* paths,
                                 bool* bAppend) = 0;

    // The rounds of a trend analysis, starting in strFolder: several measurement files, or one
    // folder standing for all of them. False when the user did not confirm.
    virtual bool ChooseRoundFiles(QWidget* owner, const QString& strFolder, QStringList* paths) = 0;
};
