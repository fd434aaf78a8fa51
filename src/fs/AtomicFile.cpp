#include "AtomicFile.h"

#include "FilePath.h"
#include "FileReasons.h"
#include "encoding/TextCodec.h"

#include <atomic>
#include <cerrno>
#include <charconv>
#include <limits>
#include <optional>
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
bool ResolveLinks(std::filesystem::path& path, FileReason& error) {
    for (int hop = 0; hop < kMaxLinkHops; ++hop) {
        std::error_code ec;
        if (!std::filesystem::is_symlink(path, ec))
            return true;
        const std::filesystem::path link = std::filesystem::read_symlink(path, ec);
        if (ec) {
            error = FileReason::System(ec.value());
            return false;
        }
        path = link.is_absolute() ? link : path.parent_path() / link;
    }
    error = FileReason::System(ELOOP);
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

// What a temporary's name "." + target + ".<pid>-<n>.tmp" tells: the target's name (cut as
// TemporaryPrefix cuts it) and the process that made it.
struct TemporaryName {
    std::string_view target;
    long long pid = -1;
};

std::optional<TemporaryName> ParseTemporaryName(std::string_view name) {
    constexpr std::string_view end = ".tmp";
    if (name.size() <= 1 + end.size() || name.front() != '.' || !name.ends_with(end))
        return std::nullopt;
    const std::string_view rest = name.substr(1, name.size() - 1 - end.size());
    const std::size_t dot = rest.rfind('.');
    if (dot == std::string_view::npos || dot == 0)
        return std::nullopt;
    const std::string_view middle = rest.substr(dot + 1);
    long long pid = -1;
    const auto [dash, error] = std::from_chars(middle.data(), middle.data() + middle.size(), pid);
    if (error != std::errc() || dash == middle.data() + middle.size() || *dash != '-')
        return std::nullopt;
    unsigned long long number = 0;
    const auto [last, numberError] =
        std::from_chars(dash + 1, middle.data() + middle.size(), number);
    if (numberError != std::errc() || last != middle.data() + middle.size())
        return std::nullopt;
    return TemporaryName{rest.substr(0, dot), pid};
}

// Whether the permission bits of an existing file forbid us to write it: the owner's bits when
// it is ours, the group's for our group, the others' otherwise. Root may write anything, so for
// root a file counts as read-only when nobody may write it.
bool IsWriteProtected(const std::filesystem::path& target) {
#ifdef _WIN32
    std::error_code ec;
    const auto perms = std::filesystem::status(target, ec).permissions();
    return !ec && (perms & std::filesystem::perms::owner_write) == std::filesystem::perms::none;
#else
    struct stat info {};
    if (::stat(target.c_str(), &info) != 0)
        return false;
    const uid_t user = ::geteuid();
    if (user == 0)
        return (info.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0;
    if (user == info.st_uid)
        return (info.st_mode & S_IWUSR) == 0;
    bool inGroup = ::getegid() == info.st_gid;
    if (!inGroup) {
        gid_t groups[256];
        const int count = ::getgroups(256, groups);
        for (int i = 0; i < count && !inGroup; ++i)
            inGroup = groups[i] == info.st_gid;
    }
    return (info.st_mode & (inGroup ? S_IWGRP : S_IWOTH)) == 0;
#endif
}

// The replaced file's permission bits and, where the system lets us, its owner and group. Given
// when the writing is done: a writer that reopens the temporary by name must find it writable.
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

} // namespace

// A rename is an entry of the folder; until the folder reaches the disk a crash may undo it.
int AtomicFile::SyncFolder(const std::filesystem::path& folder) {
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

int AtomicFile::SyncFileSystem(const std::filesystem::path& folder) {
#if defined(_WIN32) || !defined(__linux__)
    // Files made without their own syncs are synced when finished there.
    (void)folder;
    return 0;
#else
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return errno;
    const int error = ::syncfs(fd) == 0 ? 0 : errno;
    ::close(fd);
    return error;
#endif
}

AtomicFile::SyncFunction AtomicFile::ReplaceSync(SyncFunction sync) {
    const SyncFunction previous = g_sync;
    g_sync = sync;
    return previous;
}

AtomicFile::AtomicFile(std::filesystem::path target, bool bSyncEach)
    : m_target(std::move(target)), m_bSyncEach(bSyncEach) {
#if defined(_WIN32) || !defined(__linux__)
    m_bSyncEach = true;
#endif
    if (!ResolveLinks(m_target, m_error))
        return;
    std::error_code ec;
    const std::filesystem::file_type type = std::filesystem::status(m_target, ec).type();
    if (type != std::filesystem::file_type::regular &&
        type != std::filesystem::file_type::not_found && type != std::filesystem::file_type::none) {
        m_error = FileReason::NotRegular(type);
        return;
    }
    if (type == std::filesystem::file_type::regular && IsWriteProtected(m_target)) {
        m_error = FileReason::ReadOnly();
        return;
    }
    Open();
}

void AtomicFile::RemoveStaleTemporaries(const std::filesystem::path& folder,
                                        const std::function<bool(std::string_view)>& isFor) {
    std::error_code ec;
    for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end;
         it.increment(ec)) {
        const std::string name = PathToUtf8(it->path().filename());
        const auto temporary = ParseTemporaryName(name);
        if (temporary && temporary->pid > 0 && isFor(temporary->target) &&
            !IsRunning(temporary->pid)) {
            std::error_code ignored;
            std::filesystem::remove(it->path(), ignored);
        }
    }
}

AtomicFile::~AtomicFile() {
    Discard();
}

void AtomicFile::Open() {
    static std::atomic<unsigned> counter{0};
    const std::string prefix = TemporaryPrefix(m_target);
    const std::filesystem::path folder = FolderOf(m_target);
    RemoveStaleTemporaries(folder,
                           [&](std::string_view target) { return target == prefix.substr(1); });
    for (int attempt = 0; attempt < 100 && !m_file; ++attempt) {
        m_temp = folder / PathFromUtf8(prefix + "." + std::to_string(ProcessId()) + "-" +
                                       std::to_string(counter++) + ".tmp");
        errno = 0;
        m_file = OpenExclusive(m_temp);
        if (!m_file && errno != EEXIST)
            break;
    }
    if (!m_file) {
        m_error = FileReason::System(errno != 0 ? errno : EACCES);
        m_temp.clear();
        return;
    }
    m_removal.Arm(m_temp);
    std::setvbuf(m_file, nullptr, _IOFBF, kStreamBuffer);
}

bool AtomicFile::Write(const void* data, std::size_t size) {
    if (!m_file)
        return false;
    if (size != 0 && std::fwrite(data, 1, size, m_file) != size) {
        Fail();
        return false;
    }
    return true;
}

bool AtomicFile::Finish() {
    if (m_bFinished)
        return true;
    if (!m_file)
        return false;
    if (std::fflush(m_file) != 0) {
        Fail();
        return false;
    }
    KeepPermissions(m_target, m_file);
    if (const int error = m_bSyncEach ? g_sync(Descriptor(m_file)) : 0; error != 0) {
        errno = error;
        Fail();
        return false;
    }
#ifdef __linux__
    // The disk starts on it now, while the files after it are made, rather than all at the one
    // sync the caller ends with.
    if (!m_bSyncEach)
        ::sync_file_range(Descriptor(m_file), 0, 0, SYNC_FILE_RANGE_WRITE);
#endif
    const int closed = std::fclose(m_file);
    m_file = nullptr;
    if (closed != 0) {
        Fail();
        return false;
    }
    m_bFinished = true;
    return true;
}

bool AtomicFile::Commit() {
    if (!Finish())
        return false;
    std::error_code ec;
    std::filesystem::rename(m_temp, m_target, ec);
    if (ec) {
        m_error = FileReason::System(ec.value());
        Discard();
        return false;
    }
    return Settle(m_target);
}

std::filesystem::path
AtomicFile::CommitAsNew(const std::function<std::filesystem::path(int)>& name) {
    if (!Finish())
        return {};
    for (int attempt = 0; attempt < std::numeric_limits<int>::max(); ++attempt) {
        const std::filesystem::path target = name(attempt);
        const int error = RenameWithoutReplacing(m_temp, target);
        if (error == EEXIST)
            continue;
        if (error != 0) {
            m_error = FileReason::System(error);
            Discard();
            return {};
        }
        return Settle(target) ? target : std::filesystem::path();
    }
    m_error = FileReason::System(EEXIST);
    Discard();
    return {};
}

bool AtomicFile::Settle(const std::filesystem::path& target) {
    // Only now: a signal before the rename must still find the temporary to remove.
    m_removal.Cancel();
    m_temp.clear();
    if (const int error = m_bSyncEach ? SyncFolder(FolderOf(target)) : 0; error != 0) {
        m_error = FileReason::System(error);
        return false;
    }
    return true;
}

void AtomicFile::Fail() {
    if (!m_error)
        m_error = FileReason::System(errno != 0 ? errno : EIO);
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
