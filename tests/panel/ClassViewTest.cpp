/*
 * Tests the pane that shows components and their points as a tree with check boxes, driven by
 * simulated mouse and key input. One document and one notifier serve the whole run, while init()
 * builds a new window and view and loads three components before each test. Input on the tree
 * changes the document, and changes in the document come back to the tree through the notifier, so
 * most tests compare both ends. States() condenses the checks into a string, and VerifyCurrent()
 * compares the current position in document and tree.
 */
#include "panel/ClassView.h"
#include "panel/ViewTree.h"

#include "document/KerfanDoc.h"
#include "encoding/TextCodec.h"
#include "notify/DocNotifier.h"

#include <QApplication>
#include <QCheckBox>
#include <QContextMenuEvent>
#include <QMainWindow>
#include <QSignalSpy>
#include <QTest>

#include <memory>

using namespace Qt::Literals::StringLiterals;
using kerfan::CheckItemInfo;

namespace {

// Builds a component from literals; the point names are converted to GBK and the component name
// stays UTF-8. The stored point count is set from the list so that the two agree.
std::shared_ptr<kerfan::COMPOTENT> Component(const char* name, int testType,
                                             std::initializer_list<const char*> pointNames) {
    auto comp = std::make_shared<kerfan::COMPOTENT>();
    comp->strName = kerfan::Utf8Text::FromUtf8(name);
    comp->nTestType = testType;
    for (const char* pointName : pointNames) {
        auto point = std::make_shared<kerfan::IMAGEINFO>();
        point->strName = kerfan::GbkText::FromUtf8(pointName);
        comp->arrPoints.push_back(point);
    }
    comp->nPointCount = static_cast<int>(comp->arrPoints.size());
    return comp;
}

} // namespace

class ClassViewTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void fillTreeShowsTheModel();
    void appendKeepsExistingItems();
    void clickRulesOnTheCheckBoxes();
    void clicksBesideTheCheckBoxChangeNoCheck();
    void checkAllFollowsTheTree();
    void checkCommands();
    void selectionTravelsBothWays();
    void keysAndBothButtonsFollowOneRule();
    void rightClickSelectsWithoutMenu();
    void positionsAndNeighbours();
    void collectCheckedItems();
    void paneLayout();

private:
    QTreeWidgetItem* Item(int nComp, int nPoint) const;
    // Check states as "component[points]" per component, e.g. "1[010] 0[]".
    QString States() const;
    void ClickCheck(int nComp, int nPoint);
    void ClickText(int nComp, int nPoint, Qt::MouseButton button = Qt::LeftButton);
    // The document's current component and point, and the one item the tree shows for them.
    void VerifyCurrent(int nComp, int nPoint, QTreeWidgetItem* shown);
    QCheckBox* CheckAll() const { return m_view->findChild<QCheckBox*>(); }

    kerfan::CKerfanDoc m_doc;
    // Takes a reference to m_doc, so it has to be declared after it: members are built in the
    // order of declaration and destroyed in reverse.
    CDocNotifier m_notifier{m_doc};
    std::unique_ptr<QMainWindow> m_window;
    // Owned by the window as its dock widget, so it must not be deleted separately.
    CClassView* m_view = nullptr;
};

void ClassViewTest::init() {
    m_window = std::make_unique<QMainWindow>();
    // A context menu event that the tree lets through would open the window's own menu.
    m_window->setContextMenuPolicy(Qt::NoContextMenu);
    m_window->setCentralWidget(new QWidget);
    m_view = new CClassView(m_notifier, m_window.get());
    m_window->addDockWidget(Qt::LeftDockWidgetArea, m_view);
    m_window->resize(800, 600);
    m_window->show();
    // The tests click at positions taken from the laid-out tree, which are dependable once the
    // window is on screen.
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    // Loaded after the view exists, so the tree fills itself through the notifier. The components
    // have two, three and no points, and the last name holds a byte that is not valid UTF-8.
    m_doc.ReplaceComponents({Component("梁 L-1", 0, {"测点1", "测点2"}),
                             Component("柱 Z-2", 1, {"a", "b", "c"}), Component("板\xff", 2, {})},
                            "");
}

void ClassViewTest::cleanup() {
    // Destroys the view along with the window; the pointer is cleared afterwards so that it does
    // not dangle until the next init().
    m_window.reset();
    m_view = nullptr;
}

