// Width limits: the dialog, handing the limits to every pane, and the status bar's count.
#include "MainFrame.h"

#include "TrendWindow.h"
#include "WidthLimitsDlg.h"

#include "model/WidthLimitsText.h"
#include "panel/ClassView.h"
#include "table/OutputWnd.h"
#include "table/PointTable.h"
#include "view/KerfanView.h"

#include <QLabel>

void CMainFrame::OnWidthLimits() {
    CWidthLimitsDlg dialog(m_widthSettings, this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    const WidthLimitSettings settings = dialog.Settings();
    SaveWidthLimitSettings(settings);
    ApplyWidthLimits(settings);
}

void CMainFrame::ApplyWidthLimits(const WidthLimitSettings& settings) {
    m_widthSettings = settings;
    m_pClassView->SetWidthLimits(settings.limits);
    m_pOutput->SetWidthLimits(settings.limits);
    m_pView->SetWidthLimits(settings.limits);
    m_pPointTable->SetWidthLimits(settings.limits);
    for (CTrendWindow* trend : findChildren<CTrendWindow*>())
        trend->SetReportLimits(settings.Marking());
    ShowBeyondLimitCount();
}

void CMainFrame::ShowBeyondLimitCount() {
    const kerfan::COMPOTENT* component = m_doc.CurrentComponent();
    const kerfan::WidthLimits& limits = m_widthSettings.limits;
    m_pBeyondLimitLabel->setText(
        component ? QString::fromStdString(kerfan::BeyondLastLimitStatus(
                        limits, kerfan::CountBeyondLastLimit(limits, *component)))
                  : QString());
}
