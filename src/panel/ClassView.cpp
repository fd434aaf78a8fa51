#include "ClassView.h"

#include "ClassViewPane.h"
#include "PointStepKeys.h"
#include "ViewTree.h"
#include "document/KerfanDoc.h"
#include "encoding/TextCodec.h"
#include "notify/DocNotifier.h"
#include "render/WidthClassColour.h"

#include <QCheckBox>
#include <QKeyEvent>
#include <QSignalBlocker>

#include <algorithm>

using namespace Qt::Literals::StringLiterals;

namespace {

// No auto-tristate flag: Qt passes no check state between a component and its points, so the rules
// in OnCheckClicked are the ones that apply.
constexpr Qt::ItemFlags kItemFlags =
    Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemIsUserCheckable;

bool IsChecked(const QTreeWidgetItem* item) {
    return item->checkState(0) == Qt::Checked;
}

void SetChecked(QTreeWidgetItem* item, bool bCheck) {
    item->setCheckState(0, bCheck ? Qt::Checked : Qt::Unchecked);
}

// The foreground only: the item's check box and icon stay as they are. Set only when it changes:
// each setting tells the view, which thousands of points feel.
void SetBeyondMark(QTreeWidgetItem* item, bool bBeyond, const QColor& colour) {
    // An item without a stored brush counts as unmarked, so clearing it again is skipped; a stored
    // brush is compared with the wanted one, so a new colour still gets through.
    const QVariant now = item->data(0, Qt::ForegroundRole);
    const QBrush wanted = bBeyond ? QBrush(colour) : QBrush();
    if (now.isValid() ? now.value<QBrush>() == wanted : !bBeyond)
        return;
    item->setForeground(0, wanted);
}

} // namespace

CClassView::CClassView(CDocNotifier& notifier, QWidget* parent)
    : QDockWidget(u"控制面板"_s, parent),
      m_doc(notifier.Doc()), m_arrPictures{QIcon(u":/icons/tree/camera.svg"_s),
                                           QIcon(u":/icons/tree/figure.svg"_s),
                                           QIcon(u":/icons/tree/crack.svg"_s)},
      m_wndPane(new CClassViewPane(this)), m_wndTree(m_wndPane->Tree()),
      m_wndCheckAll(m_wndPane->CheckAll()) {
    setWidget(m_wndPane);
    setFocusProxy(m_wndTree);
    for (std::size_t i = 0; i < m_arrItemPrototypes.size(); ++i) {
        QTreeWidgetItem& item = m_arrItemPrototypes[i];
        item.setFlags(kItemFlags);
        item.setCheckState(0, Qt::Unchecked);
        item.setIcon(0, m_arrPictures[i]);
        item.setData(0, kPictureRole, static_cast<int>(i));
    }

    connect(m_wndTree, &QTreeWidget::itemSelectionChanged, this, &CClassView::OnSelectionChanged);
    connect(m_wndTree, &CViewTree::checkClicked, this, &CClassView::OnCheckClicked);
    // A check the tree makes by itself (the space key) goes to the document too; the panel's own
    // changes are made with the tree's signals blocked.
    connect(m_wndTree, &QTreeWidget::itemChanged, this, &CClassView::OnItemChanged);
    connect(m_wndCheckAll, &QCheckBox::clicked, this, &CClassView::SetAllChecks);
    connect(&notifier, &CDocNotifier::docChanged, this, &CClassView::OnDocChanged);
    m_wndTree->installEventFilter(this);
}

// Home, End, PgUp and PgDn move through the points as in the view; Up and Down stay the tree's
// own, which pass the component items on their way.
bool CClassView::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_wndTree && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        const std::optional<kerfan::PointStep> step = PointStepOfKey(key->key());
        if (step && key->modifiers() == Qt::NoModifier && key->key() != Qt::Key_Up &&
            key->key() != Qt::Key_Down) {
            kerfan::StepPoint(m_doc, *step);
            return true;
        }
    }
    return QDockWidget::eventFilter(watched, event);
}

