#pragma once

#include "dat/DatReader.h"

#include <atomic>
#include <cstdint>
#include <future>
#include <string>
#include <vector>

namespace kerfan {

// Files read on a thread of their own while the program starts, so that building the window and
// reading a large file share the time (ReadDatFilesLazily, as CKerfanDoc::LoadFiles reads).
class FileReadAhead {
public:
    FileReadAhead(std::vector<std::string> utf8Paths, double defaultScale);
    // Stops a reading nobody took.
    ~FileReadAhead();
    FileReadAhead(const FileReadAhead&) = delete;
    FileReadAhead& operator=(const FileReadAhead&) = delete;

    // Whether these are the reads a load of these files with this scale would make.
    bool Reads(const std::vector<std::string>& utf8Paths, double defaultScale) const;
    // Waits for the reads, telling `progress` how the file being read goes now and then; when
    // it asks to stop, the reading stops and ends Cancelled. Once only.
    std::vector<ReadResult> Take(const ReadProgress& progress);

private:
    const std::vector<std::string> m_paths;
    const double m_dDefaultScale;
    std::atomic<std::uint64_t> m_nDone{0};
    std::atomic<std::uint64_t> m_nSize{0};
    std::atomic<bool> m_bStop{false};
    std::future<std::vector<ReadResult>> m_reads;
};

} // namespace kerfan
