#pragma once

#include <QDockWidget>

namespace kerfan {
class CKerfanDoc;
struct COMPOTENT;
struct DocChangeInfo;
} // namespace kerfan
class CDocNotifier;
class CGridCtrl;

// The result pane: the component information grid, row i for component i. It follows the
// document's changes; a row the user selects makes its component current.
class COutputWnd : public QDockWidget {
    Q_OBJECT

public:
    explicit COutputWnd(CDocNotifier& notifier, QWidget* parent = nullptr);

    CGridCtrl* Grid() const { return m_pCompGrid; }

private:
    void OnDocChanged(const kerfan::DocChangeInfo& change);
    // Refills the grid from the loaded components and puts the focus on the current one.
    void RefreshComponentGrid();
    void RefreshComponentRow(int nComp);

    // In-place edits of a component's name, test type, creation date and time and remark
    // (OutputWnd_Edit.cpp).
    void OnBeginEdit(int row, int col, bool* refuse);
    void OnEndEdit(int row, int col);

    kerfan::CKerfanDoc& m_doc;
    CGridCtrl* m_pCompGrid;
    const kerfan::COMPOTENT* m_pEditComp = nullptr; // the component an open edit belongs to
};