void CClassView::OnDocChanged(const kerfan::DocChangeInfo& change) {
    switch (change.kind) {
    case kerfan::DocChange::Loaded:
        FillTree();
        MarkBeyondLimit(0, m_doc.ComponentCount());
        ShowCurrent();
        break;
    case kerfan::DocChange::CurrentMoved:
        ShowCurrent();
        break;
    case kerfan::DocChange::ComponentChanged:
        if (const kerfan::COMPOTENT* comp = m_doc.Component(change.nComp))
            if (QTreeWidgetItem* item = FindItem(change.nComp, -1)) {
                const QSignalBlocker blocker(m_wndTree);
                SetComponentText(item, *comp);
            }
        MarkBeyondLimit(change.nComp); // its test type decides whether widths are judged
        break;
    case kerfan::DocChange::PointChanged:
        if (const kerfan::IMAGEINFO* point = m_doc.Point(change.nComp, change.nPoint))
            if (QTreeWidgetItem* item = FindItem(change.nComp, change.nPoint)) {
                const QSignalBlocker blocker(m_wndTree);
                item->setText(0, QString::fromStdString(point->strName.ToUtf8()));
            }
        MarkBeyondLimit(change.nComp);
        MarkDisagreeing(change.nComp); // a mark moved
        break;
    case kerfan::DocChange::Inserted:
        InsertItems(change.nComp, change.nPoint, change.nCount);
        MarkBeyondLimit(change.nComp, change.nPoint < 0 ? change.nCount : 1);
        ShowCurrent();
        break;
    case kerfan::DocChange::Removed:
        RemoveItems(change.nComp, change.nPoint, change.nCount);
        if (change.nPoint >= 0) {
            MarkBeyondLimit(change.nComp);
            MarkDisagreeing(change.nComp);
        }
        ShowCurrent();
        break;
    case kerfan::DocChange::ReadingsChanged:
        if (change.nComp < 0)
            MarkAllDisagreeing();
        else
            MarkDisagreeing(change.nComp);
        break;
    case kerfan::DocChange::LimitsChanged:
        MarkBeyondLimit(0, m_doc.ComponentCount());
        break;
    case kerfan::DocChange::ChecksChanged:
        if (change.nComp < 0)
            ShowAllChecks();
        else
            ShowChecks(change.nComp);
        SyncCheckAll();
        break;
    case kerfan::DocChange::Saved:
        break;
    }
}

void CClassView::MarkBeyondLimit(int nComp, int nCount) {
    for (int i = nComp; i < nComp + nCount; ++i)
        MarkBeyondLimit(i);
}

void CClassView::MarkBeyondLimit(int nComp) {
    const kerfan::COMPOTENT* comp = m_doc.Component(nComp);
    QTreeWidgetItem* compItem = FindItem(nComp, -1);
    if (!comp || !compItem)
        return;
    const kerfan::WidthLimits& limits = m_doc.WidthSettings().limits;
    const QColor colour =
        kerfan::WidthTextColour(limits, static_cast<int>(limits.arrLimits.size()));
    const QSignalBlocker blocker(m_wndTree);
    bool bAny = false;
    const int count = std::min(compItem->childCount(), m_doc.PointCount(nComp));
    for (int j = 0; j < count; ++j) {
        const bool bBeyond = kerfan::IsBeyondLastLimit(
            limits, kerfan::PointWidthClass(limits, *comp, *m_doc.Point(nComp, j)));
        SetBeyondMark(compItem->child(j), bBeyond, colour);
        bAny = bAny || bBeyond;
    }
    SetBeyondMark(compItem, bAny, colour);
}

// A refill starts with fresh, unchecked items: earlier checks are not carried over.
void CClassView::FillTree() {
    if (m_wndTree->topLevelItemCount() > 0) {
        ResetTree();
    }
    InsertItems(0, -1, m_doc.ComponentCount());
}

void CClassView::InsertItems(int nComp, int nPoint, int nCount) {
    QList<QTreeWidgetItem*> items;
    items.reserve(nCount);
    for (int i = 0; i < nCount; ++i) {
        if (nPoint < 0)
            items.append(MakeComponentItem(*m_doc.Component(nComp + i)));
        else
            items.append(MakePointItem(*m_doc.Point(nComp, nPoint + i)));
    }
    {
        const QSignalBlocker blocker(m_wndTree);
        if (nPoint < 0)
            m_wndTree->insertTopLevelItems(nComp, items);
        else if (QTreeWidgetItem* comp = FindItem(nComp, -1))
            comp->insertChildren(nPoint, items);
    }
    if (nPoint < 0) {
        for (QTreeWidgetItem* item : items) {
            item->setExpanded(true);
        }
    }
    // Items come unchecked; the document may hold checks for them (a refill).
    for (int i = nComp; i < nComp + (nPoint < 0 ? nCount : 1); ++i)
        ShowChecks(i);
    SyncCheckAll();
}

