#include "SetSavepicDialog.h"

#include "Prompter.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

CSetSavepicDialog::CSetSavepicDialog(CPrompter& prompter, QWidget* parent,
                                     FolderChooser chooseFolder)
    : QDialog(parent), m_prompter(prompter), m_chooseFolder(std::move(chooseFolder)) {
    setWindowTitle(u"图片保存设置"_s);

    auto* pathLabel = new QLabel(u"保存路径："_s, this);
    pathLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_pPathEdit = new QLineEdit(this);
    m_pPathEdit->setMinimumWidth(200);
    auto* browse = new QPushButton(u"浏览"_s, this);
    browse->setAutoDefault(false);
    connect(browse, &QPushButton::clicked, this, &CSetSavepicDialog::OnBrowse);
    auto* pathRow = new QHBoxLayout;
    pathRow->addWidget(pathLabel);
    pathRow->addWidget(m_pPathEdit, 1);
    pathRow->addWidget(browse);

    auto* content = new QGroupBox(u"图像内容"_s, this);
    m_pMarks = new QCheckBox(u"包含卡标"_s, content);
    m_pRuler = new QCheckBox(u"包含标尺"_s, content);
    m_pWidth = new QCheckBox(u"包含宽度"_s, content);
    auto* boxes = new QHBoxLayout(content);
    boxes->addWidget(m_pMarks);
    boxes->addWidget(m_pRuler);
    boxes->addWidget(m_pWidth);

    auto* ok = new QPushButton(u"确定"_s, this);
    ok->setDefault(true);
    auto* cancel = new QPushButton(u"取消"_s, this);
    cancel->setAutoDefault(false);
    connect(ok, &QPushButton::clicked, this, &CSetSavepicDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &CSetSavepicDialog::reject);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addStretch();
    buttons->addWidget(cancel);
    buttons->addStretch();

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(pathRow);
    layout->addWidget(content);
    layout->addLayout(buttons);
}

void CSetSavepicDialog::OnBrowse() {
    const QString folder = m_chooseFolder(this, u"选择存放图片的位置： "_s);
    if (!folder.isEmpty())
        m_pPathEdit->setText(QDir::toNativeSeparators(folder));
}

void CSetSavepicDialog::accept() {
    const QString path = m_pPathEdit->text();
    if (path.isEmpty() || !QFileInfo(path).isDir()) {
        m_prompter.ShowMessage(this, u"请选择保存路径！"_s, QCoreApplication::applicationName());
        m_pPathEdit->setFocus();
        return;
    }
    m_settings = {path, {m_pMarks->isChecked(), m_pRuler->isChecked(), m_pWidth->isChecked()}};
    QDialog::accept();
}

QString CSetSavepicDialog::ChooseFolderWithDialog(QWidget* owner, const QString& title) {
    return QFileDialog::getExistingDirectory(owner, title);
}