QTreeWidgetItem* ClassViewTest::Item(int nComp, int nPoint) const {
    QTreeWidgetItem* item = m_view->FindItem(nComp, nPoint);
    // For positions that must exist; tests of missing positions call FindItem directly.
    Q_ASSERT(item);
    return item;
}

// Reads the states from the items and not from the document, so it shows what the user sees.
// Anything but a full check counts as 0.
QString ClassViewTest::States() const {
    QStringList parts;
    const CViewTree* tree = m_view->Tree();
    for (int i = 0; i < tree->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* comp = tree->topLevelItem(i);
        QString part = comp->checkState(0) == Qt::Checked ? u"1["_s : u"0["_s;
        for (int j = 0; j < comp->childCount(); ++j) {
            part += comp->child(j)->checkState(0) == Qt::Checked ? u'1' : u'0';
        }
        parts.append(part + u']');
    }
    return parts.join(u' ');
}

void ClassViewTest::ClickCheck(int nComp, int nPoint) {
    // Clicks the centre of the indicator as the tree reports it, in viewport coordinates, so the
    // helper does not depend on style or indentation.
    const QRect box = m_view->Tree()->CheckIndicatorRect(Item(nComp, nPoint));
    QVERIFY(!box.isEmpty());
    QTest::mouseClick(m_view->Tree()->viewport(), Qt::LeftButton, {}, box.center());
}

void ClassViewTest::ClickText(int nComp, int nPoint, Qt::MouseButton button) {
    CViewTree* tree = m_view->Tree();
    QTreeWidgetItem* item = Item(nComp, nPoint);
    const QRect row = tree->visualItemRect(item);
    // A point 30 pixels right of the box lies on the row but off the indicator; the check below
    // catches a row too narrow for that.
    const QPoint pos(tree->CheckIndicatorRect(item).right() + 30, row.center().y());
    QVERIFY(row.contains(pos));
    QTest::mouseClick(tree->viewport(), button, {}, pos);
    if (button == Qt::RightButton) {
        // What the window system sends after a right press.
        QContextMenuEvent menu(QContextMenuEvent::Mouse, pos, tree->viewport()->mapToGlobal(pos));
        QApplication::sendEvent(tree->viewport(), &menu);
    }
}

void ClassViewTest::fillTreeShowsTheModel() {
    CViewTree* tree = m_view->Tree();
    QCOMPARE(tree->topLevelItemCount(), 3);
    QCOMPARE(Item(0, -1)->text(0), u"梁 L-1"_s);
    QCOMPARE(Item(2, -1)->text(0), QString::fromUtf8("板\xff"));
    QCOMPARE(Item(0, 1)->text(0), u"测点2"_s); // held as GBK
    QCOMPARE(Item(1, 2)->text(0), u"c"_s);
    QCOMPARE(Item(2, -1)->childCount(), 0);

    // Test type 0 has picture 0, the types 1 and 2 share picture 1, and points have picture 2.
    const int pictures[3] = {0, 1, 1};
    for (int i = 0; i < 3; ++i) {
        QTreeWidgetItem* comp = Item(i, -1);
        QVERIFY(comp->font(0).bold());
        QVERIFY(comp->isExpanded());
        QCOMPARE(comp->data(0, CClassView::kPictureRole).toInt(), pictures[i]);
        for (int j = 0; j < comp->childCount(); ++j) {
            QVERIFY(!comp->child(j)->font(0).bold());
            QCOMPARE(comp->child(j)->data(0, CClassView::kPictureRole).toInt(), 2);
        }
    }
    // Compares rendered pixels, because two different icon objects could still look the same.
    const QImage camera = Item(0, -1)->icon(0).pixmap(16, 16).toImage();
    const QImage figure = Item(1, -1)->icon(0).pixmap(16, 16).toImage();
    const QImage crack = Item(0, 0)->icon(0).pixmap(16, 16).toImage();
    QVERIFY(!camera.isNull() && !figure.isNull() && !crack.isNull());
    QVERIFY(camera != figure && figure != crack && camera != crack);

    QCOMPARE(States(), u"0[00] 0[000] 0[]"_s);
    QVERIFY(!CheckAll()->isChecked());

    // The boxes show the document's checks: a refill shows them again, a load clears them.
    m_view->SetAllChecks(true);
    m_view->FillTree();
    QCOMPARE(States(), u"1[11] 1[111] 1[]"_s);
    QVERIFY(CheckAll()->isChecked());
    // A copy of the list, so that the document is not handed its own list while it replaces it.
    // The components are the same ones, which shows that loading clears the checks and not the
    // change of content.
    const kerfan::ComponentList same = m_doc.Components();
    m_doc.ReplaceComponents(same, "same.dat");
    QCOMPARE(States(), u"0[00] 0[000] 0[]"_s);
    QVERIFY(!CheckAll()->isChecked());
}

