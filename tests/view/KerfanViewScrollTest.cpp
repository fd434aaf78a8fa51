#include "PictureViewHost.h"

#include "geometry/PictureLayout.h"
#include "view/KerfanView.h"

#include <QImage>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>

#include <functional>

using namespace kerfan;

namespace {

// The bars are shown exactly when there is something to scroll, and their positions say how far
// the picture lies beyond the window's top-left corner, so scrolling never reaches white.
void VerifyBarsFitThePicture(const CKerfanView& view) {
    const QRect picture = view.PictureRect();
    const QSize client = view.viewport()->size();
    const QScrollBar* hbar = view.horizontalScrollBar();
    const QScrollBar* vbar = view.verticalScrollBar();
    QCOMPARE(hbar->maximum(), std::max(0, picture.width() - client.width()));
    QCOMPARE(vbar->maximum(), std::max(0, picture.height() - client.height()));
    QCOMPARE(hbar->isVisible(), hbar->maximum() > 0);
    QCOMPARE(vbar->isVisible(), vbar->maximum() > 0);
    QCOMPARE(hbar->value(), std::max(0, -picture.left()));
    QCOMPARE(vbar->value(), std::max(0, -picture.top()));
}

QImage Screen(const PictureViewHost& host) {
    return host.Viewport()->grab().toImage();
}

} // namespace

class KerfanViewScrollTest : public QObject {
    Q_OBJECT

private slots:
    void barsComeAndGoWithTheScrollRange() {
        PictureViewHost host;
        CKerfanView& view = *host.view;
        struct Step {
            const char* what;
            std::function<void()> command;
            bool hbar;
            bool vbar;
        };
        const auto zoomIn = [&view](int times) {
            for (int i = 0; i < times; ++i)
                view.OnZoomIn();
        };
        const Step steps[] = {
            {"zoom 0 fits", [] {}, false, false},
            {"zoom 2", [&] { zoomIn(2); }, true, true},
            {"zoomed out again", [&] { view.OnZoomDefault(); }, false, false},
            {"one-column thumbnails", [&] { view.OnViewThumbnails(), zoomIn(4); }, false, true},
            {"five columns fit", [&] { view.OnZoomDefault(); }, false, false},
            {"one column again", [&] { zoomIn(4); }, false, true},
            {"single at zoom 0", [&] { view.OnViewSingle(); }, false, false},
            {"zoom 2 again", [&] { zoomIn(2); }, true, true},
            {"table", [&] { view.OnViewTable(); }, false, false},
            {"single keeps zoom 2", [&] { view.OnViewSingle(); }, true, true},
            {"a point step after scrolling",
             [&] {
                 view.verticalScrollBar()->triggerAction(QAbstractSlider::SliderPageStepAdd);
                 view.OnNextPoint();
             },
             true, true},
            {"a point without picture", [&] { view.OnNextPoint(); }, true, true},
        };
        for (const Step& step : steps) {
            step.command();
            PictureViewHost::Settle();
            QVERIFY2(view.horizontalScrollBar()->isVisible() == step.hbar, step.what);
            QVERIFY2(view.verticalScrollBar()->isVisible() == step.vbar, step.what);
            VerifyBarsFitThePicture(view);
        }
    }

    void unrelatedRepaintsKeepPictureMarksAndBarsTogether_data() {
        QTest::addColumn<bool>("thumbnails");
        QTest::newRow("single picture at zoom 2") << false;
        QTest::newRow("one-column thumbnails") << true;
    }
    void unrelatedRepaintsKeepPictureMarksAndBarsTogether() {
        QFETCH(bool, thumbnails);
        PictureViewHost host;
        CKerfanView& view = *host.view;
        if (thumbnails)
            view.OnViewThumbnails();
        for (int i = 0; i < (thumbnails ? 4 : 2); ++i)
            view.OnZoomIn();
        QVERIFY(host.SettleThumbnails()); // every thumbnail is there before the comparison
        QScrollBar* vbar = view.verticalScrollBar();
        vbar->triggerAction(QAbstractSlider::SliderPageStepAdd);
        vbar->triggerAction(QAbstractSlider::SliderSingleStepAdd);
        if (!thumbnails)
            view.horizontalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepAdd);
        // Scrolling showed further thumbnails, decoded in the background.
        QVERIFY(host.SettleThumbnails());
        const QRect picture = host.Picture();
        const QPoint mark1 = host.Mark(1);
        const QImage screen = Screen(host);

        // Hovering the point buttons and exposing the window repaint the view.
        QTest::mouseMove(view.NextPointButton());
        QTest::mouseMove(view.PrevPointButton());
        QTest::mouseMove(view.viewport(), QPoint(5, 5)); // the buttons look as before again
        view.viewport()->repaint();
        QCOMPARE(host.Picture(), picture);
        QCOMPARE(host.Mark(1), mark1);
        QVERIFY(Screen(host) == screen);
        VerifyBarsFitThePicture(view);

