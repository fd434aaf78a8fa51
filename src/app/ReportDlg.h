#pragma once

#include <QDialog>

class QPushButton;

// "选择报表类型": "缝宽" accepts (the width report), "缝深" and Esc reject (the depth report).
// There is no way to cancel here; the print dialog that follows can.
class CREPORTDLG : public QDialog {
    Q_OBJECT

public:
    explicit CREPORTDLG(QWidget* parent = nullptr);

    QPushButton* WidthButton() const { return m_pWidth; }
    QPushButton* DepthButton() const { return m_pDepth; }

private:
    QPushButton* m_pWidth;
    QPushButton* m_pDepth;
};
