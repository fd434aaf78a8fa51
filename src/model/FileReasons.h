#pragma once

#include <filesystem>
#include <string>

namespace kerfan {

// What a path is when it is not a regular file: "a directory", "a FIFO", "a device"…
std::string FileTypeName(std::filesystem::file_type type);

// The system's reason for a failed file operation, in the words users meet most: "no
// permission", "a symbolic-link loop"; the system's own text for the rest.
std::string SystemReason(int error);

} // namespace kerfan
