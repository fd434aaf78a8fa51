/*
 * Drives a grid model directly, without a view, to pin down where a cell's text comes from: a row
 * source, a text set on the cell, or neither. The first test takes one model through reading,
 * inserting, removing and refreshing rows, so its steps depend on the row positions left by those
 * before. The second works without a source and checks the fixed cells as well. Grid rows include
 * the fixed rows, source indices do not.
 */
#include "table/GridModel.h"

#include <QSignalSpy>
#include <QTest>

#include <string>
#include <vector>

namespace {

// Source index 0 is therefore grid row 2.
constexpr int kFixedRows = 2;

} // namespace

class GridModelTest : public QObject {
    Q_OBJECT

private slots:
    // A row source is read when a row is drawn, once, until the row is refreshed; a text set
    // on a row (an edit's) stands until then, and moves with its row.
    void sourceRowsAreReadWhenDrawnAndSetTextsMoveWithTheirRows() {
        CGridModel model(kFixedRows, 1);
        model.SetColumns(3);
        model.SetRows(kFixedRows + 10'000);
        int nReads = 0;
        std::string suffix;
        model.SetRowSource(
            [&](int nIndex) {
                ++nReads;
                return std::vector<std::string>{std::to_string(nIndex + 1), "a" + suffix, "b"};
            },
            [](int nIndex, int col) -> std::optional<QBrush> {
                // nullopt leaves the background to the model, while an empty QBrush is an answer
                // of its own. Column 1 below shows the first, row 3 of column 2 the second.
                if (col != 2)
                    return std::nullopt;
                return nIndex == 0 ? QBrush(Qt::red) : QBrush();
            });
        QCOMPARE(nReads, 0);
        // Row 9001 is index 9001 - 2 = 8999, whose text is 8999 + 1 = 9000. The next cell comes
        // from the same read, so the count stays at 1.
        QCOMPARE(model.Text(9'001, 0), QStringLiteral("9000"));
        QCOMPARE(model.index(9'001, 1).data().toString(), QStringLiteral("a"));
        QCOMPARE(nReads, 1);
        QCOMPARE(model.index(2, 2).data(Qt::BackgroundRole).value<QBrush>().color(),
                 QColor(Qt::red));
        QCOMPARE(model.index(3, 2).data(Qt::BackgroundRole).value<QBrush>().style(), Qt::NoBrush);
        QCOMPARE(model.index(3, 1).data(Qt::BackgroundRole).value<QBrush>(),
                 model.index(4, 1).data(Qt::BackgroundRole).value<QBrush>());

        model.SetText(4, 1, QStringLiteral("typed"));
        // The typed text moves from row 4 to 6 when two rows enter at 3, then to 5 when row 2
        // goes, and disappears with row 5 itself.
        model.InsertRows(3, 2);
        QCOMPARE(model.Text(6, 1), QStringLiteral("typed"));
        QCOMPARE(model.Text(4, 1), QStringLiteral("a"));
        model.RemoveRows(2, 1);
        QCOMPARE(model.Text(5, 1), QStringLiteral("typed"));
        model.RemoveRows(5, 1);
        QCOMPARE(model.Text(5, 1), QStringLiteral("a"));

        model.SetText(7, 1, QStringLiteral("typed"));
        suffix = "'";
        QSignalSpy changed(&model, &CGridModel::dataChanged);
        // Drops the typed text and reads the source again, hence the new suffix.
        model.RefreshRows(7, 8);
        QCOMPARE(changed.count(), 1);
        QCOMPARE(model.Text(7, 1), QStringLiteral("a'"));
        QCOMPARE(model.rowCount(), kFixedRows + 10'000);
    }

    // Without a source the grid keeps what is set; fixed cells never open or select.
    void setTextsStayAndFixedCellsAreInert() {
        CGridModel model(kFixedRows, 1);
        model.SetColumns(2);
        model.SetRows(kFixedRows + 1);
        model.SetText(0, 0, QStringLiteral("Title"));
        model.SetText(2, 1, QStringLiteral("x"));
        // With no source to read from, a refresh must leave set texts alone. The 3 is one past the
        // last row.
        model.RefreshRows(2, 3);
        QCOMPARE(model.Text(0, 0), QStringLiteral("Title"));
        QCOMPARE(model.Text(2, 1), QStringLiteral("x"));
        QVERIFY(model.setData(model.index(2, 1), QStringLiteral("y")));
        QCOMPARE(model.Text(2, 1), QStringLiteral("y"));
        QCOMPARE(model.flags(model.index(1, 1)), Qt::ItemIsEnabled);
        QCOMPARE(model.flags(model.index(2, 0)), Qt::ItemIsEnabled);
        QVERIFY(model.flags(model.index(2, 1)) & Qt::ItemIsEditable);
        model.SetRows(kFixedRows);
        model.SetRows(kFixedRows + 1);
        QCOMPARE(model.Text(2, 1), QString()); // removed with its row
    }
};

QTEST_MAIN(GridModelTest)
#include "GridModelTest.moc"
