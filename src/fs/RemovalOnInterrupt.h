#pragma once

#include <filesystem>

namespace kerfan {

// Removes a file if the process is stopped by Ctrl-C, SIGTERM or SIGHUP while this lives, so an
// interrupted save leaves no temporary behind. The signal then does what it did before (a
// signal the process ignored is left alone). Holds up to a fixed number of files at once; past
// that, a file simply goes unguarded.
class RemovalOnInterrupt {
public:
    RemovalOnInterrupt() = default;
    ~RemovalOnInterrupt();
    RemovalOnInterrupt(const RemovalOnInterrupt&) = delete;
    RemovalOnInterrupt& operator=(const RemovalOnInterrupt&) = delete;

    // Guards the file at path, in place of any file guarded before.
    void Arm(const std::filesystem::path& path);
    // The file is the caller's again: renamed into place or removed already.
    void Cancel();

private:
    int m_nSlot = -1;
};

} // namespace kerfan
