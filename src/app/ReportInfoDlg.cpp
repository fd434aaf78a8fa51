#include "ReportInfoDlg.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// The fields by kParticularFields' order: the job, the instrument and standard, the signers.
constexpr std::size_t kInstrumentFields = 6;
constexpr std::size_t kSignerFields = 10;

} // namespace

CReportInfoDlg::CReportInfoDlg(const kerfan::ReportParticulars& particulars,
                               const ReportInfoHistory& history, QWidget* parent)
    : QDialog(parent) {
    setWindowTitle(u"报表信息"_s);
    auto* layout = new QVBoxLayout(this);
    auto* hint = new QLabel(u"保存在测量文件所在的文件夹中，打印、导出 PDF 和生成报表时使用；"
                            "空着的项目不出现在报表上。"_s,
                            this);
    hint->setWordWrap(true);
    layout->addWidget(hint);
    const QString groups[] = {u"工程"_s, u"仪器与依据"_s, u"签字"_s};
    QFormLayout* form = nullptr;
    for (std::size_t i = 0; i < kerfan::kParticularFieldCount; ++i) {
        if (i == 0 || i == kInstrumentFields || i == kSignerFields) {
            auto* group = new QGroupBox(groups[i == 0 ? 0 : i == kInstrumentFields ? 1 : 2], this);
            form = new QFormLayout(group);
            layout->addWidget(group);
        }
        const kerfan::ParticularField& field = kerfan::kParticularFields[i];
        auto* edit = new QComboBox(this);
        edit->setEditable(true);
        edit->setInsertPolicy(QComboBox::NoInsert);
        edit->setMinimumWidth(360);
        const auto remembered = history.find(field.key);
        if (remembered != history.end())
            edit->addItems(remembered->second);
        edit->setCurrentText(QString::fromStdString(particulars.*field.member));
        form->addRow(QString::fromUtf8(field.label) + u"："_s, edit);
        m_fields[i] = edit;
    }
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    m_pOk = buttons->button(QDialogButtonBox::Ok);
    m_pOk->setText(u"确定"_s);
    buttons->button(QDialogButtonBox::Cancel)->setText(u"取消"_s);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
}

kerfan::ReportParticulars CReportInfoDlg::Particulars() const {
    kerfan::ReportParticulars particulars;
    for (std::size_t i = 0; i < kerfan::kParticularFieldCount; ++i)
        particulars.*kerfan::kParticularFields[i].member =
            m_fields[i]->currentText().trimmed().toStdString();
    return particulars;
}
