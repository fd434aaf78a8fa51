#include "table/GridCtrl.h"
#include "table/GridHeader.h"

#include <QApplication>
#include <QLineEdit>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>

#include <array>

namespace {

constexpr std::array<kerfan::GridColumn, 4> kColumns{{
    {"No", 40},
    {"Name", 80},
    {"Hidden", 0},
    {"Remark", 120},
}};

using Cell = CGridCtrl::CellID;

} // namespace

class GridCtrlTest : public QObject {
    Q_OBJECT

private:
    // A shown grid with `dataRows` rows; cell (r, c) holds "r,c".
    std::unique_ptr<CGridCtrl> MakeGrid(int dataRows) {
        auto grid = std::make_unique<CGridCtrl>();
        grid->InitLayout("Title", kColumns, 23);
        grid->SetRowCount(CGridCtrl::kFixedRows + dataRows);
        for (int row = CGridCtrl::kFixedRows; row < grid->GetRowCount(); ++row)
            for (int col = 0; col < grid->GetColumnCount(); ++col)
                grid->SetItemText(row, col, QStringLiteral("%1,%2").arg(row).arg(col));
        grid->resize(400, 200);
        grid->show();
        if (!QTest::qWaitForWindowExposed(grid.get()))
            return nullptr;
        return grid;
    }

    static QPoint CellCentre(const CGridCtrl& grid, int row, int col) {
        return grid.visualRect(grid.model()->index(row, col)).center();
    }

    static QLineEdit* Editor(const CGridCtrl& grid, int row, int col) {
        return qobject_cast<QLineEdit*>(grid.indexWidget(grid.model()->index(row, col)));
    }

    static QString LastCell(const QSignalSpy& spy) {
        return QStringLiteral("%1,%2").arg(spy.last().at(0).toInt()).arg(spy.last().at(1).toInt());
    }

private slots:
    void fixedRowsAreTheHeaderAndStayWhileDataScrolls() {
        auto grid = MakeGrid(40);
        QVERIFY(grid);
        QCOMPARE(grid->GetItemText(0, 0), QStringLiteral("Title"));
        QCOMPARE(grid->GetItemText(1, 3), QStringLiteral("Remark"));
        QCOMPARE(grid->GetRowHeight(0), 25);
        QCOMPARE(grid->GetRowHeight(1), 25);
        QCOMPARE(grid->GetRowHeight(2), 23);
        QCOMPARE(grid->Header()->height(), 50);
        QVERIFY(grid->isRowHidden(0) && grid->isRowHidden(1));
        QCOMPARE(grid->rowAt(0), 2); // the first data row sits right below the header

        grid->verticalScrollBar()->setValue(grid->verticalScrollBar()->maximum());
        QVERIFY(grid->rowAt(0) > 2);
        QVERIFY(grid->Header()->isVisible());
        QCOMPARE(grid->Header()->geometry().top(), grid->frameWidth());
    }

