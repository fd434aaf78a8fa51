#include "SilencedStderr.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <iostream>

namespace kerfan::cli {

SilencedStderr::SilencedStderr() {
    std::cerr.flush();
    std::fflush(stderr);
    const int null = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (null < 0)
        return;
    m_nSaved = ::fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, 0);
    if (m_nSaved >= 0 && ::dup2(null, STDERR_FILENO) < 0) {
        ::close(m_nSaved);
        m_nSaved = -1;
    }
    ::close(null);
}

SilencedStderr::~SilencedStderr() {
    if (m_nSaved < 0)
        return;
    std::fflush(stderr);
    ::dup2(m_nSaved, STDERR_FILENO);
    ::close(m_nSaved);
}

} // namespace kerfan::cli
