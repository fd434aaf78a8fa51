#pragma once

namespace kerfan::cli {

// Sends whatever is written to stderr while this lives to the null device. The picture decoders
// complain there about damaged pictures (libpng even without going through Qt), which info
// already reports in its JSON; stderr carries only kerfan-cli's own lines.
class SilencedStderr {
public:
    SilencedStderr();
    ~SilencedStderr();
    SilencedStderr(const SilencedStderr&) = delete;
    SilencedStderr& operator=(const SilencedStderr&) = delete;

private:
    int m_nSaved = -1;
};

} // namespace kerfan::cli
