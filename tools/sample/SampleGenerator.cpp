#include "SampleGenerator.h"

#include "CrackPicture.h"

#include "encoding/Numeric.h"
#include "model/ComponentStatistics.h"

#include <algorithm>
#include <cstdio>

namespace kerfan::sample {

namespace {

std::string FormatTime(std::chrono::sys_seconds time) {
    const auto day = std::chrono::floor<std::chrono::days>(time);
    const std::chrono::year_month_day date{day};
    const std::chrono::hh_mm_ss clock{time - day};
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02u-%02u %02d:%02d:%02d", static_cast<int>(date.year()),
                  static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()),
                  static_cast<int>(clock.hours().count()),
                  static_cast<int>(clock.minutes().count()),
                  static_cast<int>(clock.seconds().count()));
    return text;
}

void StoreDepth(IMAGEINFO& point, double depth, const std::string& time) {
    point.SetDepth(depth);
    point.SetDepthFlag(1.0);
    point.SetDepthTime(time);
}

} // namespace

SampleGenerator::SampleGenerator(std::uint64_t seed)
    : m_random(seed), m_clock(std::chrono::sys_days{std::chrono::year{2024} / 5 / 2} +
                              std::chrono::hours{9} + std::chrono::minutes{30}) {}

std::optional<ComponentList> SampleGenerator::Bundled() {
    ComponentList components;
    components.push_back(MakeComponent("构件A", 0, "二层梁底",
                                       {{true, false, ""},
                                        {true, true, ""},
                                        {true, false, "裂缝末端"},
                                        {true, true, ""},
                                        {true, false, ""}}));
    components.push_back(MakeComponent(
        "构件B", 1, "",
        {{true, false, "靠近支座"}, {true, true, ""}, {true, false, ""}, {true, true, "复测"}}));
    components.push_back(MakeComponent(
        "构件C", 2, "仅测缝深", {{false, true, "无法拍照"}, {true, true, ""}, {true, true, ""}}));
    components.push_back(MakeComponent("构件D", 0, "待测", {}));
    for (const auto& component : components) {
        if (!component)
            return std::nullopt;
    }
    return components;
}

std::optional<ComponentList> SampleGenerator::ManyPoints(int nPoints) {
    std::vector<PointPlan> plans(static_cast<std::size_t>(std::max(nPoints, 0)));
    for (std::size_t i = 0; i < plans.size(); ++i) {
        plans[i].bDepth = i % 5 == 1;
        if (i % 25 == 7)
            plans[i].remark = "复测";
    }
    auto component = MakeComponent("构件A", 0, "", plans);
    if (!component)
        return std::nullopt;
    return ComponentList{std::move(component)};
}

std::optional<std::vector<ComponentList>> SampleGenerator::Rounds(int nRounds, int nPoints) {
    constexpr int kPointsPerComponent = 10;
    // About 0.02 mm a month at the default scale, and a quarter of that.
    constexpr double kSteadyPxPerRound = 1.2;
    constexpr double kSlowPxPerRound = 0.3;
    std::vector<std::uint64_t> seeds(static_cast<std::size_t>(std::max(nPoints, 0)));
    for (std::uint64_t& seed : seeds)
        seed = m_random.Next() | 1U;
    const int missing = nRounds >= 3 && nPoints >= 3 ? 2 : -1;
    const int late = nPoints >= 2 ? nPoints - 1 : -1;

    std::vector<ComponentList> rounds;
    const std::chrono::year_month_day first{std::chrono::year{2024} / 5 / 2};
    for (int r = 0; r < nRounds; ++r) {
        m_clock = std::chrono::sys_days{first + std::chrono::months{r}} + std::chrono::hours{9} +
                  std::chrono::minutes{30};
        ComponentList components;
        for (int c = 0; c * kPointsPerComponent < nPoints; ++c) {
            std::vector<PointPlan> plans;
            for (int i = c * kPointsPerComponent;
                 i < std::min(nPoints, (c + 1) * kPointsPerComponent); ++i) {
                if ((i == missing && r == 1) || (i == late && r < nRounds / 2))
                    continue;
                PointPlan plan;
                plan.number = i - c * kPointsPerComponent + 1;
                plan.seed = seeds[static_cast<std::size_t>(i)];
                const double perRound = i % 4 == 0   ? kSteadyPxPerRound
                                        : i % 4 == 1 ? kSlowPxPerRound
                                                     : 0.0;
                plan.widenPx = perRound * r;
                plans.push_back(plan);
            }
            auto component = MakeComponent("构件" + std::to_string(c + 1), 0, "", plans);
            if (!component)
                return std::nullopt;
            components.push_back(std::move(component));
        }
        rounds.push_back(std::move(components));
    }
    return rounds;
}

std::shared_ptr<COMPOTENT> SampleGenerator::MakeComponent(const std::string& name, int testType,
                                                          const std::string& remark,
                                                          const std::vector<PointPlan>& plans) {
    auto component = std::make_shared<COMPOTENT>();
    component->strName = Utf8Text::FromUtf8(name);
    component->nTestType = testType;
    component->strRemark = GbkText::FromUtf8(remark);
    for (std::size_t i = 0; i < plans.size(); ++i) {
        auto point = MakePoint(static_cast<int>(i) + 1, plans[i]);
        if (!point)
            return nullptr;
        component->arrPoints.push_back(std::move(point));
    }
    component->nPointCount = static_cast<int>(component->arrPoints.size());
    component->strCreateTime = CreationTime(*component);
    ComputeLoadStatistics(*component);
    return component;
}

std::shared_ptr<IMAGEINFO> SampleGenerator::MakePoint(int number, const PointPlan& plan) {
    auto point = std::make_shared<IMAGEINFO>();
    point->strSerial = std::to_string(++m_nSerial);
    point->strName = GbkText::FromUtf8("测点" + std::to_string(plan.number ? plan.number : number));
    point->strRemark = GbkText::FromUtf8(plan.remark);
    point->strWidthTime = kNoTime;
    if (plan.bPicture) {
        auto picture = DrawCrackPicture(plan.seed ? plan.seed : m_random.Next(), plan.widenPx);
        if (!picture)
            return nullptr;
        point->nX1 = picture->nX1;
        point->nY1 = picture->nY1;
        point->nX2 = picture->nX2;
        point->nY2 = picture->nY2;
        point->pPicture = std::make_shared<const IMAGEBUFFER>(std::move(picture->jpeg));
        point->strWidthTime = Tick(240, 540);
        point->UpdateWidth();
    }
    if (plan.bDepth) {
        // The depth probe is set after the picture is taken; depths to a tenth of a millimetre.
        StoreDepth(*point, RoundTo(m_random.Uniform(8.0, 60.0), 1), Tick(90, 300));
    }
    return point;
}

std::string SampleGenerator::Tick(int minSeconds, int maxSeconds) {
    m_clock += std::chrono::seconds{m_random.Between(minSeconds, maxSeconds)};
    return FormatTime(m_clock);
}

std::string RoundFileName(int index) {
    char name[32];
    std::snprintf(name, sizeof name, "第%02d轮.dat", index + 1);
    return name;
}

std::uint64_t PictureBytes(const ComponentList& components) {
    std::uint64_t bytes = 0;
    for (const auto& component : components) {
        for (const auto& point : component->arrPoints)
            bytes += static_cast<std::uint64_t>(point->pPicture->nDataLen);
    }
    return bytes;
}

} // namespace kerfan::sample
