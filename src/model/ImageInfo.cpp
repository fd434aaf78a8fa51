#include "ImageInfo.h"

#include "encoding/ByteFields.h"
#include "encoding/Numeric.h"

#include <algorithm>
#include <cmath>

namespace kerfan {

const std::shared_ptr<DepthBlock>& IMAGEINFO::ZeroDepthBlock() {
    static const auto zero = std::make_shared<DepthBlock>();
    return zero;
}

DepthBlock& IMAGEINFO::MutableDepthBlock() {
    // The zero block is always shared, so it is never written.
    if (m_depthBlock.use_count() > 1)
        m_depthBlock = std::make_shared<DepthBlock>(*m_depthBlock);
    return *m_depthBlock;
}

double IMAGEINFO::dDepth() const {
    return LoadDouble(byDepthBlock().data() + kDepthBlockDepth);
}

double IMAGEINFO::dDepthCorrected() const {
    return LoadDouble(byDepthBlock().data() + kDepthBlockCorrected);
}

double IMAGEINFO::dDepthFlag() const {
    return LoadDouble(byDepthBlock().data() + kDepthBlockFlag);
}

std::string IMAGEINFO::szDepthTime() const {
    return LoadText(byDepthBlock().data() + kDepthBlockTime, kDepthBlockTimeSize);
}

void IMAGEINFO::SetDepth(double depth) {
    StoreDouble(MutableDepthBlock().data() + kDepthBlockDepth, depth);
}

void IMAGEINFO::SetDepthCorrected(double depth) {
    StoreDouble(MutableDepthBlock().data() + kDepthBlockCorrected, depth);
}

void IMAGEINFO::SetDepthFlag(double flag) {
    StoreDouble(MutableDepthBlock().data() + kDepthBlockFlag, flag);
}

void IMAGEINFO::SetDepthTime(std::string_view time) {
    // Always NUL-terminated inside its field. The bytes after the NUL are the gauge's and stay,
    // so that putting an earlier text back restores the field byte for byte.
    auto* field = MutableDepthBlock().data() + kDepthBlockTime;
    const auto n = std::min<std::size_t>(time.size(), kDepthBlockTimeSize - 1);
    std::copy_n(time.begin(), n, field);
    field[n] = 0;
}

bool IMAGEINFO::HasDepth() const {
    return HoldsValue(dDepthFlag());
}

double IMAGEINFO::EffectiveDepth() const {
    const double corrected = dDepthCorrected();
    return HoldsValue(corrected) ? corrected : dDepth();
}

void IMAGEINFO::UpdateWidth() {
    fWidthPx = static_cast<float>(MarkDistance(nX1, nY1, nX2, nY2));
}

double MarkDistance(int x1, int y1, int x2, int y2) {
    const double dy = static_cast<double>(y1) - y2;
    const double dx = static_cast<double>(x1) - x2;
    return std::sqrt(IntPower(dy, 2) + IntPower(dx, 2));
}

} // namespace kerfan
