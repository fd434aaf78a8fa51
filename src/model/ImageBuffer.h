#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace kerfan {

// Width of a point record's picture field; also the most picture bytes a point can hold.
inline constexpr int kPictureFieldSize = 163840;

// The encoded picture of a point. Only the valid bytes are kept; the zero padding of the file's
// field is implied. Immutable once made, so copies of a point can share it.
// The length of a picture whose bytes were left in the file (a records-only read).
struct UnreadPicture {
    int nLength = 0;
};

struct IMAGEBUFFER {
    std::string_view byData; // exactly nDataLen bytes, or none while the picture is unread
    int nDataLen = 0;        // 0: no picture and no width measurement

    explicit IMAGEBUFFER(std::string bytes);
    // Counts as a picture of that length for widths, statistics and creation times; draws
    // nothing until its bytes are read.
    explicit IMAGEBUFFER(UnreadPicture unread) : nDataLen(unread.nLength) {}
    // Bytes inside a block that other pictures share; the block lives while any of them does.
    IMAGEBUFFER(std::shared_ptr<const char> block, std::string_view bytes);
    // byData points into the buffer's own storage.
    IMAGEBUFFER(const IMAGEBUFFER&) = delete;
    IMAGEBUFFER& operator=(const IMAGEBUFFER&) = delete;

private:
    std::string m_owned;
    std::shared_ptr<const char> m_block;
};

using PictureRef = std::shared_ptr<const IMAGEBUFFER>;

} // namespace kerfan
