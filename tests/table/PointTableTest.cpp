#include "TableTestData.h"

#include "table/PointTable.h"

#include "model/KerfanDoc.h"

#include <QSignalSpy>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

using Cell = CGridCtrl::CellID;

} // namespace

class PointTableTest : public QObject {
    Q_OBJECT

private:
    kerfan::CKerfanDoc m_doc;

private slots:
    void init() {
        m_doc = kerfan::CKerfanDoc();
        kerfan::test::AppendComponent(m_doc.m_arrComponents, "梁1", 0, 3);
        kerfan::test::AppendComponent(m_doc.m_arrComponents, "柱2", 0, 40);
        kerfan::test::AppendComponent(m_doc.m_arrComponents, "板3", 0, 0);
    }

    void layout() {
        CPointTable table(m_doc);
        QCOMPARE(table.GetColumnCount(), 9);
        QCOMPARE(table.GetRowCount(), 2);
        QCOMPARE(table.GetItemText(0, 0), u"测点信息"_s);
        const QStringList headings{u"序号"_s,     u"测点号"_s,   u"缝宽值(mm)"_s,
                                   u"测宽日期"_s, u"测宽时间"_s, u"缝深值(mm)"_s,
                                   u"测深日期"_s, u"测深时间"_s, u"备注"_s};
        const QList<int> widths{50, 80, 100, 100, 90, 0, 0, 0, 275};
        for (int col = 0; col < 9; ++col) {
            QCOMPARE(table.GetItemText(1, col), headings[col]);
            QCOMPARE(table.GetColumnWidth(col), widths[col]);
            QCOMPARE(table.isColumnHidden(col), widths[col] == 0);
        }
        QCOMPARE(table.GetRowHeight(0), 25);
        QCOMPARE(table.GetRowHeight(1), 25);
        QCOMPARE(table.GetDefCellHeight(), 23);
        QCOMPARE(table.selectionBehavior(), QAbstractItemView::SelectRows);
        QCOMPARE(table.selectionMode(), QAbstractItemView::SingleSelection);
    }

    void fillPointTableShowsTheFirstComponent() {
        CPointTable table(m_doc);
        m_doc.m_nCurComp = 1;
        table.FillRows(1);
        table.FillPointTable();
        QCOMPARE(m_doc.m_nCurComp, 0);
        QCOMPARE(table.GetRowCount(), 5);
        const QStringList expected{u"2"_s,          u"2"_s,         u"0.37"_s,
                                   u"2013-05-02"_s, u" 10:00:00"_s, u"0"_s,
                                   u"2013-05-01"_s, u" 09:00:00"_s, QString()};
        for (int col = 0; col < 9; ++col)
            QCOMPARE(table.GetItemText(3, col), expected[col]);
        QCOMPARE(table.GetFocusCell(), (Cell{2, 1}));
        // The whole focus row is marked, the fixed column excepted.
        const QModelIndexList selected = table.selectionModel()->selectedIndexes();
        QCOMPARE(selected.size(), 8);
        for (const QModelIndex& index : selected)
            QCOMPARE(index.row(), 2);
    }

    void fillPointTableWithNothingLoaded() {
        kerfan::CKerfanDoc empty;
        CPointTable table(empty);
        table.FillPointTable();
        QCOMPARE(empty.m_nCurComp, -1);
        QCOMPARE(table.GetRowCount(), 2);
    }

    void fillRowsShowsOneComponent_data() {
        QTest::addColumn<int>("comp");
        QTest::addColumn<int>("rows");
        QTest::newRow("second") << 1 << 42;
        QTest::newRow("without points") << 2 << 2;
        QTest::newRow("no such component") << 3 << 2;
        QTest::newRow("none") << -1 << 2;
    }

    void fillRowsShowsOneComponent() {
        QFETCH(int, comp);
        QFETCH(int, rows);
        CPointTable table(m_doc);
        table.FillRows(0);
        table.SetFocusPoint(2);
        table.FillRows(comp);
        QCOMPARE(table.GetRowCount(), rows);
        QCOMPARE(table.GetFocusCell(), Cell{}); // the caller places the focus
        if (rows > 2)
            QCOMPARE(table.GetItemText(rows - 1, 1), QString::number(rows - 2));
    }

    void setFocusPointClamps_data() {
        QTest::addColumn<int>("point");
        QTest::addColumn<int>("row");
        QTest::newRow("first") << 0 << 2;
        QTest::newRow("last") << 2 << 4;
        QTest::newRow("none") << -1 << 2;
        QTest::newRow("beyond") << 7 << 4;
    }

    void setFocusPointClamps() {
        QFETCH(int, point);
        QFETCH(int, row);
        CPointTable table(m_doc);
        table.FillRows(0);
        table.SetFocusPoint(point);
        QCOMPARE(table.GetFocusCell(), (Cell{row, 1}));
    }

    void userSelectionNamesThePointBeforeTheFocusMoves() {
        CPointTable table(m_doc);
        table.resize(700, 300);
        table.show();
        QVERIFY(QTest::qWaitForWindowExposed(&table));
        table.FillRows(1);
        table.SetFocusPoint(0);
        QList<int> points;
        QList<int> focusRows;
        connect(&table, &CPointTable::pointSelected, this, [&](int point) {
            points << point;
            focusRows << table.GetFocusCell().row;
        });

        const QModelIndex third = table.model()->index(4, 8);
        QTest::mouseClick(table.viewport(), Qt::LeftButton, {}, table.visualRect(third).center());
        QCOMPARE(table.GetFocusCell(), (Cell{4, 8}));
        QTest::keyClick(&table, Qt::Key_Down);
        QCOMPARE(points, (QList<int>{2, 3}));
        QCOMPARE(focusRows, (QList<int>{2, 4}));

        // The focus row is scrolled into view.
        table.SetFocusPoint(39);
        QVERIFY(table.viewport()->rect().contains(table.visualRect(table.model()->index(41, 1))));
        QCOMPARE(points.size(), 2);
    }
};

QTEST_MAIN(PointTableTest)
#include "PointTableTest.moc"
