#pragma once

#include "crackread/CrackReading.h"
#include "model/CheckedItems.h"
#include "model/Compotent.h"

#include <vector>

namespace kerfan {

// A point's crack as read from its picture, and how its stored marks compare.
struct PointCrackReading {
    int nComp = 0;
    int nPoint = 0;
    CrackReading reading;
    MarkCheck check;
};

// Which crack a reading looks at: the one the stored marks are on, or the one nearest the
// picture's centre whatever the marks (and then nothing is checked).
enum class CrackPlace { AtMarks, NearestCentre };

// Decodes the point's picture to grey and reads it at `scale`, its component's pixels per
// millimetre; nComp and nPoint are left 0.
PointCrackReading ReadPointCrack(const IMAGEINFO& point, float scale,
                                 CrackPlace place = CrackPlace::AtMarks);
// The same for point nPoint of component nComp.
PointCrackReading ReadPointCrack(const ComponentList& components, int nComp, int nPoint,
                                 CrackPlace place = CrackPlace::AtMarks);

// The same for every point entry of `items` (component entries are passed over), on all cores;
// in the items' order whatever the number of cores.
std::vector<PointCrackReading> ReadPointCracks(const ComponentList& components,
                                               const std::vector<CheckItemInfo>& items,
                                               CrackPlace place = CrackPlace::AtMarks);

} // namespace kerfan
