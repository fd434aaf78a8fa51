#include "PictureViewHost.h"

#include "RenderTestSupport.h"

#include "geometry/Arrowheads.h"
#include "panel/ClassView.h"
#include "table/GridCtrl.h"
#include "table/OutputWnd.h"
#include "table/PointTable.h"
#include "view/KerfanView.h"

#include <QScrollBar>
#include <QTest>

using namespace kerfan;
using namespace Qt::StringLiterals;

class KerfanViewMarksTest : public QObject {
    Q_OBJECT

private slots:
    void dragWritesBackInPicturePixels_data() {
        QTest::addColumn<int>("zoomSteps");
        QTest::addColumn<int>("screenMove");
        QTest::addColumn<int>("pictureMove");
        // The screen moves convert without a remainder: 30 / 3 = 10 and 5 * 2 = 10.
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
        // Taken after zooming, since a zoom changes where the mark lies on screen.
        const QPoint mark1 = host.Mark(1);
        host.Drag(mark1, mark1 + QPoint(screenMove, 0));

        const IMAGEINFO& point = host.Point(0);
        QCOMPARE(point.nX1, 200 + pictureMove);
        QCOMPARE(point.nY1, 240);
        // Mark 2 stays where it is, so moving mark 1 to the right narrows the width: 60 - 10 = 50.
        QCOMPARE(point.fWidthPx, static_cast<float>(60 - pictureMove));
        // The whole drag makes one undo step, which keeps the mark moved and its old position.
        QCOMPARE(host.doc.History().UndoStack().size(), std::size_t{1});
        const UndoItemInfo& record = host.doc.History().UndoStack().back();
        QCOMPARE(record.nType, UNDO_MARK);
        QVERIFY(record.nMark == CaliperMark::First);
        QCOMPARE(record.nOldX, 200);
        // The point table and the component's statistics follow.
        const QString width = QString::number((60 - pictureMove) / 50.0, 'f', 2);
        QCOMPARE(host.pointTable->GetItemText(2, 2), width);
        // Column 6 is the component's largest width. This point has become narrower, so the value
        // stays at 60 / 50 = 1.20, held by another point.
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
        // 200 - 400 would be -200; the mark stops at 0 and is drawn on the picture's left edge.
        QCOMPARE(host.Point(0).nX1, 0);
        QCOMPARE(host.Mark(1).x(), host.view->PictureRect().left());
    }

    void ctrlHeldMovesNothingAndReleaseAnywhereEndsTheDrag() {
        PictureViewHost host;
        const QPoint mark1 = host.Mark(1);
        host.Drag(mark1, mark1 + QPoint(20, 0), Qt::ControlModifier);
        // With Ctrl held the drag leaves neither a move nor an undo record.
        QCOMPARE(host.Point(0).nX1, 200);
        QVERIFY(!host.doc.History().CanUndo());

        QTest::mousePress(host.Viewport(), Qt::LeftButton, Qt::NoModifier, mark1);
        host.Move(mark1 + QPoint(10, 0));
        // The release lies outside the viewport. The mark keeps the place of the last move, 200 +
        // 10, and the drag still ends.
        QTest::mouseRelease(host.Viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(-50, -50));
        QCOMPARE(host.Point(0).nX1, 210);
        QVERIFY(!host.view->DraggedMark());
    }

    void depthOnlyPointHasNoMarksToGrab() {
        PictureViewHost host;
        host.doc.SelectPoint(2);
        // The third point has no marks, so a press at the spot the host gives for mark 1 must
        // start nothing.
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
        // Released back at the starting spot: the pan follows the moves, and the release position
        // must not take it back.
        QTest::mouseRelease(host.Viewport(), Qt::LeftButton, Qt::NoModifier, grab);
        const QRect panned = host.Picture();
        QCOMPARE(panned, centred.translated(80, 60));

        // 31 screen pixels are 10 picture pixels at three-fold: the mark settles on the 30th.
        host.Drag(host.Mark(1), host.Mark(1) + QPoint(31, 0));
        QCOMPARE(host.Point(0).nX1, 210);
        QCOMPARE(host.Picture(), panned);
        // The mark is drawn from its stored position, 3 * 210 = 630 from the picture's left edge,
        // one pixel short of the 631 the pointer reached.
        QCOMPARE(host.Mark(1), panned.topLeft() + QPoint(3 * 210, 3 * 240));
        QCOMPARE(host.Mark(2), panned.topLeft() + QPoint(3 * 260, 3 * 240));
        // The scroll bars hold the pan as the negated corner of the picture and must stay in step
        // with it.
        QCOMPARE(host.view->horizontalScrollBar()->value(), -panned.left());
        QCOMPARE(host.view->verticalScrollBar()->value(), -panned.top());
        // Painting again may neither centre the picture nor shift the marks.
        host.Viewport()->repaint();
        QCOMPARE(host.Picture(), panned);
        QCOMPARE(host.Mark(1), panned.topLeft() + QPoint(3 * 210, 3 * 240));
    }

