#pragma once

#include "GridCtrl.h"

namespace kerfan {
class CKerfanDoc;
}

// The points of the current component, one row each; the view shows it in table mode.
class CPointTable : public CGridCtrl {
    Q_OBJECT

public:
    explicit CPointTable(kerfan::CKerfanDoc& doc, QWidget* parent = nullptr);

    // After a file was loaded: the first component becomes current and its points are shown,
    // the first one in focus.
    void FillPointTable();
    // Shows the points of component nComp (none when there is no such component).
    void FillRows(int nComp);
    // Moves the focus row to point nPoint (clamped into the rows there are).
    void SetFocusPoint(int nPoint);

signals:
    // The user is selecting the row of point nPoint of the current component.
    void pointSelected(int nPoint);

private:
    kerfan::CKerfanDoc& m_doc;
};