void CClassView::RemoveItems(int nComp, int nPoint, int nCount) {
    {
        const QSignalBlocker blocker(m_wndTree);
        for (int i = 0; i < nCount; ++i) {
            delete FindItem(nComp, nPoint);
        }
    }
    // The selection may have gone with the items.
    m_nTreeComp = -1;
    m_nTreePoint = -1;
    SyncCheckAll();
}

QTreeWidgetItem* CClassView::MakeComponentItem(const kerfan::COMPOTENT& comp) const {
    // Built before it joins the tree, so that no item reports a change while it is made.
    QTreeWidgetItem* item = MakeItem(QString(), 0);
    SetComponentText(item, comp);
    QFont bold = m_wndTree->font();
    bold.setBold(true);
    item->setFont(0, bold);
    for (const auto& point : comp.arrPoints) {
        // Points are added in model order, so a child's index is its point's index.
        item->addChild(MakePointItem(*point));
    }
    return item;
}

QTreeWidgetItem* CClassView::MakePointItem(const kerfan::IMAGEINFO& point) const {
    return MakeItem(QString::fromStdString(point.strName.ToUtf8()), 2);
}

void CClassView::SetComponentText(QTreeWidgetItem* item, const kerfan::COMPOTENT& comp) const {
    const int nPicture = comp.nTestType == kerfan::TEST_MONITORING ? 0 : 1;
    item->setText(0, QString::fromStdString(comp.strName.ToUtf8()));
    item->setIcon(0, m_arrPictures[static_cast<std::size_t>(nPicture)]);
    item->setData(0, kPictureRole, nPicture);
}

QTreeWidgetItem* CClassView::MakeItem(const QString& text, int nPicture) const {
    // A copy of a ready item shares its roles until they change: a file of thousands of points
    // makes its items in a fraction of the time that setting each role takes.
    auto* item = new QTreeWidgetItem(m_arrItemPrototypes[static_cast<std::size_t>(nPicture)]);
    item->setText(0, text);
    return item;
}

void CClassView::ResetTree() {
    m_wndTree->clear();
    // Nothing is selected any more; a stale record would make SelectPos skip the first
    // selection in the refilled tree.
    m_nTreeComp = -1;
    m_nTreePoint = -1;
    SyncCheckAll();
}

QTreeWidgetItem* CClassView::DocumentItem() const {
    // At component level the document's current point is ignored. A position outside the tree
    // gives null, which ShowCurrent shows as no selection.
    return FindItem(m_doc.CurComp(), m_doc.IsComponentLevel() ? -1 : m_doc.CurPoint());
}

void CClassView::ShowCurrent() {
    QTreeWidgetItem* item = DocumentItem();
    // Compared by item, not by the recorded position: an insertion or removal before the
    // selected item moves it without a selection change.
    if (item == m_wndTree->currentItem() && (!item || item->isSelected())) {
        // The item may be the same and its row another, so the record is renewed even when there
        // is nothing to select.
        GetItemPos(item, &m_nTreeComp, &m_nTreePoint);
        return;
    }
    if (m_bUserSelecting) {
        // Qt is still moving its selection and focus for a key or a click; selecting another
        // item now would leave the highlight and the focus frame on different items.
        QMetaObject::invokeMethod(this, &CClassView::ShowCurrent, Qt::QueuedConnection);
        return;
    }
    // The tree shows what is current; only the user's own selections go to the document.
    const QSignalBlocker blocker(m_wndTree);
    m_wndTree->setCurrentItem(item);
    GetItemPos(item, &m_nTreeComp, &m_nTreePoint);
}