    void zeroWidthColumnsStayHiddenAndWidthsAreFixed() {
        auto grid = MakeGrid(1);
        QVERIFY(grid);
        QCOMPARE(grid->GetColumnWidth(0), 40);
        QCOMPARE(grid->GetColumnWidth(2), 0);
        QVERIFY(grid->isColumnHidden(2));
        for (int col = 0; col < grid->GetColumnCount(); ++col)
            QCOMPARE(grid->Header()->sectionResizeMode(col), QHeaderView::Fixed);

        // Dragging the border of column 1 changes nothing.
        QHeaderView* header = grid->Header();
        const QPoint border(header->sectionViewportPosition(1) + header->sectionSize(1) - 1, 40);
        QTest::mousePress(header->viewport(), Qt::LeftButton, {}, border);
        QMouseEvent move(QEvent::MouseMove, border + QPoint(60, 0), header->mapToGlobal(border),
                         Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(header->viewport(), &move);
        QTest::mouseRelease(header->viewport(), Qt::LeftButton, {}, border + QPoint(60, 0));
        QCOMPARE(grid->GetColumnWidth(1), 80);
        QCOMPARE(grid->GetColumnWidth(2), 0);
    }

    void focusCellIsClampedIntoTheDataArea_data() {
        QTest::addColumn<int>("dataRows");
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("col");
        QTest::addColumn<int>("focusRow");
        QTest::addColumn<int>("focusCol");
        QTest::newRow("inside") << 3 << 3 << 2 << 3 << 2;
        QTest::newRow("title cell") << 3 << 0 << 0 << 2 << 1;
        QTest::newRow("negative") << 3 << -1 << -1 << 2 << 1;
        QTest::newRow("beyond") << 3 << 99 << 99 << 4 << 3;
        QTest::newRow("no data row") << 0 << 2 << 1 << -1 << -1;
    }

    void focusCellIsClampedIntoTheDataArea() {
        QFETCH(int, dataRows);
        QFETCH(int, row);
        QFETCH(int, col);
        QFETCH(int, focusRow);
        QFETCH(int, focusCol);
        auto grid = MakeGrid(dataRows);
        QVERIFY(grid);
        QSignalSpy changing(grid.get(), &CGridCtrl::selectionChanging);
        QSignalSpy changed(grid.get(), &CGridCtrl::selectionChanged);

        QCOMPARE(grid->SetFocusCell(row, col), Cell{});
        QCOMPARE(grid->GetFocusCell(), (Cell{focusRow, focusCol}));
        QCOMPARE(grid->SetFocusCell(row, col), (Cell{focusRow, focusCol}));
        QVERIFY(changing.isEmpty() && changed.isEmpty()); // only the user's moves notify
    }

    void deletingTheDataRowsLeavesNoFocus() {
        auto grid = MakeGrid(3);
        QVERIFY(grid);
        grid->SetFocusCell(4, 1);
        grid->DeleteNonFixedRows();
        QCOMPARE(grid->GetRowCount(), 2);
        QCOMPARE(grid->GetFocusCell(), Cell{});
        QCOMPARE(grid->GetItemText(1, 1), QStringLiteral("Name"));
    }

    void clicksNotifyBeforeAndAfterTheFocusMoves() {
        auto grid = MakeGrid(3);
        QVERIFY(grid);
        grid->SetFocusCell(2, 1);
        QList<Cell> focusWhenChanging;
        QList<Cell> focusWhenChanged;
        connect(grid.get(), &CGridCtrl::selectionChanging, this,
                [&] { focusWhenChanging << grid->GetFocusCell(); });
        connect(grid.get(), &CGridCtrl::selectionChanged, this,
                [&] { focusWhenChanged << grid->GetFocusCell(); });
        QSignalSpy changing(grid.get(), &CGridCtrl::selectionChanging);
        QSignalSpy changed(grid.get(), &CGridCtrl::selectionChanged);

        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, CellCentre(*grid, 3, 3));
        QCOMPARE(LastCell(changing), QStringLiteral("3,3"));
        QCOMPARE(LastCell(changed), QStringLiteral("3,3"));
        QCOMPARE(focusWhenChanging, QList<Cell>{(Cell{2, 1})});
        QCOMPARE(focusWhenChanged, QList<Cell>{(Cell{3, 3})});

        // The fixed column picks its row.
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, CellCentre(*grid, 4, 0));
        QCOMPARE(LastCell(changed), QStringLiteral("4,1"));
        QCOMPARE(grid->GetFocusCell(), (Cell{4, 1}));
        QVERIFY(!grid->selectionModel()->isSelected(grid->model()->index(4, 0)));

