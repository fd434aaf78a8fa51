#include "DatPictureFile.h"

#include "DatFormat.h"
#include "encoding/ByteFields.h"
#include "fs/FilePath.h"

#include <algorithm>
#include <array>
#include <system_error>

namespace kerfan {

namespace {

std::mutex g_loadedMutex;
std::vector<std::weak_ptr<DatPictureFile>> g_loaded;

} // namespace

DatPictureFile::DatPictureFile(std::string utf8Path, PositionalFile in, std::uint64_t size,
                               std::filesystem::file_time_type time)
    : m_strPath(std::move(utf8Path)), m_nSize(size), m_time(time), m_in(std::move(in)) {}

std::shared_ptr<DatPictureFile> DatPictureFile::Open(std::string utf8Path, PositionalFile in,
                                                     std::uint64_t size,
                                                     std::filesystem::file_time_type time) {
    std::shared_ptr<DatPictureFile> file(
        new DatPictureFile(std::move(utf8Path), std::move(in), size, time));
    const std::lock_guard lock(g_loadedMutex);
    std::erase_if(g_loaded, [](const auto& loaded) { return loaded.expired(); });
    g_loaded.push_back(file);
    return file;
}

std::shared_ptr<DatPictureFile> DatPictureFile::Open(std::string utf8Path) {
    const std::filesystem::path path = PathFromUtf8(utf8Path);
    std::error_code sizeError;
    std::error_code timeError;
    const auto time = std::filesystem::last_write_time(path, timeError);
    const auto size = std::filesystem::file_size(path, sizeError);
    PositionalFile in(path);
    if (!in.IsOpen() || sizeError || timeError)
        return nullptr;
    return Open(std::move(utf8Path), std::move(in), size, time);
}

bool DatPictureFile::ReadRecordBytes(std::uint64_t offset, void* to, std::size_t size) const {
    return m_in.ReadAt(offset, to, size);
}

PictureRef DatPictureFile::Picture(std::uint64_t nOffset, int nLength, ObjectBlocks& blocks) {
    PictureRef picture =
        blocks.Make<IMAGEBUFFER>(PictureLocation{shared_from_this(), nOffset}, nLength);
    const std::lock_guard lock(m_mutex);
    m_pictures.push_back(picture);
    return picture;
}

void DatPictureFile::Adopt(const PictureRef& picture, std::uint64_t nOffset) {
    picture->Repoint({shared_from_this(), nOffset});
    const std::lock_guard lock(m_mutex);
    m_pictures.push_back(picture);
}

PictureReadStatus DatPictureFile::Read(std::uint64_t offset, int length, std::string& bytes) const {
    const std::lock_guard lock(m_mutex);
    return ReadLocked(offset, length, bytes);
}

PictureReadStatus DatPictureFile::CheckLocked() const {
    const std::filesystem::path path = PathFromUtf8(m_strPath);
    std::error_code ec;
    if (!std::filesystem::is_regular_file(std::filesystem::status(path, ec)))
        return PictureReadStatus::Vanished;
    const auto size = std::filesystem::file_size(path, ec);
    if (ec)
        return PictureReadStatus::Vanished;
    const auto time = std::filesystem::last_write_time(path, ec);
    if (ec)
        return PictureReadStatus::Vanished;
    return size == m_nSize && time == m_time ? PictureReadStatus::Ok : PictureReadStatus::Changed;
}

PictureReadStatus DatPictureFile::ReadLocked(std::uint64_t offset, int length,
                                             std::string& bytes) const {
    if (m_bSuperseded)
        return PictureReadStatus::Superseded;
    if (const PictureReadStatus onDisk = CheckLocked(); onDisk != PictureReadStatus::Ok)
        return onDisk;
    const std::filesystem::path path = PathFromUtf8(m_strPath);
    if (length <= 0 || length > kPictureFieldSize ||
        offset < static_cast<std::uint64_t>(dat::kRecordPicture) ||
        offset + static_cast<std::uint64_t>(length) > m_nSize)
        return PictureReadStatus::Changed;
    if (!m_in.IsOpen()) {
        m_in = PositionalFile(path);
        if (!m_in.IsOpen())
            return PictureReadStatus::Vanished;
    }
    const auto lengthField = offset - dat::kRecordPicture + dat::kRecordPictureLength;
    std::array<std::uint8_t, 4> stored{};
    bytes.resize(static_cast<std::size_t>(length));
    if (!m_in.ReadAt(lengthField, stored.data(), stored.size()) ||
        dat::PictureLengthOf(LoadInt(stored.data())) != length ||
        !m_in.ReadAt(offset, bytes.data(), bytes.size()))
        return PictureReadStatus::Changed;
    return PictureReadStatus::Ok;
}

std::vector<std::shared_ptr<DatPictureFile>>
DatPictureFile::LoadedAt(const std::filesystem::path& path) {
    std::vector<std::shared_ptr<DatPictureFile>> found;
    const std::lock_guard lock(g_loadedMutex);
    for (const auto& weak : g_loaded) {
        std::error_code ec;
        if (auto file = weak.lock();
            file && std::filesystem::equivalent(PathFromUtf8(file->m_strPath), path, ec))
            found.push_back(std::move(file));
    }
    return found;
}

} // namespace kerfan
