#include "PictureViewHost.h"

#include "view/KerfanView.h"

#include "document/KerfanDoc.h"
#include "encoding/TextCodec.h"
#include "model/ComponentStatistics.h"
#include "notify/DocNotifier.h"
#include "panel/ClassView.h"
#include "panel/ViewTree.h"
#include "table/GridCtrl.h"
#include "table/OutputWnd.h"
#include "table/PointTable.h"

#include <QApplication>
#include <QMainWindow>
#include <QPushButton>
#include <QTest>

#include <memory>

using namespace Qt::StringLiterals;

namespace {

// A component whose points are widthsPx wide at 100 pixels per millimetre.
std::shared_ptr<kerfan::COMPOTENT> Component(const char* name,
                                             std::initializer_list<int> widthsPx) {
    auto comp = std::make_shared<kerfan::COMPOTENT>();
    comp->strName = kerfan::Utf8Text::FromUtf8(name);
    comp->fScale = 100.0F;
    int n = 0;
    for (int width : widthsPx) {
        auto point = std::make_shared<kerfan::IMAGEINFO>();
        point->strName = kerfan::GbkText::FromUtf8("测点" + std::to_string(++n));
        point->strWidthTime = "2024-05-0" + std::to_string(n) + " 10:00:00";
        point->pPicture = std::make_shared<const kerfan::IMAGEBUFFER>(std::string(8, 'p'));
        point->nX2 = width;
        point->UpdateWidth();
        comp->arrPoints.push_back(point);
    }
    comp->nPointCount = static_cast<int>(comp->arrPoints.size());
    kerfan::ComputeLoadStatistics(*comp);
    return comp;
}

// The view with both panes in a window, as the main frame arranges them.
struct Host {
    kerfan::CKerfanDoc doc;
    CDocNotifier notifier{doc};
    kerfan::PictureCache pictures;
    QMainWindow window;
    CClassView* classView = new CClassView(notifier, &window);
    COutputWnd* output = new COutputWnd(notifier, &window);
    CKerfanView* view = new CKerfanView(notifier, pictures, &window);
    CPointTable* pointTable = new CPointTable(notifier);

    Host() {
        view->SetPointTable(pointTable, [this] { return pointTable->EndEdit(); });
        window.addDockWidget(Qt::LeftDockWidgetArea, classView);
        window.addDockWidget(Qt::BottomDockWidgetArea, output);
        window.setCentralWidget(view);
        window.resize(1000, 700);
        view->OnInitialUpdate();
        window.show();
    }

    // Components A (3 points), B (2 points) and C (none), loaded in place of what was there.
    void Load() {
        doc.ReplaceComponents(
            {Component("A", {10, 20, 30}), Component("B", {40, 50}), Component("C", {})}, "");
    }

    QTreeWidgetItem* TreeSelection() const {
        const auto selected = classView->Tree()->selectedItems();
        return selected.isEmpty() ? nullptr : selected.front();
    }

    void ClickTreeItem(int nComp, int nPoint) {
        CViewTree* tree = classView->Tree();
        const QRect rect = tree->visualItemRect(classView->FindItem(nComp, nPoint));
        // Right of the label, away from the check box.
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {},
                          QPoint(rect.right() - 4, rect.center().y()));
        QCoreApplication::processEvents(); // the tree may show another item after Qt's move
    }

    static void ClickRow(CGridCtrl* grid, int row) {
        const QRect rect = grid->visualRect(grid->model()->index(row, 1));
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, rect.center());
    }
};

} // namespace

class KerfanViewTest : public QObject {
    Q_OBJECT

private slots:
    void init() { m_host = std::make_unique<Host>(); }
    void cleanup() { m_host.reset(); }

    void modesShowTheirWidgets();
    void zoomLevelsStopAtTheirLimits();
    void zoomNeedsAPointOutsideTableMode();
    void pointButtonsArePlacedByIntegerArithmetic_data();
    void pointButtonsArePlacedByIntegerArithmetic();
    void buttonsAndKeysStepThroughThePoints();
    void tableModeStepsMoveTheFocusRow();
    void treeSelectionTravelsToViewAndTables();
    void tableSelectionsMakeComponentAndPointCurrent();
    void componentWithoutPointsLeavesNoPointCurrent();
    void pointEditsUpdateTheComponentGrid();
    void tableModeWithoutCurrentComponentShowsHeadingsOnly();
    void anEmptyLoadLeavesNothingOfTheEarlierFile();

private:
    // Current component and point, the tree's selection and the focus rows of both tables agree.
    void VerifyInStep(int nComp, int nPoint);

