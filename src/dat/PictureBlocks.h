#pragma once

#include "model/ImageBuffer.h"
#include "model/LargeBlocks.h"

#include <cstddef>
#include <cstdint>
#include <memory>

namespace kerfan {

// Room for a file's pictures in a few large blocks (LargeBlocks) instead of one allocation each.
class PictureBlocks {
public:
    // bytesAtMost bounds the pictures to come (the file's size).
    explicit PictureBlocks(std::uint64_t bytesAtMost) : m_blocks(bytesAtMost) {}

    // Writable room for size bytes, valid until the next call.
    char* Reserve(std::size_t size);
    // The first size bytes of the room just reserved, as a picture sharing its block.
    PictureRef Take(std::size_t size);

private:
    LargeBlocks m_blocks;
    std::shared_ptr<LargeBlocks::Block> m_block; // the one reserved in
};

} // namespace kerfan
