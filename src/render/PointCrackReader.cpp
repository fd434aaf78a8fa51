#include "PointCrackReader.h"

#include "GreyPicture.h"

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <thread>

namespace kerfan {

PointCrackReading ReadPointCrack(const ComponentList& components, int nComp, int nPoint,
                                 CrackPlace place) {
    PointCrackReading result;
    result.nComp = nComp;
    result.nPoint = nPoint;
    const COMPOTENT& component = *components[static_cast<std::size_t>(nComp)];
    const IMAGEINFO& point = *component.arrPoints[static_cast<std::size_t>(nPoint)];
    const GreyRaster picture = DecodeGreyPicture(*point.pPicture);
    if (place == CrackPlace::NearestCentre) {
        result.reading = ReadCrack(picture, IMAGEINFO{}, component.fScale);
        return result;
    }
    result.reading = ReadCrack(picture, point, component.fScale);
    result.check = CheckMarks(point, result.reading, component.fScale);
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
