/*
 * Checks the component pane against a real document: changes to the document reach the pane
 * through the notifier, and a click travels the other way to the current component. The pane is
 * built while the document is still empty, so its rows come from later changes and not from
 * construction. Two heading rows come first, which puts component i on grid row i + 2. The pane is
 * a local of the test function, so it goes before the notifier and the document that init made.
 */
#include "TableTestData.h"

#include "table/GridCtrl.h"
#include "table/OutputWnd.h"

#include "document/KerfanDoc.h"
#include "notify/DocNotifier.h"

#include <QTest>

#include <memory>

using namespace Qt::StringLiterals;

namespace {

using Cell = CGridCtrl::CellID;

// Hidden columns are included, so the depth texts take part in comparisons although the user does
// not see them.
QStringList RowTexts(const CGridCtrl& grid, int row) {
    QStringList texts;
    for (int col = 0; col < grid.GetColumnCount(); ++col)
        texts << grid.GetItemText(row, col);
    return texts;
}

} // namespace

class OutputWndTest : public QObject {
    Q_OBJECT

private:
    // Declared before the notifier, which is built on it: members are destroyed in reverse order,
    // so the notifier goes first at the end too.
    std::unique_ptr<kerfan::CKerfanDoc> m_doc;
    std::unique_ptr<CDocNotifier> m_notifier;

    // Count n makes component n with that many points. The same n is its test type, which is why
    // the first three read 监测, 检测 and 无测宽 in the pane. There are four names, so pass at most four
    // counts.
    static kerfan::ComponentList Components(std::initializer_list<int> pointCounts) {
        kerfan::ComponentList components;
        const char* names[] = {"梁1", "柱2", "板3", "墙4"};
        int n = 0;
        for (int count : pointCounts) {
            kerfan::test::AppendComponent(components, names[n], n, count);
            ++n;
        }
        return components;
    }

private slots:
    void init() {
        m_notifier.reset(); // before the document it listens to
        m_doc = std::make_unique<kerfan::CKerfanDoc>();
        m_notifier = std::make_unique<CDocNotifier>(*m_doc);
    }

