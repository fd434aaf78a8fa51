#include "PictureViewHost.h"

#include "geometry/Arrowheads.h"
#include "panel/ClassView.h"
#include "table/GridCtrl.h"
#include "table/OutputWnd.h"
#include "table/PointTable.h"
#include "view/KerfanView.h"

#include <QScrollBar>
#include <QTest>

using namespace kerfan;

class KerfanViewMarksTest : public QObject {
    Q_OBJECT

private slots:
    void dragWritesBackInPicturePixels_data() {
        QTest::addColumn<int>("zoomSteps");
        QTest::addColumn<int>("screenMove");
        QTest::addColumn<int>("pictureMove");
        QTest::newRow("zoom 2, three-fold") << 2 << 30 << 10;
        QTest::newRow("zoom -1, half size") << -1 << 5 << 10;
        QTest::newRow("zoom 0") << 0 << 7 << 7;
    }
    void dragWritesBackInPicturePixels() {
        QFETCH(int, zoomSteps);
        QFETCH(int, screenMove);
        QFETCH(int, pictureMove);
        PictureViewHost host;
        for (int i = 0; i < std::abs(zoomSteps); ++i)
            zoomSteps > 0 ? host.view->OnZoomIn() : host.view->OnZoomOut();
        const QPoint mark1 = host.Mark(1);
        host.Drag(mark1, mark1 + QPoint(screenMove, 0));

        const IMAGEINFO& point = host.Point(0);
        QCOMPARE(point.nX1, 200 + pictureMove);
        QCOMPARE(point.nY1, 240);
        QCOMPARE(point.fWidthPx, static_cast<float>(60 - pictureMove));
        QCOMPARE(host.doc.History().UndoStack().size(), std::size_t{1});
        const UndoItemInfo& record = host.doc.History().UndoStack().back();
        QCOMPARE(record.nType, UNDO_MARK);
        QVERIFY(record.nMark == CaliperMark::First);
        QCOMPARE(record.nOldX, 200);
        // The point table and the component's statistics follow.
        const QString width = QString::number((60 - pictureMove) / 50.0, 'f', 2);
        QCOMPARE(host.pointTable->GetItemText(2, 2), width);
        QCOMPARE(host.output->Grid()->GetItemText(2, 6),
                 QString::number((60.0 - std::min(pictureMove, 0)) / 50.0, 'f', 2));
    }

    void grabTakesAMarkOnlyNearItsArrowhead() {
        PictureViewHost host;
        // Marks 61 pixels apart put the triangles' centres an even number of pixels apart.
        host.doc.MoveMark(0, 0, CaliperMark::Second, {261, 240});
        const GPoint g1 = ArrowheadCentre(host.view->Frame().marks.mark1);
        const QPoint c1(g1.x, g1.y);
        QTest::mousePress(host.Viewport(), Qt::LeftButton, Qt::NoModifier, c1 + QPoint(0, 10));
        QVERIFY(host.view->DraggedMark() == CaliperMark::First);
        QTest::mouseRelease(host.Viewport(), Qt::LeftButton, Qt::NoModifier, c1 + QPoint(0, 10));

        // A press 75 pixels away that slips by 2 moves no mark, and a picture that fits does
        // not pan either.
        const QPoint away = c1 - QPoint(75, 0);
        QTest::mousePress(host.Viewport(), Qt::LeftButton, Qt::NoModifier, away);
        QVERIFY(!host.view->DraggedMark());
        QVERIFY(!host.view->IsPanning());
        host.Move(away + QPoint(2, 0));
        QTest::mouseRelease(host.Viewport(), Qt::LeftButton, Qt::NoModifier, away + QPoint(2, 0));
        QCOMPARE(host.Point(0).nX1, 200);
        // Only the setup's move is recorded.
        QCOMPARE(host.doc.History().UndoStack().size(), std::size_t{1});
    }

