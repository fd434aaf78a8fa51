#include "PictureAdjustDlg.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QPushButton>
#include <QSlider>

using namespace Qt::StringLiterals;

namespace {

QSlider* MakeSlider(int minimum, int maximum, int value, QWidget* parent) {
    auto* slider = new QSlider(Qt::Horizontal, parent);
    slider->setRange(minimum, maximum);
    slider->setValue(value);
    slider->setMinimumWidth(240);
    return slider;
}

} // namespace

CPictureAdjustDlg::CPictureAdjustDlg(const kerfan::PictureAdjustment& adjustment,
                                     std::function<void(const kerfan::PictureAdjustment&)> show,
                                     QWidget* parent)
    : QDialog(parent), m_bAutoLevels(adjustment.bAutoLevels), m_show(std::move(show)) {
    using kerfan::PictureAdjustment;
    setWindowTitle(u"画面调整"_s);
    m_pBrightness = MakeSlider(PictureAdjustment::kMinBrightness, PictureAdjustment::kMaxBrightness,
                               adjustment.nBrightness, this);
    m_pContrast = MakeSlider(PictureAdjustment::kMinContrast, PictureAdjustment::kMaxContrast,
                             adjustment.nContrast, this);
    m_pGamma = MakeSlider(PictureAdjustment::kMinGamma, PictureAdjustment::kMaxGamma,
                          adjustment.nGamma, this);
    auto* form = new QFormLayout(this);
    form->addRow(new QLabel(u"只改变屏幕上的显示，不改变文件、报表和保存的图形。"_s, this));
    form->addRow(u"亮度(&B):"_s, m_pBrightness);
    form->addRow(u"对比度(&C):"_s, m_pContrast);
    form->addRow(u"伽马(&G):"_s, m_pGamma);
    auto* buttons =
        new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, Qt::Horizontal, this);
    buttons->button(QDialogButtonBox::Ok)->setText(u"确定"_s);
    buttons->button(QDialogButtonBox::Cancel)->setText(u"取消"_s);
    QPushButton* neutral = buttons->addButton(u"恢复(&R)"_s, QDialogButtonBox::ResetRole);
    form->addRow(buttons);

    for (QSlider* slider : {m_pBrightness, m_pContrast, m_pGamma})
        connect(slider, &QSlider::valueChanged, this, [this] { m_show(Adjustment()); });
    connect(neutral, &QPushButton::clicked, this, [this] {
        m_pBrightness->setValue(0);
        m_pContrast->setValue(0);
        m_pGamma->setValue(100);
    });
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(this, &QDialog::rejected, this, [this, adjustment] { m_show(adjustment); });
}

kerfan::PictureAdjustment CPictureAdjustDlg::Adjustment() const {
    return {m_pBrightness->value(), m_pContrast->value(), m_pGamma->value(), m_bAutoLevels};
}
