#include "PointReader.h"

#include "GreyPicture.h"

#include "model/ImageInfo.h"

namespace kerfan {

PointReading ReadPoint(const IMAGEINFO& point, float scale) {
    PointReading reading;
    reading.checkedMark1 = {point.nX1, point.nY1};
    reading.checkedMark2 = {point.nX2, point.nY2};
    if (!point.HasWidth())
        return reading; // NoPicture
    reading.reading = ReadCrack(DecodeGreyPicture(*point.pPicture), point, scale);
    reading.check = CheckMarks(point, reading.reading, scale);
    return reading;
}

} // namespace kerfan
