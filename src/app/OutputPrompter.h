#pragma once

#include <QString>
#include <QStringList>

#include <functional>

class QWidget;
struct PictureSaveSettings;

// The dialogs and desktop hand-offs of the report and picture export, so that their flows run
// in tests without a window waiting for a click or a program being started.
class COutputPrompter {
public:
    virtual ~COutputPrompter() = default;

    // Where to save the report, starting from `suggested`; false when the user cancelled.
    virtual bool ChooseReportPath(QWidget* owner, const QString& suggested, QString* path) = 0;
    // The "图片保存设置" dialog; false when the user cancelled.
    virtual bool ChoosePictureSettings(QWidget* owner, PictureSaveSettings* settings) = 0;
    // A file in the desktop's default program for it, a folder in the file browser. `done` is
    // told whether that succeeded once it is known, which on the desktop is when the opener ends,
    // after this returns; it is not told when the program ends first.
    virtual void OpenWithDesktop(const QString& path, std::function<void(bool bOpened)> done) = 0;
    // A short message whose full list of lines is shown on request, so it fits on the screen
    // however long the list.
    virtual void ShowWithDetails(QWidget* owner, const QString& summary, const QStringList& details,
                                 const QString& caption) = 0;
};
