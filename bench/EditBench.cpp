// A thousand random cuts, deletes, pastes, inserts and adds at both levels, then a revert and a
// full redo: the time the whole run takes and the memory the edits add. Copies share their
// pictures, so the memory is that of the records and point headers only.
//
// Memory is counted by this program's own operator new and delete: the bytes malloc reports as
// usable for every live allocation (malloc_usable_size), so the figure is what the edits keep
// allocated, not what the process happened to reserve.
#include "sample/SampleGenerator.h"

#include "document/KerfanDoc.h"

#include "BenchSupport.h"

#include <benchmark/benchmark.h>

#include <malloc.h>

#include <cstdio>
#include <cstdlib>
#include <new>
#include <random>

namespace {

std::size_t g_liveBytes = 0;

} // namespace

void* operator new(std::size_t size) {
    void* block = std::malloc(size == 0 ? 1 : size);
    if (!block)
        throw std::bad_alloc();
    g_liveBytes += malloc_usable_size(block);
    return block;
}

void operator delete(void* block) noexcept {
    if (!block)
        return;
    g_liveBytes -= malloc_usable_size(block);
    std::free(block);
}

void operator delete(void* block, std::size_t) noexcept {
    operator delete(block);
}

namespace {

using kerfan::CKerfanDoc;

constexpr int kEdits = 1000;
constexpr int kManyPoints = 300;
constexpr unsigned kSeed = 20261215;

kerfan::ComponentList g_sample;     // the bundled sample
kerfan::ComponentList g_manyPoints; // one component of 300 points

// A model of its own for each run; the pictures stay shared.
kerfan::ComponentList Copied(const kerfan::ComponentList& model) {
    kerfan::ComponentList copy;
    for (const auto& component : model)
        copy.push_back(kerfan::CopyComponent(*component));
    return copy;
}

// Where the edits land. A user picks an item of the tree, so on the 300-point file almost every
// edit is at point level; the other mix puts half of the edits at component level, so a whole
// component is pasted hundreds of times and the model grows some 250-fold.
enum class EditPlaces { TreeItems, HalfComponents };

// The item an edit works on: any item of the tree, each as likely.
void SelectTreeItem(CKerfanDoc& doc, std::mt19937& random) {
    int nItems = 0; // components and their points
    for (int c = 0; c < doc.ComponentCount(); ++c)
        nItems += 1 + doc.PointCount(c);
    int item = std::uniform_int_distribution<int>(0, nItems - 1)(random);
    int nComp = 0;
    while (item > doc.PointCount(nComp)) {
        item -= 1 + doc.PointCount(nComp);
        ++nComp;
    }
    doc.SelectItem(nComp, item - 1);
}

// Structural edits at random places; selections and copies in between are not counted. An
// emptied model is given its last component back by undo.
void RandomStructuralEdits(CKerfanDoc& doc, EditPlaces places, std::mt19937& random) {
    const auto pick = [&random](int count) {
        return std::uniform_int_distribution<int>(0, count - 1)(random);
    };
    for (int done = 0; done < kEdits;) {
        if (doc.ComponentCount() == 0) {
            doc.Undo();
            continue;
        }
        if (places == EditPlaces::TreeItems) {
            SelectTreeItem(doc, random);
        } else {
            const int nComp = pick(doc.ComponentCount());
            doc.SelectItem(nComp, pick(2) == 0 ? -1 : pick(doc.PointCount(nComp) + 1) - 1);
        }
        const int action = pick(10);
        if (action < 2) {
            action == 0 ? doc.Cut() : doc.Delete();
            ++done;
            continue;
        }
        const auto place =
            action < 6 ? CKerfanDoc::PastePlace::Before : CKerfanDoc::PastePlace::After;
        if (doc.Paste(place) != CKerfanDoc::PasteResult::Done) {
            doc.Copy();
            if (doc.Paste(place) != CKerfanDoc::PasteResult::Done)
                continue;
        }
        ++done;
    }
}

void EditRevertRedo(CKerfanDoc& doc, EditPlaces places) {
    std::mt19937 random(kSeed);
    RandomStructuralEdits(doc, places, random);
    doc.Revert();
    while (doc.History().CanRedo())
        doc.Redo();
}

void BM_EditRevertRedo(benchmark::State& state, const kerfan::ComponentList* model,
                       EditPlaces places) {
    for (auto _ : state) {
        state.PauseTiming();
        auto doc = std::make_unique<CKerfanDoc>();
        doc->ReplaceComponents(Copied(*model), "");
        state.ResumeTiming();
        EditRevertRedo(*doc, places);
        state.PauseTiming();
        doc.reset();
        state.ResumeTiming();
    }
}

BENCHMARK_CAPTURE(BM_EditRevertRedo, sample, &g_sample, EditPlaces::TreeItems)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(BM_EditRevertRedo, manyPoints, &g_manyPoints, EditPlaces::TreeItems)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(BM_EditRevertRedo, manyPointsHalfComponents, &g_manyPoints,
                  EditPlaces::HalfComponents)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

struct AddedMemory {
    double megabytes = 0.0;
    int nPoints = 0; // in the model after the edits
};

// The bytes a thousand edits leave allocated: the copies pasted and the removed objects and
// records the history keeps.
AddedMemory MeasureAddedMemory(const kerfan::ComponentList& model, EditPlaces places) {
    CKerfanDoc doc;
    doc.ReplaceComponents(Copied(model), "");
    std::mt19937 random(kSeed);
    const std::size_t before = g_liveBytes;
    RandomStructuralEdits(doc, places, random);
    AddedMemory added{static_cast<double>(g_liveBytes - before) / (1024.0 * 1024.0)};
    for (int c = 0; c < doc.ComponentCount(); ++c)
        added.nPoints += doc.PointCount(c);
    return added;
}

AddedMemory g_sampleAdded;
AddedMemory g_manyPointsAdded;
AddedMemory g_halfComponentsAdded;

class EditReporter : public kerfan::bench::TargetReporter {
    void ReportTargets() override {
        PrintBelow("1000 edits, revert, redo (sample)", "BM_EditRevertRedo/sample/", 1000.0);
        Print("memory added by 1000 edits (sample)", g_sampleAdded.megabytes, " MiB", 5.0);
        PrintBelow("1000 edits, revert, redo (300 points)", "BM_EditRevertRedo/manyPoints/",
                   1000.0);
        Print("memory added by 1000 edits (300 points)", g_manyPointsAdded.megabytes, " MiB", 5.0);
        PrintBelow("1000 edits, half whole components",
                   "BM_EditRevertRedo/manyPointsHalfComponents/", 1000.0);
        char line[160];
        std::snprintf(line, sizeof line,
                      "memory added by 1000 edits, half whole components: %.1f MiB, "
                      "%d points in the model\n",
                      g_halfComponentsAdded.megabytes, g_halfComponentsAdded.nPoints);
        GetOutputStream() << line;
    }
};

} // namespace

int main(int argc, char** argv) {
    const auto app = kerfan::bench::StartDrawingBenchmarks(argc, argv);
    if (!app)
        return 2;
    auto sample = kerfan::sample::SampleGenerator().Bundled();
    const auto fixture = kerfan::bench::WriteSampleFile("kerfan_edit_bench", kManyPoints);
    if (!sample || !fixture)
        return 1;
    g_sample = std::move(*sample);
    g_manyPoints = fixture->model;

    g_sampleAdded = MeasureAddedMemory(g_sample, EditPlaces::TreeItems);
    g_manyPointsAdded = MeasureAddedMemory(g_manyPoints, EditPlaces::TreeItems);
    g_halfComponentsAdded = MeasureAddedMemory(g_manyPoints, EditPlaces::HalfComponents);

    EditReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
