#include "DatBuilder.h"

#include "fs/AtomicFile.h"

#include <gtest/gtest.h>

#ifndef _WIN32
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

#include <cerrno>
#include <csignal>
#include <cstring>
#include <string>
#include <vector>

namespace kerfan {
namespace {

namespace fs = std::filesystem;

using test::Listing;

bool Save(const fs::path& target, const std::string& bytes) {
    AtomicFile file(target);
    return file.Write(bytes.data(), bytes.size()) && file.Commit();
}

// Links, permission bits, FIFOs, signals and the descriptors of syncs exist on POSIX systems
// alone; on Windows the saves are tested through FilePathTest and the writers' tests.
#ifndef _WIN32
// Starts a save in a child process and stops that process with `signal` before it commits.
int StopSaveWith(const fs::path& target, int signal) {
    const pid_t child = ::fork();
    if (child == 0) {
        AtomicFile file(target);
        file.Write("partial", 7);
        ::raise(signal);
        ::_exit(0);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFSIGNALED(status) ? WTERMSIG(status) : -1;
}

// Watches the syncs of saves in place of the system's and fails the one asked for.
class SyncWatch {
public:
    struct Call {
        fs::path synced;         // what the descriptor names
        std::string syncedBytes; // its content then, for a file
        std::string targetBytes; // what the target held then
    };

    SyncWatch(fs::path target, int nFailing = -1, int failure = 0) {
        s_target = std::move(target);
        s_nFailing = nFailing;
        s_failure = failure;
        s_calls.clear();
        m_previous = AtomicFile::ReplaceSync(Watch);
    }
    ~SyncWatch() { AtomicFile::ReplaceSync(m_previous); }
    SyncWatch(const SyncWatch&) = delete;
    SyncWatch& operator=(const SyncWatch&) = delete;

    static const std::vector<Call>& Calls() { return s_calls; }

private:
    static std::string BytesOf(const fs::path& path) {
        return fs::is_regular_file(path) ? test::ReadBytes(path) : std::string();
    }
    static int Watch(int fd) {
        const fs::path synced = fs::read_symlink("/proc/self/fd/" + std::to_string(fd));
        s_calls.push_back({synced, BytesOf(synced), BytesOf(s_target)});
        return static_cast<int>(s_calls.size()) - 1 == s_nFailing ? s_failure : 0;
    }

    static inline fs::path s_target;
    static inline int s_nFailing = -1;
    static inline int s_failure = 0;
    static inline std::vector<Call> s_calls;
    AtomicFile::SyncFunction m_previous = nullptr;
};

TEST(AtomicFileTest, CommitsSyncTheWholeFileBeforeTheRenameAndTheFolderAfterIt) {
    test::TempDir dir;
    const fs::path folder = fs::canonical(dir.Path());
    test::WriteBytes(dir / "a.dat", "old");
    {
        const SyncWatch watch(dir / "a.dat");
        ASSERT_TRUE(Save(dir / "a.dat", "new"));
        const auto& calls = SyncWatch::Calls();
        ASSERT_EQ(calls.size(), 2U);
        EXPECT_EQ(calls[0].synced.parent_path(), folder);
        EXPECT_EQ(calls[0].syncedBytes, "new");
        EXPECT_EQ(calls[0].targetBytes, "old");
        EXPECT_EQ(calls[1].synced, folder);
        EXPECT_EQ(calls[1].targetBytes, "new");
    }
    const SyncWatch watch(dir / "b.dat");
    AtomicFile file(dir / "b.dat");
    ASSERT_TRUE(file.Write("new", 3));
    ASSERT_EQ(file.CommitAsNew([&](int) { return dir / "b.dat"; }), dir / "b.dat");
    ASSERT_EQ(SyncWatch::Calls().size(), 2U);
    EXPECT_EQ(SyncWatch::Calls()[0].targetBytes, "");
    EXPECT_EQ(SyncWatch::Calls()[1].synced, folder);
}

TEST(AtomicFileTest, AFailedSyncIsAFailedSave) {
    struct Case {
        int nFailing; // 0 the file, 1 the folder
        int failure;
        bool bCommitted;
        std::string target;
    };
    const Case cases[] = {
        {0, EIO, false, "old"},
        {0, ENOSPC, false, "old"},
        // Renamed already, but not known to be on the disk.
        {1, EIO, false, "new"},
        // File systems that cannot sync a folder say so; the file itself is on the disk.
        {1, EINVAL, true, "new"},
    };
    for (const Case& c : cases) {
        test::TempDir dir;
        test::WriteBytes(dir / "a.dat", "old");
        const SyncWatch watch(dir / "a.dat", c.nFailing, c.failure);
        AtomicFile file(dir / "a.dat");
        ASSERT_TRUE(file.Write("new", 3));
        EXPECT_EQ(file.Commit(), c.bCommitted) << c.nFailing << " " << c.failure;
        EXPECT_EQ(file.Error(), c.bCommitted ? FileReason() : FileReason::System(c.failure));
        EXPECT_EQ(test::ReadBytes(dir / "a.dat"), c.target);
        EXPECT_EQ(Listing(dir.Path()), std::vector<std::string>{"a.dat"});
    }
}

TEST(AtomicFileTest, ReplacedFilesKeepTheirPermissionsAndLinksAreWrittenThrough) {
    test::TempDir dir;
    for (const fs::perms mode : {fs::perms(0640), fs::perms(0604)}) {
        test::WriteBytes(dir / "kept.dat", "old");
        fs::permissions(dir / "kept.dat", mode, fs::perm_options::replace);
        ASSERT_TRUE(Save(dir / "kept.dat", "new"));
        EXPECT_EQ(fs::status(dir / "kept.dat").permissions(), mode);
        EXPECT_EQ(test::ReadBytes(dir / "kept.dat"), "new");
    }

    test::WriteBytes(dir / "real.dat", "old");
    fs::create_symlink("real.dat", dir / "link.dat");
    fs::create_symlink(dir / "link.dat", dir / "chain.dat");
    fs::create_symlink("made.dat", dir / "dangling.dat");
    ASSERT_TRUE(Save(dir / "chain.dat", "through two links"));
    ASSERT_TRUE(Save(dir / "dangling.dat", "through a dangling link"));
    EXPECT_EQ(test::ReadBytes(dir / "real.dat"), "through two links");
    EXPECT_EQ(test::ReadBytes(dir / "made.dat"), "through a dangling link");
    for (const char* link : {"link.dat", "chain.dat", "dangling.dat"})
        EXPECT_TRUE(fs::is_symlink(dir / link)) << link;
    EXPECT_EQ(Listing(dir.Path()),
              (std::vector<std::string>{"chain.dat", "dangling.dat", "kept.dat", "link.dat",
                                        "made.dat", "real.dat"}));
}

TEST(AtomicFileTest, WhatIsNotARegularFileIsRefusedNeverReplaced) {
    test::TempDir dir;
    fs::create_directory(dir / "folder.dat");
    ASSERT_EQ(::mkfifo((dir / "fifo.dat").c_str(), 0600), 0);
    fs::create_symlink("loop.dat", dir / "loop.dat");
    // Judged by the bits, so root is refused too although it could write the file.
    test::WriteBytes(dir / "read-only.dat", "kept");
    fs::permissions(dir / "read-only.dat", fs::perms::owner_read | fs::perms::group_read);
    struct Case {
        fs::path target;
        std::string error;
    };
    const Case cases[] = {
        {dir / "folder.dat", "not a regular file (a directory)"},
        {dir / "read-only.dat", "a read-only file"},
        {dir / "fifo.dat", "not a regular file (a FIFO)"},
        {"/dev/null", "not a regular file (a device)"},
        {dir / "loop.dat", "a symbolic-link loop"},
    };
    const std::vector<std::string> before = Listing(dir.Path());
    for (const Case& c : cases) {
        AtomicFile file(c.target);
        // Never committed, even when the refusal is missing: as root that would replace it.
        EXPECT_FALSE(file.IsOpen()) << c.target;
        EXPECT_EQ(EnglishText(file.Error()), c.error) << c.target;
    }
    EXPECT_EQ(Listing(dir.Path()), before);
    EXPECT_TRUE(fs::is_character_file("/dev/null"));
    EXPECT_TRUE(fs::is_fifo(dir / "fifo.dat"));
    EXPECT_EQ(test::ReadBytes(dir / "read-only.dat"), "kept");
}

#endif

TEST(AtomicFileTest, TemporaryNamesStayWithinTheNameLimit) {
    test::TempDir dir;
    std::string chinese;
    for (int i = 0; i < 83; ++i)
        chinese += "缝";
    for (const std::string& name : {std::string(251, 'x') + ".dat", chinese + ".dat"}) {
        ASSERT_TRUE(Save(dir / name, "bytes")) << name.size();
        EXPECT_EQ(Listing(dir.Path()), std::vector<std::string>{name});
        fs::remove(dir / name);
    }
}

#ifndef _WIN32
TEST(AtomicFileTest, StoppedSavesLeaveNothingBehind) {
    test::TempDir dir;
    for (const int signal : {SIGINT, SIGTERM, SIGHUP}) {
        struct sigaction current {};
        ::sigaction(signal, nullptr, &current);
        if (current.sa_handler == SIG_IGN)
            continue; // ignored by whoever started the tests: it stops nothing
        EXPECT_EQ(StopSaveWith(dir / "a.dat", signal), signal);
        EXPECT_TRUE(Listing(dir.Path()).empty()) << strsignal(signal);
    }
}

TEST(AtomicFileTest, TheNextSaveRemovesTheTemporaryOfAKilledProcess) {
    test::TempDir dir;
    ASSERT_EQ(StopSaveWith(dir / "a.dat", SIGKILL), SIGKILL);
    ASSERT_EQ(Listing(dir.Path()).size(), 1U);
    // A temporary of a process that still runs (pid 1) is that process's own.
    const std::string running = ".a.dat.1-0.tmp";
    test::WriteBytes(dir / running, "in use");
    ASSERT_TRUE(Save(dir / "a.dat", "whole"));
    EXPECT_EQ(Listing(dir.Path()), (std::vector<std::string>{running, "a.dat"}));
}
#endif

} // namespace
} // namespace kerfan
