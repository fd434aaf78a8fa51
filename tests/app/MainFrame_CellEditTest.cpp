/*
 * Types into the cells of the point and component tables of a shown frame and checks what reaches
 * the document, the undo history and the user's prompts. Each case writes its own small file,
 * opens it and switches the view to the point table before it touches a cell. Refused texts must
 * leave the document alone and give a message, while taken ones become one undo step. The other
 * cases leave an editor open and then start an undo or close the window, which must end the edit
 * before doing its own work.
 */
#include "app/CommandIds.h"

#include "CellTyping.h"
#include "FrameHost.h"

#include "encoding/TextCodec.h"
#include "table/OutputWnd.h"
#include "table/PointTable.h"
#include "view/KerfanView.h"

#include <QAction>
#include <QDateEdit>
#include <QLineEdit>
#include <QTest>
#include <QToolBar>

using namespace Qt::StringLiterals;

class MainFrameCellEditTest : public QObject {
    Q_OBJECT

private slots:
    void refusedEditsAreToldWithTheErrorIconOverTheirTable() {
        QTemporaryDir settings;
        UseSettingsIn(settings);
        kerfan::test::TempDir files;
        const QString path =
            WriteDat(files, "A.dat", {RawComp("构件A1", 0, 3), RawComp("构件A2", 1, 2)});
        FrameHost host;
        CTestPrompter& prompter = host.prompter;
        CMainFrame& frame = host.frame;
        frame.resize(1200, 800);
        frame.show();
        QVERIFY(QTest::qWaitForWindowExposed(&frame));
        QVERIFY(frame.Doc().ReadDatFile(path.toStdString(), false).Ok());
        frame.View()->OnViewTable();

        CGridCtrl& points = *frame.PointTable();
        // Data starts at grid row 2, so row 3 is the point at index 1, and column 1 is its name.
        // The typed name already belongs to the point in row 2, which makes it a duplicate.
        kerfan::test::TypeInCell(points, 3, 1, u"测点1"_s);
        QCOMPARE(prompter.messages.size(), size_t{1});
        // This refers into the prompter's list, so it is read to the end before the next edit adds
        // another message.
        const CTestPrompter::Message& duplicate = prompter.messages.back();
        QCOMPARE(duplicate.text, u"测点名重复，请重新修改测点名！"_s);
        QCOMPARE(duplicate.caption, u"裂缝测量"_s);
        QVERIFY(duplicate.bError);
        QVERIFY(duplicate.bOwned);
        QCOMPARE(points.GetItemText(3, 1), u"测点2"_s);

        CGridCtrl& components = *frame.OutputWnd()->Grid();
        kerfan::test::TypeInCell(components, 2, 1, u"构件A2"_s);
        QCOMPARE(prompter.messages.size(), size_t{2});
        QCOMPARE(prompter.messages.back().text, u"构件号重复，请重新修改构件号！"_s);
        QVERIFY(prompter.messages.back().bError);
        // Two refused edits, one in each table, and still nothing to save.
        QVERIFY(!frame.Doc().IsModified());

        // Taken edits go to the history the frame's undo command steps back.
        kerfan::test::TypeInCell(points, 3, 1, u"测点 二"_s);
        QVERIFY(frame.Doc().IsModified());
        frame.Doc().Undo();
        QCOMPARE(points.GetItemText(3, 1), u"测点2"_s);
    }

    // The two rows cover both kinds of editor, a line of text and a date picker, and both ways to
    // reach the undo action, a mouse click on the toolbar and a direct trigger.
    void anOpenEditEndsOnItsOwnPointBeforeACommand_data() {
        QTest::addColumn<bool>("bPicker");
        QTest::addColumn<bool>("bToolBar");
        QTest::newRow("remark, toolbar's undo") << false << true;
        QTest::newRow("date picker, menu's undo") << true << false;
    }

