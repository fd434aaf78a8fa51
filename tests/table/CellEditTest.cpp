#include "CellTyping.h"
#include "DatBuilder.h"

#include "table/GridCtrl.h"
#include "table/OutputWnd.h"
#include "table/PointTable.h"

#include "dat/DatReader.h"
#include "document/KerfanDoc.h"
#include "encoding/TextCodec.h"
#include "notify/DocNotifier.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>
#include <QTimeEdit>

#include <memory>
#include <sstream>

using namespace Qt::StringLiterals;

namespace {

using kerfan::test::CellEditor;
using kerfan::test::OpenCell;
using kerfan::test::TypeInCell;

// Component "梁1" dated 2013-05-01 09:00:00 with points "1" (width and depth), "2" (width only)
// and "3" (depth only, no picture); component "柱2" with no usable creation time.
kerfan::ComponentList Components() {
    using kerfan::test::RawPoint;
    const auto point = [](const char* name, bool bWidth, bool bDepth) {
        RawPoint p;
        p.name = name;
        p.x2 = 30;
        p.picture = bWidth ? "picture" : "";
        p.depth = 12.7;
        p.depthFlag = bDepth ? 1 : 0;
        return p;
    };
    kerfan::test::RawComponent beam;
    beam.name = "梁1";
    beam.points = {point("1", true, true), point("2", true, false), point("3", false, true)};
    kerfan::test::RawComponent column;
    column.name = "柱2";
    column.points = {point("1", true, false)};
    column.points[0].widthTime = "0000-00-00 00:00:00";
    const std::string bytes = kerfan::test::BuildDat({beam, column});
    std::istringstream in(bytes);
    return kerfan::ReadDatStream(in, bytes.size()).components;
}

QString Kind(const QWidget* editor) {
    if (!editor)
        return u"-"_s;
    if (qobject_cast<const QComboBox*>(editor))
        return u"type"_s;
    if (qobject_cast<const QDateEdit*>(editor))
        return u"date"_s;
    if (qobject_cast<const QTimeEdit*>(editor))
        return u"time"_s;
    if (qobject_cast<const QLineEdit*>(editor))
        return u"text"_s;
    return u"?"_s;
}

// Closes an open editor the way Escape does.
void Cancel(CGridCtrl& grid, int row, int col) {
    if (QWidget* editor = CellEditor(grid, row, col))
        QTest::keyClick(editor, Qt::Key_Escape);
}

} // namespace

class CellEditTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<kerfan::CKerfanDoc> m_doc;
    std::unique_ptr<CDocNotifier> m_notifier;

    // Loads the components into the document the widget follows and shows it.
    template <typename Widget> bool Show(Widget& widget) {
        m_doc->ReplaceComponents(Components(), "");
        widget.resize(900, 300);
        widget.show();
        return QTest::qWaitForWindowExposed(&widget);
    }

