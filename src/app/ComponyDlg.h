/*
 * Declares a dialog that owns its text box and lends it to callers.
 */
#pragma once

#include <QDialog>

class QPlainTextEdit;

// The About box.
class CComponyDlg : public QDialog {
    Q_OBJECT

public:
    explicit CComponyDlg(QWidget* parent = nullptr);

    QPlainTextEdit* TextBox() const { return m_pText; }

private:
    QPlainTextEdit* m_pText;
};
