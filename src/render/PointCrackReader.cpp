#include "PointCrackReader.h"

#include "GreyPicture.h"

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <thread>

namespace kerfan {

PointCrackReading ReadPointCrack(const IMAGEINFO& point, float scale, CrackPlace place) {
    PointCrackReading result;
    const GreyRaster picture = DecodeGreyPicture(*point.pPicture);
    if (place == CrackPlace::NearestCentre) {
        result.reading = ReadCrack(picture, IMAGEINFO{}, scale);
        return result;
    }
    result.reading = ReadCrack(picture, point, scale);
    result.check = CheckMarks(point, result.reading, scale);
    return result;
}

PointCrackReading ReadPointCrack(const ComponentList& components, int nComp, int nPoint,
                                 CrackPlace place) {
    const COMPOTENT& component = *components[static_cast<std::size_t>(nComp)];
    PointCrackReading result = ReadPointCrack(
        *component.arrPoints[static_cast<std::size_t>(nPoint)], component.fScale, place);
    result.nComp = nComp;
    result.nPoint = nPoint;
    return result;
}

std::vector<PointCrackReading> ReadPointCracks(const ComponentList& components,
                                               const std::vector<CheckItemInfo>& items,
                                               CrackPlace place) {
    std::vector<CheckItemInfo> points;
    std::copy_if(items.begin(), items.end(), std::back_inserter(points),
                 [](const CheckItemInfo& item) { return item.nPoint >= 0; });
    std::vector<PointCrackReading> results(points.size());
    // Each worker takes the next point, so a slow picture holds up no other.
    std::atomic<std::size_t> next{0};
    const auto work = [&] {
        for (std::size_t i = next++; i < points.size(); i = next++)
            results[i] = ReadPointCrack(components, points[i].nComp, points[i].nPoint, place);
    };
    const std::size_t workers =
        std::min<std::size_t>(points.size(), std::max(1U, std::thread::hardware_concurrency()));
    std::vector<std::jthread> threads;
    for (std::size_t i = 1; i < workers; ++i)
        threads.emplace_back(work);
    work();
    return results;
}

} // namespace kerfan
