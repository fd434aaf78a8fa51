#include "TableTestData.h"

#include "table/GridCtrl.h"
#include "table/OutputWnd.h"

#include "model/KerfanDoc.h"

#include <QSignalSpy>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

using Cell = CGridCtrl::CellID;

QStringList RowTexts(const CGridCtrl& grid, int row) {
    QStringList texts;
    for (int col = 0; col < grid.GetColumnCount(); ++col)
        texts << grid.GetItemText(row, col);
    return texts;
}

} // namespace

class OutputWndTest : public QObject {
    Q_OBJECT

private slots:
    void layout() {
        kerfan::CKerfanDoc doc;
        COutputWnd pane(doc);
        const CGridCtrl& grid = *pane.Grid();
        QCOMPARE(grid.GetColumnCount(), 13);
        QCOMPARE(grid.GetRowCount(), 2);
        QCOMPARE(grid.GetItemText(0, 0), QStringLiteral("构件信息"));
        QCOMPARE(
            RowTexts(grid, 1),
            (QStringList{u"序号"_s, u"构件号"_s, u"测试类型"_s, u"测点数"_s, u"建立日期"_s,
                         u"建立时间"_s, u"最大缝宽(mm)"_s, u"最小缝宽(mm)"_s, u"平均缝宽(mm)"_s,
                         u"最大缝深(mm)"_s, u"最小缝深(mm)"_s, u"平均缝深(mm)"_s, u"备注"_s}));
        const QList<int> widths{50, 100, 70, 65, 100, 100, 90, 90, 90, 0, 0, 0, 115};
        for (int col = 0; col < 13; ++col) {
            QCOMPARE(grid.GetColumnWidth(col), widths[col]);
            QCOMPARE(grid.isColumnHidden(col), widths[col] == 0);
        }
        QCOMPARE(grid.GetRowHeight(0), 25);
        QCOMPARE(grid.GetRowHeight(1), 25);
        QCOMPARE(grid.GetDefCellHeight(), 25);
        QCOMPARE(grid.horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
        QCOMPARE(grid.selectionBehavior(), QAbstractItemView::SelectItems);
        // No title bar; the pane can only be resized.
        QVERIFY(pane.titleBarWidget() && pane.titleBarWidget()->sizeHint().isEmpty());
        QCOMPARE(pane.features(), QDockWidget::NoDockWidgetFeatures);
    }

    void refreshFillsEveryComponentAndFocusesTheCurrentOne() {
        kerfan::CKerfanDoc doc;
        kerfan::test::AppendComponent(doc.m_arrComponents, "梁1", 0, 2);
        kerfan::test::AppendComponent(doc.m_arrComponents, "柱2", 1, 1);
        kerfan::test::AppendComponent(doc.m_arrComponents, "板3", 2, 0);
        doc.m_nCurComp = 1;
        COutputWnd pane(doc);
        QSignalSpy selected(&pane, &COutputWnd::componentSelected);
        pane.RefreshComponentGrid();
        const CGridCtrl& grid = *pane.Grid();
        QCOMPARE(grid.GetRowCount(), 5);
        // 10 and 20 px at the default 54.656 px/mm
        QCOMPARE(RowTexts(grid, 2),
                 (QStringList{u"1"_s, u"梁1"_s, u"监测"_s, u"2"_s, u"2013-05-02"_s, u" 10:00:00"_s,
                              u"0.37"_s, u"0.18"_s, u"0.27"_s, u"0"_s, u"0"_s, u"0"_s, QString()}));
        QCOMPARE(grid.GetItemText(3, 2), u"检测"_s);
        QCOMPARE(grid.GetItemText(4, 0), u"3"_s);
        QCOMPARE(grid.GetItemText(4, 2), u"无测宽"_s);
        QCOMPARE(grid.GetFocusCell(), (Cell{3, 1}));

        // A refill replaces the rows.
        doc.m_arrComponents.pop_back();
        doc.m_nCurComp = 0;
        pane.RefreshComponentGrid();
        QCOMPARE(grid.GetRowCount(), 4);
        QCOMPARE(grid.GetFocusCell(), (Cell{2, 1}));
        QVERIFY(selected.isEmpty());
    }

    void refreshLeavesTheTableEmpty_data() {
        QTest::addColumn<int>("pointCounts"); // -1: nothing loaded
        QTest::addColumn<int>("curComp");
        QTest::newRow("nothing loaded") << -1 << -1;
        QTest::newRow("a lone component without points") << 0 << 0;
        QTest::newRow("no current component") << 3 << -1;
    }

    void refreshLeavesTheTableEmpty() {
        QFETCH(int, pointCounts);
        QFETCH(int, curComp);
        kerfan::CKerfanDoc doc;
        if (pointCounts >= 0)
            kerfan::test::AppendComponent(doc.m_arrComponents, "梁1", 0, pointCounts);
        COutputWnd pane(doc);
        doc.m_nCurComp = 0;
        kerfan::test::AppendComponent(doc.m_arrComponents, "柱2", 0, 1);
        pane.RefreshComponentGrid(); // earlier rows must go
        doc.m_arrComponents.pop_back();
        doc.m_nCurComp = curComp;
        pane.RefreshComponentGrid();
        QCOMPARE(pane.Grid()->GetRowCount(), 2);
        QCOMPARE(pane.Grid()->GetFocusCell(), Cell{});
    }

    void appendAddsOneRowAtTheEnd() {
        kerfan::CKerfanDoc doc;
        kerfan::test::AppendComponent(doc.m_arrComponents, "梁1", 0, 0);
        doc.m_nCurComp = 0;
        COutputWnd pane(doc);
        pane.RefreshComponentGrid(); // the lone empty component shows no row
        kerfan::test::AppendComponent(doc.m_arrComponents, "柱2", 1, 3);
        pane.AppendComponentRow(1);
        pane.AppendComponentRow(2); // no such component
        pane.AppendComponentRow(-1);
        const CGridCtrl& grid = *pane.Grid();
        QCOMPARE(grid.GetRowCount(), 3);
        QCOMPARE(grid.GetItemText(2, 0), u"2"_s);
        QCOMPARE(grid.GetItemText(2, 1), u"柱2"_s);
        QCOMPARE(grid.GetItemText(2, 3), u"3"_s);
    }

    void clickingARowSelectsItsComponent() {
        kerfan::CKerfanDoc doc;
        for (const char* name : {"梁1", "柱2", "板3"})
            kerfan::test::AppendComponent(doc.m_arrComponents, name, 0, 1);
        doc.m_nCurComp = 0;
        COutputWnd pane(doc);
        pane.resize(900, 200);
        pane.show();
        QVERIFY(QTest::qWaitForWindowExposed(&pane));
        pane.RefreshComponentGrid();
        QSignalSpy selected(&pane, &COutputWnd::componentSelected);
        CGridCtrl& grid = *pane.Grid();
        const auto centre = [&](int row, int col) {
            return grid.visualRect(grid.model()->index(row, col)).center();
        };
        QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, centre(4, 5));
        QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, centre(3, 0));
        QCOMPARE(selected.count(), 2);
        QCOMPARE(selected.at(0).at(0).toInt(), 2);
        QCOMPARE(selected.at(1).at(0).toInt(), 1);
        QCOMPARE(grid.GetFocusCell(), (Cell{3, 1}));
    }
};

QTEST_MAIN(OutputWndTest)
#include "OutputWndTest.moc"
