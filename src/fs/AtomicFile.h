#pragma once

#include "FileReasons.h"
#include "RemovalOnInterrupt.h"

#include <cstdio>
#include <filesystem>
#include <functional>
#include <string_view>

namespace kerfan {

// Writes to a temporary file beside the target and renames it into place on Commit, so the
// target is either replaced whole or left as it was. The file reaches the disk before the rename
// and the folder's new entry after it, so a commit that succeeded survives a power cut. Dropped
// without Commit, stopped by Ctrl-C, SIGTERM or SIGHUP, it leaves nothing; a temporary that a
// killed process left for the same target is removed when the next one starts.
//
// The replaced file keeps its permissions and owner; a symbolic link is written through to the
// file it points to; a directory, a FIFO, a device or a file whose permission bits forbid
// writing is refused, never replaced (judged by the bits, so the rule holds for root too).
//
// Many files made together can leave their syncs to the caller (bSyncEach false): Finish each,
// SyncFileSystem once, commit each, SyncFolder once. A crash then still leaves every file
// whole or absent.
class AtomicFile {
public:
    explicit AtomicFile(std::filesystem::path target, bool bSyncEach = true);
    ~AtomicFile();
    AtomicFile(const AtomicFile&) = delete;
    AtomicFile& operator=(const AtomicFile&) = delete;

    bool IsOpen() const { return m_file != nullptr; }
    // Written whole and closed by Finish, ready to be committed.
    bool IsFinished() const { return m_bFinished; }
    bool Write(const void* data, std::size_t size);
    // Ends the writing; Commit and CommitAsNew do it when it has not been done.
    bool Finish();
    bool Commit();
    // Moves the file to the first of name(0), name(1), ... that does not exist yet, never
    // replacing a file. Returns the name taken; empty on failure.
    std::filesystem::path CommitAsNew(const std::function<std::filesystem::path(int)>& name);
    // Where the file is written until it is committed, for writers that open files by name.
    const std::filesystem::path& TemporaryPath() const { return m_temp; }

    // The reason for the first failure.
    const FileReason& Error() const { return m_error; }

    // Removes the temporaries that killed processes left in `folder` for the targets whose
    // names (cut as the temporaries' names cut them) `isFor` accepts.
    static void RemoveStaleTemporaries(const std::filesystem::path& folder,
                                       const std::function<bool(std::string_view)>& isFor);

    // Forces everything written on the file system holding `folder` to the disk: 0 or the errno
    // of the failure.
    static int SyncFileSystem(const std::filesystem::path& folder);
    // Forces the folder's entries (names given by renames) to the disk: 0 or the errno.
    static int SyncFolder(const std::filesystem::path& folder);

    // Forces what was written to a descriptor (the file, then its folder) to the disk: 0 or the
    // errno of the failure. Tests replace it to watch the order or to make it fail.
    using SyncFunction = int (*)(int fd);
    // Returns the function used until now.
    static SyncFunction ReplaceSync(SyncFunction sync);

private:
    void Open();
    void Fail();
    void Discard();
    // After the rename: the temporary is gone; its folder is synced.
    bool Settle(const std::filesystem::path& target);

    std::filesystem::path m_target; // symbolic links resolved
    std::filesystem::path m_temp;
    std::FILE* m_file = nullptr;
    RemovalOnInterrupt m_removal;
    FileReason m_error;
    bool m_bSyncEach = true;
    bool m_bFinished = false;
};

} // namespace kerfan
