#pragma once

#include "model/PictureAdjustment.h"

#include <QDialog>

#include <functional>

class QSlider;

// Brightness, contrast and gamma of the pictures on the screen. Each move of a slider is shown
// at once; Cancel puts back what was shown before.
class CPictureAdjustDlg : public QDialog {
    Q_OBJECT

public:
    CPictureAdjustDlg(const kerfan::PictureAdjustment& adjustment,
                      std::function<void(const kerfan::PictureAdjustment&)> show,
                      QWidget* parent = nullptr);

    kerfan::PictureAdjustment Adjustment() const;
    QSlider* BrightnessSlider() const { return m_pBrightness; }
    QSlider* ContrastSlider() const { return m_pContrast; }
    QSlider* GammaSlider() const { return m_pGamma; }

private:
    bool m_bAutoLevels;
    std::function<void(const kerfan::PictureAdjustment&)> m_show;
    QSlider* m_pBrightness;
    QSlider* m_pContrast;
    QSlider* m_pGamma;
};
