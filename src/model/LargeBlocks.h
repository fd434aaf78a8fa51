#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

namespace kerfan {

// Memory handed out in order from a few large blocks that ask for huge pages where the system
// has them: the thousands of page faults of filling many small pieces become a handful. A block
// goes when the last piece carved from it does; the memory of pieces gone before is not used
// again, which suits what mostly lives and dies with one file.
class LargeBlocks {
public:
    struct Block {
        std::shared_ptr<char> memory;
        std::size_t nCapacity = 0;
        std::size_t nUsed = 0;

        char* Free() const { return memory.get() + nUsed; }
    };

    // bytesAtMost bounds what is to come (from a file's size), so a small file gets a small
    // block rather than a huge page it cannot fill.
    explicit LargeBlocks(std::uint64_t bytesAtMost) : m_nLeft(bytesAtMost) {}

    // The block with at least `size` free bytes after nUsed: the current one, or a new one.
    const std::shared_ptr<Block>& Room(std::size_t size);

private:
    std::shared_ptr<Block> m_block;
    std::uint64_t m_nLeft; // room later blocks may still need
};

} // namespace kerfan
