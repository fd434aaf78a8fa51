#include "dat/PictureBlocks.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace kerfan {
namespace {

// Pictures far beyond one block: each keeps its own bytes, also those that start a new block,
// and outlives the reader that made it.
TEST(PictureBlocksTest, PicturesKeepTheirBytesAcrossBlocksAndOutliveTheReader) {
    constexpr std::size_t kPictureSize = 163840;
    std::vector<PictureRef> pictures;
    std::vector<std::string> expected;
    {
        PictureBlocks blocks(std::uint64_t{120} * kPictureSize);
        for (int i = 0; i < 120; ++i) {
            const std::size_t size = i % 7 == 0 ? 0 : kPictureSize - static_cast<std::size_t>(i);
            std::string bytes(size, static_cast<char>('a' + i % 26));
            std::memcpy(blocks.Reserve(size), bytes.data(), size);
            pictures.push_back(blocks.Take(size));
            expected.push_back(std::move(bytes));
        }
    }
    for (std::size_t i = 0; i < pictures.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(pictures[i]->byData, expected[i]);
        EXPECT_EQ(pictures[i]->nDataLen, static_cast<int>(expected[i].size()));
    }
}

} // namespace
} // namespace kerfan
