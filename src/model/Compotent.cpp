#include "Compotent.h"

namespace kerfan {

std::shared_ptr<IMAGEINFO> CopyPoint(const IMAGEINFO& source) {
    return std::make_shared<IMAGEINFO>(source);
}

std::shared_ptr<COMPOTENT> CopyComponent(const COMPOTENT& source) {
    auto copy = std::make_shared<COMPOTENT>(source);
    for (auto& point : copy->arrPoints)
        point = CopyPoint(*point);
    return copy;
}

const char* TestTypeText(int testType) {
    switch (testType) {
    case 0:
        return "监测";
    case 1:
        return "检测";
    default:
        return "无测宽";
    }
}

float WidthMillimetres(float widthPx, float scale) {
    return widthPx / scale;
}

} // namespace kerfan