        // The next scroll step moves the picture by the step and no more.
        vbar->triggerAction(QAbstractSlider::SliderSingleStepAdd);
        QCOMPARE(host.Picture(), picture.translated(0, -kScrollLine));
        VerifyBarsFitThePicture(view);
    }

    void thumbnailsToSingleAfterScrollingShowsThePictureAfresh() {
        PictureViewHost host;
        CKerfanView& view = *host.view;
        const QRect picture = host.Picture();
        const QPoint mark1 = host.Mark(1);
        const QImage screen = Screen(host);

        view.OnViewThumbnails();
        for (int i = 0; i < 4; ++i)
            view.OnZoomIn();
        for (int i = 0; i < 3; ++i)
            view.verticalScrollBar()->triggerAction(QAbstractSlider::SliderPageStepAdd);
        QVERIFY(host.Picture().top() < 0);
        view.OnViewSingle();

        // As at zoom 0 before: the picture's size, a 640-pixel ruler (12.8 mm), the marks.
        QCOMPARE(host.Picture(), picture);
        QCOMPARE(picture.size(), QSize(640, 480));
        QCOMPARE(view.Frame().ptRulerStart.x, picture.left());
        QCOMPARE(view.Frame().ptRulerEnd.x, picture.left() + 640);
        QCOMPARE(host.Mark(1), mark1);
        QVERIFY(Screen(host) == screen);
        VerifyBarsFitThePicture(view);

        // A drag is written back at zoom 0's scale.
        host.Drag(mark1, mark1 + QPoint(7, 0));
        QCOMPARE(host.Point(0).nX1, 207);
    }

    void everyChangeIsLaidOutWithoutAPaint() {
        PictureViewHost host;
        CKerfanView& view = *host.view;
        view.viewport()->setUpdatesEnabled(false); // no paint happens from here on
        view.OnZoomIn();
        const QRect zoomed = host.Picture();
        QCOMPARE(zoomed.size(), QSize(1280, 960));
        host.doc.MoveMark(0, 0, CaliperMark::First, {210, 250});
        QCOMPARE(host.Mark(1), zoomed.topLeft() + QPoint(2 * 210, 2 * 250));
        view.verticalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepAdd);
        QCOMPARE(host.Picture(), zoomed.translated(0, -kScrollLine));
        QCOMPARE(host.Mark(1), host.Picture().topLeft() + QPoint(2 * 210, 2 * 250));
    }

    void wheelScrollsOnlyAPictureTallerThanTheWindow() {
        PictureViewHost host;
        CKerfanView& view = *host.view;
        QScrollBar* bar = view.verticalScrollBar();
        const QPoint centre = host.Viewport()->rect().center();
        const QRect fitting = host.Picture();
        QVERIFY(host.Wheel(centre, -120)); // taken, but nothing to scroll
        QCOMPARE(bar->value(), 0);
        QCOMPARE(host.Picture(), fitting);

        view.OnZoomIn();
        view.OnZoomIn();
        const int start = bar->value();
        QVERIFY(start > 0); // a picture larger than the window starts centred
        const QRect centred = host.Picture();
        QVERIFY(host.Wheel(centre, -120));
        QVERIFY(host.Wheel(centre, -120));
        QVERIFY(host.Wheel(centre, 120));
        QCOMPARE(bar->value(), start + kScrollPage);
        QCOMPARE(host.Picture(), centred.translated(0, -kScrollPage));
    }

    void thumbnailsFollowTheCurrentPoint() {
        PictureViewHost host;
        CKerfanView& view = *host.view;
        // A row taller than the window is in view when its top is.
        const auto inView = [&](int n) {
            const QRect grid = view.PictureRect();
            const int top = grid.top() + n * grid.height() / 3;
            return top >= 0 && top < host.Viewport()->height();
        };
        // One column: three rows, each about as tall as the window.
        view.OnViewThumbnails();
        for (int i = 0; i < 4; ++i)
            view.OnZoomIn();
        view.OnViewSingle();
        host.doc.SelectPoint(2);
        view.OnViewThumbnails();
        PictureViewHost::Settle();
        QVERIFY(inView(2));
        QVERIFY(!inView(0));
        QTest::keyClick(&view, Qt::Key_Home);
        QVERIFY(inView(0));
        QTest::keyClick(&view, Qt::Key_Down);
        QVERIFY(inView(1));

        // One wheel notch is one row.
        const QRect before = view.PictureRect();
        QVERIFY(host.Wheel(host.Viewport()->rect().center(), -120));
        QCOMPARE(view.PictureRect().top(), before.top() - before.height() / 3);

        // A double click on a thumbnail opens it in the single view; on its margin, nothing.
        const QRect grid = view.PictureRect();
        const int rowHeight = grid.height() / 3;
        QTest::mouseDClick(host.Viewport(), Qt::LeftButton, Qt::NoModifier,
                           QPoint(2, grid.top() + rowHeight + rowHeight / 2));
        QCOMPARE(view.Mode(), VIEW_THUMBNAILS);
        QTest::mouseDClick(host.Viewport(), Qt::LeftButton, Qt::NoModifier,
                           QPoint(grid.width() / 2, grid.top() + 2 * rowHeight + rowHeight / 2));
        QCOMPARE(view.Mode(), VIEW_SINGLE);
        QCOMPARE(host.doc.CurPoint(), 2);
    }
};

QTEST_MAIN(KerfanViewScrollTest)
#include "KerfanViewScrollTest.moc"
