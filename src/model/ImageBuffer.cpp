#include "ImageBuffer.h"

#include <utility>

namespace kerfan {

IMAGEBUFFER::IMAGEBUFFER(std::string bytes) : m_owned(std::move(bytes)) {
    byData = m_owned;
    nDataLen = static_cast<int>(byData.size());
}

IMAGEBUFFER::IMAGEBUFFER(std::shared_ptr<const char> block, std::string_view bytes)
    : byData(bytes), nDataLen(static_cast<int>(bytes.size())), m_block(std::move(block)) {}

} // namespace kerfan
