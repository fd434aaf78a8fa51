#include "view/KerfanView.h"

#include "geometry/Arrowheads.h"
#include "model/ComponentStatistics.h"
#include "model/KerfanDoc.h"
#include "panel/ClassView.h"
#include "table/GridCtrl.h"
#include "table/OutputWnd.h"
#include "table/PointTable.h"

#include <QBuffer>
#include <QImage>
#include <QMainWindow>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTest>
#include <QWheelEvent>

#include <memory>

using namespace kerfan;

namespace {

std::string Jpeg640x480() {
    QImage image(640, 480, QImage::Format_RGB32);
    image.fill(Qt::gray);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPEG");
    return bytes.toStdString();
}

// One component: two points with pictures and marks (200, 240)-(260, 240), one depth-only point.
std::shared_ptr<COMPOTENT> Component() {
    auto comp = std::make_shared<COMPOTENT>();
    comp->strName = "A";
    comp->fScale = 50.0F;
    const auto picture = std::make_shared<const IMAGEBUFFER>(Jpeg640x480());
    for (int i = 0; i < 3; ++i) {
        auto point = std::make_shared<IMAGEINFO>();
        point->strName = "P" + std::to_string(i);
        if (i < 2)
            point->pPicture = picture;
        point->nX1 = 200;
        point->nY1 = 240;
        point->nX2 = 260;
        point->nY2 = 240;
        point->UpdateWidth();
        comp->arrPoints.push_back(point);
    }
    comp->nPointCount = 3;
    ComputeLoadStatistics(*comp);
    return comp;
}

struct Host {
    CKerfanDoc doc;
    QMainWindow window;
    CClassView* classView = new CClassView(doc, &window);
    COutputWnd* output = new COutputWnd(doc, &window);
    CKerfanView* view = new CKerfanView(doc, *classView, *output, &window);

    Host() {
        window.setCentralWidget(view);
        window.addDockWidget(Qt::LeftDockWidgetArea, classView);
        window.addDockWidget(Qt::BottomDockWidgetArea, output);
        window.resize(1200, 900);
        view->OnInitialUpdate();
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        doc.m_arrComponents = {Component()};
        doc.m_nCurComp = 0;
        doc.m_nCurPoint = 0;
        classView->FillTree();
        view->SyncTreeSelection(0, 0);
        output->RefreshComponentGrid();
        view->PointGrid()->FillPointTable();
        view->RedrawNow();
    }

    QWidget* Viewport() const { return view->viewport(); }
    IMAGEINFO& Point(int i) const { return *doc.m_arrComponents[0]->arrPoints[i]; }
    QPoint Mark(int which) const {
        const GPoint p = which == 1 ? view->m_frame.marks.mark1[0] : view->m_frame.marks.mark2[0];
        return {p.x, p.y};
    }

    void Move(QPoint pos, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QMouseEvent move(QEvent::MouseMove, pos, Viewport()->mapToGlobal(pos), Qt::NoButton,
                         Qt::LeftButton, modifiers);
        QApplication::sendEvent(Viewport(), &move);
    }

    void Wheel(QPoint pos, int delta) {
        QWheelEvent wheel(pos, Viewport()->mapToGlobal(pos), QPoint(), QPoint(0, delta),
                          Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(Viewport(), &wheel);
    }

    void Drag(QPoint from, QPoint to, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QTest::mousePress(Viewport(), Qt::LeftButton, Qt::NoModifier, from);
        Move(to, modifiers);
        QTest::mouseRelease(Viewport(), Qt::LeftButton, Qt::NoModifier, to);
    }
};

} // namespace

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
        Host host;
        for (int i = 0; i < std::abs(zoomSteps); ++i)
            zoomSteps > 0 ? host.view->OnZoomIn() : host.view->OnZoomOut();
        const QPoint mark1 = host.Mark(1);
        host.Drag(mark1, mark1 + QPoint(screenMove, 0));

