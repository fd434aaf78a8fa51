#pragma once

#include "model/ImageBuffer.h"

#include <cstddef>
#include <cstdint>
#include <memory>

namespace kerfan {

// Room for a file's pictures in a few large blocks instead of one allocation each. Every page of
// picture memory is touched once when the bytes are read into it; large blocks that ask for huge
// pages turn the thousands of page faults of a big file into a handful.
class PictureBlocks {
public:
    // bytesAtMost bounds the pictures to come (the file's size), so a small file gets a small
    // block rather than a huge page it cannot fill.
    explicit PictureBlocks(std::uint64_t bytesAtMost) : m_nLeft(bytesAtMost) {}

    // Writable room for size bytes, valid until the next call.
    char* Reserve(std::size_t size);
    // The first size bytes of the room just reserved, as a picture sharing its block.
    PictureRef Take(std::size_t size);

private:
    std::shared_ptr<char> m_block;
    std::size_t m_nCapacity = 0;
    std::size_t m_nUsed = 0;
    std::uint64_t m_nLeft; // room later blocks may still need
};

} // namespace kerfan
