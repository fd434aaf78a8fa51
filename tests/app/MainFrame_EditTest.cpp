/*
 * Edits a document through the frame as a user would, with clicks, keys and commands, and checks
 * that the tree, both tables and the view still show what the document holds. Every test function
 * gets a fresh frame and a mirror that listens to the document and works out which check boxes
 * should be ticked. After a step, the panes are compared with the document and the mirror, and the
 * first difference comes back as text. Fixed scenarios cover cut and paste, command states, mark
 * moves and revert, and a seeded random run mixes all kinds of input. The window must be active,
 * since shortcuts are sent to the widget with the focus.
 */
#include "app/CommandIds.h"

#include "CellTyping.h"
#include "FrameHost.h"

#include "encoding/TextCodec.h"
#include "panel/ClassView.h"
#include "panel/ViewTree.h"
#include "table/OutputWnd.h"
#include "table/PointTable.h"
#include "view/KerfanView.h"

#include <QAction>
#include <QApplication>
#include <QBuffer>
#include <QImage>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPushButton>
#include <QTest>

#include <algorithm>
#include <functional>
#include <memory>
#include <random>

using namespace Qt::StringLiterals;
using kerfan::CKerfanDoc;

namespace {

// The nine commands of the Edit menu, in the order the enable strings below list them.
constexpr int kEditCommands[] = {ID_EDIT_COPY,   ID_EDIT_CUT,    ID_EDIT_PASTE,
                                 ID_EDIT_DELETE, ID_EDIT_INSERT, ID_EDIT_ADD,
                                 ID_EDIT_UNDO,   ID_EDIT_REDO,   ID_EDIT_REVERT};

// The check states the tree must hold. The user's clicks are read back from the tree; every item
// the document adds must arrive unchecked while all others keep their states.
class CheckMirror : public kerfan::CDocListener {
public:
    struct Comp {
        bool bChecked = false;
        std::vector<bool> points;
    };

    explicit CheckMirror(CKerfanDoc& doc) : m_doc(doc) { m_doc.AddListener(this); }
    ~CheckMirror() override { m_doc.RemoveListener(this); }
    // A copy would never have been added as a listener, yet its destructor would remove one.
    CheckMirror(const CheckMirror&) = delete;
    CheckMirror& operator=(const CheckMirror&) = delete;

    // A negative nPoint means that whole components came or went; otherwise the change concerns
    // points of component nComp. Kinds not handled here leave the check states as they are. The
    // document must already hold the new items when it tells of them, because the number of points
    // is read from it.
    void OnDocChanged(const kerfan::DocChangeInfo& change) override {
        using kerfan::DocChange;
        const auto at = [](auto& list, int n) { return list.begin() + n; };
        if (change.kind == DocChange::Loaded) {
            comps.clear();
            for (int c = 0; c < m_doc.ComponentCount(); ++c)
                comps.push_back(Unchecked(c));
        } else if (change.kind == DocChange::Inserted && change.nPoint < 0) {
            // Inserted one at a time in rising order, so that each place matches the document's
            // index. With nComp 1 and nCount 2, the new entries land at 1 and 2 and the old entry
            // 1 moves to 3.
            for (int i = 0; i < change.nCount; ++i)
                comps.insert(at(comps, change.nComp + i), Unchecked(change.nComp + i));
        } else if (change.kind == DocChange::Inserted) {
            auto& points = comps[static_cast<std::size_t>(change.nComp)].points;
            points.insert(at(points, change.nPoint), static_cast<std::size_t>(change.nCount),
                          false);
        } else if (change.kind == DocChange::Removed && change.nPoint < 0) {
            // The end of the range is exclusive: nComp 1 with nCount 2 removes entries 1 and 2.
            comps.erase(at(comps, change.nComp), at(comps, change.nComp + change.nCount));
        } else if (change.kind == DocChange::Removed) {
            auto& points = comps[static_cast<std::size_t>(change.nComp)].points;
            points.erase(at(points, change.nPoint), at(points, change.nPoint + change.nCount));
        }
    }

    // Takes over the tree's state as it stands, so it belongs only right after a click on a check
    // box. Called after a document change, it would copy the tree's mistakes and hide them.
    void ReadFrom(const CViewTree& tree) {
        comps.clear();
        for (int c = 0; c < tree.topLevelItemCount(); ++c) {
            const QTreeWidgetItem* item = tree.topLevelItem(c);
            Comp comp{item->checkState(0) == Qt::Checked, {}};
            for (int p = 0; p < item->childCount(); ++p)
                comp.points.push_back(item->child(p)->checkState(0) == Qt::Checked);
            comps.push_back(comp);
        }
    }

    // False for an empty document. A component without points counts as fully checked when its own
    // box is ticked.
    bool AllChecked() const {
        return !comps.empty() && std::ranges::all_of(comps, [](const Comp& comp) {
            return comp.bChecked && std::ranges::all_of(comp.points, std::identity());
        });
    }

