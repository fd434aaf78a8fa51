// The crack reader on pictures with known edges: how near its widths come (over many pictures of
// every kind the sample generator draws), and how long one reading takes after the decode.
#include "BenchSupport.h"

#include "crackread/CrackReading.h"
#include "model/ImageBuffer.h"
#include "model/ImageInfo.h"
#include "render/GreyPicture.h"
#include "sample/KnownCrack.h"
#include "sample/SampleRandom.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

namespace kerfan {
namespace {

constexpr int kPictures = 200;
constexpr float kScale = 50.0F;

sample::KnownCrackPlan RandomPlan(sample::SampleRandom& random, int i) {
    sample::KnownCrackPlan plan;
    plan.seed = random.Next();
    plan.dWidthPx = 4.0 + 56.0 * i / (kPictures - 1);
    plan.dAngleDeg = random.Uniform(0.0, 180.0);
    plan.dOffsetX = random.Uniform(-40.0, 40.0);
    plan.dOffsetY = random.Uniform(-40.0, 40.0);
    plan.dSurface = random.Uniform(120.0, 190.0);
    plan.dFloor = plan.dSurface - random.Uniform(20.0, 110.0);
    plan.dBlurPx = random.Uniform(0.5, 1.2);
    plan.dNoise = random.Uniform(1.0, 6.0);
    plan.dLightSlope = random.Uniform(0.0, 0.3);
    plan.bStains = random.Chance(0.3);
    plan.nJpegQuality = random.Between(60, 95);
    return plan;
}

GreyRaster Decoded(const sample::KnownCrack& crack) {
    return DecodeGreyPicture(IMAGEBUFFER(crack.jpeg));
}

double Percentile(std::vector<double> values, double share) {
    std::sort(values.begin(), values.end());
    const auto at =
        static_cast<std::size_t>(std::lround(share * static_cast<double>(values.size() - 1)));
    return values[at];
}

struct Accuracy {
    double dMedian = 0.0;
    double dP95 = 0.0;
    int nFailures = 0;
};

Accuracy MeasureAccuracy() {
    sample::SampleRandom random(20270103);
    std::vector<double> errors;
    Accuracy accuracy;
    for (int i = 0; i < kPictures; ++i) {
        const sample::KnownCrackPlan plan = RandomPlan(random, i);
        const CrackReading reading = ReadCrack(Decoded(DrawKnownCrack(plan)), IMAGEINFO{}, kScale);
        if (!reading.IsRead()) {
            ++accuracy.nFailures;
            continue;
        }
        errors.push_back(std::fabs(reading.dWidthPx - plan.dWidthPx));
    }
    if (!errors.empty()) {
        accuracy.dMedian = Percentile(errors, 0.5);
        accuracy.dP95 = Percentile(errors, 0.95);
    }
    return accuracy;
}

sample::KnownCrackPlan TimedPlan() {
    sample::KnownCrackPlan plan;
    plan.dWidthPx = 12.0;
    plan.dAngleDeg = 35.0;
    plan.nJpegQuality = 90;
    return plan;
}

void BM_ReadCrackNearestCentre(benchmark::State& state) {
    const GreyRaster picture = Decoded(DrawKnownCrack(TimedPlan()));
    for (auto _ : state)
        benchmark::DoNotOptimize(ReadCrack(picture, IMAGEINFO{}, kScale));
}

void BM_ReadCrackAtMarks(benchmark::State& state) {
    const sample::KnownCrack crack = DrawKnownCrack(TimedPlan());
    const GreyRaster picture = Decoded(crack);
    IMAGEINFO point;
    point.nX1 = static_cast<int>(std::lround(crack.dX1));
    point.nY1 = static_cast<int>(std::lround(crack.dY1));
    point.nX2 = static_cast<int>(std::lround(crack.dX2));
    point.nY2 = static_cast<int>(std::lround(crack.dY2));
    for (auto _ : state) {
        const CrackReading reading = ReadCrack(picture, point, kScale);
        benchmark::DoNotOptimize(CheckMarks(point, reading, kScale));
    }
}

void BM_DecodeGrey(benchmark::State& state) {
    const sample::KnownCrack crack = DrawKnownCrack(TimedPlan());
    const IMAGEBUFFER bytes(crack.jpeg);
    for (auto _ : state)
        benchmark::DoNotOptimize(DecodeGreyPicture(bytes));
}

BENCHMARK(BM_ReadCrackNearestCentre)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadCrackAtMarks)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DecodeGrey)->Unit(benchmark::kMillisecond);

class CrackReadTargets : public bench::TargetReporter {
public:
    explicit CrackReadTargets(const Accuracy& accuracy) : m_accuracy(accuracy) {}

private:
    void ReportTargets() override {
        Print("median width error, widths 4-60 px", m_accuracy.dMedian, "px", 0.25);
        Print("95th percentile width error", m_accuracy.dP95, "px", 0.6);
        Print("failures (every crack of contrast >= 20)", m_accuracy.nFailures, "", 0.0);
        PrintBelow("reading the crack nearest the centre", "BM_ReadCrackNearestCentre/", 2.0);
        PrintBelow("reading and checking at the marks", "BM_ReadCrackAtMarks/", 2.0);
    }

    Accuracy m_accuracy;
};

} // namespace
} // namespace kerfan

int main(int argc, char** argv) {
    const auto app = kerfan::bench::StartDrawingBenchmarks(argc, argv);
    if (!app)
        return 2;
    const kerfan::Accuracy accuracy = kerfan::MeasureAccuracy();
    std::printf("%d generated pictures with known edges\n", kerfan::kPictures);
    kerfan::CrackReadTargets reporter(accuracy);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
