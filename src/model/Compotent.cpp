#include "Compotent.h"

#include "TestType.h"

namespace kerfan {

std::shared_ptr<IMAGEINFO> CopyPoint(const IMAGEINFO& source) {
    return std::make_shared<IMAGEINFO>(source);
}

std::shared_ptr<COMPOTENT> CopyComponent(const COMPOTENT& source) {
    auto copy = std::make_shared<COMPOTENT>(source);
    copy->strLoadedFrom.clear();
    for (auto& point : copy->arrPoints)
        point = CopyPoint(*point);
    return copy;
}

const char* TestTypeText(int testType) {
    switch (testType) {
    case TEST_MONITORING:
        return "监测";
    case TEST_INSPECTION:
        return "检测";
    default:
        return "无测宽";
    }
}

float WidthMillimetres(float widthPx, float scale) {
    return widthPx / scale;
}

} // namespace kerfan
