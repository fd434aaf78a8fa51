#pragma once

#include "model/Compotent.h"

#include "SampleRandom.h"

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace kerfan::sample {

inline constexpr std::uint64_t kDefaultSeed = 20240502;

// Realistic measurement data: crack pictures with caliper marks, depths, GBK point names and
// remarks. The model comes out exactly as reading its written file gives it back (widths,
// statistics, creation times). The same seed and the same calls give the same bytes.
class SampleGenerator {
public:
    explicit SampleGenerator(std::uint64_t seed = kDefaultSeed);

    // Four components: one of each test type with points (twelve in all, one of them a depth
    // measurement without picture) and one without points. nullopt when pictures cannot be
    // encoded (no JPEG writer in Qt).
    std::optional<ComponentList> Bundled();

    // One component "构件A" of nPoints points, each with its own picture.
    std::optional<ComponentList> ManyPoints(int nPoints);

    // nRounds monitoring rounds of the same nPoints points (ten to a component), a month apart:
    // every fourth crack widens steadily, the one after it slowly, the rest stay; the third point
    // is missing from the second round and the last appears only halfway.
    std::optional<std::vector<ComponentList>> Rounds(int nRounds, int nPoints);

private:
    struct PointPlan {
        bool bPicture = true;
        bool bDepth = false;
        const char* remark = ""; // UTF-8
        int number = 0;          // in its name "测点<number>"; 0: its place in the component
        std::uint64_t seed = 0;  // of its crack picture; 0: the next of the generator's
        double widenPx = 0.0;    // how far the crack has opened since the first round
    };

    std::shared_ptr<COMPOTENT> MakeComponent(const std::string& name, int testType,
                                             const std::string& remark,
                                             const std::vector<PointPlan>& plans);
    std::shared_ptr<IMAGEINFO> MakePoint(int number, const PointPlan& plan);
    std::string Tick(int minSeconds, int maxSeconds);

    SampleRandom m_random;
    int m_nSerial = 0;
    std::chrono::sys_seconds m_clock;
};

// The file name of round `index` (from 0) of a series: "第01轮.dat".
std::string RoundFileName(int index);

// The valid picture bytes of all points.
std::uint64_t PictureBytes(const ComponentList& components);

} // namespace kerfan::sample
