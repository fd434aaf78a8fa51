#pragma once

#include "PictureSource.h"

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>

namespace kerfan {

// Width of a point record's picture field; also the most picture bytes a point can hold.
inline constexpr int kPictureFieldSize = 163840;

// The length of a picture whose bytes were left in the file (a records-only read).
struct UnreadPicture {
    int nLength = 0;
};

// Where a picture read on demand lies: its file and the offset of its first byte.
struct PictureLocation {
    std::shared_ptr<const PictureSource> source;
    std::uint64_t nOffset = 0;
};

// The encoded picture of a point. Only the valid bytes are kept; the zero padding of the file's
// field is implied. Its bytes never change once made, so copies of a point can share it. They are
// in memory (byData), or left in the file they were read from and read through
// LoadPictureBytes when something draws, prints, exports or saves them.
struct IMAGEBUFFER {
    std::string_view byData; // exactly nDataLen bytes, or none while they are left in a file
    int nDataLen = 0;        // 0: no picture and no width measurement

    explicit IMAGEBUFFER(std::string bytes);
    // Counts as a picture of that length for widths, statistics and creation times; draws
    // nothing.
    explicit IMAGEBUFFER(UnreadPicture unread) : nDataLen(unread.nLength) {}
    // Bytes inside a block that other pictures share; the block lives while any of them does.
    IMAGEBUFFER(std::shared_ptr<const char> block, std::string_view bytes);
    // nLength bytes left in a file.
    IMAGEBUFFER(PictureLocation location, int nLength);
    // byData points into the buffer's own storage.
    IMAGEBUFFER(const IMAGEBUFFER&) = delete;
    IMAGEBUFFER& operator=(const IMAGEBUFFER&) = delete;

    // Where the bytes are read from now; no source when they are in memory or unread.
    PictureLocation Location() const;
    // The same bytes now lie elsewhere (a save wrote them into the file that replaced theirs).
    void Repoint(PictureLocation location) const;
    // The bytes, read before their file is replaced, stay in memory from now on.
    void KeepBytes(std::shared_ptr<const std::string> bytes) const;
    // The bytes kept by KeepBytes; null otherwise.
    std::shared_ptr<const std::string> KeptBytes() const;

private:
    std::string m_owned;
    std::shared_ptr<const char> m_block;
    // Where the bytes come from may change (never the bytes): guarded for reading threads.
    mutable std::mutex m_mutex;
    mutable PictureLocation m_location;
    mutable std::shared_ptr<const std::string> m_kept;
};

using PictureRef = std::shared_ptr<const IMAGEBUFFER>;

// The one empty picture (no bytes, no width) that every point without a picture shares.
const PictureRef& NoPicture();

} // namespace kerfan
