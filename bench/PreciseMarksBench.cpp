// Precise work in the running program: a frame while a mark is dragged with the loupe shown, at
// every zoom, against the same frame without a drag; a nudge until every pane is painted; a
// change of the picture adjustment with 300 thumbnails shown; PgDn to the next component in a
// file of 10,000 points.
#include "ShownFrame.h"

#include "app/CommandIds.h"
#include "document/KerfanDoc.h"
#include "view/KerfanView.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

namespace {

using namespace kerfan;

constexpr int kPoints = 300;
constexpr int kFilePoints = 10000;

std::unique_ptr<bench::SampleFile> g_sample;
std::unique_ptr<bench::SampleFile> g_bigSample;

// The sample's 300 points open in a shown window of `size`.
struct OpenFrame : bench::ShownFrame {
    explicit OpenFrame(QSize size) : ShownFrame(size) {
        frame.OpenFiles({QString::fromStdString(g_sample->file.string())}, false);
        Settle();
    }
    CKerfanView* View() { return frame.View(); }
};

void SetZoom(CKerfanView* view, int zoom) {
    view->OnZoomDefault();
    for (int i = 0; i < zoom; ++i)
        view->OnZoomIn();
    for (int i = 0; i > zoom; --i)
        view->OnZoomOut();
}

void SendMouse(QWidget* target, QEvent::Type type, QPoint pos, Qt::MouseButtons buttons) {
    QMouseEvent event(type, pos, target->mapToGlobal(pos),
                      type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, buttons,
                      Qt::NoModifier);
    QApplication::sendEvent(target, &event);
}

void SendKey(QWidget* target, QEvent::Type type, int key, Qt::KeyboardModifiers modifiers) {
    QKeyEvent event(type, key, modifiers);
    QApplication::sendEvent(target, &event);
}

// One frame of a drag: the pointer moves a pixel and the view paints, loupe and all.
void BM_DragFrame(benchmark::State& state) {
    OpenFrame open(QSize(1600, 900));
    CKerfanView* view = open.View();
    SetZoom(view, static_cast<int>(state.range(0)));
    bench::ShownFrame::Settle();
    QWidget* viewport = view->viewport();
    const GPoint tip = view->Frame().marks.mark1[0];
    QPoint at(tip.x, tip.y);
    SendMouse(viewport, QEvent::MouseButtonPress, at, Qt::LeftButton);
    if (!view->DraggedMark() || !view->IsMagnifierShown()) {
        state.SkipWithError("no drag with the loupe started");
        return;
    }
    int step = 1;
    for (auto _ : state) {
        at += QPoint(step, 0);
        step = -step;
        SendMouse(viewport, QEvent::MouseMove, at, Qt::LeftButton);
        viewport->repaint();
    }
    SendMouse(viewport, QEvent::MouseButtonRelease, at, Qt::NoButton);
}

// The baseline: the same frame painted without a drag.
void BM_PlainFrame(benchmark::State& state) {
    OpenFrame open(QSize(1600, 900));
    SetZoom(open.View(), static_cast<int>(state.range(0)));
    bench::ShownFrame::Settle();
    for (auto _ : state)
        open.View()->viewport()->repaint();
}

// Alt+Right and Alt+Left in turn, Alt held: the mark moves, the width follows in the view, the
// point table and the component grid, all painted.
void BM_Nudge(benchmark::State& state) {
    OpenFrame open(QSize(1600, 900));
    CKerfanView* view = open.View();
    view->setFocus();
    int n = 0;
    for (auto _ : state) {
        SendKey(view, QEvent::KeyPress, ++n % 2 ? Qt::Key_Right : Qt::Key_Left, Qt::AltModifier);
        bench::ShownFrame::Settle();
    }
    SendKey(view, QEvent::KeyRelease, Qt::Key_Alt, Qt::NoModifier);
    if (open.frame.Doc().History().UndoStack().size() != 1)
        state.SkipWithError("the nudges were not one burst");
}

// Ten columns of thumbnails in a window tall enough for all 300 of them.
void BM_AdjustThumbnails(benchmark::State& state) {
    OpenFrame open(QSize(1600, 4200));
    CKerfanView* view = open.View();
    view->OnViewThumbnails();
    SetZoom(view, -5);
    view->viewport()->repaint(); // asks for every thumbnail
    open.frame.Pictures().WaitForBackground(60000);
    bench::ShownFrame::Settle();
    if (view->PictureRect().bottom() >= view->viewport()->height()) {
        state.SkipWithError("not every thumbnail is shown");
        return;
    }
    int n = 0;
    for (auto _ : state) {
        PictureAdjustment adjustment;
        adjustment.nBrightness = ++n % 2 ? 20 : 10;
        adjustment.bAutoLevels = true;
        open.frame.ApplyPictureAdjustment(adjustment);
        view->viewport()->repaint();
    }
    open.frame.ApplyPictureAdjustment({});
}

// 10,000 points in components of range(0) points; PgDn from each to the next, every pane
// painted.
void BM_PageDown(benchmark::State& state) {
    const auto perComponent = static_cast<std::size_t>(state.range(0));
    const COMPOTENT& all = *g_bigSample->model.front();
    ComponentList components;
    for (std::size_t first = 0; first < all.arrPoints.size(); first += perComponent) {
        auto component = std::make_shared<COMPOTENT>(all);
        component->arrPoints.assign(
            all.arrPoints.begin() + static_cast<std::ptrdiff_t>(first),
            all.arrPoints.begin() +
                static_cast<std::ptrdiff_t>(std::min(first + perComponent, all.arrPoints.size())));
        component->nPointCount = static_cast<int>(component->arrPoints.size());
        components.push_back(component);
    }
    bench::ShownFrame shown(QSize(1600, 900));
    CKerfanDoc& doc = shown.frame.Doc();
    doc.ReplaceComponents(std::move(components), g_bigSample->file.string());
    shown.frame.Action(ID_VIEW_SINGLE)->trigger();
    bench::ShownFrame::Settle();
    CKerfanView* view = shown.frame.View();
    for (auto _ : state) {
        if (doc.CurComp() + 1 >= doc.ComponentCount()) {
            state.PauseTiming();
            doc.SelectItem(0, 0);
            bench::ShownFrame::Settle();
            state.ResumeTiming();
        }
        SendKey(view, QEvent::KeyPress, Qt::Key_PageDown, Qt::NoModifier);
        bench::ShownFrame::Settle();
    }
}

class PreciseMarksTargets : public bench::TargetReporter {
    void ReportTargets() override {
        for (int zoom = -2; zoom <= 5; ++zoom) {
            const std::string z = std::to_string(zoom);
            PrintBelow("drag frame with the loupe, zoom " + z, "BM_DragFrame/" + z, 2.0);
            PrintBelow("  plain frame (baseline), zoom " + z, "BM_PlainFrame/" + z, 2.0);
        }
        PrintBelow("nudge, every pane painted", "BM_Nudge/", 5.0);
        PrintBelow("adjustment change, 300 thumbnails", "BM_AdjustThumbnails/", 50.0);
        PrintBelow("PgDn, 10,000 points in 100s", "BM_PageDown/100", 16.0);
        PrintBelow("PgDn, 10,000 points in 1,000s", "BM_PageDown/1000", 16.0);
    }
};

} // namespace

