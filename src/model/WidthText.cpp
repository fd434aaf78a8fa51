#include "WidthText.h"

#include "encoding/Numeric.h"

#include <charconv>

namespace kerfan {

std::string WidthText(double widthMillimetres) {
    return FixedText(widthMillimetres, kWidthDecimals);
}

std::string WidthMmText(double widthMillimetres) {
    return WidthText(widthMillimetres) + "mm";
}

double ShownWidth(double widthMillimetres) {
    const std::string text = WidthText(widthMillimetres);
    double shown = 0;
    std::from_chars(text.data(), text.data() + text.size(), shown);
    return shown;
}

} // namespace kerfan