    std::unique_ptr<Host> m_host;
};

void KerfanViewTest::VerifyInStep(int nComp, int nPoint) {
    Host& h = *m_host;
    QCOMPARE(h.doc.CurComp(), nComp);
    QCOMPARE(h.doc.CurPoint(), nPoint);
    int treeComp = -2;
    int treePoint = -2;
    h.classView->GetItemPos(h.TreeSelection(), &treeComp, &treePoint);
    QCOMPARE(treeComp, nComp);
    QCOMPARE(treePoint, nPoint);
    QCOMPARE(h.output->Grid()->GetFocusCell().row, CGridCtrl::GridRow(nComp));
    const int points = static_cast<int>(h.doc.Component(nComp)->arrPoints.size());
    QCOMPARE(h.pointTable->GetRowCount(), CGridCtrl::GridRow(points));
    if (nPoint >= 0)
        QCOMPARE(h.pointTable->GetFocusCell().row, CGridCtrl::GridRow(nPoint));
}

void KerfanViewTest::modesShowTheirWidgets() {
    Host& h = *m_host;
    CKerfanView* view = h.view;
    // Nothing loaded: back in single mode the buttons stay hidden.
    view->OnViewThumbnails();
    view->OnViewSingle();
    QVERIFY(view->PrevPointButton()->isHidden());

    h.Load();
    view->OnViewTable();
    QCOMPARE(view->Mode(), VIEW_TABLE);
    QVERIFY(view->IsPointTableShown());
    QCOMPARE(h.pointTable->geometry(), view->viewport()->rect());
    QVERIFY(view->PrevPointButton()->isHidden());
    QVERIFY(view->NextPointButton()->isHidden());

    view->OnViewThumbnails();
    QCOMPARE(view->Mode(), VIEW_THUMBNAILS);
    QVERIFY(!view->IsPointTableShown());
    QVERIFY(view->NextPointButton()->isHidden());

    view->OnViewSingle();
    QCOMPARE(view->Mode(), VIEW_SINGLE);
    QVERIFY(view->PrevPointButton()->isVisible());
    QVERIFY(view->NextPointButton()->isVisible());

    // A new document's initial update hides the table whatever the mode.
    view->OnViewTable();
    view->OnInitialUpdate();
    QVERIFY(!view->IsPointTableShown());
    QCOMPARE(view->Mode(), VIEW_TABLE);
}

void KerfanViewTest::zoomLevelsStopAtTheirLimits() {
    struct Case {
        int mode;
        int ins;
        int outs;
        bool bDefault;
        int zoom;
        int thumbZoom;
    };
    const Case cases[] = {
        {VIEW_SINGLE, 6, 0, false, 5, 0},      {VIEW_SINGLE, 0, 3, false, -2, 0},
        {VIEW_SINGLE, 2, 0, true, 0, 0},       {VIEW_THUMBNAILS, 5, 0, false, 0, 4},
        {VIEW_THUMBNAILS, 0, 6, false, 0, -5}, {VIEW_THUMBNAILS, 0, 2, true, 0, 0},
        {VIEW_TABLE, 2, 1, true, 0, 0},
    };
    for (const Case& c : cases) {
        init();
        Host& h = *m_host;
        h.Load();
        if (c.mode == VIEW_THUMBNAILS)
            h.view->OnViewThumbnails();
        else if (c.mode == VIEW_TABLE)
            h.view->OnViewTable();
        for (int i = 0; i < c.ins; ++i)
            h.view->OnZoomIn();
        for (int i = 0; i < c.outs; ++i)
            h.view->OnZoomOut();
        if (c.bDefault)
            h.view->OnZoomDefault();
        QCOMPARE(h.view->Zoom(), c.zoom);
        QCOMPARE(h.view->ThumbZoom(), c.thumbZoom);
    }
    // The levels stay with their mode.
    Host& h = *m_host;
    h.view->OnViewSingle();
    h.view->OnZoomIn();
    h.view->OnViewThumbnails();
    h.view->OnZoomOut();
    h.view->OnViewSingle();
    QCOMPARE(h.view->Zoom(), 1);
    QCOMPARE(h.view->ThumbZoom(), -1);
}

