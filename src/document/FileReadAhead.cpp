#include "FileReadAhead.h"

#include <chrono>

namespace kerfan {

namespace {

// How often a waiting load hears how the reading goes.
constexpr std::chrono::milliseconds kProgressInterval{50};

} // namespace

FileReadAhead::FileReadAhead(std::vector<std::string> utf8Paths, double defaultScale)
    : m_paths(std::move(utf8Paths)), m_dDefaultScale(defaultScale) {
    m_reads = std::async(std::launch::async, [this] {
        const ReadProgress progress = [this](std::uint64_t done, std::uint64_t size) {
            m_nDone = done;
            m_nSize = size;
            return !m_bStop;
        };
        return ReadDatFilesLazily(m_paths, m_dDefaultScale, progress);
    });
}

FileReadAhead::~FileReadAhead() {
    m_bStop = true;
    if (m_reads.valid())
        m_reads.wait();
}

bool FileReadAhead::Reads(const std::vector<std::string>& utf8Paths, double defaultScale) const {
    return m_reads.valid() && utf8Paths == m_paths && defaultScale == m_dDefaultScale;
}

std::vector<ReadResult> FileReadAhead::Take(const ReadProgress& progress) {
    while (m_reads.wait_for(kProgressInterval) != std::future_status::ready)
        if (progress && !progress(m_nDone, m_nSize))
            m_bStop = true;
    return m_reads.get();
}

} // namespace kerfan
