#include "AtomicFile.h"

#include <atomic>
#include <cerrno>
#include <cstring>
#include <random>
#include <system_error>

#ifdef _WIN32
#include <process.h>
#define KERFAN_GETPID _getpid
#else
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

bool AtomicFile::Commit() {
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
