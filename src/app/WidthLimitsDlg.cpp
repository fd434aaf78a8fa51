#include "WidthLimitsDlg.h"

#include "model/WidthLimitsText.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

constexpr int kSwatchWidth = 60;

void PaintSwatch(QPushButton* button, const QColor& colour) {
    button->setStyleSheet(u"background-color: %1;"_s.arg(colour.name()));
    button->setToolTip(colour.name());
}

} // namespace

CWidthLimitsDlg::CWidthLimitsDlg(const WidthLimitSettings& settings, QWidget* parent,
                                 ColourChooser chooseColour)
    : QDialog(parent), m_chooseColour(std::move(chooseColour)),
      m_limits(settings.limits.arrLimits) {
    setWindowTitle(u"缝宽限值"_s);
    for (const std::uint32_t colour : settings.limits.arrColours)
        m_colours.push_back(QColor::fromRgb(colour));

    m_pLimitsEdit = new QLineEdit(QString::fromStdString(kerfan::LimitsText(m_limits)), this);
    m_pLimitsEdit->setPlaceholderText(u"例如 0.20, 0.30"_s);
    m_pLimitsEdit->setMinimumWidth(220);
    auto* hint = new QLabel(
        u"以逗号分隔，从小到大，最多 %1 个；等于限值的缝宽不超限"_s.arg(kerfan::kMaxWidthLimits),
        this);
    m_pRefusal = new QLabel(this);
    m_pRefusal->setStyleSheet(u"color: #c00000;"_s);
    auto* form = new QFormLayout;
    form->addRow(u"限值(mm)："_s, m_pLimitsEdit);
    form->addRow(QString(), hint);
    form->addRow(QString(), m_pRefusal);

    auto* classes = new QGroupBox(u"颜色"_s, this);
    m_pClassRows = new QGridLayout(classes);

    m_pMarkOutputs = new QCheckBox(u"在打印报表、Excel 报表和保存的图形中标出超限"_s, this);
    m_pMarkOutputs->setChecked(settings.bMarkOutputs);

    m_pButtons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    m_pButtons->button(QDialogButtonBox::Ok)->setText(u"确定"_s);
    m_pButtons->button(QDialogButtonBox::Cancel)->setText(u"取消"_s);
    connect(m_pButtons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(m_pButtons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(classes);
    layout->addWidget(m_pMarkOutputs);
    layout->addWidget(m_pButtons);

    connect(m_pLimitsEdit, &QLineEdit::textEdited, this, &CWidthLimitsDlg::OnLimitsEdited);
    ShowClassRows();
}

WidthLimitSettings CWidthLimitsDlg::Settings() const {
    WidthLimitSettings settings;
    settings.limits.arrLimits = m_limits;
    settings.limits.arrColours.clear();
    for (const QColor& colour : m_colours)
        settings.limits.arrColours.push_back(colour.rgb() & 0xFFFFFFU);
    settings.bMarkOutputs = m_pMarkOutputs->isChecked();
    return settings;
}

QPushButton* CWidthLimitsDlg::OkButton() const {
    return m_pButtons->button(QDialogButtonBox::Ok);
}

QPushButton* CWidthLimitsDlg::ColourButton(int k) const {
    return k >= 0 && static_cast<std::size_t>(k) < m_colourButtons.size()
               ? m_colourButtons[static_cast<std::size_t>(k)]
               : nullptr;
}

QColor CWidthLimitsDlg::ChooseColourWithDialog(QWidget* owner, const QColor& initial) {
    return QColorDialog::getColor(initial, owner, u"选择颜色"_s);
}

void CWidthLimitsDlg::OnLimitsEdited() {
    const kerfan::ParsedWidthLimits parsed =
        kerfan::ParseWidthLimits(m_pLimitsEdit->text().toStdString());
    m_pRefusal->setText(QString::fromStdString(kerfan::WidthLimitsRefusalText(parsed)));
    const bool bTaken = parsed.refusal == kerfan::WidthLimitsRefusal::None;
    OkButton()->setEnabled(bTaken);
    if (!bTaken)
        return;
    // Another number of classes starts from the default colours for it.
    if (parsed.arrLimits.size() != m_limits.size()) {
        m_colours.clear();
        for (const std::uint32_t colour :
             kerfan::DefaultWidthClassColours(parsed.arrLimits.size() + 1))
            m_colours.push_back(QColor::fromRgb(colour));
    }
    m_limits = parsed.arrLimits;
    ShowClassRows();
}

void CWidthLimitsDlg::ShowClassRows() {
    while (QLayoutItem* item = m_pClassRows->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    m_colourButtons.clear();
    for (int k = 0; k < static_cast<int>(m_colours.size()); ++k) {
        auto* range =
            new QLabel(QString::fromStdString(kerfan::WidthClassRangeText(m_limits, k)), this);
        auto* button = new QPushButton(this);
        button->setAutoDefault(false);
        button->setFixedWidth(kSwatchWidth);
        PaintSwatch(button, m_colours[static_cast<std::size_t>(k)]);
        connect(button, &QPushButton::clicked, this, [this, k] { OnColourClicked(k); });
        m_pClassRows->addWidget(range, k, 0);
        m_pClassRows->addWidget(button, k, 1);
        m_colourButtons.push_back(button);
    }
}

void CWidthLimitsDlg::OnColourClicked(int k) {
    QColor& colour = m_colours[static_cast<std::size_t>(k)];
    const QColor chosen = m_chooseColour(this, colour);
    if (!chosen.isValid())
        return;
    colour = chosen;
    PaintSwatch(m_colourButtons[static_cast<std::size_t>(k)], colour);
}
