#pragma once

#include "fs/PositionalFile.h"
#include "model/ImageBuffer.h"
#include "model/ObjectBlocks.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace kerfan {

// A measurement file whose pictures are read on demand, with positional reads through a handle
// kept open while any of its pictures lives. Reads rather than a mapping: a mapped file cut short
// by another program kills the reader with a bus error, and a 32-bit process cannot map a file
// of gigabytes.
//
// Before each read the file must still be the one opened: the same size and modification time
// at its path, and the picture's stored length in front of it. Anything else is Changed or
// Vanished; its bytes are never used.
class DatPictureFile final : public PictureSource,
                             public std::enable_shared_from_this<DatPictureFile> {
public:
    // Takes over the handle the file's records are read through. `size` and `time` are the
    // file's when the reading began.
    static std::shared_ptr<DatPictureFile> Open(std::string utf8Path, PositionalFile in,
                                                std::uint64_t size,
                                                std::filesystem::file_time_type time);
    // The file at a UTF-8 path as it is now; null when it cannot be opened.
    static std::shared_ptr<DatPictureFile> Open(std::string utf8Path);

    // Bytes of the records while the file is being read, which checks them itself.
    bool ReadRecordBytes(std::uint64_t offset, void* to, std::size_t size) const;
    // The picture whose nLength bytes start at nOffset, made in `blocks`.
    PictureRef Picture(std::uint64_t nOffset, int nLength, ObjectBlocks& blocks);
    // The same bytes of a picture read from this file, at nOffset, from now on.
    void Adopt(const PictureRef& picture, std::uint64_t nOffset);

    PictureReadStatus Read(std::uint64_t offset, int length, std::string& bytes) const override;
    const std::string& Path() const override { return m_strPath; }

    // The files loaded now at the same file as `path` (its links resolved).
    static std::vector<std::shared_ptr<DatPictureFile>> LoadedAt(const std::filesystem::path& path);

private:
    friend class PictureFileReplacement;

    DatPictureFile(std::string utf8Path, PositionalFile in, std::uint64_t size,
                   std::filesystem::file_time_type time);
    // With m_mutex held. Whether the file at the path is still the one opened.
    PictureReadStatus CheckLocked() const;
    PictureReadStatus ReadLocked(std::uint64_t offset, int length, std::string& bytes) const;

    const std::string m_strPath;
    const std::uint64_t m_nSize;
    const std::filesystem::file_time_type m_time;
    mutable std::mutex m_mutex;
    mutable PositionalFile m_in; // closed while a save replaces the file; opened again on demand
    bool m_bSuperseded = false;  // a save replaced it; its pictures were re-pointed or kept
    std::vector<std::weak_ptr<const IMAGEBUFFER>> m_pictures;
};

} // namespace kerfan
