#include "DecodeLimits.h"

namespace kerfan {

namespace {

std::int64_t Reduced(int side, int reduction) {
    return (std::int64_t{side} + reduction - 1) / reduction;
}

} // namespace

bool IsDecodableSize(GSize declared) {
    return declared.width > 0 && declared.height > 0 && declared.width <= kMaxDeclaredSide &&
           declared.height <= kMaxDeclaredSide &&
           std::int64_t{declared.width} * declared.height <= kMaxDeclaredPixels;
}

int DecodeReduction(GSize declared) {
    if (!IsDecodableSize(declared))
        return 0;
    for (int reduction = 1; reduction <= 8; reduction *= 2) {
        if (Reduced(declared.width, reduction) * Reduced(declared.height, reduction) * 4 <=
            kMaxDecodedBytes)
            return reduction;
    }
    return 0;
}

} // namespace kerfan
