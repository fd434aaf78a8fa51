#include "AtomicFile.h"

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <limits>
#include <random>
#include <system_error>

#ifdef _WIN32
#include <process.h>
#define KERFAN_GETPID _getpid
#else
#include <fcntl.h>
#include <unistd.h>
#define KERFAN_GETPID getpid
#endif

namespace kerfan {

namespace {

constexpr std::size_t kStreamBuffer = 1 << 20;

std::FILE* OpenExclusive(const std::filesystem::path& path) {
#ifdef _WIN32
    return _wfopen(path.c_str(), L"wbx");
#else
    return std::fopen(path.c_str(), "wbx");
#endif
}

std::filesystem::path TemporaryBeside(const std::filesystem::path& target, unsigned attempt) {
    static std::atomic<unsigned> counter{0};
    std::filesystem::path name = target.filename();
    name += "." + std::to_string(KERFAN_GETPID()) + "-" + std::to_string(counter++) + "-" +
            std::to_string(attempt) + ".tmp";
    return target.parent_path() / (std::filesystem::path(".") += name);
}

// 0, or the errno of the failure; EEXIST when `to` exists.
int RenameWithoutReplacing(const std::filesystem::path& from, const std::filesystem::path& to) {
#ifdef _WIN32
    // Windows' own rename never replaces a file, but reports an existing one as EACCES.
    if (_wrename(from.c_str(), to.c_str()) == 0)
        return 0;
    const int error = errno;
    std::error_code ec;
    return std::filesystem::exists(to, ec) ? EEXIST : error;
#else
#ifdef RENAME_NOREPLACE
    if (renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0)
        return 0;
    if (errno != EINVAL && errno != ENOSYS && errno != ENOTSUP)
        return errno;
#endif
    // A hard link fails on an existing name too; file systems without links (FAT) fall back to
    // a test before the rename, which only a file created in between can beat.
    if (link(from.c_str(), to.c_str()) == 0)
        return unlink(from.c_str()) == 0 ? 0 : errno;
    if (errno != EPERM && errno != ENOTSUP && errno != EOPNOTSUPP)
        return errno;
    std::error_code ec;
    if (std::filesystem::exists(to, ec))
        return EEXIST;
    return std::rename(from.c_str(), to.c_str()) == 0 ? 0 : errno;
#endif
}

} // namespace

AtomicFile::AtomicFile(std::filesystem::path target) : m_target(std::move(target)) {
    for (unsigned attempt = 0; attempt < 100 && !m_file; ++attempt) {
        m_temp = TemporaryBeside(m_target, attempt);
        errno = 0;
        m_file = OpenExclusive(m_temp);
        if (!m_file && errno != EEXIST)
            break;
    }
    if (!m_file) {
        m_error = std::strerror(errno != 0 ? errno : EACCES);
        return;
    }
    std::setvbuf(m_file, nullptr, _IOFBF, kStreamBuffer);
}

AtomicFile::~AtomicFile() {
    Discard();
}

bool AtomicFile::Write(const void* data, std::size_t size) {
    if (!m_file)
        return false;
    if (std::fwrite(data, 1, size, m_file) != size) {
        Fail();
        return false;
    }
    return true;
}

bool AtomicFile::Close() {
    if (!m_file)
        return false;
    if (std::fflush(m_file) != 0) {
        Fail();
        return false;
    }
    const int closed = std::fclose(m_file);
    m_file = nullptr;
    if (closed != 0) {
        m_error = std::strerror(errno);
        Discard();
        return false;
    }
    return true;
}

bool AtomicFile::Commit() {
    if (!Close())
        return false;
    std::error_code ec;
    std::filesystem::rename(m_temp, m_target, ec);
    if (ec) {
        m_error = ec.message();
        Discard();
        return false;
    }
    m_temp.clear();
    return true;
}

std::filesystem::path
AtomicFile::CommitAsNew(const std::function<std::filesystem::path(int)>& name) {
    if (!Close())
        return {};
    for (int attempt = 0; attempt < std::numeric_limits<int>::max(); ++attempt) {
        const std::filesystem::path target = name(attempt);
        const int error = RenameWithoutReplacing(m_temp, target);
        if (error == EEXIST)
            continue;
        if (error != 0) {
            m_error = std::strerror(error);
            Discard();
            return {};
        }
        m_temp.clear();
        return target;
    }
    m_error = std::strerror(EEXIST);
    Discard();
    return {};
}

void AtomicFile::Fail() {
    if (m_error.empty())
        m_error = std::strerror(errno != 0 ? errno : EIO);
    Discard();
}

void AtomicFile::Discard() {
    if (m_file) {
        std::fclose(m_file);
        m_file = nullptr;
    }
    if (!m_temp.empty()) {
        std::error_code ec;
        std::filesystem::remove(m_temp, ec);
        m_temp.clear();
    }
}

} // namespace kerfan