int main(int argc, char** argv) {
    PreciseMarksTargets reporter;
    return bench::RunFrameBenchmarks(
        argc, argv,
        [] {
            g_sample = bench::WriteSampleFile("kerfan_precise_marks_bench", kPoints);
            g_bigSample = bench::WriteSampleFile("kerfan_precise_marks_bench", kFilePoints);
            if (!g_sample || !g_bigSample)
                return false;
            benchmark::RegisterBenchmark("BM_DragFrame", BM_DragFrame)
                ->DenseRange(-2, 5)
                ->Unit(benchmark::kMillisecond)
                ->UseRealTime();
            benchmark::RegisterBenchmark("BM_PlainFrame", BM_PlainFrame)
                ->DenseRange(-2, 5)
                ->Unit(benchmark::kMillisecond)
                ->UseRealTime();
            benchmark::RegisterBenchmark("BM_Nudge", BM_Nudge)
                ->Unit(benchmark::kMillisecond)
                ->UseRealTime();
            benchmark::RegisterBenchmark("BM_AdjustThumbnails", BM_AdjustThumbnails)
                ->Unit(benchmark::kMillisecond)
                ->UseRealTime();
            benchmark::RegisterBenchmark("BM_PageDown", BM_PageDown)
                ->Arg(100)
                ->Arg(1000)
                ->Unit(benchmark::kMillisecond)
                ->UseRealTime();
            return true;
        },
        reporter,
        [] {
            g_sample.reset();
            g_bigSample.reset();
        });
}
