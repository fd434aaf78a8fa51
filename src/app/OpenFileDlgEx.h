#pragma once

#include <QFileDialog>

class QCheckBox;

// The open dialog with a check box below the file list that makes the chosen files be appended
// to the loaded data instead of replacing it.
class COpenFileDlgEx : public QFileDialog {
    Q_OBJECT

public:
    explicit COpenFileDlgEx(const QString& filter, QWidget* parent = nullptr);

    QCheckBox* AppendBox() const { return m_pAppendBox; }

    bool m_bAppend = false;

private:
    QCheckBox* m_pAppendBox;
};