    std::vector<Comp> comps;

private:
    Comp Unchecked(int nComp) const {
        return {false, std::vector<bool>(static_cast<std::size_t>(m_doc.PointCount(nComp)))};
    }

    // Not owned; the document has to outlive the mirror, whose destructor still calls it.
    CKerfanDoc& m_doc;
};

// Compares as many columns as there are texts; further columns of the grid are not looked at.
// nIndex counts records, and GridRow() turns it into the row below the headings.
bool ShowsTexts(const CGridCtrl& grid, int nIndex, const std::vector<std::string>& texts) {
    for (std::size_t col = 0; col < texts.size(); ++col)
        if (grid.GetItemText(CGridCtrl::GridRow(nIndex), static_cast<int>(col)) !=
            QString::fromStdString(texts[col]))
            return false;
    return true;
}

// The encoded file's bytes, not its pixels. The string keeps its length, so zero bytes inside the
// JPEG do no harm.
std::string GreyJpeg() {
    QImage image(640, 480, QImage::Format_RGB32);
    image.fill(Qt::gray);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPG");
    return bytes.toStdString();
}

} // namespace

// m_host and m_checks are replaced for each test function, while the written files and the
// settings directory last for the whole run.
class MainFrame_EditTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void randomEditsKeepEveryPaneShowingTheModel();
    void cutComponentAndPasteItAfterAnother();
    void pasteAtTheWrongLevelChangesNothing();
    void cuttingTheLastComponentClearsEverything();
    void enableStatesFollowClipboardAndHistory();
    void undoingAMarkMoveRedrawsTheMarks();
    void revertDrawsOnceAtTheEnd();

private:
    void Open(const QString& file);
    CKerfanDoc& Doc() const { return m_host->frame.Doc(); }
    CViewTree* Tree() const { return m_host->frame.ClassView()->Tree(); }
    QTreeWidgetItem* Item(int nComp, int nPoint) const;
    void ClickText(int nComp, int nPoint);
    void ClickCheck(int nComp, int nPoint);
    // A click on a cell of a table (the point table shows first) or on the view.
    void ClickCell(CGridCtrl& grid, int row, int col);
    void ClickView(QPoint pt);
    // Opens a cell's editor, types into it and ends the edit with key (0: leaves it open).
    void EditCell(CGridCtrl& grid, int row, int col, const QString& text, int key);
    // Runs a command as the user does: by its first shortcut when it has one, else from the menu.
    void Run(int nId);
    QString ViewKeys(int kind, int pick, bool bOther);
    // The component names in model order, with their point names.
    QString ModelText() const;
    QString TreeText() const;
    QString EnableStates() const;
    // Where a pane differs from the model or from what is current; empty when all agree.
    QString Mismatch() const;

    QTemporaryDir m_settingsDir;
    kerfan::test::TempDir m_files;
    QString m_threeComponents;
    QString m_oneComponent;
    QString m_withPicture;
    std::unique_ptr<FrameHost> m_host;
    // Declared after m_host and so destroyed before it, as the mirror needs the document to remove
    // itself.
    std::unique_ptr<CheckMirror> m_checks;
};

void MainFrame_EditTest::initTestCase() {
    UseSettingsIn(m_settingsDir);
    m_threeComponents = WriteDat(m_files, "three.dat",
                                 {RawComp("A", 0, 3), RawComp("B", 1, 2), RawComp("C", 2, 1)});
    m_oneComponent = WriteDat(m_files, "one.dat", {RawComp("A", 0, 2)});
    auto pictured = RawComp("P", 0, 1);
    pictured.points[0].picture = GreyJpeg();
    // Both marks lie at half the height of the 480 pixel picture, 60 pixels apart, well away from
    // the edges where drawing would clamp them.
    pictured.points[0].x1 = 200;
    pictured.points[0].y1 = 240;
    pictured.points[0].x2 = 260;
    pictured.points[0].y2 = 240;
    m_withPicture = WriteDat(m_files, "picture.dat", {pictured});
}

void MainFrame_EditTest::init() {
    m_host = std::make_unique<FrameHost>();
    // Made before any file is opened, so that the mirror hears the Loaded change and starts with
    // the right number of entries.
    m_checks = std::make_unique<CheckMirror>(m_host->frame.Doc());
    m_host->frame.resize(1200, 800);
    m_host->frame.show();
    QApplication::setActiveWindow(&m_host->frame);
    // Without an active window there may be no focus widget for Run() to send its keys to.
    QVERIFY(QTest::qWaitForWindowActive(&m_host->frame));
}

void MainFrame_EditTest::cleanup() {
    // The mirror goes first, because its destructor calls the document that the frame owns.
    m_checks.reset();
    m_host.reset();
}

