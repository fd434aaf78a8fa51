#pragma once

#include "DatPictureFile.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <vector>

namespace kerfan {

// A picture as a new file holds it: its bytes start at nOffset.
struct PlacedPicture {
    PictureRef picture;
    std::uint64_t nOffset = 0;
};

// Saving over a file whose pictures are read on demand. Made once the new file is written whole,
// before it is renamed into place; until it ends, reads of the old file's pictures wait.
//
// The old file's pictures the new one does not hold (those of the history and the clipboard) are
// read into memory first. Then its handle is closed, as an open file blocks the replacing rename
// on Windows. Once the new file is in place (Ended), the pictures written are read from it,
// and the old file is let go. A rename that failed leaves the old file in use as it was.
class PictureFileReplacement {
public:
    PictureFileReplacement(const std::filesystem::path& target,
                           const std::vector<PlacedPicture>& written);
    ~PictureFileReplacement();
    PictureFileReplacement(const PictureFileReplacement&) = delete;
    PictureFileReplacement& operator=(const PictureFileReplacement&) = delete;

    // After the rename, whether it succeeded or not: when the file at the target is no longer
    // the old one, the pictures written are read from it from now on.
    void Ended(const std::string& utf8Target);

private:
    std::vector<std::shared_ptr<DatPictureFile>> m_replaced;
    std::vector<std::unique_lock<std::mutex>> m_locks;
    const std::vector<PlacedPicture>& m_written;
};

} // namespace kerfan
