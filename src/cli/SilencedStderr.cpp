#include "SilencedStderr.h"

#include <fcntl.h>
#ifdef _WIN32
#include <io.h>
#else
#include <unistd.h>
#endif

#include <cstdio>
#include <iostream>

namespace kerfan::cli {

namespace {

constexpr int kStderr = 2;

#ifdef _WIN32
int OpenNullDevice() {
    return ::_open("NUL", _O_WRONLY | _O_NOINHERIT);
}
int Duplicate(int fd) {
    return ::_dup(fd);
}
int DuplicateOnto(int fd, int target) {
    return ::_dup2(fd, target);
}
void Close(int fd) {
    ::_close(fd);
}
#else
int OpenNullDevice() {
    return ::open("/dev/null", O_WRONLY | O_CLOEXEC);
}
int Duplicate(int fd) {
    return ::fcntl(fd, F_DUPFD_CLOEXEC, 0);
}
int DuplicateOnto(int fd, int target) {
    return ::dup2(fd, target);
}
void Close(int fd) {
    ::close(fd);
}
#endif

} // namespace

SilencedStderr::SilencedStderr() {
    std::cerr.flush();
    std::fflush(stderr);
    const int null = OpenNullDevice();
    if (null < 0)
        return;
    m_nSaved = Duplicate(kStderr);
    if (m_nSaved >= 0 && DuplicateOnto(null, kStderr) < 0) {
        Close(m_nSaved);
        m_nSaved = -1;
    }
    Close(null);
}

SilencedStderr::~SilencedStderr() {
    if (m_nSaved < 0)
        return;
    std::fflush(stderr);
    DuplicateOnto(m_nSaved, kStderr);
    Close(m_nSaved);
}

} // namespace kerfan::cli