void KerfanViewTest::zoomNeedsAPointOutsideTableMode() {
    Host& h = *m_host;
    QVERIFY(!h.view->CanZoom());
    h.Load();
    QVERIFY(h.view->CanZoom());
    h.view->OnViewThumbnails();
    QVERIFY(h.view->CanZoom());
    h.view->OnViewTable();
    QVERIFY(!h.view->CanZoom());
}

void KerfanViewTest::pointButtonsArePlacedByIntegerArithmetic_data() {
    QTest::addColumn<QSize>("client");
    QTest::addColumn<QRect>("up");
    QTest::addColumn<QRect>("down");
    QTest::newRow("even") << QSize(1000, 600) << QRect(900, 40, 100, 80)
                          << QRect(900, 120, 100, 80);
    // 799 * 18 / 20 = 719.1 and 451 / 15 = 30.07 are truncated; the widths take the rest.
    QTest::newRow("truncating") << QSize(799, 451) << QRect(719, 30, 80, 60)
                                << QRect(719, 90, 80, 60);
}

void KerfanViewTest::pointButtonsArePlacedByIntegerArithmetic() {
    QFETCH(QSize, client);
    QFETCH(QRect, up);
    QFETCH(QRect, down);
    Host& h = *m_host;
    CKerfanView view(h.notifier, h.pictures);
    const int frame = 2 * view.frameWidth();
    view.resize(client + QSize(frame, frame));
    view.show();
    QCOMPARE(view.viewport()->size(), client);
    QCOMPARE(view.PrevPointButton()->geometry(), up);
    QCOMPARE(view.NextPointButton()->geometry(), down);
    QCOMPARE(view.PrevPointButton()->text(), u"↑"_s);
    QCOMPARE(view.NextPointButton()->text(), u"↓"_s);
}

void KerfanViewTest::buttonsAndKeysStepThroughThePoints() {
    Host& h = *m_host;
    h.Load(); // A: 3 points, B: 2, C: none
    CKerfanView* view = h.view;
    // "↑" on the first point of the file does nothing.
    QTest::mouseClick(view->PrevPointButton(), Qt::LeftButton);
    VerifyInStep(0, 0);
    QTest::mouseClick(view->NextPointButton(), Qt::LeftButton);
    VerifyInStep(0, 1);
    // From the last point "↓" goes on into the next component, from the button as from the key.
    QTest::keyClick(view, Qt::Key_Down);
    QTest::keyClick(view->NextPointButton(), Qt::Key_Down);
    VerifyInStep(1, 0);
    QTest::keyClick(view->PrevPointButton(), Qt::Key_Up);
    VerifyInStep(0, 2);

    struct Step {
        Qt::Key key;
        int nComp, nPoint;
    };
    const Step steps[] = {
        {Qt::Key_Home, 0, 0},     {Qt::Key_End, 0, 2},       {Qt::Key_PageDown, 1, 0},
        {Qt::Key_End, 1, 1},      {Qt::Key_PageUp, 0, 0},    {Qt::Key_PageUp, 0, 0},
        {Qt::Key_PageDown, 1, 0}, {Qt::Key_PageDown, 2, -1}, {Qt::Key_PageDown, 2, -1},
        {Qt::Key_Up, 1, 1},
    };
    for (const Step& s : steps) {
        QTest::keyClick(view, s.key);
        QCOMPARE(h.doc.CurComp(), s.nComp);
        QCOMPARE(h.doc.CurPoint(), s.nPoint);
    }
    VerifyInStep(1, 1);
}

void KerfanViewTest::tableModeStepsMoveTheFocusRow() {
    Host& h = *m_host;
    h.Load();
    h.view->OnViewTable();
    CPointTable* table = h.pointTable;
    // One key press is one step, also when the table itself has the keyboard.
    QTest::keyClick(table, Qt::Key_Down);
    VerifyInStep(0, 1);
    QTest::keyClick(table, Qt::Key_End);
    VerifyInStep(0, 2);
    QTest::keyClick(table, Qt::Key_Up);
    VerifyInStep(0, 1);
    QTest::keyClick(table, Qt::Key_PageDown);
    VerifyInStep(1, 0);
}

