#pragma once

#include "output/PointBitmap.h"

#include <QDialog>
#include <QString>

#include <functional>

class CPrompter;
class QCheckBox;
class QLineEdit;

// What the picture export writes and where.
struct PictureSaveSettings {
    QString strSavePicPath;
    kerfan::PointBitmapOverlays overlays;
};

// "图片保存设置": the folder for the exported pictures and what is drawn over them. Opens with
// an empty path and no box checked; OK needs an existing folder.
class CSetSavepicDialog : public QDialog {
    Q_OBJECT

public:
    // Asks for a folder under the given title; returns an empty text when none was chosen.
    using FolderChooser = std::function<QString(QWidget* owner, const QString& title)>;

    CSetSavepicDialog(CPrompter& prompter, QWidget* parent = nullptr,
                      FolderChooser chooseFolder = ChooseFolderWithDialog);

    PictureSaveSettings Settings() const { return m_settings; }
    QLineEdit* PathEdit() const { return m_pPathEdit; }

    void OnBrowse();
    void accept() override; // OnOK

    static QString ChooseFolderWithDialog(QWidget* owner, const QString& title);

private:
    CPrompter& m_prompter;
    FolderChooser m_chooseFolder;
    QLineEdit* m_pPathEdit = nullptr;
    QCheckBox* m_pMarks = nullptr;
    QCheckBox* m_pRuler = nullptr;
    QCheckBox* m_pWidth = nullptr;
    PictureSaveSettings m_settings;
};
