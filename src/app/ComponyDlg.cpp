/*
 * Builds the whole dialog in its constructor: a picture on the left, read-only text and a closing
 * button on the right. Every widget ends up a child of the dialog, which deletes them.
 */
#include "ComponyDlg.h"

#include "model/KerfanVersion.h"

#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

CComponyDlg::CComponyDlg(QWidget* parent) : QDialog(parent), m_pText(new QPlainTextEdit(this)) {
    setWindowTitle(u"关于本软件"_s);

    auto* picture = new QLabel(this);
    picture->setPixmap(QIcon(u":/kerfan.svg"_s).pixmap(96, 96));
    picture->setAlignment(Qt::AlignTop | Qt::AlignHCenter);

    m_pText->setReadOnly(true);
    // Adjacent literals join into one before _s applies, so KERFAN_VERSION must be a string
    // literal macro.
    m_pText->setPlainText(u"Kerfan" KERFAN_VERSION "\n"
                          "\n"
                          "裂缝宽度测量数据的查看、校核与报表程序\n"
                          "读取测宽仪的测量文件，校核卡尺标记，打印和导出报告。\n"
                          "Kerfan 开发组"_s);

    auto* close = new QPushButton(u"关闭"_s, this);
    close->setDefault(true);
    connect(close, &QPushButton::clicked, this, &QDialog::accept);

    auto* right = new QVBoxLayout;
    right->addWidget(m_pText);
    right->addWidget(close, 0, Qt::AlignRight);
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(picture);
    // Stretch 1 gives the text column the extra width on resizing.
    layout->addLayout(right, 1);
    resize(460, 220);
}
