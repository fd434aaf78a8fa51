#include "LargeBlocks.h"

#include <algorithm>

#ifdef __linux__
#include <sys/mman.h>
#endif

namespace kerfan {

namespace {

constexpr std::size_t kBlockSize = std::size_t{8} << 20;

// Uninitialised: what goes into it is written at once, so zeroing would touch every page twice.
std::shared_ptr<char> AllocateBlock(std::size_t size) {
#ifdef __linux__
    void* memory = mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (memory != MAP_FAILED) {
        // Advice only; where transparent huge pages are off it changes nothing.
        madvise(memory, size, MADV_HUGEPAGE);
        return {static_cast<char*>(memory), [size](char* block) { munmap(block, size); }};
    }
#endif
    return {new char[size], std::default_delete<char[]>()};
}

} // namespace

const std::shared_ptr<LargeBlocks::Block>& LargeBlocks::Room(std::size_t size) {
    if (m_block && m_block->nCapacity - m_block->nUsed >= size)
        return m_block;
    const std::size_t capacity =
        std::max(size, static_cast<std::size_t>(std::min<std::uint64_t>(kBlockSize, m_nLeft)));
    m_nLeft -= std::min<std::uint64_t>(m_nLeft, capacity);
    m_block = std::make_shared<Block>(Block{AllocateBlock(capacity), capacity, 0});
    return m_block;
}

} // namespace kerfan
