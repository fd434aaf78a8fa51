#pragma once

#include <QDir>
#include <QString>

#include <string>

// A UTF-8 path as the user reads it in a message, with the platform's separators.
inline QString NativePath(const std::string& utf8Path) {
    return QDir::toNativeSeparators(QString::fromStdString(utf8Path));
}