        // Below the last row, with the right button, on the header: nothing.
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, QPoint(100, 190));
        QTest::mouseClick(grid->viewport(), Qt::RightButton, {}, CellCentre(*grid, 2, 1));
        QTest::mouseClick(grid->Header()->viewport(), Qt::LeftButton, {}, QPoint(100, 10));
        QCOMPARE(changing.count(), 2);
        QCOMPARE(changed.count(), 2);
        QCOMPARE(grid->GetFocusCell(), (Cell{4, 1}));
    }

    void keysNotifyAndNeverLeaveTheDataArea() {
        auto grid = MakeGrid(3);
        QVERIFY(grid);
        grid->setFocus();
        grid->SetFocusCell(2, 1);
        QSignalSpy changing(grid.get(), &CGridCtrl::selectionChanging);
        QSignalSpy changed(grid.get(), &CGridCtrl::selectionChanged);

        QTest::keyClick(grid.get(), Qt::Key_Down);
        QCOMPARE(LastCell(changing), QStringLiteral("3,1"));
        QCOMPARE(LastCell(changed), QStringLiteral("3,1"));
        QTest::keyClick(grid.get(), Qt::Key_Right); // over the hidden column
        QCOMPARE(grid->GetFocusCell(), (Cell{3, 3}));

        QTest::keyClick(grid.get(), Qt::Key_Home);
        QTest::keyClick(grid.get(), Qt::Key_Up);
        QCOMPARE(grid->GetFocusCell(), (Cell{2, 1}));
        const qsizetype moves = changed.count();
        QTest::keyClick(grid.get(), Qt::Key_Up);
        QTest::keyClick(grid.get(), Qt::Key_Left);
        QTest::keyClick(grid.get(), Qt::Key_4); // no search jumping to the row of "4,…"
        QCOMPARE(grid->GetFocusCell(), (Cell{2, 1}));
        QCOMPARE(changed.count(), moves);
        QCOMPARE(changing.count(), moves);
    }

    void editsOpenOnlyWhenAcceptedAndEndWithTheNewText() {
        auto grid = MakeGrid(2);
        QVERIFY(grid);
        QSignalSpy begin(grid.get(), &CGridCtrl::beginEdit);
        QSignalSpy end(grid.get(), &CGridCtrl::endEdit);
        const QPoint cell = CellCentre(*grid, 3, 1);

        // Nobody accepts: the cell stays closed.
        QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, cell);
        QCOMPARE(begin.count(), 1);
        QVERIFY(!Editor(*grid, 3, 1));

        QString textAtEnd;
        connect(grid.get(), &CGridCtrl::beginEdit, this,
                [](int, int col, bool* refuse) { *refuse = col != 1; });
        connect(grid.get(), &CGridCtrl::endEdit, this,
                [&](int row, int col) { textAtEnd = grid->GetItemText(row, col); });

        QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, CellCentre(*grid, 3, 3));
        QVERIFY(!Editor(*grid, 3, 3));

        QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, cell);
        QLineEdit* editor = Editor(*grid, 3, 1);
        QVERIFY(editor);
        editor->setText(QStringLiteral("new"));
        QTest::keyClick(editor, Qt::Key_Return);
        QTRY_COMPARE(end.count(), 1); // the editor commits after it handled the key
        QCOMPARE(LastCell(end), QStringLiteral("3,1"));
        QCOMPARE(textAtEnd, QStringLiteral("new"));

        // Cancelled: the end still comes, with the old text in the cell.
        QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, cell);
        editor = Editor(*grid, 3, 1);
        QVERIFY(editor);
        editor->setText(QStringLiteral("dropped"));
        QTest::keyClick(editor, Qt::Key_Escape);
        QTRY_COMPARE(end.count(), 2);
        QCOMPARE(textAtEnd, QStringLiteral("new"));

        // Fixed cells never begin an edit.
        const qsizetype begun = begin.count();
        QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, CellCentre(*grid, 3, 0));
        QCOMPARE(begin.count(), begun);
    }
};

QTEST_MAIN(GridCtrlTest)
#include "GridCtrlTest.moc"
