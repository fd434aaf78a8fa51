#pragma once

#include "model/CheckedItems.h"

#include <QDockWidget>
#include <QIcon>

#include <array>
#include <vector>

class QCheckBox;
class QTreeWidgetItem;
class CClassViewPane;
class CViewTree;

namespace kerfan {
class CKerfanDoc;
struct COMPOTENT;
} // namespace kerfan

// The control panel: the loaded components as a tree with check boxes, and the "全选" box.
// Positions in the tree are positions in the document's model; check states live only in
// the tree.
class CClassView : public QDockWidget {
    Q_OBJECT

public:
    // Item data holding the picture an item shows: 0 camera ("监测" components), 1 figure
    // (other components), 2 crack (points).
    static constexpr int kPictureRole = Qt::UserRole;

    explicit CClassView(kerfan::CKerfanDoc& doc, QWidget* parent = nullptr);

    // Builds the tree from the model after a replacing load; the caller selects the current
    // item afterwards.
    void FillTree();
    // Adds the item of a component that an appending load put at the end of the model.
    void AppendTreeComponent(int nComp);
    void ResetTree();

    void SelectPos(int nComp, int nPoint);
    QTreeWidgetItem* FindItem(int nComp, int nPoint) const;
    // nPoint is -1 for a component item; both are -1 for no item. Either may be null.
    void GetItemPos(QTreeWidgetItem* item, int* nComp, int* nPoint) const;
    // The sibling before item among the children of parent (the root items when parent is
    // null); parent itself for its first child; null when there is none.
    QTreeWidgetItem* GetPrevItem(QTreeWidgetItem* parent, QTreeWidgetItem* item) const;

    void SetAllChecks(bool bCheck);
    void SetChildChecks(QTreeWidgetItem* comp, bool bCheck);
    bool IsAllChecked() const;
    // Checks the components of test type nType (0 or 1) with their points, unchecks the rest.
    void CheckByTestType(int nType);
    // Rebuilds CheckItems(); true when it is not empty.
    bool CollectCheckedItems(bool bWithComponents);
    const std::vector<kerfan::CheckItemInfo>& CheckItems() const { return m_arrCheckItems; }

    bool IsCheckAllChecked() const;
    void SetCheckAllChecked(bool bCheck);
    // "全选" shows whether every item is checked; never checked on an empty tree.
    void SyncCheckAll();

    int TreeComp() const { return m_nTreeComp; }
    int TreePoint() const { return m_nTreePoint; }
    CViewTree* Tree() const { return m_wndTree; }

signals:
    void treeItemSelected(int nPoint, int nComp);
    void checksChanged();

private:
    void OnSelectionChanged();
    void OnCheckClicked(QTreeWidgetItem* item, bool bWasChecked);
    void NotifyChecks();
    void AddComponentItems(int nFirst, int nEnd);
    QTreeWidgetItem* MakeComponentItem(const kerfan::COMPOTENT& comp) const;
    QTreeWidgetItem* MakeItem(const QString& text, int nPicture) const;

    kerfan::CKerfanDoc& m_doc;
    std::array<QIcon, 3> m_arrPictures;
    CClassViewPane* m_wndPane;
    CViewTree* m_wndTree;
    QCheckBox* m_wndCheckAll;
    int m_nTreeComp = -1;
    int m_nTreePoint = -1;
    std::vector<kerfan::CheckItemInfo> m_arrCheckItems;
};
