#pragma once

#include <filesystem>
#include <string>

namespace kerfan {

// Paths travel through the program as UTF-8; these convert at the file system's edge.
std::filesystem::path PathFromUtf8(const std::string& utf8);
std::string PathToUtf8(const std::filesystem::path& path);

// Whether two UTF-8 paths, however spelt, name one file that exists.
bool IsSameFile(const std::string& utf8A, const std::string& utf8B);

} // namespace kerfan
