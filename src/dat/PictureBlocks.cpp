#include "PictureBlocks.h"

#include <string_view>

namespace kerfan {

char* PictureBlocks::Reserve(std::size_t size) {
    m_block = m_blocks.Room(size);
    return m_block->Free();
}

PictureRef PictureBlocks::Take(std::size_t size) {
    const std::string_view bytes(m_block->Free(), size);
    m_block->nUsed += size;
    return std::make_shared<const IMAGEBUFFER>(std::shared_ptr<const char>(m_block->memory), bytes);
}

} // namespace kerfan
