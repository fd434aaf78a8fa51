#include "PluginsBesideProgram.h"

#ifdef _WIN32
#include <QCoreApplication>
#include <QFileInfo>
#include <QString>

#include <windows.h>

#include <array>
#endif

namespace kerfan::cli {

void UsePluginsBesideProgram() {
#ifdef _WIN32
    std::array<wchar_t, 32768> path{};
    const DWORD length =
        ::GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
    if (length == 0 || length == path.size())
        return;
    QCoreApplication::addLibraryPath(
        QFileInfo(QString::fromWCharArray(path.data(), static_cast<int>(length))).absolutePath());
#endif
}

} // namespace kerfan::cli
