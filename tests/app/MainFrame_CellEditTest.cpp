#include "app/CommandIds.h"

#include "CellTyping.h"
#include "FrameHost.h"

#include "table/OutputWnd.h"
#include "table/PointTable.h"
#include "view/KerfanView.h"

#include <QTest>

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

        CGridCtrl& points = *frame.View()->PointGrid();
        kerfan::test::TypeInCell(points, 3, 1, u"测点1"_s);
        QCOMPARE(prompter.messages.size(), size_t{1});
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
        QVERIFY(!frame.Doc().IsModified());

        // Taken edits go to the history the frame's undo command steps back.
        kerfan::test::TypeInCell(points, 3, 1, u"测点 二"_s);
        QVERIFY(frame.Doc().IsModified());
        frame.Doc().Undo();
        QCOMPARE(points.GetItemText(3, 1), u"测点2"_s);
    }
};

QTEST_MAIN(MainFrameCellEditTest)
#include "MainFrame_CellEditTest.moc"