    void anOpenEditEndsOnItsOwnPointBeforeACommand() {
        QFETCH(bool, bPicker);
        QFETCH(bool, bToolBar);
        QTemporaryDir settings;
        UseSettingsIn(settings);
        kerfan::test::TempDir files;
        const QString path =
            WriteDat(files, "A.dat", {RawComp("构件A", 0, 3), RawComp("构件B", 1, 3)});
        FrameHost host;
        CMainFrame& frame = host.frame;
        kerfan::CKerfanDoc& doc = frame.Doc();
        frame.resize(1200, 800);
        frame.show();
        QVERIFY(QTest::qWaitForWindowExposed(&frame));
        frame.OpenFileByPath(path);
        // A record of 构件B, whose undo makes 构件B current.
        doc.SelectItem(1, 2);
        doc.Delete();
        doc.SelectItem(0, 1);
        frame.View()->OnViewTable();
        // Returns a copy, so `before` keeps the old values whatever happens to the document later.
        const auto pointB2 = [&doc] { return *doc.Point(1, 1); };
        const kerfan::IMAGEINFO before = pointB2();

        CGridCtrl& points = *frame.PointTable();
        // Column 3 holds the date and opens a picker; column 8 holds the remark and opens a text
        // line.
        QWidget* editor = kerfan::test::OpenCell(points, 3, bPicker ? 3 : 8);
        if (bPicker) {
            auto* date = qobject_cast<QDateEdit*>(editor);
            QVERIFY(date);
            // With the year section current, one Up turns 2013-05-02 into 2014-05-02, the value
            // expected after the redo.
            date->setCurrentSection(QDateTimeEdit::YearSection);
            QTest::keyClick(date, Qt::Key_Up);
        } else {
            QVERIFY(qobject_cast<QLineEdit*>(editor));
            kerfan::test::EnterText(editor, u"裂缝加宽"_s);
        }
        QAction* undo = frame.Action(ID_EDIT_UNDO);
        if (bToolBar)
            QTest::mouseClick(frame.ToolBar()->widgetForAction(undo), Qt::LeftButton);
        else
            undo->trigger();
        // The editor may close only after further events have run, so the check is repeated until
        // it has gone.
        QTRY_VERIFY(!kerfan::test::CellEditor(points, 3, bPicker ? 3 : 8));

        // The edit was taken on 构件A's 测点2 and is the step the undo took back.
        const auto pointA2 = [&doc] { return *doc.Point(0, 1); };
        // Had the undo run before the edit was taken, the typed value would still be here, or
        // 构件B's deleted point would be back.
        QCOMPARE(pointA2().strRemark.Bytes(), std::string());
        QCOMPARE(pointA2().strWidthTime, std::string("2013-05-02 10:00:00"));
        QCOMPARE(doc.ComponentCount(), 2);
        // 构件B began with three points and one was deleted; a third point here would mean the undo
        // had stepped back too far.
        QCOMPARE(doc.PointCount(1), 2); // 构件B's delete is still done
        // Redo brings the typed value back, which proves that the edit was recorded and not merely
        // dropped when the editor closed.
        frame.Action(ID_EDIT_REDO)->trigger();
        if (bPicker)
            QCOMPARE(pointA2().strWidthTime, std::string("2014-05-02 10:00:00"));
        else
            QCOMPARE(pointA2().strRemark.Bytes(), kerfan::Utf8ToGbk("裂缝加宽"));
        // The earlier undo step belongs to 构件B, so a value written to whichever component is
        // current at the end would show up in this point.
        QCOMPARE(pointB2().strRemark.Bytes(), before.strRemark.Bytes());
        QCOMPARE(pointB2().strWidthTime, before.strWidthTime);
    }

    void closingEndsTheOpenEditFirst() {
        QTemporaryDir settings;
        UseSettingsIn(settings);
        kerfan::test::TempDir files;
        const QString path = WriteDat(files, "A.dat", {RawComp("构件A", 0, 2)});
        FrameHost host;
        CMainFrame& frame = host.frame;
        frame.resize(1200, 800);
        frame.show();
        QVERIFY(QTest::qWaitForWindowExposed(&frame));
        frame.OpenFileByPath(path);
        frame.View()->OnViewTable();
        CGridCtrl& points = *frame.PointTable();
        QWidget* editor = kerfan::test::OpenCell(points, 2, 8);
        QVERIFY(editor);
        kerfan::test::EnterText(editor, u"已复核"_s);
        // The close question sees the typed text as an unsaved edit; Cancel keeps everything.
        host.prompter.answers = {CPrompter::Answer::Cancel};
        // close() returns false when the window refuses to close, here because the question is
        // answered with Cancel.
        QVERIFY(!frame.close());
        QCOMPARE(host.prompter.questions.size(), size_t{1});
        // Cancel stops the closing but not the edit, which was taken before the question was
        // asked.
        QCOMPARE(frame.Doc().Point(0, 0)->strRemark.Bytes(), kerfan::Utf8ToGbk("已复核"));
        QVERIFY(frame.isVisible());

        // A text the field cannot hold keeps the window open with the editor, and asks nothing.
        editor = kerfan::test::OpenCell(points, 2, 8);
        QVERIFY(editor);
        // The cell now holds the remark typed before, so it is selected for the new text to
        // replace it.
        kerfan::test::TextField(editor)->selectAll();
        kerfan::test::EnterText(editor, QString(50, u'x'));
        QVERIFY(!frame.close());
        // Still the one question from the first close; the refused text gives a message instead.
        QCOMPARE(host.prompter.questions.size(), size_t{1});
        QCOMPARE(host.prompter.messages.size(), size_t{1});
        QLineEdit* again = kerfan::test::TextField(kerfan::test::CellEditor(points, 2, 8));
        QVERIFY(again);
        // The refused text stays in the editor fully selected, so the user can type over it at
        // once.
        QCOMPARE(again->selectedText(), QString(50, u'x'));
    }
};

QTEST_MAIN(MainFrameCellEditTest)
#include "MainFrame_CellEditTest.moc"
