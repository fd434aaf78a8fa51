#include "PictureBlocks.h"

#include <algorithm>
#include <string_view>

#ifdef __linux__
#include <sys/mman.h>
#endif

namespace kerfan {

namespace {

constexpr std::size_t kBlockSize = std::size_t{8} << 20;

// Uninitialised: the bytes are read into it at once, so zeroing would touch every page twice.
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

char* PictureBlocks::Reserve(std::size_t size) {
    if (!m_block || m_nCapacity - m_nUsed < size) {
        m_nCapacity =
            std::max(size, static_cast<std::size_t>(std::min<std::uint64_t>(kBlockSize, m_nLeft)));
        m_nLeft -= std::min<std::uint64_t>(m_nLeft, m_nCapacity);
        m_block = AllocateBlock(m_nCapacity);
        m_nUsed = 0;
    }
    return m_block.get() + m_nUsed;
}

PictureRef PictureBlocks::Take(std::size_t size) {
    const std::string_view bytes(m_block.get() + m_nUsed, size);
    m_nUsed += size;
    return std::make_shared<const IMAGEBUFFER>(std::shared_ptr<const char>(m_block), bytes);
}

} // namespace kerfan
