#pragma once

#include <memory>
#include <string>

namespace kerfan {

// Width of a point record's picture field; also the most picture bytes a point can hold.
inline constexpr int kPictureFieldSize = 163840;

// The encoded picture of a point. Only the valid bytes are kept; the zero padding of the file's
// field is implied. Immutable once made, so copies of a point can share it.
struct IMAGEBUFFER {
    std::string byData; // exactly nDataLen bytes
    int nDataLen = 0;   // 0: no picture and no width measurement

    explicit IMAGEBUFFER(std::string bytes)
        : byData(std::move(bytes)), nDataLen(static_cast<int>(byData.size())) {}
};

using PictureRef = std::shared_ptr<const IMAGEBUFFER>;

} // namespace kerfan