void MainFrame_EditTest::Open(const QString& file) {
    m_host->frame.OpenFileByPath(file);
    QVERIFY(Doc().ComponentCount() > 0);
    // Edit shortcuts go to the focused pane, so the tests start from the tree. The events are then
    // run so that the panes have settled before the first check.
    Tree()->setFocus();
    QCoreApplication::processEvents();
}

// nPoint -1 gives the component's own item. The item must exist; callers pass indexes that they
// know to be in the document.
QTreeWidgetItem* MainFrame_EditTest::Item(int nComp, int nPoint) const {
    QTreeWidgetItem* item = m_host->frame.ClassView()->FindItem(nComp, nPoint);
    Q_ASSERT(item);
    return item;
}

void MainFrame_EditTest::ClickText(int nComp, int nPoint) {
    CViewTree* tree = Tree();
    QTreeWidgetItem* item = Item(nComp, nPoint);
    tree->scrollToItem(item);
    const QRect row = tree->visualItemRect(item);
    // Thirty pixels right of the check box lands on the row's text, which selects the item without
    // ticking it. The scroll has to come first, since both rectangles are in viewport coordinates.
    const QPoint pos(tree->CheckIndicatorRect(item).right() + 30, row.center().y());
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, pos);
    QCoreApplication::processEvents();
}

void MainFrame_EditTest::ClickCheck(int nComp, int nPoint) {
    CViewTree* tree = Tree();
    QTreeWidgetItem* item = Item(nComp, nPoint);
    tree->scrollToItem(item);
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {},
                      tree->CheckIndicatorRect(item).center());
    // The expected states after a click are whatever the tree now shows. From here on the mirror
    // follows the document by itself, so later edits are checked against it.
    m_checks->ReadFrom(*tree);
}

void MainFrame_EditTest::ClickCell(CGridCtrl& grid, int row, int col) {
    // A cell of a hidden table has no place on the screen to click, so the view is switched first.
    if (&grid == m_host->frame.PointTable() && !m_host->frame.View()->IsPointTableShown())
        Run(ID_VIEW_TABLE);
    const QModelIndex index = grid.model()->index(row, col);
    grid.scrollTo(index);
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, grid.visualRect(index).center());
    QCoreApplication::processEvents();
}

void MainFrame_EditTest::ClickView(QPoint pt) {
    CKerfanView* view = m_host->frame.View();
    if (view->IsPointTableShown())
        Run(ID_VIEW_SINGLE);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, pt);
    QCoreApplication::processEvents();
}

// Whether the text was taken is not reported; the caller compares the panes afterwards, which must
// agree either way.
void MainFrame_EditTest::EditCell(CGridCtrl& grid, int row, int col, const QString& text, int key) {
    if (&grid == m_host->frame.PointTable() && !m_host->frame.View()->IsPointTableShown())
        Run(ID_VIEW_TABLE);
    const QModelIndex index = grid.model()->index(row, col);
    grid.scrollTo(index);
    QTest::mouseDClick(grid.viewport(), Qt::LeftButton, {}, grid.visualRect(index).center());
    QLineEdit* line = kerfan::test::TextField(kerfan::test::CellEditor(grid, row, col));
    if (!line)
        return; // a cell that does not open, or a picker
    // Selecting everything makes the typed text replace the cell's old content instead of adding
    // to it.
    line->selectAll();
    kerfan::test::EnterText(line, text);
    // With key 0 the editor stays open, and the next click or command has to deal with the
    // unfinished edit.
    if (key != 0)
        QTest::keyClick(line, static_cast<Qt::Key>(key));
    QCoreApplication::processEvents();
}

