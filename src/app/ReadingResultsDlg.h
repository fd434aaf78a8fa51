#pragma once

#include <QDialog>

#include <memory>
#include <vector>

namespace kerfan {
class CKerfanDoc;
struct IMAGEINFO;
} // namespace kerfan
class CDocNotifier;
class QLabel;
class QPushButton;
class QTreeWidget;

// What a reading of many points found: how many were read, those that could not be read and
// why, and those whose stored marks disagree with their picture, the most suspicious first. A
// click on a row shows its point with the suggestion; accepting the chosen rows or all
// disagreeing ones is one undoable step. The rows follow the document: the readings are its.
class CReadingResultsDlg : public QDialog {
    Q_OBJECT

public:
    CReadingResultsDlg(CDocNotifier& notifier,
                       std::vector<std::shared_ptr<const kerfan::IMAGEINFO>> points,
                       QWidget* parent = nullptr);

    QTreeWidget* List() const { return m_pList; }
    QLabel* Summary() const { return m_pSummary; }
    QPushButton* AcceptChosenButton() const { return m_pAcceptChosen; }
    QPushButton* AcceptAllButton() const { return m_pAcceptAll; }

private:
    // The rows in the order of suspicion, with their texts as the document has them now.
    void Fill();
    void RefreshLater();
    void ShowRowPoint();
    // Accepts the readings of the rows chosen, or of all disagreeing ones.
    void Accept(bool bChosenOnly);

    kerfan::CKerfanDoc& m_doc;
    std::vector<std::shared_ptr<const kerfan::IMAGEINFO>> m_points;
    QLabel* m_pSummary;
    QTreeWidget* m_pList;
    QPushButton* m_pAcceptChosen;
    QPushButton* m_pAcceptAll;
    bool m_bRefreshPending = false;
};
