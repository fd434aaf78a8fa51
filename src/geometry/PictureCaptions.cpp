#include "PictureCaptions.h"

#include "encoding/TextCodec.h"

#include <cmath>
#include <cstdio>

namespace kerfan {

std::string WidthCaption(double widthMillimetres) {
    if (!std::isfinite(widthMillimetres))
        return "缝宽:—";
    // Wide enough for any double, so a damaged scale still shows in full.
    char text[400];
    std::snprintf(text, sizeof text, "缝宽:%0.2fmm", widthMillimetres);
    return text;
}

std::string NameCaption(std::string_view gbkName) {
    return "测点号:" + GbkToUtf8(gbkName);
}

std::string TimeCaption(std::string_view gbkTime) {
    return "测试时间:" + GbkToUtf8(gbkTime);
}

} // namespace kerfan