void KerfanViewTest::treeSelectionTravelsToViewAndTables() {
    Host& h = *m_host;
    h.Load();
    h.ClickTreeItem(0, 2);
    VerifyInStep(0, 2);
    // A point of another component becomes current itself.
    h.ClickTreeItem(1, 1);
    VerifyInStep(1, 1);
    QCOMPARE(h.pointTable->GetItemText(3, 1), u"测点2"_s);
    // The component item stands for its first point.
    h.ClickTreeItem(1, -1);
    QCOMPARE(h.doc.CurPoint(), 0);
    QCOMPARE(h.pointTable->GetFocusCell().row, 2);
    // A mode command first brings the tree back to the current point.
    h.view->OnViewThumbnails();
    VerifyInStep(1, 0);
}

void KerfanViewTest::tableSelectionsMakeComponentAndPointCurrent() {
    Host& h = *m_host;
    h.Load();
    Host::ClickRow(h.output->Grid(), 3);
    VerifyInStep(1, 0);
    h.view->OnViewTable();
    Host::ClickRow(h.pointTable, 3);
    VerifyInStep(1, 1);
    Host::ClickRow(h.output->Grid(), 2);
    VerifyInStep(0, 0);
}

void KerfanViewTest::componentWithoutPointsLeavesNoPointCurrent() {
    Host& h = *m_host;
    h.Load();
    h.ClickTreeItem(0, 2);
    Host::ClickRow(h.output->Grid(), 4);
    VerifyInStep(2, -1);
    QVERIFY(!h.view->CanZoom());
    QTest::keyClick(h.view, Qt::Key_Up);
    QTest::keyClick(h.view, Qt::Key_Down);
    VerifyInStep(2, -1);
}

void KerfanViewTest::pointEditsUpdateTheComponentGrid() {
    Host& h = *m_host;
    h.Load();
    CGridCtrl* grid = h.output->Grid();
    QCOMPARE(grid->GetItemText(2, 6), u"0.30"_s);

    h.doc.MoveMark(0, 1, kerfan::CaliperMark::Second, {250, 0});
    QCOMPARE(h.doc.SetWidthDate(0, 0, "2023-01-01"), kerfan::EditRefusal::None);
    QCOMPARE(grid->GetItemText(2, 6), u"2.50"_s); // maximum width
    QCOMPARE(grid->GetItemText(2, 7), u"0.10"_s); // minimum width
    QCOMPARE(grid->GetItemText(2, 8), u"0.97"_s); // (0.10 + 2.50 + 0.30) / 3
    QCOMPARE(grid->GetItemText(2, 4), u"2023-01-01"_s);
    QCOMPARE(h.pointTable->GetItemText(3, 2), u"2.50"_s);
    VerifyInStep(0, 0);
}

void KerfanViewTest::tableModeWithoutCurrentComponentShowsHeadingsOnly() {
    Host& h = *m_host;
    h.Load();
    h.view->OnViewTable();
    QCOMPARE(h.pointTable->GetRowCount(), 5);
    h.doc.ReplaceComponents({}, "");
    QCOMPARE(h.pointTable->GetRowCount(), 2);
}

void KerfanViewTest::anEmptyLoadLeavesNothingOfTheEarlierFile() {
    Host& h = *m_host;
    h.Load();
    h.view->OnZoomIn(); // a picture larger than the window has scroll bars too
    QVERIFY(h.view->NextPointButton()->isVisible());
    h.doc.ReplaceComponents({}, "");
    QVERIFY(h.view->PrevPointButton()->isHidden());
    QVERIFY(h.view->NextPointButton()->isHidden());
    QCOMPARE(h.classView->Tree()->topLevelItemCount(), 0);
    QCOMPARE(h.output->Grid()->GetRowCount(), 2);
    const QImage shown = h.view->viewport()->grab().toImage();
    for (int y = 0; y < shown.height(); y += 7)
        for (int x = 0; x < shown.width(); x += 7)
            QCOMPARE(shown.pixelColor(x, y), QColor(Qt::white));
}

QTEST_MAIN(KerfanViewTest)
#include "KerfanViewTest.moc"
