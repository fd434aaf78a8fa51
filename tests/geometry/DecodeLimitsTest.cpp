#include "geometry/DecodeLimits.h"

#include <gtest/gtest.h>

namespace kerfan {
namespace {

TEST(DecodeLimitsTest, ClaimedSizesDecodeWholeReducedOrNotAtAll) {
    struct Case {
        GSize claimed;
        int reduction;
    };
    const Case cases[] = {
        {{640, 480}, 1},   {{5792, 5792}, 1},   // 128 MB at four bytes a pixel, just
        {{5793, 5793}, 2}, {{6000, 6000}, 2},   // a camera's picture, shown at half
        {{8000, 6000}, 2},                      // the most pixels a header may claim
        {{8001, 6000}, 0}, {{32767, 1464}, 2},  // the longest side
        {{32768, 1}, 0},   {{60000, 60000}, 0}, // a hostile header
        {{0, 480}, 0},     {{-640, -480}, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DecodeReduction(c.claimed), c.reduction)
            << c.claimed.width << " x " << c.claimed.height;
        EXPECT_EQ(IsDecodableSize(c.claimed), c.reduction != 0);
    }
}

} // namespace
} // namespace kerfan
