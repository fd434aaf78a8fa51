#include "AtomicFile.h"

#include "FilePath.h"
#include "FileReasons.h"
#include "TextCodec.h"

#include <atomic>
#include <cerrno>
#include <charconv>
#include <limits>
#include <system_error>

#ifdef _WIN32
#include <io.h>
#include <process.h>
#else
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#endif

namespace kerfan {

namespace {

constexpr std::size_t kStreamBuffer = 1 << 20;
// Links followed before the target counts as a loop, as the system counts them.
constexpr int kMaxLinkHops = 40;
// ".<pid>-<n>.tmp" at its longest: two 10-digit numbers.
constexpr std::size_t kLongestSuffix = 1 + 10 + 1 + 10 + 4;
constexpr std::size_t kDefaultNameLimit = 255;

long long ProcessId() {
#ifdef _WIN32
    return _getpid();
#else
    return ::getpid();
#endif
}

std::FILE* OpenExclusive(const std::filesystem::path& path) {
#ifdef _WIN32
    return _wfopen(path.c_str(), L"wbx");
#else
    return std::fopen(path.c_str(), "wbx");
#endif
}

// Follows symbolic links at `path` as far as they lead; a dangling link gives the path it names.
bool ResolveLinks(std::filesystem::path& path, std::string& error) {
    for (int hop = 0; hop < kMaxLinkHops; ++hop) {
        std::error_code ec;
        if (!std::filesystem::is_symlink(path, ec))
            return true;
        const std::filesystem::path link = std::filesystem::read_symlink(path, ec);
        if (ec) {
            error = SystemReason(ec.value());
            return false;
        }
        path = link.is_absolute() ? link : path.parent_path() / link;
    }
    error = SystemReason(ELOOP);
    return false;
}

std::filesystem::path FolderOf(const std::filesystem::path& target) {
    return target.has_parent_path() ? target.parent_path() : std::filesystem::path(".");
}

std::size_t NameLimit(const std::filesystem::path& folder) {
#ifdef _WIN32
    (void)folder;
    return kDefaultNameLimit;
#else
    const long limit = ::pathconf(folder.c_str(), _PC_NAME_MAX);
    return limit > 0 ? static_cast<std::size_t>(limit) : kDefaultNameLimit;
#endif
}

// Every temporary for the target starts with this: "." and the target's name, cut so that the
// longest suffix still fits the file system's name limit.
std::string TemporaryPrefix(const std::filesystem::path& target) {
    const std::size_t limit = NameLimit(FolderOf(target));
    const std::size_t room = limit > kLongestSuffix + 1 ? limit - kLongestSuffix - 1 : 0;
    return "." + std::string(CutUtf8(PathToUtf8(target.filename()), room));
}

bool IsRunning(long long pid) {
#ifdef _WIN32
    (void)pid;
    return true;
#else
    return pid == ::getpid() || ::kill(static_cast<pid_t>(pid), 0) == 0 || errno != ESRCH;
#endif
}

// The process that made a temporary named prefix + ".<pid>-<n>.tmp"; -1 for any other name.
long long TemporaryOwner(std::string_view name, std::string_view prefix) {
    constexpr std::string_view end = ".tmp";
    if (name.size() <= prefix.size() + 1 + end.size() || !name.starts_with(prefix) ||
        name[prefix.size()] != '.' || !name.ends_with(end))
        return -1;
    const std::string_view middle =
        name.substr(prefix.size() + 1, name.size() - prefix.size() - 1 - end.size());
    long long pid = -1;
    const auto [dash, error] = std::from_chars(middle.data(), middle.data() + middle.size(), pid);
    if (error != std::errc() || dash == middle.data() + middle.size() || *dash != '-')
        return -1;
    unsigned long long number = 0;
    const auto [last, numberError] =
        std::from_chars(dash + 1, middle.data() + middle.size(), number);
    return numberError == std::errc() && last == middle.data() + middle.size() ? pid : -1;
}

// Temporaries of processes that were killed before they could remove them.
void RemoveStaleTemporaries(const std::filesystem::path& folder, const std::string& prefix) {
    std::error_code ec;
    for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end;
         it.increment(ec)) {
        const long long owner = TemporaryOwner(PathToUtf8(it->path().filename()), prefix);
        if (owner > 0 && !IsRunning(owner)) {
            std::error_code ignored;
            std::filesystem::remove(it->path(), ignored);
        }
    }
}

// The replaced file's permission bits and, where the system lets us, its owner and group.
void KeepPermissions(const std::filesystem::path& target, std::FILE* file) {
#ifdef _WIN32
    (void)target;
    (void)file;
#else
    struct stat old {};
    if (::stat(target.c_str(), &old) != 0)
        return; // a new file: the process's defaults
    const int fd = ::fileno(file);
    if (::fchown(fd, old.st_uid, old.st_gid) != 0 &&
        ::fchown(fd, static_cast<uid_t>(-1), old.st_gid) != 0) {
        // Another user's file written by us: it becomes ours, with its permission bits.
    }
    ::fchmod(fd, old.st_mode & 07777);
#endif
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

int Descriptor(std::FILE* file) {
#ifdef _WIN32
    return _fileno(file);
#else
    return ::fileno(file);
#endif
}

int SystemSync(int fd) {
#ifdef _WIN32
    return _commit(fd) == 0 ? 0 : errno;
#else
    return ::fsync(fd) == 0 ? 0 : errno;
#endif
}

AtomicFile::SyncFunction g_sync = SystemSync;

// A rename is an entry of the folder; until the folder reaches the disk a crash may undo it.
int SyncFolder(const std::filesystem::path& folder) {
#ifdef _WIN32
    // The file system journals renames itself, and a folder opens for flushing only with rights
    // a user rarely holds.
    (void)folder;
    return 0;
#else
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return 0; // a folder we may write but not read: its entry cannot be synced by us
    const int error = g_sync(fd);
    ::close(fd);
    // Some file systems cannot sync a folder at all and say so.
    return error == EINVAL || error == ENOTSUP ? 0 : error;
#endif
}

} // namespace

AtomicFile::SyncFunction AtomicFile::ReplaceSync(SyncFunction sync) {
    const SyncFunction previous = g_sync;
    g_sync = sync;
    return previous;
}

AtomicFile::AtomicFile(std::filesystem::path target) : m_target(std::move(target)) {
    if (!ResolveLinks(m_target, m_error))
        return;
    std::error_code ec;
    const std::filesystem::file_type type = std::filesystem::status(m_target, ec).type();
    if (type != std::filesystem::file_type::regular &&
        type != std::filesystem::file_type::not_found && type != std::filesystem::file_type::none) {
        m_error = "not a regular file (" + FileTypeName(type) + ")";
        return;
    }
    Open();
}

AtomicFile::~AtomicFile() {
    Discard();
}

void AtomicFile::Open() {
    static std::atomic<unsigned> counter{0};
    const std::string prefix = TemporaryPrefix(m_target);
    const std::filesystem::path folder = FolderOf(m_target);
    RemoveStaleTemporaries(folder, prefix);
    for (int attempt = 0; attempt < 100 && !m_file; ++attempt) {
        m_temp = folder / PathFromUtf8(prefix + "." + std::to_string(ProcessId()) + "-" +
                                       std::to_string(counter++) + ".tmp");
        errno = 0;
        m_file = OpenExclusive(m_temp);
        if (!m_file && errno != EEXIST)
            break;
    }
    if (!m_file) {
        m_error = SystemReason(errno != 0 ? errno : EACCES);
        m_temp.clear();
        return;
    }
    m_removal.Arm(m_temp);
    KeepPermissions(m_target, m_file);
    std::setvbuf(m_file, nullptr, _IOFBF, kStreamBuffer);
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
    if (const int error = g_sync(Descriptor(m_file)); error != 0) {
        errno = error;
        Fail();
        return false;
    }
    const int closed = std::fclose(m_file);
    m_file = nullptr;
    if (closed != 0) {
        Fail();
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
        m_error = SystemReason(ec.value());
        Discard();
        return false;
    }
    return Settle(m_target);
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
            m_error = SystemReason(error);
            Discard();
            return {};
        }
        return Settle(target) ? target : std::filesystem::path();
    }
    m_error = SystemReason(EEXIST);
    Discard();
    return {};
}

bool AtomicFile::Settle(const std::filesystem::path& target) {
    // Only now: a signal before the rename must still find the temporary to remove.
    m_removal.Cancel();
    m_temp.clear();
    if (const int error = SyncFolder(FolderOf(target)); error != 0) {
        m_error = SystemReason(error);
        return false;
    }
    return true;
}

void AtomicFile::Fail() {
    if (m_error.empty())
        m_error = SystemReason(errno != 0 ? errno : EIO);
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
    m_removal.Cancel();
}

} // namespace kerfan
