#pragma once

namespace kerfan {

struct GreyRaster;
struct IMAGEINFO;

// How many grey levels darker the picture is between a point's stored marks than just beyond
// them, on the line through both. Marks across the crack enclose its dark floor; marks on one
// side of it, or moved along it off its trace, enclose the surface, and the crack beside them
// is darker than what lies between.
double DarknessBetweenMarks(const GreyRaster& picture, const IMAGEINFO& point);

} // namespace kerfan
