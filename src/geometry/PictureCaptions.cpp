#include "PictureCaptions.h"

#include "encoding/TextCodec.h"
#include "model/WidthText.h"

#include <cmath>

namespace kerfan {

std::string WidthCaption(double widthMillimetres) {
    if (!std::isfinite(widthMillimetres))
        return "缝宽:—";
    return "缝宽:" + WidthMmText(widthMillimetres);
}

std::string NameCaption(const GbkText& name) {
    return "测点号:" + name.ToUtf8();
}

std::string TimeCaption(std::string_view gbkTime) {
    return "测试时间:" + GbkToUtf8(gbkTime);
}

} // namespace kerfan
