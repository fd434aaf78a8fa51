#pragma once

#include <string>

namespace kerfan {

// Widths are shown in millimetres with this many decimals: tables, captions, reports, exports.
inline constexpr int kWidthDecimals = 2;

// "0.25": a width in millimetres as every place shows it, in full however large ("nan" stays).
std::string WidthText(double widthMillimetres);
// "0.25mm"
std::string WidthMmText(double widthMillimetres);
// The width as it is shown, read back, so that what is judged and compared is what the user reads.
double ShownWidth(double widthMillimetres);

} // namespace kerfan