    void markStopsAtThePicturesEdge() {
        PictureViewHost host;
        const QPoint mark1 = host.Mark(1);
        host.Drag(mark1, mark1 - QPoint(400, 0));
        QCOMPARE(host.Point(0).nX1, 0);
        QCOMPARE(host.Mark(1).x(), host.view->PictureRect().left());
    }

    void ctrlHeldMovesNothingAndReleaseAnywhereEndsTheDrag() {
        PictureViewHost host;
        const QPoint mark1 = host.Mark(1);
        host.Drag(mark1, mark1 + QPoint(20, 0), Qt::ControlModifier);
        QCOMPARE(host.Point(0).nX1, 200);
        QVERIFY(!host.doc.History().CanUndo());

        QTest::mousePress(host.Viewport(), Qt::LeftButton, Qt::NoModifier, mark1);
        host.Move(mark1 + QPoint(10, 0));
        QTest::mouseRelease(host.Viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(-50, -50));
        QCOMPARE(host.Point(0).nX1, 210);
        QVERIFY(!host.view->DraggedMark());
    }

    void depthOnlyPointHasNoMarksToGrab() {
        PictureViewHost host;
        host.doc.SelectPoint(2);
        QTest::mousePress(host.Viewport(), Qt::LeftButton, Qt::NoModifier, host.Mark(1));
        QVERIFY(!host.view->DraggedMark());
    }

    void dragAfterPanningLeavesPictureAndMarksWhereTheUserPutThem() {
        PictureViewHost host;
        host.view->OnZoomIn();
        host.view->OnZoomIn();
        const QRect centred = host.Picture();
        // Well away from the marks, which sit in the picture's middle row.
        const QPoint grab(host.Viewport()->width() / 2, 20);
        QTest::mousePress(host.Viewport(), Qt::LeftButton, Qt::NoModifier, grab);
        host.Move(grab + QPoint(80, 60));
        QTest::mouseRelease(host.Viewport(), Qt::LeftButton, Qt::NoModifier, grab);
        const QRect panned = host.Picture();
        QCOMPARE(panned, centred.translated(80, 60));

        // 31 screen pixels are 10 picture pixels at three-fold: the mark settles on the 30th.
        host.Drag(host.Mark(1), host.Mark(1) + QPoint(31, 0));
        QCOMPARE(host.Point(0).nX1, 210);
        QCOMPARE(host.Picture(), panned);
        QCOMPARE(host.Mark(1), panned.topLeft() + QPoint(3 * 210, 3 * 240));
        QCOMPARE(host.Mark(2), panned.topLeft() + QPoint(3 * 260, 3 * 240));
        QCOMPARE(host.view->horizontalScrollBar()->value(), -panned.left());
        QCOMPARE(host.view->verticalScrollBar()->value(), -panned.top());
        host.Viewport()->repaint();
        QCOMPARE(host.Picture(), panned);
        QCOMPARE(host.Mark(1), panned.topLeft() + QPoint(3 * 210, 3 * 240));
    }

    void thumbnailClickSelectsOnlyOnAPicture() {
        PictureViewHost host;
        host.view->OnViewThumbnails();
        const QRect grid = host.view->PictureRect();
        const int cw = grid.width() / 5;
        const int rh = cw * 480 / 640;
        // Below the second picture, on its texts: nothing.
        QTest::mouseClick(host.Viewport(), Qt::LeftButton, Qt::NoModifier,
                          QPoint(cw + cw / 2, rh * 19 / 20));
        QCOMPARE(host.doc.CurPoint(), 0);
        QTest::mouseClick(host.Viewport(), Qt::RightButton, Qt::NoModifier,
                          QPoint(cw + cw / 2, rh / 2));
        QCOMPARE(host.doc.CurPoint(), 1);
        QCOMPARE(host.classView->TreePoint(), 1);
    }
};

QTEST_MAIN(KerfanViewMarksTest)
#include "KerfanViewMarksTest.moc"
