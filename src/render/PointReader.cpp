#include "PointReader.h"

#include "PointCrackReader.h"

namespace kerfan {

PointReading ReadPoint(const IMAGEINFO& point, float scale) {
    const PointCrackReading read = ReadPointCrack(point, scale);
    return {read.reading, read.check, {point.nX1, point.nY1}, {point.nX2, point.nY2}};
}

} // namespace kerfan
