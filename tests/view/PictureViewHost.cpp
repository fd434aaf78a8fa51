#include "PictureViewHost.h"

#include "RenderTestSupport.h"

#include "model/ComponentStatistics.h"
#include "panel/ClassView.h"
#include "table/OutputWnd.h"
#include "table/PointTable.h"
#include "view/KerfanView.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <QTest>
#include <QWheelEvent>

using namespace kerfan;

namespace {

std::shared_ptr<COMPOTENT> Component() {
    auto comp = std::make_shared<COMPOTENT>();
    comp->strName = kerfan::Utf8Text::FromUtf8("A");
    comp->fScale = 50.0F;
    const PictureRef picture = test::EncodedPicture(Qt::gray);
    for (int i = 0; i < 3; ++i) {
        auto point = std::make_shared<IMAGEINFO>();
        point->strName = kerfan::GbkText::FromBytes("P" + std::to_string(i));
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

} // namespace

PictureViewHost::PictureViewHost()
    : classView(new CClassView(notifier, &window)), output(new COutputWnd(notifier, &window)),
      view(new CKerfanView(notifier, pictures, &window)), pointTable(new CPointTable(notifier)) {
    pictures.SetWorkerCount(4); // the same on every machine
    view->SetPointTable(pointTable, [this] { return pointTable->EndEdit(); });
    window.setCentralWidget(view);
    window.addDockWidget(Qt::LeftDockWidgetArea, classView);
    window.addDockWidget(Qt::BottomDockWidgetArea, output);
    window.resize(1200, 900);
    view->OnInitialUpdate();
    window.show();
    if (!QTest::qWaitForWindowExposed(&window))
        qFatal("the test window was never shown");
    doc.ReplaceComponents({Component()}, "");
}

QWidget* PictureViewHost::Viewport() const {
    return view->viewport();
}

const IMAGEINFO& PictureViewHost::Point(int i) const {
    return *doc.Point(0, i);
}

QRect PictureViewHost::Picture() const {
    return view->PictureRect();
}

QPoint PictureViewHost::Mark(int which) const {
    const GPoint p = which == 1 ? view->Frame().marks.mark1[0] : view->Frame().marks.mark2[0];
    return {p.x, p.y};
}

void PictureViewHost::Settle() {
    // A shown or hidden bar resizes the viewport, whose new layout may change a range again.
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
}

bool PictureViewHost::SettleThumbnails() {
    constexpr int kWait = 20000; // ms; generous for sanitizer builds
    do {
        if (!pictures.WaitForBackground(kWait))
            return false;
        Settle();
    } while (!pictures.WaitForBackground(0));
    return true;
}

void PictureViewHost::Move(QPoint pos, Qt::KeyboardModifiers modifiers) {
    QMouseEvent move(QEvent::MouseMove, pos, Viewport()->mapToGlobal(pos), Qt::NoButton,
                     Qt::LeftButton, modifiers);
    QApplication::sendEvent(Viewport(), &move);
}

bool PictureViewHost::Wheel(QPoint pos, int delta) {
    QWheelEvent wheel(pos, Viewport()->mapToGlobal(pos), QPoint(), QPoint(0, delta), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(Viewport(), &wheel);
    return wheel.isAccepted();
}

void PictureViewHost::Drag(QPoint from, QPoint to, Qt::KeyboardModifiers modifiers) {
    QTest::mousePress(Viewport(), Qt::LeftButton, Qt::NoModifier, from);
    Move(to, modifiers);
    QTest::mouseRelease(Viewport(), Qt::LeftButton, Qt::NoModifier, to);
}
