// Width limits: the dialog, which hands the limits to the document, and what the frame shows of
// them: the status bar's count and the trend windows' reports.
#include "MainFrame.h"

#include "TrendWindow.h"
#include "WidthLimitSettings.h"
#include "WidthLimitsDlg.h"

#include "model/WidthLimitsText.h"

#include <QLabel>

void CMainFrame::OnWidthLimits() {
    CWidthLimitsDlg dialog(m_doc.WidthSettings(), this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    const WidthLimitSettings settings = dialog.Settings();
    SaveWidthLimitSettings(settings);
    m_doc.SetWidthSettings(settings);
}

void CMainFrame::FollowWidthLimits(const kerfan::DocChangeInfo& change) {
    if (change.kind != kerfan::DocChange::LimitsChanged)
        return;
    for (CTrendWindow* trend : findChildren<CTrendWindow*>())
        trend->SetReportLimits(m_doc.WidthSettings().Marking());
}

void CMainFrame::ShowBeyondLimitCount() {
    const kerfan::COMPOTENT* component = m_doc.CurrentComponent();
    const kerfan::WidthLimits& limits = m_doc.WidthSettings().limits;
    m_pBeyondLimitLabel->setText(
        component ? QString::fromStdString(kerfan::BeyondLastLimitStatus(
                        limits, kerfan::CountBeyondLastLimit(limits, *component)))
                  : QString());
}
