#pragma once

#include <QColor>

// The colours of the crack's reading: the flag on points whose marks disagree with their picture
// (point table, tree) and the suggested marks drawn over the picture.
namespace kerfan {

inline constexpr QRgb kDisagreeingTint = qRgb(255, 196, 120);
inline constexpr QRgb kSuggestionColour = qRgb(255, 112, 0);

} // namespace kerfan