void ClassViewTest::appendKeepsExistingItems() {
    m_view->SetAllChecks(true);
    QVERIFY(CheckAll()->isChecked());
    QSignalSpy checks(&m_notifier, &CDocNotifier::docChanged);
    m_doc.AppendComponents({Component("新", 0, {"x"})});
    QCOMPARE(States(), u"1[11] 1[111] 1[] 0[0]"_s);
    QVERIFY(Item(0, -1)->isExpanded() && Item(3, -1)->isExpanded());
    QVERIFY(Item(3, -1)->font(0).bold());
    QCOMPARE(Item(3, 0)->text(0), u"x"_s);
    // The three old components stay checked, but the new one is not, so the box for everything has
    // to go off.
    QVERIFY(!CheckAll()->isChecked());
    QVERIFY(!checks.isEmpty());
}

void ClassViewTest::clickRulesOnTheCheckBoxes() {
    struct Step {
        int nComp;
        int nPoint;
        const char16_t* after;
    };
    // The steps build on each other. The third finds component 1 still checked from the first, so
    // the fourth click unchecks it and takes point 2 along.
    const Step steps[] = {
        {1, 1, u"0[00] 1[010] 0[]"}, // a point checks its component
        {1, 1, u"0[00] 1[000] 0[]"}, // unchecking it leaves the component checked
        {1, 2, u"0[00] 1[001] 0[]"},
        {1, -1, u"0[00] 0[000] 0[]"}, // unchecking a component unchecks its points
        {1, -1, u"0[00] 1[111] 0[]"}, // checking it checks them all
        {2, -1, u"0[00] 1[111] 1[]"}, // a component without points
    };
    for (const Step& step : steps) {
        ClickCheck(step.nComp, step.nPoint);
        QCOMPARE(States(), QString::fromUtf16(step.after));
    }
    // Check boxes do not select.
    VerifyCurrent(0, 0, Item(0, 0));

    // Both clicks of a double click toggle the box, each with the rules, also on the item
    // pressed last.
    ClickText(0, -1);
    const QPoint box = m_view->Tree()->CheckIndicatorRect(Item(0, -1)).center();
    QWidget* viewport = m_view->Tree()->viewport();
    QTest::mouseClick(viewport, Qt::LeftButton, {}, box);
    QCOMPARE(States(), u"1[11] 1[111] 1[]"_s);
    // A double click arrives as press, release, double click and release, with the double click
    // event in place of the second press. The first click checks component 0 and its points, this
    // one clears them again.
    QTest::mouseDClick(viewport, Qt::LeftButton, {}, box);
    QTest::mouseRelease(viewport, Qt::LeftButton, {}, box);
    QCOMPARE(States(), u"0[00] 1[111] 1[]"_s);
}

void ClassViewTest::clicksBesideTheCheckBoxChangeNoCheck() {
    CViewTree* tree = m_view->Tree();
    ClickText(1, 0);
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {},
                      QPoint(5, tree->viewport()->height() - 3)); // below the last item
    // Pressed on a box but released elsewhere: no click.
    const QPoint box = tree->CheckIndicatorRect(Item(1, -1)).center();
    QTest::mousePress(tree->viewport(), Qt::LeftButton, {}, box);
    QTest::mouseMove(tree->viewport(), box + QPoint(60, 0));
    QTest::mouseRelease(tree->viewport(), Qt::LeftButton, {}, box + QPoint(60, 0));
    QCOMPARE(States(), u"0[00] 0[000] 0[]"_s);
}