void CClassView::SelectPos(int nComp, int nPoint) {
    // The tree shows what is current; only the user's own selections go to the document.
    const QSignalBlocker blocker(m_wndTree);
    if (nPoint >= 0) {
        if (QTreeWidgetItem* item = FindItem(nComp, nPoint)) {
            m_wndTree->setCurrentItem(item);
            m_nTreePoint = nPoint;
            m_nTreeComp = nComp;
        }
        return;
    }
    // A component that is already recorded is left alone, even if one of its points is selected:
    // with the record at (2, 5), SelectPos(2, -1) changes nothing.
    if (m_nTreeComp == nComp) {
        return;
    }
    if (QTreeWidgetItem* item = FindItem(nComp, -1)) {
        m_wndTree->setCurrentItem(item);
        m_nTreeComp = nComp;
    }
}

void CClassView::OnSelectionChanged() {
    const QList<QTreeWidgetItem*> selected = m_wndTree->selectedItems();
    // An emptied selection, as when the tree is cleared, does not reach the document.
    if (selected.isEmpty()) {
        return;
    }
    GetItemPos(selected.first(), &m_nTreeComp, &m_nTreePoint);
    // Set for the length of the call, so that a ShowCurrent run from within it puts off selecting
    // a different item.
    m_bUserSelecting = true;
    m_doc.SelectItem(m_nTreeComp, m_nTreePoint);
    m_bUserSelecting = false;
}

// Returns null for a position the tree does not have, a point index past the end included; callers
// rely on that instead of checking ranges.
QTreeWidgetItem* CClassView::FindItem(int nComp, int nPoint) const {
    if (nComp < 0 || nComp >= m_wndTree->topLevelItemCount()) {
        return nullptr;
    }
    QTreeWidgetItem* comp = m_wndTree->topLevelItem(nComp);
    return nPoint < 0 ? comp : comp->child(nPoint);
}

void CClassView::GetItemPos(QTreeWidgetItem* item, int* nComp, int* nPoint) const {
    int comp = -1;
    int point = -1;
    if (item) {
        if (QTreeWidgetItem* parent = item->parent()) {
            comp = m_wndTree->indexOfTopLevelItem(parent);
            point = parent->indexOfChild(item);
        } else {
            comp = m_wndTree->indexOfTopLevelItem(item);
        }
    }
    if (nComp) {
        *nComp = comp;
    }
    if (nPoint) {
        *nPoint = point;
    }
}

QTreeWidgetItem* CClassView::GetPrevItem(QTreeWidgetItem* parent, QTreeWidgetItem* item) const {
    const int n = parent ? parent->indexOfChild(item) : m_wndTree->indexOfTopLevelItem(item);
    if (n > 0) {
        return parent ? parent->child(n - 1) : m_wndTree->topLevelItem(n - 1);
    }
    // Index 0 has no sibling before it and gives the parent, which is null for a root item. An
    // item not found has index -1 and gives null.
    return n == 0 ? parent : nullptr;
}

void CClassView::SetAllChecks(bool bCheck) {
    m_doc.CheckAll(bCheck);
}

void CClassView::ShowChecks(int nComp) {
    QTreeWidgetItem* comp = FindItem(nComp, -1);
    if (!comp)
        return;
    const QSignalBlocker blocker(m_wndTree);
    SetChecked(comp, m_doc.IsChecked(nComp, -1));
    const int count = std::min(comp->childCount(), m_doc.PointCount(nComp));
    for (int j = 0; j < count; ++j)
        SetChecked(comp->child(j), m_doc.IsChecked(nComp, j));
}

void CClassView::ShowAllChecks() {
    for (int i = 0; i < m_wndTree->topLevelItemCount(); ++i)
        ShowChecks(i);
}

bool CClassView::IsCheckAllChecked() const {
    return m_wndCheckAll->isChecked();
}

void CClassView::SyncCheckAll() {
    m_wndCheckAll->setChecked(m_wndTree->topLevelItemCount() > 0 && m_doc.IsAllChecked());
}

void CClassView::OnCheckClicked(QTreeWidgetItem* item) {
    int nComp = -1;
    int nPoint = -1;
    GetItemPos(item, &nComp, &nPoint);
    m_doc.ClickCheck(nComp, nPoint);
}

void CClassView::OnItemChanged(QTreeWidgetItem* item) {
    int nComp = -1;
    int nPoint = -1;
    GetItemPos(item, &nComp, &nPoint);
    const bool bCheck = IsChecked(item);
    if (bCheck != m_doc.IsChecked(nComp, nPoint))
        m_doc.SetChecked(nComp, nPoint, bCheck);
}