private slots:
    void init() {
        m_notifier.reset(); // before the document it listens to
        m_doc = std::make_unique<kerfan::CKerfanDoc>();
        m_notifier = std::make_unique<CDocNotifier>(*m_doc);
    }

    void editorsOpenOnlyWhereTheyBelong() {
        COutputWnd pane(*m_notifier);
        CPointTable table(*m_notifier);
        QVERIFY(Show(pane));
        CGridCtrl& grid = *pane.Grid();
        // The creation date and time come from the first point's test time and stay as they are.
        const QStringList components{u"-"_s, u"text"_s, u"type"_s, u"-"_s, u"-"_s,
                                     u"-"_s, u"-"_s,    u"-"_s,    u"-"_s, u"-"_s,
                                     u"-"_s, u"-"_s,    u"text"_s, u"-"_s};
        for (int col = 0; col < grid.GetColumnCount(); ++col) {
            QCOMPARE(Kind(OpenCell(grid, 2, col)), components[col]);
            Cancel(grid, 2, col);
        }

        table.resize(900, 300);
        table.show();
        QVERIFY(QTest::qWaitForWindowExposed(&table));
        // The reading's two cells are never edited.
        const QStringList points[] = {
            {u"-"_s, u"text"_s, u"-"_s, u"date"_s, u"time"_s, u"text"_s, u"date"_s, u"time"_s,
             u"text"_s, u"-"_s, u"-"_s}, // width and depth
            {u"-"_s, u"text"_s, u"-"_s, u"date"_s, u"time"_s, u"-"_s, u"-"_s, u"-"_s, u"text"_s,
             u"-"_s, u"-"_s}, // width only
            {u"-"_s, u"text"_s, u"-"_s, u"-"_s, u"-"_s, u"text"_s, u"date"_s, u"time"_s, u"text"_s,
             u"-"_s, u"-"_s}, // depth only
        };
        for (int point = 0; point < 3; ++point) {
            for (int col = 0; col < table.GetColumnCount(); ++col) {
                QCOMPARE(Kind(OpenCell(table, CGridCtrl::GridRow(point), col)), points[point][col]);
                Cancel(table, CGridCtrl::GridRow(point), col);
            }
        }
        QVERIFY(!m_doc->History().CanUndo());
    }

    void pickersStartAtTheCellsDateOrTime() {
        CPointTable table(*m_notifier);
        QVERIFY(Show(table));
        auto* date = qobject_cast<QDateEdit*>(OpenCell(table, 2, 3));
        QVERIFY(date);
        QCOMPARE(date->date(), QDate(2013, 5, 2));
        QCOMPARE(date->displayFormat(), u"yyyy-MM-dd"_s);
        Cancel(table, 2, 3);
        auto* time = qobject_cast<QTimeEdit*>(OpenCell(table, 2, 4));
        QVERIFY(time);
        QCOMPARE(time->time(), QTime(10, 0, 0));
        QCOMPARE(time->displayFormat(), u"HH:mm:ss"_s);
        // Closing a picker that shows the cell's own time changes nothing, nor its text.
        QTest::keyClick(time, Qt::Key_Return);
        QTRY_VERIFY(!CellEditor(table, 2, 4));
        QCOMPARE(table.GetItemText(2, 4), u" 10:00:00"_s);
        QVERIFY(!m_doc->History().CanUndo());

        // "0000-00-00" is no date: the picker starts today, and Escape leaves the cell alone...
        m_doc->SelectComponent(1);
        date = qobject_cast<QDateEdit*>(OpenCell(table, 2, 3));
        QVERIFY(date);
        QCOMPARE(date->date(), QDate::currentDate());
        Cancel(table, 2, 3);
        QCOMPARE(table.GetItemText(2, 3), u"0000-00-00"_s);
        QVERIFY(!m_doc->History().CanUndo());
        // ...while Enter takes the date it shows, today, although the picker started there.
        date = qobject_cast<QDateEdit*>(OpenCell(table, 2, 3));
        QTest::keyClick(date, Qt::Key_Return);
        QTRY_VERIFY(!CellEditor(table, 2, 3));
        const QString today = QDate::currentDate().toString(u"yyyy-MM-dd"_s);
        QCOMPARE(table.GetItemText(2, 3), today);
        QCOMPARE(QString::fromStdString(m_doc->Point(1, 0)->strWidthTime), today + u" 00:00:00"_s);
        QVERIFY(m_doc->History().CanUndo());
    }

    void pickingADateChangesTheModelAndUndoBringsItBack() {
        CPointTable table(*m_notifier);
        QVERIFY(Show(table));
        auto* date = qobject_cast<QDateEdit*>(OpenCell(table, 3, 3));
        QVERIFY(date);
        QCOMPARE(date->date(), QDate(2013, 5, 2));
        date->setCurrentSection(QDateTimeEdit::YearSection);
        QTest::keyClick(date, Qt::Key_Up);
        QTest::keyClick(date, Qt::Key_Return);
        QTRY_VERIFY(!CellEditor(table, 3, 3));
        QCOMPARE(m_doc->Point(0, 1)->strWidthTime, "2014-05-02 10:00:00");
        QCOMPARE(table.GetItemText(3, 3), u"2014-05-02"_s);
        QCOMPARE(m_doc->History().UndoStack().back().nType, kerfan::UNDO_WIDTH_DATE);

        m_doc->Undo();
        QCOMPARE(table.GetItemText(3, 3), u"2013-05-02"_s);
        m_doc->Redo();
        QCOMPARE(table.GetItemText(3, 3), u"2014-05-02"_s);
    }

    void aNewPointNameIsTakenAndADuplicateRefused() {
        CPointTable table(*m_notifier);
        QVERIFY(Show(table));
        QSignalSpy refused(&table, &CGridCtrl::editRefused);

        TypeInCell(table, 3, 1, u"测点甲"_s);
        QCOMPARE(m_doc->Point(0, 1)->strName.Bytes(), kerfan::Utf8ToGbk("测点甲"));
        QCOMPARE(table.GetItemText(3, 1), u"测点甲"_s);
        QCOMPARE(refused.count(), 0);

        // The name of another point: refused with the message, the old name back in the cell and
        // the typed name selected in the editor, open again to be put right.
        auto* name = qobject_cast<QLineEdit*>(OpenCell(table, 3, 1));
        QVERIFY(name);
        name->setText(u"3"_s);
        const int nCurrent = m_doc->CurPoint();
        const QPointer<QLineEdit> typedIn(name);
        QTest::keyClick(name, Qt::Key_Return);
        QTRY_VERIFY(!typedIn && CellEditor(table, 3, 1));
        name = qobject_cast<QLineEdit*>(CellEditor(table, 3, 1));
        QCOMPARE(name->selectedText(), u"3"_s);
        QCOMPARE(m_doc->CurPoint(), nCurrent); // not moved on to the next point
        Cancel(table, 3, 1);
        QTRY_VERIFY(!CellEditor(table, 3, 1));
        QCOMPARE(refused.count(), 1);
        QCOMPARE(refused.last().at(0).toString(), u"测点名重复，请重新修改测点名！"_s);
        QCOMPARE(table.GetItemText(3, 1), u"测点甲"_s);
        QCOMPARE(m_doc->Point(0, 1)->strName.Bytes(), kerfan::Utf8ToGbk("测点甲"));
        QCOMPARE(m_doc->History().UndoStack().size(), size_t{1});

        // A text the file cannot hold: its limit is named.
        TypeInCell(table, 3, 8, QString(50, u'r'));
        QCOMPARE(refused.last().at(0).toString(),
                 u"备注太长：最多 49 个字节，一个汉字占 2 个字节！"_s);
        QCOMPARE(table.GetItemText(3, 8), QString());

        m_doc->Undo();
        QCOMPARE(table.GetItemText(3, 1), u"2"_s);
        m_doc->Redo();
        QCOMPARE(table.GetItemText(3, 1), u"测点甲"_s);
    }

    void enterGoesDownTheColumnAndTabOnToTheNextCellThatOpens() {
        CPointTable table(*m_notifier);
        QVERIFY(Show(table));
        // Enter takes the remark and makes the next point current, in the same column.
        auto* remark = qobject_cast<QLineEdit*>(OpenCell(table, 2, 8));
        QVERIFY(remark);
        remark->setText(u"东"_s);
        QTest::keyClick(remark, Qt::Key_Return);
        QTRY_VERIFY(!CellEditor(table, 2, 8));
        QCOMPARE(m_doc->Point(0, 0)->strRemark.Bytes(), kerfan::Utf8ToGbk("东"));
        QCOMPARE(m_doc->CurPoint(), 1);
        QCOMPARE(table.GetFocusCell(), (CGridCtrl::CellID{3, 8}));

        // Tab skips the cells that do not open, from the name past the width to the date picker,
        // whose fields take Tab before the next cell does.
        auto* name = qobject_cast<QLineEdit*>(OpenCell(table, 3, 1));
        QVERIFY(name);
        QTest::keyClick(name, Qt::Key_Tab);
        auto* date = qobject_cast<QDateEdit*>(CellEditor(table, 3, 3));
        QVERIFY(date);
        QCOMPARE(date->currentSection(), QDateTimeEdit::YearSection);
        QTest::keyClick(date, Qt::Key_Tab);
        QCOMPARE(date->currentSection(), QDateTimeEdit::MonthSection);
        QTest::keyClick(date, Qt::Key_Tab);
        QCOMPARE(date->currentSection(), QDateTimeEdit::DaySection);
        QTest::keyClick(date, Qt::Key_Backtab);
        QCOMPARE(date->currentSection(), QDateTimeEdit::MonthSection);
        QTest::keyClick(date, Qt::Key_Tab);
        QTest::keyClick(date, Qt::Key_Tab);
        QTRY_VERIFY(qobject_cast<QTimeEdit*>(CellEditor(table, 3, 4)));
        QTest::keyClick(CellEditor(table, 3, 4), Qt::Key_Escape);
        QTRY_VERIFY(!CellEditor(table, 3, 4));
        // From the last cell that opens in a row, Tab goes to the next point's first one.
        remark = qobject_cast<QLineEdit*>(OpenCell(table, 3, 8));
        QVERIFY(remark);
        QTest::keyClick(remark, Qt::Key_Tab);
        QTRY_VERIFY(CellEditor(table, 4, 1));
        QCOMPARE(m_doc->CurPoint(), 2);
        QCOMPARE(m_doc->History().UndoStack().size(), size_t{1}); // only the remark above
    }

    void aTypedDepthIsTakenAndUndoneExactly() {
        CPointTable table(*m_notifier);
        QVERIFY(Show(table));
        QCOMPARE(table.GetItemText(4, 5), u"13"_s);
        TypeInCell(table, 4, 5, u"20.4"_s);
        QCOMPARE(m_doc->Point(0, 2)->dDepthCorrected(), 20.4);
        QCOMPARE(table.GetItemText(4, 5), u"20"_s);
        m_doc->Undo();
        QCOMPARE(m_doc->Point(0, 2)->dDepthCorrected(), 0.0);
        QCOMPARE(table.GetItemText(4, 5), u"13"_s);
    }

    void theTestTypeIsChosenOrTyped() {
        COutputWnd pane(*m_notifier);
        QVERIFY(Show(pane));
        CGridCtrl& grid = *pane.Grid();
        auto* combo = qobject_cast<QComboBox*>(OpenCell(grid, 2, 2));
        QVERIFY(combo);
        QCOMPARE(combo->count(), 3);
        QCOMPARE(combo->itemText(2), u"无测宽"_s);
        QCOMPARE(combo->currentText(), u"监测"_s);
        // Choosing from the list ends the edit.
        QTest::keyClick(combo, Qt::Key_Down);
        QTRY_VERIFY(!CellEditor(grid, 2, 2));
        QCOMPARE(m_doc->Component(0)->nTestType, 1);
        QCOMPARE(grid.GetItemText(2, 2), u"检测"_s);

        // Any other typed text stands for no width measurement.
        TypeInCell(grid, 2, 2, u"其他"_s);
        QCOMPARE(m_doc->Component(0)->nTestType, 2);
        QCOMPARE(grid.GetItemText(2, 2), u"无测宽"_s);
        // Typed again while it is already 2: no step, and still the cell shows "无测宽".
        TypeInCell(grid, 2, 2, u"x"_s);
        QCOMPARE(grid.GetItemText(2, 2), u"无测宽"_s);
        QCOMPARE(m_doc->History().UndoStack().size(), size_t{2});

        m_doc->Undo();
        QCOMPARE(grid.GetItemText(2, 2), u"检测"_s);
        m_doc->Undo();
        QCOMPARE(grid.GetItemText(2, 2), u"监测"_s);
        m_doc->Redo();
        QCOMPARE(grid.GetItemText(2, 2), u"检测"_s);
    }

    void aComponentNameMustServeAsAFileName() {
        COutputWnd pane(*m_notifier);
        QVERIFY(Show(pane));
        CGridCtrl& grid = *pane.Grid();
        QSignalSpy refused(&grid, &CGridCtrl::editRefused);
        const struct {
            QString text;
            QString message;
        } cases[] = {
            {u"柱2"_s, u"构件号重复，请重新修改构件号！"_s},
            {u"a/b"_s, QString()},
            {QString(100, u'n'), u"构件号太长：最多 99 个字节，一个汉字占 3 个字节！"_s},
        };
        for (const auto& c : cases) {
            TypeInCell(grid, 2, 1, c.text);
            QCOMPARE(grid.GetItemText(2, 1), u"梁1"_s);
            QVERIFY(!refused.isEmpty());
            if (!c.message.isEmpty())
                QCOMPARE(refused.last().at(0).toString(), c.message);
        }
        QCOMPARE(refused.count(), 3);
        // An empty name: the editor is cleared and confirmed.
        auto* editor = qobject_cast<QLineEdit*>(OpenCell(grid, 2, 1));
        QVERIFY(editor);
        editor->clear();
        QTest::keyClick(editor, Qt::Key_Return);
        QTRY_COMPARE(refused.count(), 4);
        QCOMPARE(refused.last().at(0).toString(), u"构件号不能为空！"_s);
        QCOMPARE(grid.GetItemText(2, 1), u"梁1"_s);
        QVERIFY(!m_doc->History().CanUndo());

        TypeInCell(grid, 2, 1, u"梁 甲"_s);
        QCOMPARE(m_doc->Component(0)->strName.Bytes(), "梁 甲");
        m_doc->Undo();
        QCOMPARE(grid.GetItemText(2, 1), u"梁1"_s);
    }
};

QTEST_MAIN(CellEditTest)
#include "CellEditTest.moc"