void ClassViewTest::checkAllFollowsTheTree() {
    QSignalSpy checks(&m_notifier, &CDocNotifier::docChanged);
    // Checking the five points also checks their two components; component 2 has no points and
    // needs its own click. Until this last click the box for everything must stay off.
    const std::pair<int, int> items[] = {{0, 0}, {0, 1}, {1, 0}, {1, 1}, {1, 2}, {2, -1}};
    for (const auto& [nComp, nPoint] : items) {
        QVERIFY(!CheckAll()->isChecked());
        ClickCheck(nComp, nPoint);
    }
    QCOMPARE(States(), u"1[11] 1[111] 1[]"_s);
    QVERIFY(CheckAll()->isChecked());
    QVERIFY(m_view->IsCheckAllChecked());
    // One notification per click, even where a click checks a point and its component together.
    QCOMPARE(checks.count(), 6);

    ClickCheck(1, 1);
    QVERIFY(!CheckAll()->isChecked());

    // "全选" itself checks and clears the whole tree.
    QTest::mouseClick(CheckAll(), Qt::LeftButton);
    QCOMPARE(States(), u"1[11] 1[111] 1[]"_s);
    QVERIFY(CheckAll()->isChecked());
    QTest::mouseClick(CheckAll(), Qt::LeftButton);
    QCOMPARE(States(), u"0[00] 0[000] 0[]"_s);
    QVERIFY(!CheckAll()->isChecked());

    // A check the tree makes by itself (the space key) is followed as well.
    QTest::mouseClick(CheckAll(), Qt::LeftButton);
    // The space key acts on the current item, so point 1 of component 0 is made current first. It
    // was checked and loses its check, while the component keeps its own.
    m_view->Tree()->setCurrentItem(Item(0, 1));
    QTest::keyClick(m_view->Tree(), Qt::Key_Space);
    QCOMPARE(States(), u"1[10] 1[111] 1[]"_s);
    QVERIFY(!m_doc.IsChecked(0, 1));
    QVERIFY(!CheckAll()->isChecked());

    // On an empty tree the box cannot stay checked.
    m_view->ResetTree();
    QTest::mouseClick(CheckAll(), Qt::LeftButton);
    QVERIFY(!CheckAll()->isChecked());
    QCOMPARE(m_view->Tree()->topLevelItemCount(), 0);
}

void ClassViewTest::checkCommands() {
    QSignalSpy checks(&m_notifier, &CDocNotifier::docChanged);
    // Checks the matching components with their points and clears the others, so the second call
    // undoes the first.
    m_doc.CheckByTestType(kerfan::TEST_MONITORING);
    QCOMPARE(States(), u"1[11] 0[000] 0[]"_s);
    m_doc.CheckByTestType(kerfan::TEST_INSPECTION);
    QCOMPARE(States(), u"0[00] 1[111] 0[]"_s);
    QCOMPARE(checks.count(), 2);
    // Changes nothing here, although component 2 has this test type: the checks of the call before
    // remain.
    m_doc.CheckByTestType(kerfan::TEST_NO_WIDTH);
    QCOMPARE(States(), u"0[00] 1[111] 0[]"_s);
    QVERIFY(!m_view->IsCheckAllChecked());

    m_view->SetAllChecks(true);
    QCOMPARE(States(), u"1[11] 1[111] 1[]"_s);
    QVERIFY(m_view->IsCheckAllChecked() && m_doc.IsAllChecked());

    m_view->SetAllChecks(false);
    QCOMPARE(States(), u"0[00] 0[000] 0[]"_s);
    QVERIFY(!m_view->IsCheckAllChecked());

    // A check the document takes from elsewhere shows on its item alone.
    m_doc.SetChecked(1, 2, true);
    QCOMPARE(States(), u"0[00] 0[001] 0[]"_s);
    QVERIFY(!m_doc.IsAllChecked());
}

void ClassViewTest::selectionTravelsBothWays() {
    CViewTree* tree = m_view->Tree();
    ClickText(0, 1);
    VerifyCurrent(0, 1, Item(0, 1));
    // A point of another component becomes current itself, not that component's first point.
    ClickText(1, 2);
    VerifyCurrent(1, 2, Item(1, 2));
    // A component item stands for its first point and stays selected.
    ClickText(1, -1);
    VerifyCurrent(1, 0, Item(1, -1));
    QCOMPARE(m_view->TreePoint(), -1);

    // What the document makes current the tree selects; items that do not exist change nothing.
    m_doc.SelectComponent(0);
    VerifyCurrent(0, 0, Item(0, 0));
    m_view->SelectPos(3, -1);
    m_view->SelectPos(1, 5);
    QCOMPARE(tree->currentItem(), Item(0, 0));
    QCOMPARE(m_view->TreeComp(), 0);
    QCOMPARE(m_view->TreePoint(), 0);

    // A reload selects the first point of the new tree.
    ClickText(1, -1);
    m_doc.ReplaceComponents({Component("x", 0, {"1"}), Component("y", 0, {"2"})}, "");
    VerifyCurrent(0, 0, Item(0, 0));
}

