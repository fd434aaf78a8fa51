#pragma once

#include <QDockWidget>
#include <QIcon>
#include <QTreeWidgetItem>

#include <array>
#include <vector>

class QCheckBox;
class QTreeWidgetItem;
class CClassViewPane;
class CDocNotifier;
class CViewTree;

namespace kerfan {
class CKerfanDoc;
struct COMPOTENT;
struct DocChangeInfo;
struct IMAGEINFO;
} // namespace kerfan

// The control panel: the loaded components as a tree with check boxes, and the "全选" box.
// Positions in the tree are positions in the document's model; the check boxes show the
// document's check states, and a click on one asks the document. The tree follows the document's
// changes, and the user's selection in it goes to the document.
class CClassView : public QDockWidget {
    Q_OBJECT

public:
    // Item data holding the picture an item shows: 0 camera ("监测" components), 1 figure
    // (other components), 2 crack (points).
    static constexpr int kPictureRole = Qt::UserRole;

    explicit CClassView(CDocNotifier& notifier, QWidget* parent = nullptr);

    // Builds the tree from the model; the current item is selected afterwards.
    void FillTree();
    void ResetTree();

    void SelectPos(int nComp, int nPoint);
    QTreeWidgetItem* FindItem(int nComp, int nPoint) const;
    // nPoint is -1 for a component item; both are -1 for no item. Either may be null.
    void GetItemPos(QTreeWidgetItem* item, int* nComp, int* nPoint) const;
    // The sibling before item among the children of parent (the root items when parent is
    // null); parent itself for its first child; null when there is none.
    QTreeWidgetItem* GetPrevItem(QTreeWidgetItem* parent, QTreeWidgetItem* item) const;

    // "全选": every component and point, or none, in the document.
    void SetAllChecks(bool bCheck);

    bool IsCheckAllChecked() const;
    // "全选" shows whether every item is checked; never checked on an empty tree.
    void SyncCheckAll();

    int TreeComp() const { return m_nTreeComp; }
    int TreePoint() const { return m_nTreePoint; }
    CViewTree* Tree() const { return m_wndTree; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void OnDocChanged(const kerfan::DocChangeInfo& change);
    // The item standing for what the document has current, at its level; null for none.
    QTreeWidgetItem* DocumentItem() const;
    // Selects DocumentItem(), or nothing when there is none.
    void ShowCurrent();
    void InsertItems(int nComp, int nPoint, int nCount);
    void RemoveItems(int nComp, int nPoint, int nCount);
    void OnSelectionChanged();
    // The user's changes of a box go to the document; the boxes show what it holds.
    void OnCheckClicked(QTreeWidgetItem* item);
    void OnItemChanged(QTreeWidgetItem* item);
    void ShowChecks(int nComp);
    void ShowAllChecks();
    QTreeWidgetItem* MakeComponentItem(const kerfan::COMPOTENT& comp) const;
    QTreeWidgetItem* MakePointItem(const kerfan::IMAGEINFO& point) const;
    void SetComponentText(QTreeWidgetItem* item, const kerfan::COMPOTENT& comp) const;
    QTreeWidgetItem* MakeItem(const QString& text, int nPicture) const;
    // Marks the points of component nComp beyond the document's last limit, and the component
    // when any is, in the last class's colour.
    void MarkBeyondLimit(int nComp);
    void MarkBeyondLimit(int nComp, int nCount);
    // Flags the points of component nComp whose marks disagree with their reading, and the
    // component when any does (ClassView_Readings.cpp).
    void MarkDisagreeing(int nComp);
    void MarkAllDisagreeing();

    kerfan::CKerfanDoc& m_doc;
    std::array<QIcon, 3> m_arrPictures;
    // An unchecked item with each picture, which new items copy.
    std::array<QTreeWidgetItem, 3> m_arrItemPrototypes;
    CClassViewPane* m_wndPane;
    CViewTree* m_wndTree;
    QCheckBox* m_wndCheckAll;
    int m_nTreeComp = -1;
    int m_nTreePoint = -1;
    bool m_bUserSelecting = false; // the user's selection is on its way to the document
};
