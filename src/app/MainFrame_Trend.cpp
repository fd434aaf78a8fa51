// The trend analysis: rounds of a monitoring series read beside the document, in their own
// window, which can open a round's file here at a point.
#include "MainFrame.h"

#include "Prompter.h"
#include "TrendPictureStrip.h"
#include "TrendWindow.h"

#include "trend/MonitoringRounds.h"
#include "trend/RoundDoubts.h"
#include "trend/TrendTexts.h"

#include <QCoreApplication>
#include <QDir>

using namespace Qt::StringLiterals;

void CMainFrame::OnTrendAnalysis() {
    QStringList paths;
    if (!m_prompter.ChooseRoundFiles(this, CurrentFolder(), &paths))
        return;
    ShowTrend(paths);
}

void CMainFrame::ShowTrend(const QStringList& paths) {
    std::vector<std::string> chosen;
    for (const QString& path : paths)
        chosen.push_back(path.toStdString());
    const QString caption = QString::fromUtf8(kerfan::kTrendTitle);
    kerfan::RoundsRead read = kerfan::ReadRounds(kerfan::RoundFiles(chosen));
    if (!read.Ok()) {
        m_prompter.ShowMessage(
            this,
            u"文件无效请重新选择！"_s + u"\n\n"_s +
                QDir::toNativeSeparators(QString::fromStdString(read.strFailedFile)) + u"\n"_s +
                QString::fromStdString(kerfan::ChineseReadFailureReason(read.failure)),
            caption);
        return;
    }
    const std::vector<bool> edited = TakeUnsavedEdits(read.rounds);
    std::vector<kerfan::RoundDoubt> doubts = kerfan::FindRoundDoubts(read.rounds);
    std::vector<bool> counted = kerfan::CountedRounds(read.rounds.size(), doubts);
    kerfan::TrendBuild build = kerfan::BuildTrendSeries(kerfan::SelectRounds(read.rounds, counted),
                                                        CTrendWindow::SavedThreshold());
    if (!build.Ok()) {
        m_prompter.ShowMessage(this, QString::fromStdString(kerfan::ChineseTrendProblem(build)),
                               caption);
        return;
    }
    auto* window = new CTrendWindow(std::move(read.rounds), std::move(counted), std::move(doubts),
                                    edited, std::move(build), m_prompter, this);
    window->SetReportLimits(m_doc.WidthSettings().Marking());
    connect(window, &CTrendWindow::openRoundAt, this, &CMainFrame::OpenRoundAt);
    window->Strip()->SetPictureAdjustment(m_adjustment);
    window->show();
}

std::vector<bool> CMainFrame::TakeUnsavedEdits(std::vector<kerfan::MonitoringRound>& rounds) const {
    std::vector<bool> edited(rounds.size(), false);
    if (!m_doc.IsModified())
        return edited;
    for (std::size_t r = 0; r < rounds.size(); ++r) {
        const std::vector<const kerfan::COMPOTENT*> fromRound =
            m_doc.ComponentsOf(rounds[r].strFile);
        if (fromRound.empty())
            continue;
        rounds[r] = kerfan::EditedRound(rounds[r].strFile, fromRound);
        edited[r] = true;
    }
    return edited;
}

void CMainFrame::OpenRoundAt(const QString& path, int nComp, int nPoint) {
    if (!LoadFiles({path}, false))
        return;
    // The file may have changed since the rounds were read; then its start is as good as any.
    if (nComp < m_doc.ComponentCount() && nPoint < m_doc.PointCount(nComp))
        m_doc.SelectItem(nComp, nPoint);
    raise();
    activateWindow();
}