void ClassViewTest::keysAndBothButtonsFollowOneRule() {
    CViewTree* tree = m_view->Tree();
    // Down from the last point of a component lands on the next component's item, which stands
    // for its first point; Up from there lands on the last point of the component before.
    ClickText(0, 1);
    QTest::keyClick(tree, Qt::Key_Down);
    VerifyCurrent(1, 0, Item(1, -1));
    // The document is already at point 0; the highlight alone moves, from the component item to
    // the item of its first point.
    QTest::keyClick(tree, Qt::Key_Down);
    VerifyCurrent(1, 0, Item(1, 0));
    QTest::keyClick(tree, Qt::Key_Down);
    VerifyCurrent(1, 1, Item(1, 1));
    QTest::keyClick(tree, Qt::Key_Up);
    QTest::keyClick(tree, Qt::Key_Up);
    VerifyCurrent(1, 0, Item(1, -1));
    QTest::keyClick(tree, Qt::Key_Up);
    VerifyCurrent(0, 1, Item(0, 1));
    QTest::keyClick(tree, Qt::Key_Up);
    QTest::keyClick(tree, Qt::Key_Up);
    VerifyCurrent(0, 0, Item(0, -1));

    // Home, End, PgUp and PgDn move through the points as in the view.
    const struct {
        Qt::Key key;
        int nComp, nPoint;
    } steps[] = {{Qt::Key_End, 0, 1},
                 {Qt::Key_PageDown, 1, 0},
                 {Qt::Key_End, 1, 2},
                 {Qt::Key_Home, 1, 0},
                 {Qt::Key_PageUp, 0, 0}};
    for (const auto& s : steps) {
        QTest::keyClick(tree, s.key);
        VerifyCurrent(s.nComp, s.nPoint, Item(s.nComp, s.nPoint));
    }

    // A right click follows the rule of a left click.
    for (const Qt::MouseButton button : {Qt::LeftButton, Qt::RightButton}) {
        // Returns to component 0 so that the right button starts from the same place as the left
        // one.
        m_doc.SelectComponent(0);
        ClickText(1, 2, button);
        VerifyCurrent(1, 2, Item(1, 2));
        ClickText(1, 1, button);
        VerifyCurrent(1, 1, Item(1, 1));
    }
}

// Compares the document's current position, the tree's current item and its selected item as one
// string, so a failure shows the three together. The expected item fills both tree places; a
// selection of none or several items prints as "-" and fails.
void ClassViewTest::VerifyCurrent(int nComp, int nPoint, QTreeWidgetItem* shown) {
    QCoreApplication::processEvents(); // the tree shows another item once Qt's move is done
    // "current comp,point | focus frame comp,point | highlight comp,point"
    const auto pos = [this](QTreeWidgetItem* item) {
        // GetItemPos gives -1 for a null item or a component's point, so -2 would show that it
        // wrote nothing.
        int c = -2;
        int p = -2;
        m_view->GetItemPos(item, &c, &p);
        return u"%1,%2"_s.arg(c).arg(p);
    };
    const QList<QTreeWidgetItem*> selected = m_view->Tree()->selectedItems();
    const QString actual = u"%1,%2 | %3 | %4"_s.arg(m_doc.CurComp())
                               .arg(m_doc.CurPoint())
                               .arg(pos(m_view->Tree()->currentItem()),
                                    selected.size() == 1 ? pos(selected.front()) : u"-"_s);
    QCOMPARE(actual, u"%1,%2 | %3 | %3"_s.arg(nComp).arg(nPoint).arg(pos(shown)));
}

void ClassViewTest::rightClickSelectsWithoutMenu() {
    CViewTree* tree = m_view->Tree();
    const QPoint pos = tree->visualItemRect(Item(1, 1)).center();

    // The event is sent alone, without a right press, so the selection must come from handling
    // this event.
    QContextMenuEvent byMouse(QContextMenuEvent::Mouse, pos, tree->viewport()->mapToGlobal(pos));
    QApplication::sendEvent(tree->viewport(), &byMouse);
    // An accepted event does not travel on to the parent widgets, which might open a menu of their
    // own.
    QVERIFY(byMouse.isAccepted());
    QCoreApplication::processEvents();
    QCOMPARE(tree->currentItem(), Item(1, 1));
    QCOMPARE(m_doc.CurComp(), 1);
    QVERIFY(!QApplication::activePopupWidget());

    const QPoint other = tree->visualItemRect(Item(0, -1)).center();
    // From the keyboard the event carries a position as well, here over another item, and that
    // position must not move the selection.
    QContextMenuEvent byKey(QContextMenuEvent::Keyboard, other,
                            tree->viewport()->mapToGlobal(other));
    QApplication::sendEvent(tree->viewport(), &byKey);
    QVERIFY(byKey.isAccepted());
    QCOMPARE(tree->currentItem(), Item(1, 1));
}

