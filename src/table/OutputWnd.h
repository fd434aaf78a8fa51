#pragma once

#include <QDockWidget>

namespace kerfan {
class CKerfanDoc;
}
class CGridCtrl;

// The result pane: the component information grid, one row per loaded component.
class COutputWnd : public QDockWidget {
    Q_OBJECT

public:
    explicit COutputWnd(kerfan::CKerfanDoc& doc, QWidget* parent = nullptr);

    // Refills the grid from the loaded components and puts the focus on the current one.
    void RefreshComponentGrid();
    // Adds a row at the end for component nComp, as a file appended it.
    void AppendComponentRow(int nComp);

    CGridCtrl* Grid() const { return m_pCompGrid; }

signals:
    // The user selected the row of component nComp.
    void componentSelected(int nComp);

private:
    kerfan::CKerfanDoc& m_doc;
    CGridCtrl* m_pCompGrid;
};
