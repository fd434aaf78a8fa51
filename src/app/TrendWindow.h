#pragma once

#include "trend/MonitoringRounds.h"
#include "trend/RoundDoubts.h"
#include "trend/TrendSeries.h"

#include <QMainWindow>

#include <optional>
#include <vector>

class CPrompter;
class CTrendPictureStrip;
class CTrendPlot;
class QDoubleSpinBox;
class QLabel;
class QListWidget;
class QPrinter;
class QTableWidget;
class QTreeWidget;

// The trend analysis of monitoring rounds, beside the main window: the components and points
// with the grown ones marked, the table of every round's widths and changes, and for the chosen
// point its plot over time and its pictures of every round.
class CTrendWindow : public QMainWindow {
    Q_OBJECT

public:
    // `build` is a series made of the `counted` ones of `rounds`; the window keeps them all, so
    // a new threshold or another choice of rounds needs no second reading of the files.
    // `doubts` are about `rounds`; `edited` tells the rounds that show the main window's unsaved
    // edits instead of their files' values.
    CTrendWindow(std::vector<kerfan::MonitoringRound> rounds, std::vector<bool> counted,
                 std::vector<kerfan::RoundDoubt> doubts, std::vector<bool> edited,
                 kerfan::TrendBuild build, CPrompter& prompter, QWidget* parent = nullptr);
    ~CTrendWindow() override;

    const kerfan::TrendSeries& Series() const { return m_build.series; }
    // The point shown in the plot and the strip (an index into the series' points).
    std::optional<std::size_t> SelectedPoint() const { return m_selected; }
    void SelectPoint(std::size_t nPoint);
    void SetThreshold(double threshold);

    // Counts round r (an index into the rounds given) or leaves it out; a choice that makes no
    // series is refused with a word and changes nothing.
    void SetRoundCounted(std::size_t nRound, bool bCounted);
    QListWidget* RoundList() const { return m_pRounds; }
    QLabel* Summary() const { return m_pSummary; }
    QTreeWidget* Tree() const { return m_pTree; }
    QTableWidget* Table() const { return m_pTable; }
    CTrendPlot* Plot() const { return m_pPlot; }
    CTrendPictureStrip* Strip() const { return m_pStrip; }

    // The outputs; each asks for its file and tells the user when it cannot be written.
    void OnExportWorkbook();
    void OnExportPdf();
    void OnPrintPreview();

    // The threshold kept between analyses.
    static double SavedThreshold();

signals:
    // Open the round's file in the main window at the point it holds there.
    void openRoundAt(const QString& file, int nComp, int nPoint);

private:
    void Fill();
    void FillRounds();
    void FillTree();
    void FillTable();
    void OnRoundActivated(int nRound);
    // A report path that names a measurement file is refused, with a word to the user.
    bool Refused(const QString& path);
    void PrintTo(QPrinter* printer);

    std::vector<kerfan::MonitoringRound> m_rounds;
    std::vector<bool> m_counted;
    std::vector<kerfan::RoundDoubt> m_doubts;
    std::vector<bool> m_edited;
    kerfan::TrendBuild m_build;
    CPrompter& m_prompter;
    std::optional<std::size_t> m_selected;
    bool m_bSyncing = false;
    QDoubleSpinBox* m_pThreshold = nullptr;
    QLabel* m_pSummary = nullptr;
    QListWidget* m_pRounds = nullptr;
    QTreeWidget* m_pTree = nullptr;
    QTableWidget* m_pTable = nullptr;
    CTrendPlot* m_pPlot = nullptr;
    CTrendPictureStrip* m_pStrip = nullptr;
};