    void layout() {
        COutputWnd pane(*m_notifier);
        const CGridCtrl& grid = *pane.Grid();
        QCOMPARE(grid.GetColumnCount(), 14);
        QCOMPARE(grid.GetRowCount(), 2);
        QCOMPARE(grid.GetItemText(0, 0), QStringLiteral("构件信息"));
        QCOMPARE(RowTexts(grid, 1),
                 (QStringList{u"序号"_s, u"构件号"_s, u"测试类型"_s, u"测点数"_s, u"建立日期"_s,
                              u"建立时间"_s, u"最大缝宽(mm)"_s, u"最小缝宽(mm)"_s,
                              u"平均缝宽(mm)"_s, u"最大缝深(mm)"_s, u"最小缝深(mm)"_s,
                              u"平均缝深(mm)"_s, u"备注"_s, u"超限测点数"_s}));
        // Width 0 means a hidden column, here the three depth columns 9 to 11.
        const QList<int> widths{50, 100, 70, 65, 100, 100, 90, 90, 90, 0, 0, 0, 115, 80};
        for (int col = 0; col < 14; ++col) {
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

    void showsEveryComponentAndFocusesTheCurrentOne() {
        COutputWnd pane(*m_notifier);
        m_doc->ReplaceComponents(Components({2, 1, 0}), "");
        m_doc->SelectComponent(1);
        const CGridCtrl& grid = *pane.Grid();
        // Three components below two heading rows.
        QCOMPARE(grid.GetRowCount(), 5);
        // 10 and 20 px at the default 54.656 px/mm
        QCOMPARE(RowTexts(grid, 2),
                 (QStringList{u"1"_s, u"梁1"_s, u"监测"_s, u"2"_s, u"2013-05-02"_s, u" 10:00:00"_s,
                              u"0.37"_s, u"0.18"_s, u"0.27"_s, u"0"_s, u"0"_s, u"0"_s, QString(),
                              u"1"_s})); // 0.37 mm lies beyond the default 0.30
        QCOMPARE(grid.GetItemText(3, 2), u"检测"_s);
        // The creation date and time cells say where they come from, since they do not open.
        for (const int col : {4, 5})
            QVERIFY(grid.model()
                        ->index(2, col)
                        .data(Qt::ToolTipRole)
                        .toString()
                        .contains(u"第一个测点的测试时间"_s));
        // A component without points still gets a row and a number.
        QCOMPARE(grid.GetItemText(4, 0), u"3"_s);
        QCOMPARE(grid.GetItemText(4, 2), u"无测宽"_s);
        // Component 1 is on row 3; the focus goes to the column after the row number.
        QCOMPARE(grid.GetFocusCell(), (Cell{3, 1}));

        // A reload replaces the rows; nothing loaded leaves the headings.
        m_doc->ReplaceComponents(Components({1, 1}), "");
        QCOMPARE(grid.GetRowCount(), 4);
        // The reload makes the first component current again, so the focus leaves row 3 for row 2.
        QCOMPARE(grid.GetFocusCell(), (Cell{2, 1}));
        m_doc->ReplaceComponents({}, "");
        QCOMPARE(grid.GetRowCount(), 2);
        // A default Cell stands for no focus.
        QCOMPARE(grid.GetFocusCell(), Cell{});
    }

    void rowsMatchComponentIndices_data() {
        QTest::addColumn<QList<int>>("loaded");   // point counts of the replacing load
        QTest::addColumn<QList<int>>("appended"); // point counts of an appended file
        // Each case has a component without points: alone, first in the load, or last in an append
        // to an empty document.
        QTest::newRow("a lone component without points") << QList<int>{0} << QList<int>{3};
        QTest::newRow("a first component without points") << QList<int>{0, 2} << QList<int>{1};
        QTest::newRow("appended to nothing") << QList<int>{} << QList<int>{1, 0};
    }

    void rowsMatchComponentIndices() {
        QFETCH(QList<int>, loaded);
        QFETCH(QList<int>, appended);
        COutputWnd pane(*m_notifier);
        kerfan::ComponentList components;
        kerfan::ComponentList more;
        // Runs on through both lists, so the number in a name equals the component's index after
        // the append. The loop at the end can then check a row from i alone.
        int n = 0;
        for (int count : loaded)
            kerfan::test::AppendComponent(components, "c" + std::to_string(n++), 0, count);
        for (int count : appended)
            kerfan::test::AppendComponent(more, "c" + std::to_string(n++), 0, count);
        m_doc->ReplaceComponents(std::move(components), "");
        m_doc->AppendComponents(std::move(more));
        const CGridCtrl& grid = *pane.Grid();
        // GridRow(n) is one past the last component row and so equals the row count: two
        // components give 4.
        QCOMPARE(grid.GetRowCount(), CGridCtrl::GridRow(n));
        for (int i = 0; i < n; ++i) {
            QCOMPARE(grid.GetItemText(CGridCtrl::GridRow(i), 0), QString::number(i + 1));
            QCOMPARE(grid.GetItemText(CGridCtrl::GridRow(i), 1), u"c"_s + QString::number(i));
        }
    }

    void clickingARowMakesItsComponentCurrent() {
        COutputWnd pane(*m_notifier);
        pane.resize(900, 200);
        pane.show();
        // The clicks below take their positions from visualRect, which needs the pane shown and
        // laid out.
        QVERIFY(QTest::qWaitForWindowExposed(&pane));
        m_doc->ReplaceComponents(Components({1, 1, 1}), "");
        CGridCtrl& grid = *pane.Grid();
        const auto centre = [&](int row, int col) {
            return grid.visualRect(grid.model()->index(row, col)).center();
        };
        // Row 4 is component 2. The cell hit holds a creation time, so selecting does not depend
        // on the name column.
        QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, centre(4, 5));
        QCOMPARE(m_doc->CurComp(), 2);
        // A click on the row number selects component 1 as well, and the focus lands beside the
        // number in column 1.
        QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, centre(3, 0));
        QCOMPARE(m_doc->CurComp(), 1);
        QCOMPARE(m_doc->CurPoint(), 0);
        QCOMPARE(grid.GetFocusCell(), (Cell{3, 1}));
    }
};

QTEST_MAIN(OutputWndTest)
#include "OutputWndTest.moc"
