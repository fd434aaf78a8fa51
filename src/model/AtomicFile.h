#pragma once

#include <cstdio>
#include <filesystem>
#include <string>

namespace kerfan {

// Writes to a temporary file beside the target and renames it into place on Commit, so the
// target is either replaced whole or left as it was. Dropped without Commit, it leaves nothing.
class AtomicFile {
public:
    explicit AtomicFile(std::filesystem::path target);
    ~AtomicFile();
    AtomicFile(const AtomicFile&) = delete;
    AtomicFile& operator=(const AtomicFile&) = delete;

    bool IsOpen() const { return m_file != nullptr; }
    bool Write(const void* data, std::size_t size);
    bool Commit();

    // The system's reason for the first failure.
    const std::string& Error() const { return m_error; }

private:
    void Fail();
    void Discard();

    std::filesystem::path m_target;
    std::filesystem::path m_temp;
    std::FILE* m_file = nullptr;
    std::string m_error;
};

} // namespace kerfan