    void nudgesMoveTheMarkOnePictureStepAndABurstIsOneUndoStep() {
        PictureViewHost host;
        host.view->OnZoomIn(); // a nudge is a picture pixel at any zoom
        host.view->setFocus();
        // Presses only: a click would let go of Alt after each key.
        const auto alt = [&](Qt::Key key, Qt::KeyboardModifiers more = Qt::NoModifier) {
            QTest::keyPress(host.view, key, Qt::AltModifier | more);
        };
        alt(Qt::Key_Right);
        alt(Qt::Key_Right);
        alt(Qt::Key_Right);
        alt(Qt::Key_Up, Qt::ShiftModifier);
        QCOMPARE(host.Point(0).nX1, 203);
        QCOMPARE(host.Point(0).nY1, 235);
        QCOMPARE(host.doc.History().UndoStack().size(), std::size_t{1});
        // Every pane shows the width at once: √(57² + 5²) = 57.22 pixels at 50 per millimetre.
        QCOMPARE(host.pointTable->GetItemText(2, 2), u"1.14"_s);
        QCOMPARE(host.Mark(1), host.Picture().topLeft() + QPoint(2 * 203, 2 * 235));

        // Letting go of Alt ends the burst; Tab turns the keys to the other mark.
        QTest::keyRelease(host.view, Qt::Key_Alt);
        alt(Qt::Key_Left);
        QTest::keyClick(host.view, Qt::Key_Tab);
        QVERIFY(host.view->NudgedMark() == CaliperMark::Second);
        QVERIFY(host.view->hasFocus());
        alt(Qt::Key_Down);
        QCOMPARE(host.Point(0).nY2, 241);
        QCOMPARE(host.doc.History().UndoStack().size(), std::size_t{3});

        host.doc.Undo();
        host.doc.Undo();
        QCOMPARE(host.Point(0).nX1, 203);
        QCOMPARE(host.Point(0).nY2, 240);
        // An undo between two nudges parts them even with Alt held.
        alt(Qt::Key_Right);
        host.doc.Undo();
        alt(Qt::Key_Right);
        host.doc.Undo();
        QCOMPARE(host.Point(0).nX1, 203);
        host.doc.Undo();
        QCOMPARE(host.Point(0).nX1, 200);
        QCOMPARE(host.Point(0).nY1, 240);

        // A point without a picture has nothing to nudge; the table takes no nudges either.
        host.view->OnViewTable();
        QTest::keyClick(host.pointTable, Qt::Key_Right, Qt::AltModifier);
        QVERIFY(!host.doc.History().CanUndo());
    }

    void magnifierShowsTheTipsPixelsUnsmoothed() {
        PictureViewHost host;
        // A white picture with one black pixel at mark 1's tip.
        auto component = std::make_shared<COMPOTENT>(*host.doc.Component(0));
        auto point = std::make_shared<IMAGEINFO>(host.Point(0));
        point->pPicture =
            test::EncodedPicture(Qt::white, {640, 480}, QRect(200, 240, 1, 1), Qt::black, "png");
        component->arrPoints[0] = point;
        host.doc.ReplaceComponents({component}, "");
        host.view->OnZoomOut(); // half size: the tip's pixel is not even drawn on the picture
        QVERIFY(!host.view->IsMagnifierShown());

        const QPoint tip = host.Mark(1);
        QTest::mousePress(host.Viewport(), Qt::LeftButton, Qt::NoModifier, tip);
        host.Move(tip + QPoint(0, 1));
        host.Move(tip);
        QVERIFY(host.view->IsMagnifierShown());
        QCOMPARE(host.view->MagnifiedTip(), QPoint(200, 240));
        const QRect loupe = host.view->MagnifierRect();
        QVERIFY(!loupe.contains(tip));
        const QImage shown = host.Viewport()->grab().toImage();
        const QPoint middle = loupe.topLeft() + QPoint(12 * 6 + 3, 12 * 6 + 3);
        // The tip's pixel is a solid block of 6 x 6 inside the crosshair, its neighbours white.
        QCOMPARE(test::CountColour(shown, QRect(middle - QPoint(2, 2), QSize(5, 5)), 0), 25);
        QCOMPARE(shown.pixel(middle + QPoint(12, 12)), qRgb(255, 255, 255));
        QTest::mouseRelease(host.Viewport(), Qt::LeftButton, Qt::NoModifier, tip);
        QVERIFY(!host.view->IsMagnifierShown());

        // Its key shows it for the mark the nudge keys move, until pressed again.
        host.view->setFocus();
        QTest::keyClick(host.view, Qt::Key_Z);
        QVERIFY(host.view->IsMagnifierShown());
        QTest::keyClick(host.view, Qt::Key_Tab);
        QCOMPARE(host.view->MagnifiedTip(), QPoint(260, 240));
        QTest::keyClick(host.view, Qt::Key_Z);
        QVERIFY(!host.view->IsMagnifierShown());
    }

    void thumbnailClickSelectsOnlyOnAPicture() {
        PictureViewHost host;
        host.view->OnViewThumbnails();
        const QRect grid = host.view->PictureRect();
        // Five cells to a row, 4:3 in shape. A grid 1000 wide has cells of 200 by 150: the second
        // starts at x 200, y 142 falls on its texts and y 75 on its picture.
        const int cw = grid.width() / 5;
        const int rh = cw * 480 / 640;
        // Below the second picture, on its texts: nothing.
        QTest::mouseClick(host.Viewport(), Qt::LeftButton, Qt::NoModifier,
                          QPoint(cw + cw / 2, rh * 19 / 20));
        QCOMPARE(host.doc.CurPoint(), 0);
        // The right button selects as well, and the tree follows the document to point 1.
        QTest::mouseClick(host.Viewport(), Qt::RightButton, Qt::NoModifier,
                          QPoint(cw + cw / 2, rh / 2));
        QCOMPARE(host.doc.CurPoint(), 1);
        QCOMPARE(host.classView->TreePoint(), 1);
    }
};

QTEST_MAIN(KerfanViewMarksTest)
#include "KerfanViewMarksTest.moc"
