#include "TableTestData.h"

#include "table/PointTable.h"

#include "document/KerfanDoc.h"
#include "notify/DocNotifier.h"

#include <QTest>

#include <memory>

using namespace Qt::StringLiterals;

namespace {

using Cell = CGridCtrl::CellID;

} // namespace

class PointTableTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<kerfan::CKerfanDoc> m_doc;
    std::unique_ptr<CDocNotifier> m_notifier;

    // Components of 3, 40 and no points, the first one current.
    void Load() {
        kerfan::ComponentList components;
        kerfan::test::AppendComponent(components, "梁1", 0, 3);
        kerfan::test::AppendComponent(components, "柱2", 0, 40);
        kerfan::test::AppendComponent(components, "板3", 0, 0);
        m_doc->ReplaceComponents(std::move(components), "");
    }

private slots:
    void init() {
        m_notifier.reset(); // before the document it listens to
        m_doc = std::make_unique<kerfan::CKerfanDoc>();
        m_notifier = std::make_unique<CDocNotifier>(*m_doc);
    }

    void layout() {
        CPointTable table(*m_notifier);
        QCOMPARE(table.GetColumnCount(), 11);
        QCOMPARE(table.GetRowCount(), 2);
        QCOMPARE(table.GetItemText(0, 0), u"测点信息"_s);
        const QStringList headings{u"序号"_s,         u"测点号"_s,      u"缝宽值(mm)"_s,
                                   u"测宽日期"_s,     u"测宽时间"_s,    u"缝深值(mm)"_s,
                                   u"测深日期"_s,     u"测深时间"_s,    u"备注"_s,
                                   u"判读缝宽(mm)"_s, u"判读差值(mm)"_s};
        const QList<int> widths{50, 80, 100, 100, 90, 100, 100, 90, 275, 100, 100};
        for (int col = 0; col < 11; ++col) {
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

    void showsTheCurrentComponent() {
        CPointTable table(*m_notifier);
        Load();
        QCOMPARE(table.GetRowCount(), 5);
        const QStringList expected{u"2"_s,         u"2"_s,    u"0.37"_s,       u"2013-05-02"_s,
                                   u" 10:00:00"_s, u"0"_s,    u"2013-05-01"_s, u" 09:00:00"_s,
                                   QString(),      QString(), QString()};
        for (int col = 0; col < 11; ++col)
            QCOMPARE(table.GetItemText(3, col), expected[col]);
        QCOMPARE(table.GetFocusCell(), (Cell{2, 1}));
        // The whole focus row is marked, the fixed column excepted.
        const QModelIndexList selected = table.selectionModel()->selectedIndexes();
        QCOMPARE(selected.size(), 10);
        for (const QModelIndex& index : selected)
            QCOMPARE(index.row(), 2);

        // Rows follow the current component, the focus the current point.
        const struct {
            int nComp, nPoint;
            int rows, focusRow; // -1: no focus cell
        } steps[] = {{1, 39, 42, 41}, {1, 45, 42, 41}, {0, 2, 5, 4}, {2, 0, 2, -1}};
        for (const auto& step : steps) {
            m_doc->SelectComponent(step.nComp);
            m_doc->SelectPoint(step.nPoint);
            QCOMPARE(table.GetRowCount(), step.rows);
            QCOMPARE(table.GetFocusCell().row, step.focusRow);
        }
        m_doc->ReplaceComponents({}, "");
        QCOMPARE(table.GetRowCount(), 2);
    }

    void userSelectionMakesThePointCurrent() {
        CPointTable table(*m_notifier);
        table.resize(700, 300);
        table.show();
        QVERIFY(QTest::qWaitForWindowExposed(&table));
        Load();
        m_doc->SelectComponent(1);

        const QModelIndex third = table.model()->index(4, 8);
        QTest::mouseClick(table.viewport(), Qt::LeftButton, {}, table.visualRect(third).center());
        QCOMPARE(m_doc->CurPoint(), 2);
        QCOMPARE(table.GetFocusCell(), (Cell{4, 8}));
        QTest::keyClick(&table, Qt::Key_Down);
        QCOMPARE(m_doc->CurPoint(), 3);
        QCOMPARE(table.GetFocusCell().row, 5);

        // The focus row is scrolled into view.
        m_doc->SelectPoint(39);
        QVERIFY(table.viewport()->rect().contains(table.visualRect(table.model()->index(41, 1))));
    }
};

QTEST_MAIN(PointTableTest)
#include "PointTableTest.moc"
