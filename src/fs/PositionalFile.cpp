#include "PositionalFile.h"

#include <cerrno>
#include <utility>

#ifdef _WIN32
#include <windows.h>

#include <fcntl.h>
#include <io.h>
#include <share.h>
#else
#include <fcntl.h>
#include <unistd.h>
#endif

namespace kerfan {

PositionalFile::PositionalFile(const std::filesystem::path& path) {
#ifdef _WIN32
    // Through the C runtime for its errno; reads go to the handle, which takes an offset.
    if (_wsopen_s(&m_fd, path.c_str(), _O_RDONLY | _O_BINARY | _O_NOINHERIT, _SH_DENYNO, 0) != 0)
        m_fd = -1;
#else
    m_fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
#endif
}

PositionalFile::~PositionalFile() {
    Close();
}

PositionalFile::PositionalFile(PositionalFile&& other) noexcept
    : m_fd(std::exchange(other.m_fd, -1)) {}

PositionalFile& PositionalFile::operator=(PositionalFile&& other) noexcept {
    if (this != &other) {
        Close();
        m_fd = std::exchange(other.m_fd, -1);
    }
    return *this;
}

void PositionalFile::Close() {
#ifdef _WIN32
    if (m_fd >= 0)
        _close(m_fd);
#else
    if (m_fd >= 0)
        ::close(m_fd);
#endif
    m_fd = -1;
}

bool PositionalFile::ReadAt(std::uint64_t offset, void* to, std::size_t size) const {
    if (m_fd < 0)
        return false;
    auto* out = static_cast<char*>(to);
    while (size > 0) {
#ifdef _WIN32
        OVERLAPPED at{};
        at.Offset = static_cast<DWORD>(offset & 0xFFFFFFFFU);
        at.OffsetHigh = static_cast<DWORD>(offset >> 32U);
        const DWORD ask = size > 0x40000000U ? 0x40000000U : static_cast<DWORD>(size);
        DWORD got = 0;
        const auto handle = reinterpret_cast<HANDLE>(_get_osfhandle(m_fd));
        if (!::ReadFile(handle, out, ask, &got, &at) || got == 0)
            return false;
#else
        const ssize_t got = ::pread(m_fd, out, size, static_cast<off_t>(offset));
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            return false;
#endif
        out += got;
        offset += static_cast<std::uint64_t>(got);
        size -= static_cast<std::size_t>(got);
    }
    return true;
}

} // namespace kerfan
