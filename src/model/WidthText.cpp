#include "WidthText.h"

#include "encoding/Numeric.h"

namespace kerfan {

std::string WidthText(double widthMillimetres) {
    return FixedText(widthMillimetres, kWidthDecimals);
}

std::string WidthMmText(double widthMillimetres) {
    return WidthText(widthMillimetres) + "mm";
}

} // namespace kerfan