// The view's own keys and a mark drag with its loupe: `kind` picks which, `pick` and `bOther`
// vary it.
QString MainFrame_EditTest::ViewKeys(int kind, int pick, bool bOther) {
    CKerfanView* view = m_host->frame.View();
    const Qt::Key steps[] = {Qt::Key_Home,     Qt::Key_End, Qt::Key_PageUp,
                             Qt::Key_PageDown, Qt::Key_Up,  Qt::Key_Down};
    const Qt::Key arrows[] = {Qt::Key_Left, Qt::Key_Right, Qt::Key_Up, Qt::Key_Down};
    const Qt::Key zooms[] = {Qt::Key_Equal, Qt::Key_Minus, Qt::Key_0};
    // `pick` runs from 0 to 5: the six step keys use it directly, while the shorter lists wrap
    // round, so that 4 and 5 give the left and right arrows again.
    switch (kind) {
    case 0:
        QTest::keyClick(view, steps[pick]);
        return u"step key %1"_s.arg(steps[pick]);
    case 1: // held Alt: a burst goes on until Alt is let go
        // Only a press is sent and no release, so the burst of nudges may still be open when the
        // next step begins. Kind 2 can send the release that ends it.
        QTest::keyPress(view, arrows[pick % 4],
                        bOther ? Qt::AltModifier | Qt::ShiftModifier : Qt::AltModifier);
        return u"nudge %1%2"_s.arg(arrows[pick % 4]).arg(bOther ? u" by 5"_s : u""_s);
    case 2:
        if (bOther)
            QTest::keyRelease(view, Qt::Key_Alt);
        else
            QTest::keyClick(view, Qt::Key_Tab);
        return bOther ? u"Alt let go"_s : u"Tab"_s;
    case 3:
        QTest::keyClick(view, Qt::Key_Z);
        return u"loupe key"_s;
    case 4:
        QTest::keyClick(&m_host->frame, zooms[pick % 3], Qt::ControlModifier);
        return u"zoom key %1"_s.arg(zooms[pick % 3]);
    default: {
        // The drag starts from where the view last laid out the tip of the mark, so the press
        // lands on the mark whenever one is drawn there.
        const kerfan::GPoint tip =
            (bOther ? view->Frame().marks.mark2 : view->Frame().marks.mark1)[0];
        const QPoint from(tip.x, tip.y);
        // The shift runs from (-20, -8) for pick 0 to (15, 7) for pick 5 and is never zero, so the
        // mouse really moves.
        const QPoint to = from + QPoint(pick * 7 - 20, pick * 3 - 8);
        QTest::mousePress(view->viewport(), Qt::LeftButton, {}, from);
        // Built by hand so that it says the left button is held, which makes the move a drag.
        QMouseEvent move(QEvent::MouseMove, to, view->viewport()->mapToGlobal(to), Qt::NoButton,
                         Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(view->viewport(), &move);
        // Read while the button is still down, as the description tells whether the loupe was up
        // during the drag.
        const bool bLoupe = view->IsMagnifierShown();
        // Draws at once, with the drag still going on, so that painting in this state is exercised
        // too. An update left to the event loop would come after the release.
        view->viewport()->repaint();
        QTest::mouseRelease(view->viewport(), Qt::LeftButton, {}, to);
        return u"drag mark %1 to %2,%3%4"_s.arg(bOther ? 2 : 1)
            .arg(to.x())
            .arg(to.y())
            .arg(bLoupe ? u" with the loupe"_s : u""_s);
    }
    }
}

void MainFrame_EditTest::Run(int nId) {
    QAction* action = m_host->frame.Action(nId);
    if (action->shortcuts().isEmpty())
        action->trigger();
    else
        QTest::keySequence(QApplication::focusWidget(), action->shortcuts().constFirst());
    QCoreApplication::processEvents();
}

// A component A with two points reads A[测点1,测点2] and one without points reads A[]; a space
// separates the components.
QString MainFrame_EditTest::ModelText() const {
    QStringList comps;
    for (const auto& comp : Doc().Components()) {
        QStringList points;
        for (const auto& point : comp->arrPoints)
            points.append(QString::fromStdString(point->strName.ToUtf8()));
        comps.append(QString::fromStdString(comp->strName.ToUtf8()) + u'[' + points.join(u',') +
                     u']');
    }
    return comps.join(u' ');
}

// Written in the same form as ModelText(), so that the two can be compared as plain strings.
QString MainFrame_EditTest::TreeText() const {
    QStringList comps;
    for (int c = 0; c < Tree()->topLevelItemCount(); ++c) {
        const QTreeWidgetItem* comp = Tree()->topLevelItem(c);
        QStringList points;
        for (int p = 0; p < comp->childCount(); ++p)
            points.append(comp->child(p)->text(0));
        comps.append(comp->text(0) + u'[' + points.join(u',') + u']');
    }
    return comps.join(u' ');
}

// One digit for each command in the order of kEditCommands, 1 for enabled: 110100000 means that
// only copy, cut and delete can be used.
QString MainFrame_EditTest::EnableStates() const {
    QString states;
    for (const int nId : kEditCommands)
        states += m_host->frame.Action(nId)->isEnabled() ? u'1' : u'0';
    return states;
}

// Reports the first difference found, and the order of the checks matters: once the texts agree,
// the tree has the same components and points as the document, so the loops below can use the
// document's indexes on tree items.
QString MainFrame_EditTest::Mismatch() const {
    const CKerfanDoc& doc = Doc();
    if (TreeText() != ModelText())
        return u"tree %1, model %2"_s.arg(TreeText(), ModelText());
    for (int c = 0; c < doc.ComponentCount(); ++c) {
        const QTreeWidgetItem* item = Tree()->topLevelItem(c);
        // Test type 0 has picture 0, and every other type shares picture 1.
        const int nPicture = doc.Component(c)->nTestType == 0 ? 0 : 1;
        if (!item->font(0).bold() || !item->isExpanded() ||
            item->data(0, CClassView::kPictureRole).toInt() != nPicture)
            return u"component item %1 not bold, expanded, with picture %2"_s.arg(c).arg(nPicture);
        // The mirror must have an entry for each component here, which holds as long as it has
        // heard every change since the file was loaded.
        const auto& expected = m_checks->comps[static_cast<std::size_t>(c)];
        bool bSame = (item->checkState(0) == Qt::Checked) == expected.bChecked;
        for (int p = 0; p < item->childCount(); ++p)
            bSame = bSame && (item->child(p)->checkState(0) == Qt::Checked) ==
                                 expected.points[static_cast<std::size_t>(p)];
        if (!bSame)
            return u"check states of component %1"_s.arg(c);
    }
    CClassView* classView = m_host->frame.ClassView();
    // The box that checks everything has to be ticked exactly when all components and points are,
    // and not when the document is empty.
    if (classView->IsCheckAllChecked() != m_checks->AllChecked())
        return u"全选 out of step"_s;

    const CGridCtrl* compGrid = m_host->frame.OutputWnd()->Grid();
    // GridRow() of the count is the row just past the last record, which equals the number of rows
    // including the headings.
    if (compGrid->GetRowCount() != CGridCtrl::GridRow(doc.ComponentCount()))
        return u"component grid has %1 rows"_s.arg(compGrid->GetRowCount());
    for (int c = 0; c < doc.ComponentCount(); ++c)
        if (!ShowsTexts(*compGrid, c,
                        kerfan::ComponentRowTexts(*doc.Component(c), c,
                                                  m_host->frame.Doc().WidthSettings().limits)))
            return u"component grid row %1"_s.arg(c);
    const CGridCtrl* pointGrid = m_host->frame.PointTable();
    // The point table lists only the points of the current component, so it has to change with
    // every move to another component.
    const int nPoints = doc.PointCount(doc.CurComp());
    if (pointGrid->GetRowCount() != CGridCtrl::GridRow(nPoints))
        return u"point table has %1 rows for %2 points"_s.arg(pointGrid->GetRowCount())
            .arg(nPoints);
    for (int p = 0; p < nPoints; ++p)
        if (!ShowsTexts(*pointGrid, p,
                        kerfan::PointRowTexts(*doc.Point(doc.CurComp(), p),
                                              doc.CurrentComponent()->fScale, p)))
            return u"point table row %1"_s.arg(p);

    // The tables' focus rows are the current component and point.
    if (doc.CurComp() >= 0 && compGrid->GetFocusCell().row != CGridCtrl::GridRow(doc.CurComp()))
        return u"component grid focus row %1"_s.arg(compGrid->GetFocusCell().row);
    if (doc.CurPoint() >= 0 && pointGrid->GetFocusCell().row != CGridCtrl::GridRow(doc.CurPoint()))
        return u"point table focus row %1"_s.arg(pointGrid->GetFocusCell().row);

    // The tree selects the document's current item at the document's level.
    QTreeWidgetItem* expected =
        classView->FindItem(doc.CurComp(), doc.IsComponentLevel() ? -1 : doc.CurPoint());
    const QList<QTreeWidgetItem*> selected = Tree()->selectedItems();
    if (Tree()->currentItem() != expected ||
        selected != (expected ? QList<QTreeWidgetItem*>{expected} : QList<QTreeWidgetItem*>{}))
        return u"tree selection is not the current %1,%2 (component level %3)"_s.arg(doc.CurComp())
            .arg(doc.CurPoint())
            .arg(doc.IsComponentLevel());
    const CKerfanView* view = m_host->frame.View();
    // At zoom 0 the marks are drawn at their picture pixels from the picture's corner.
    const kerfan::IMAGEINFO* shown = doc.Point(doc.CurComp(), std::max(doc.CurPoint(), 0));
    if (view->Mode() == VIEW_SINGLE && view->Zoom() == 0 && shown && shown->HasWidth()) {
        const QRect picture = view->PictureRect();
        // Marks outside the picture are drawn at its edge. In a picture 640 wide whose left side
        // is at 10, a mark at x 700 is expected at 10 + 640 = 650.
        const auto drawnAt = [&](int x, int y) {
            return kerfan::GPoint{picture.left() + std::clamp(x, 0, picture.width()),
                                  picture.top() + std::clamp(y, 0, picture.height())};
        };
        if (view->Frame().marks.mark1[0] != drawnAt(shown->nX1, shown->nY1) ||
            view->Frame().marks.mark2[0] != drawnAt(shown->nX2, shown->nY2))
            return u"view's marks are not the point's"_s;
    }
    // The point buttons belong to the single picture view alone and go away when no component is
    // left.
    if (view->PrevPointButton()->isVisible() !=
        (doc.ComponentCount() > 0 && view->Mode() == VIEW_SINGLE))
        return u"point buttons shown with %1 components"_s.arg(doc.ComponentCount());
    return {};
}

void MainFrame_EditTest::randomEditsKeepEveryPaneShowingTheModel() {
    // A failure message names its seed; setting this variable to that number repeats that run
    // alone. Without it, seeds 1, 2 and 3 are run.
    const char* fromEnv = std::getenv("KERFAN_EDIT_SEED");
    const std::vector<unsigned> seeds =
        fromEnv ? std::vector<unsigned>{static_cast<unsigned>(std::strtoul(fromEnv, nullptr, 10))}
                : std::vector<unsigned>{1, 2, 3};
    const int commands[] = {ID_EDIT_COPY,   ID_EDIT_CUT,   ID_EDIT_PASTE,     ID_EDIT_DELETE,
                            ID_EDIT_INSERT, ID_EDIT_ADD,   ID_EDIT_UNDO,      ID_EDIT_REDO,
                            ID_VIEW_SINGLE, ID_VIEW_TABLE, ID_VIEW_THUMBNAILS};
    // How an open edit ends: Enter, Escape, Tab, or not at all before the next step.
    const int endKeys[] = {Qt::Key_Return, Qt::Key_Escape, Qt::Key_Tab, 0};
    for (const unsigned seed : seeds) {
        // Each seed needs an untouched frame, history and clipboard, so the per-test setup is
        // repeated by hand here.
        cleanup();
        init();
        Open(m_threeComponents);
        std::mt19937 random(seed);
        // Gives 0 to n - 1, so n must be at least 1; the branches below test their counts before
        // calling it. The distribution's results depend on the standard library, so a seed repeats
        // a run only with the same one.
        const auto below = [&random](int n) {
            return std::uniform_int_distribution<int>(0, n - 1)(random);
        };
        // Both grids belong to the frame just made, so these references have to be taken after
        // init() and again for every seed.
        CGridCtrl& compGrid = *m_host->frame.OutputWnd()->Grid();
        CGridCtrl& pointGrid = *m_host->frame.PointTable();
        for (int step = 0; step < 120; ++step) {
            QString what;
            // Of 32 rolls, 0 to 8 click or edit, 23 reverts, 24 to 29 go to the view, and the rest
            // run a command. A roll whose branch needs components or points that are not there
            // also falls through to a command, which is how an emptied document gets filled again
            // by undo or paste.
            const int roll = below(32);
            const int nComps = Doc().ComponentCount();
            const int nPoints = Doc().PointCount(Doc().CurComp());
            if (roll < 5 && nComps > 0) {
                const int c = below(nComps);
                // With three points this draws from 0 to 3 and yields -1 to 2, where -1 stands for
                // the component's own row.
                const int p = below(Doc().PointCount(c) + 1) - 1;
                what = u"click %1,%2"_s.arg(c).arg(p);
                // Only one roll in five of this branch ticks a box; the others select an item.
                if (roll == 0)
                    ClickCheck(c, p);
                else
                    ClickText(c, p);
            } else if (roll == 5 && nComps > 0) {
                const int row = CGridCtrl::GridRow(below(nComps));
                const int col = below(compGrid.GetColumnCount());
                what = u"click component cell %1,%2"_s.arg(row).arg(col);
                ClickCell(compGrid, row, col);
            } else if (roll == 6 && nPoints > 0) {
                const int row = CGridCtrl::GridRow(below(nPoints));
                const int col = below(pointGrid.GetColumnCount());
                what = u"click point cell %1,%2"_s.arg(row).arg(col);
                ClickCell(pointGrid, row, col);
            } else if (roll == 7 && nComps > 0) {
                const QSize size = m_host->frame.View()->viewport()->size();
                const QPoint pt(below(size.width()), below(size.height()));
                what = u"click view %1,%2"_s.arg(pt.x()).arg(pt.y());
                ClickView(pt);
            } else if (roll == 8 && nComps > 0) {
                // Point names or remarks, component remarks: each may be refused or taken.
                const bool bPoints = nPoints > 0 && below(2) == 0;
                CGridCtrl& grid = bPoints ? pointGrid : compGrid;
                const int row = CGridCtrl::GridRow(below(bPoints ? nPoints : nComps));
                // In the point table column 1 is the name and 8 the remark; in the component table
                // 12 is the remark.
                const int col = bPoints ? (below(2) == 0 ? 1 : 8) : 12;
                const int key = endKeys[below(std::size(endKeys))];
                // About one text in four is 60 letters long, to bring out refusals. The others
                // carry the step number, so they differ from step to step.
                const QString text = below(4) == 0 ? QString(60, u'x') : u"备注%1"_s.arg(step);
                what = u"edit %1 cell %2,%3 ending with %4"_s
                           .arg(bPoints ? u"point"_s : u"component"_s)
                           .arg(row)
                           .arg(col)
                           .arg(key);
                EditCell(grid, row, col, text, key);
            } else if (roll == 23) {
                what = u"revert"_s;
                Run(ID_EDIT_REVERT);
            } else if (roll >= 24 && roll < 30) {
                // Rolls 24 to 29 become kinds 0 to 5, the last of which is the mark drag.
                what = ViewKeys(roll - 24, below(6), below(2) == 0);
            } else {
                const int nId = commands[below(std::size(commands))];
                what = m_host->frame.Action(nId)->text();
                // A disabled command changes nothing, so the comparison is skipped too; the step
                // still counts towards the 120.
                if (!m_host->frame.Action(nId)->isEnabled())
                    continue;
                Run(nId);
            }
            // Comparing after every step makes a failure point at the very input that caused it.
            const QString problem = Mismatch();
            QVERIFY2(
                problem.isEmpty(),
                qPrintable(u"seed %1, step %2 (%3): %4"_s.arg(seed).arg(step).arg(what, problem)));
        }
    }
}

void MainFrame_EditTest::cutComponentAndPasteItAfterAnother() {
    Open(m_threeComponents);
    // Point index -1 clicks the component itself, so that the cut takes all of A with its three
    // points.
    ClickText(0, -1);
    QVERIFY(Doc().IsComponentLevel());
    Run(ID_EDIT_CUT);
    QCOMPARE(ModelText(), u"B[测点1,测点2] C[测点1]"_s);
    QCOMPARE(Mismatch(), QString());

    // After the cut, index 1 is C, the last component. The paste goes in behind the current item,
    // which puts A at the end.
    ClickText(1, -1);
    Run(ID_EDIT_PASTE);
    QCOMPARE(ModelText(), u"B[测点1,测点2] C[测点1] A[测点1,测点2,测点3]"_s);
    QCOMPARE(Mismatch(), QString());
    QVERIFY(m_host->prompter.messages.empty());

    // Each step back and forth shows in every pane.
    const std::pair<int, QString> steps[] = {
        {ID_EDIT_UNDO, u"B[测点1,测点2] C[测点1]"_s},
        {ID_EDIT_UNDO, u"A[测点1,测点2,测点3] B[测点1,测点2] C[测点1]"_s},
        {ID_EDIT_REDO, u"B[测点1,测点2] C[测点1]"_s},
        {ID_EDIT_REDO, u"B[测点1,测点2] C[测点1] A[测点1,测点2,测点3]"_s},
    };
    for (const auto& [nId, model] : steps) {
        Run(nId);
        QCOMPARE(ModelText(), model);
        QCOMPARE(Mismatch(), QString());
    }
}

void MainFrame_EditTest::pasteAtTheWrongLevelChangesNothing() {
    Open(m_threeComponents);
    // One ticked box gives the refused commands something to lose: if they rebuilt the tree,
    // Mismatch() would find the tick gone.
    ClickCheck(1, 0);
    // A point is copied but a component is current when the commands run, and that difference of
    // level is what they refuse.
    ClickText(0, 1);
    Run(ID_EDIT_COPY);
    ClickText(1, -1);
    const QString model = ModelText();
    const QString tree = TreeText();
    for (const int nId : {ID_EDIT_PASTE, ID_EDIT_INSERT, ID_EDIT_ADD}) {
        // Emptied each time round, so that exactly one message must come from each command.
        m_host->prompter.messages.clear();
        Run(nId);
        QCOMPARE(m_host->prompter.MessageTexts(), QStringList{u"请选择相同级别！"_s});
        QCOMPARE(m_host->prompter.messages[0].caption, QCoreApplication::applicationName());
        QCOMPARE(ModelText(), model);
        QCOMPARE(TreeText(), tree);
        QVERIFY(!Doc().History().CanUndo());
        // The refusal must not use up the clipboard; the next command in the loop relies on the
        // same copy still being there.
        QVERIFY(Doc().Clipboard().IsCopied());
        QCOMPARE(Mismatch(), QString());
    }
}

void MainFrame_EditTest::cuttingTheLastComponentClearsEverything() {
    Open(m_oneComponent);
    ClickText(0, -1);
    Run(ID_EDIT_CUT);
    QCOMPARE(Doc().ComponentCount(), 0);
    QCOMPARE(Doc().CurComp(), -1);
    QCOMPARE(Mismatch(), QString());
    QCOMPARE(Tree()->topLevelItemCount(), 0);
    const QImage shown = m_host->frame.View()->viewport()->grab().toImage();
    // Same size and format as the grabbed image, so that the comparison is about the colours
    // alone: no picture, mark or text may remain.
    QImage white(shown.size(), shown.format());
    white.fill(Qt::white);
    QCOMPARE(shown, white);

    Run(ID_EDIT_UNDO);
    QCOMPARE(ModelText(), u"A[测点1,测点2]"_s);
    // Undo has to make the restored component current as well, or the tables and the tree would
    // have nothing to show.
    QCOMPARE(Doc().CurComp(), 0);
    QCOMPARE(Mismatch(), QString());
}

void MainFrame_EditTest::enableStatesFollowClipboardAndHistory() {
    // Copy, cut, paste, delete, insert, add, undo, redo, revert.
    QCOMPARE(EnableStates(), u"000000000"_s);
    Open(m_threeComponents);
    // The steps build on each other, so their order cannot change. A copy turns on paste, insert
    // and add; the first paste adds undo and revert; undoing it leaves only redo of the history
    // three. A new cut clears redo. Pasting what was cut turns paste, insert and add off again,
    // and undoing that paste does not turn them back on, though undo and revert stay on for the
    // cut itself.
    const std::pair<std::function<void()>, QString> steps[] = {
        {[] {}, u"110100000"_s},
        {[this] { Run(ID_EDIT_COPY); }, u"111111000"_s},
        {[this] { Run(ID_EDIT_PASTE); }, u"111111101"_s},
        {[this] { Run(ID_EDIT_UNDO); }, u"111111010"_s},
        // A pending cut can be pasted once.
        {[this] { Run(ID_EDIT_CUT); }, u"111111101"_s},
        {[this] { Run(ID_EDIT_PASTE); }, u"110100101"_s},
        {[this] { Run(ID_EDIT_UNDO); }, u"110100111"_s},
    };
    int n = 0;
    for (const auto& [step, states] : steps) {
        step();
        // Names the step by its index, since the same check serves them all and its line alone
        // would not tell which one failed.
        QVERIFY2(EnableStates() == states, qPrintable(u"step %1: %2"_s.arg(n).arg(EnableStates())));
        ++n;
    }
}

void MainFrame_EditTest::undoingAMarkMoveRedrawsTheMarks() {
    Open(m_withPicture);
    CKerfanView* view = m_host->frame.View();
    // Reads the place from the view's last layout, not from the document, because the redraw is
    // what is being checked.
    const auto mark1 = [view] {
        return QPoint(view->Frame().marks.mark1[0].x, view->Frame().marks.mark1[0].y);
    };
    const QPoint before = mark1();
    const double width = Doc().Point(0, 0)->fWidthPx;
    // Changes the document directly, without the mouse, so the view can learn of the new place
    // only through the document.
    Doc().MoveMark(0, 0, kerfan::CaliperMark::First, {150, 240});
    const QPoint moved = mark1();
    // The stored x goes from 200 to 150, so the tip has to move left on the screen whatever the
    // zoom.
    QVERIFY(moved.x() < before.x());

    Run(ID_EDIT_UNDO);
    QCOMPARE(mark1(), before);
    // Compared exactly: undo has to bring back the old width along with the mark.
    QCOMPARE(Doc().Point(0, 0)->fWidthPx, width);
    Run(ID_EDIT_REDO);
    QCOMPARE(mark1(), moved);
}

void MainFrame_EditTest::revertDrawsOnceAtTheEnd() {
    Open(m_threeComponents);
    // Each delete moves the next point up to index 0, so the same click three times empties A. The
    // last pair deletes the whole component B, which leaves four steps for the revert to take
    // back.
    for (const auto& [nComp, nPoint] : {std::pair{0, 0}, {0, 0}, {0, 0}, {1, -1}}) {
        ClickText(nComp, nPoint);
        Run(ID_EDIT_DELETE);
    }
    QCOMPARE(ModelText(), u"A[] C[测点1]"_s);
    // Whole pictures drawn; Qt may still touch up the strip under the point buttons.
    struct PaintCounter : QObject {
        QWidget* viewport = nullptr;
        int nPaints = 0;
        bool eventFilter(QObject* /*watched*/, QEvent* event) override {
            // Counts only paints that cover the entire viewport; a smaller strip repainted on its
            // own is left out.
            if (event->type() == QEvent::Paint &&
                static_cast<QPaintEvent*>(event)->rect().contains(viewport->rect()))
                ++nPaints;
            // False lets the event go on to the viewport, so counting does not stop the painting.
            return false;
        }
    } counter;
    counter.viewport = m_host->frame.View()->viewport();
    // Each Run() above has already processed the events, so paints caused by the deletes should
    // not be left over to be counted here.
    counter.viewport->installEventFilter(&counter);
    // Triggered directly and not through Run(), which would process events and let the paint
    // happen before the first count is read.
    m_host->frame.Action(ID_EDIT_REVERT)->trigger();
    // Nothing may be drawn while the four steps are being taken back; the view only asks for an
    // update.
    QCOMPARE(counter.nPaints, 0);
    QCoreApplication::processEvents();
    // The requests made on the way are merged into a single paint once the event loop runs,
    // showing just the final state.
    QCOMPARE(counter.nPaints, 1);
    QCOMPARE(ModelText(), u"A[测点1,测点2,测点3] B[测点1,测点2] C[测点1]"_s);
    QCOMPARE(Mismatch(), QString());
    // The revert also leaves no step to undo, so the document is back where it was after opening.
    QVERIFY(!m_host->frame.Action(ID_EDIT_UNDO)->isEnabled());
}

QTEST_MAIN(MainFrame_EditTest)
#include "MainFrame_EditTest.moc"
