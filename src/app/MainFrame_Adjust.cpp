// The picture adjustment: shown by the view, the thumbnails and the trend windows' pictures,
// kept as a setting and named in the status bar while it is not neutral. No output reads it.
#include "MainFrame.h"

#include "PictureAdjustDlg.h"
#include "PictureAdjustmentSettings.h"
#include "TrendPictureStrip.h"
#include "TrendWindow.h"

#include "view/KerfanView.h"

#include <QLabel>

void CMainFrame::OnPictureAdjust() {
    CPictureAdjustDlg dialog(
        m_adjustment,
        [this](const kerfan::PictureAdjustment& shown) { ApplyPictureAdjustment(shown); }, this);
    dialog.exec();
}

void CMainFrame::OnAutoLevels() {
    kerfan::PictureAdjustment adjustment = m_adjustment;
    adjustment.bAutoLevels = !adjustment.bAutoLevels;
    ApplyPictureAdjustment(adjustment);
}

void CMainFrame::ApplyPictureAdjustment(const kerfan::PictureAdjustment& adjustment) {
    m_adjustment = adjustment.Clamped();
    SavePictureAdjustment(m_adjustment);
    m_pView->SetPictureAdjustment(m_adjustment);
    for (CTrendWindow* window : findChildren<CTrendWindow*>())
        window->Strip()->SetPictureAdjustment(m_adjustment);
    m_pAdjustmentLabel->setText(QString::fromUtf8(kerfan::AdjustmentText(m_adjustment)));
    m_pAdjustmentLabel->setVisible(!m_adjustment.IsNeutral());
    UpdateCommandStates();
}
