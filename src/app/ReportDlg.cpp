#include "ReportDlg.h"

#include <QPushButton>

using namespace Qt::StringLiterals;

// Dialog units of the design (165 x 45, buttons 76 x 31 at x 7 and 82, y 7) in pixels.
CREPORTDLG::CREPORTDLG(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      m_pWidth(new QPushButton(u"缝宽"_s, this)), m_pDepth(new QPushButton(u"缝深"_s, this)) {
    setWindowTitle(u"选择报表类型"_s);
    setFixedSize(248, 73);
    m_pWidth->setGeometry(11, 11, 114, 50);
    m_pDepth->setGeometry(123, 11, 114, 50);
    m_pWidth->setDefault(true);
    m_pDepth->setAutoDefault(true);
    connect(m_pWidth, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_pDepth, &QPushButton::clicked, this, &QDialog::reject);
}
