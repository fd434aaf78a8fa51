#include "ImageInfo.h"

#include "ByteFields.h"
#include "Numeric.h"

#include <cmath>

namespace kerfan {

namespace {
constexpr int kDepthOffset = 168;
constexpr int kDepthCorrectedOffset = 176;
constexpr int kDepthFlagOffset = 184;
constexpr int kDepthTimeOffset = 200;
constexpr int kDepthTimeSize = 104;
} // namespace

double IMAGEINFO::dDepth() const {
    return LoadDouble(byDepthBlock.data() + kDepthOffset);
}

double IMAGEINFO::dDepthCorrected() const {
    return LoadDouble(byDepthBlock.data() + kDepthCorrectedOffset);
}

double IMAGEINFO::dDepthFlag() const {
    return LoadDouble(byDepthBlock.data() + kDepthFlagOffset);
}

std::string IMAGEINFO::szDepthTime() const {
    return LoadText(byDepthBlock.data() + kDepthTimeOffset, kDepthTimeSize);
}

void IMAGEINFO::SetDepthCorrected(double depth) {
    StoreDouble(byDepthBlock.data() + kDepthCorrectedOffset, depth);
}

bool IMAGEINFO::HasDepth() const {
    return HoldsValue(dDepthFlag());
}

double IMAGEINFO::EffectiveDepth() const {
    const double corrected = dDepthCorrected();
    return HoldsValue(corrected) ? corrected : dDepth();
}

void IMAGEINFO::UpdateWidth() {
    fWidthPx = MarkDistance(nX1, nY1, nX2, nY2);
}

float MarkDistance(int x1, int y1, int x2, int y2) {
    const double dy = static_cast<double>(y1) - y2;
    const double dx = static_cast<double>(x1) - x2;
    return static_cast<float>(std::sqrt(IntPower(dy, 2) + IntPower(dx, 2)));
}

} // namespace kerfan