        const IMAGEINFO& point = host.Point(0);
        QCOMPARE(point.nX1, 200 + pictureMove);
        QCOMPARE(point.nY1, 240);
        QCOMPARE(point.fWidthPx, static_cast<float>(60 - pictureMove));
        QCOMPARE(host.doc.m_dequeUndo.size(), std::size_t{1});
        const UndoItemInfo& record = host.doc.m_dequeUndo.back();
        QCOMPARE(record.nType, UNDO_MARK);
        QCOMPARE(record.nMark, -1);
        QCOMPARE(record.nOldX, 200);
        // The point table and the component's statistics follow.
        const QString width = QString::number((60 - pictureMove) / 50.0, 'f', 2);
        QCOMPARE(host.view->PointGrid()->item(2, 2)->text(), width);
        QCOMPARE(host.output->Grid()->item(2, 6)->text(),
                 QString::number((60.0 - std::min(pictureMove, 0)) / 50.0, 'f', 2));
    }

    void grabTakesTheNearerMarkWithinTheRadius() {
        Host host;
        const QPoint c1 = host.Mark(1);
        const QPoint c2 = host.Mark(2);
        // Distances are measured from the triangles' centres; equal distance grabs mark 2.
        const GPoint g1 = ArrowheadCentre(host.view->m_frame.marks.mark1);
        const GPoint g2 = ArrowheadCentre(host.view->m_frame.marks.mark2);
        const QPoint middle((g1.x + g2.x) / 2, (g1.y + g2.y) / 2);
        QTest::mousePress(host.Viewport(), Qt::LeftButton, Qt::NoModifier, middle);
        QCOMPARE(host.view->m_nDragMark, 2);
        QTest::mouseRelease(host.Viewport(), Qt::LeftButton, Qt::NoModifier, middle);

        QTest::mousePress(host.Viewport(), Qt::LeftButton, Qt::NoModifier, c1 - QPoint(40, 0));
        QCOMPARE(host.view->m_nDragMark, 1);
        QTest::mouseRelease(host.Viewport(), Qt::LeftButton, Qt::NoModifier, c1 - QPoint(40, 0));

        // Beyond 150 pixels from both nothing starts, and a picture that fits does not pan.
        const QPoint far = c2 + QPoint(200, 0);
        QTest::mousePress(host.Viewport(), Qt::LeftButton, Qt::NoModifier, far);
        QCOMPARE(host.view->m_nDragMark, 0);
        QCOMPARE(host.view->m_ptPanLast, QPoint(-1, -1));
        QTest::mouseRelease(host.Viewport(), Qt::LeftButton, Qt::NoModifier, far);
        QVERIFY(host.doc.m_dequeUndo.empty()); // a click without a move records nothing
    }

    void markStopsAtThePicturesEdge() {
        Host host;
        const QPoint mark1 = host.Mark(1);
        host.Drag(mark1, mark1 - QPoint(400, 0));
        QCOMPARE(host.Point(0).nX1, 0);
        QCOMPARE(host.Mark(1).x(), host.view->m_rcPicture.left());
    }

    void ctrlHeldMovesNothingAndReleaseAnywhereEndsTheDrag() {
        Host host;
        const QPoint mark1 = host.Mark(1);
        host.Drag(mark1, mark1 + QPoint(20, 0), Qt::ControlModifier);
        QCOMPARE(host.Point(0).nX1, 200);
        QVERIFY(host.doc.m_dequeUndo.empty());

        QTest::mousePress(host.Viewport(), Qt::LeftButton, Qt::NoModifier, mark1);
        host.Move(mark1 + QPoint(10, 0));
        QTest::mouseRelease(host.Viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(-50, -50));
        QCOMPARE(host.Point(0).nX1, 210);
        QCOMPARE(host.view->m_nDragMark, 0);
    }

    void depthOnlyPointHasNoMarksToGrab() {
        Host host;
        host.doc.m_nCurPoint = 2;
        host.view->m_bMarksPlaced = false;
        host.view->RedrawNow();
        QTest::mousePress(host.Viewport(), Qt::LeftButton, Qt::NoModifier, host.Mark(1));
        QCOMPARE(host.view->m_nDragMark, 0);
    }

    void wheelScrollsOnlyAPictureTallerThanTheWindow() {
        Host host;
        QScrollBar* bar = host.view->verticalScrollBar();
        const QPoint centre = host.Viewport()->rect().center();
        host.Wheel(centre, -120);
        QCOMPARE(bar->value(), 0);
        host.view->OnZoomIn();
        host.view->OnZoomIn();
        const int start = bar->value();
        QVERIFY(start > 0); // a picture larger than the window starts centred
        const int top = host.view->m_rcPicture.top();
        host.Wheel(centre, -120);
        QCOMPARE(bar->value(), start + 32);
        QCOMPARE(host.view->m_rcPicture.top(), top - 32);
    }

    void thumbnailClickSelectsOnlyOnAPicture() {
        Host host;
        host.view->OnViewThumbnails();
        host.view->RedrawNow();
        const QRect grid = host.view->m_rcPicture;
        const int cw = grid.width() / 5;
        const int rh = cw * 480 / 640;
        // Below the second picture, on its texts: nothing.
        QTest::mouseClick(host.Viewport(), Qt::LeftButton, Qt::NoModifier,
                          QPoint(cw + cw / 2, rh * 19 / 20));
        QCOMPARE(host.doc.m_nCurPoint, 0);
        QTest::mouseClick(host.Viewport(), Qt::RightButton, Qt::NoModifier,
                          QPoint(cw + cw / 2, rh / 2));
        QCOMPARE(host.doc.m_nCurPoint, 1);
        QCOMPARE(host.classView->TreePoint(), 1);
    }
};

QTEST_MAIN(KerfanViewMarksTest)
#include "KerfanViewMarksTest.moc"