void ClassViewTest::positionsAndNeighbours() {
    struct Find {
        int nComp;
        int nPoint;
        bool bFound;
    };
    // Point -1 stands for the component item. Besides indices that are too large or negative, {2,
    // 0} asks for a point of a component that has none. Found items are turned back into
    // positions, so both directions have to agree.
    for (const Find& f :
         {Find{0, -1, true}, Find{2, -1, true}, Find{3, -1, false}, Find{-1, -1, false},
          Find{-1, 0, false}, Find{1, 2, true}, Find{1, 3, false}, Find{2, 0, false}}) {
        QTreeWidgetItem* item = m_view->FindItem(f.nComp, f.nPoint);
        QCOMPARE(item != nullptr, f.bFound);
        if (item) {
            int nComp = -2;
            int nPoint = -2;
            m_view->GetItemPos(item, &nComp, &nPoint);
            QCOMPARE(nComp, f.nComp);
            QCOMPARE(nPoint, f.nPoint);
        }
    }
    int nComp = -2;
    // Either output pointer may be null when the caller does not need it.
    m_view->GetItemPos(Item(1, 2), &nComp, nullptr);
    QCOMPARE(nComp, 1);
    int nPoint = -2;
    m_view->GetItemPos(nullptr, &nComp, &nPoint);
    QCOMPARE(nComp, -1);
    QCOMPARE(nPoint, -1);

    // The first argument is the parent, null for top-level items. Among siblings the result is the
    // one before; a first point gives its component, and the first component gives null. An item
    // that does not lie under the given parent gives null as well.
    QCOMPARE(m_view->GetPrevItem(nullptr, Item(0, -1)), nullptr);
    QCOMPARE(m_view->GetPrevItem(nullptr, Item(2, -1)), Item(1, -1));
    QCOMPARE(m_view->GetPrevItem(Item(1, -1), Item(1, 0)), Item(1, -1));
    QCOMPARE(m_view->GetPrevItem(Item(1, -1), Item(1, 2)), Item(1, 1));
    QCOMPARE(m_view->GetPrevItem(Item(0, -1), Item(1, 1)), nullptr);
    QCOMPARE(m_view->GetPrevItem(nullptr, Item(1, 1)), nullptr);
}

void ClassViewTest::collectCheckedItems() {
    QVERIFY(m_doc.CheckedItems(true).empty());

    // This click checks component 0 with both points; the next two uncheck the points and leave
    // the component checked, hence its entry with a count of 0.
    ClickCheck(0, -1);
    ClickCheck(0, 0);
    ClickCheck(0, 1);
    ClickCheck(1, 2);
    QCOMPARE(States(), u"1[00] 1[001] 0[]"_s);
    // With true the list has an entry for each checked component, with point -1 and the number of
    // its checked points, ahead of those points. With false the points stand alone.
    QCOMPARE(m_doc.CheckedItems(true),
             (std::vector<CheckItemInfo>{{0, -1, 0}, {1, -1, 1}, {1, 2}}));
    QCOMPARE(m_doc.CheckedItems(false), (std::vector<CheckItemInfo>{{1, 2}}));
}

void ClassViewTest::paneLayout() {
    for (const QSize size : {QSize(800, 600), QSize(1000, 457)}) {
        m_window->resize(size);
        // A resize may reach the window later, so this waits for the size before measuring.
        QTRY_COMPARE(m_window->size(), size);
        const QWidget* pane = m_view->widget();
        const int w = pane->width();
        const int h = pane->height();
        // The width is an integer third: a pane 200 wide gives a box of 66 and a tree of 198, with
        // the tree starting 35 pixels down and reaching the lower edge.
        QCOMPARE(CheckAll()->geometry(), QRect(0, 0, w / 3, 25));
        QCOMPARE(m_view->Tree()->geometry(), QRect(1, 35, w - 2, h - 35));
    }
}

// Supplies main() with a QApplication. The generated code is included below because the class with
// Q_OBJECT is declared in a source file and not in a header.
QTEST_MAIN(ClassViewTest)
#include "ClassViewTest.moc"
