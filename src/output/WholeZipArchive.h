#pragma once

#include <filesystem>

namespace kerfan {

// Whether the file is a ZIP archive that reaches its end: it opens with a local file header and
// closes with the end-of-central-directory record, which the central directory right before it
// leads to. A writer that opened its file by a name the system turned into another leaves the
// file empty while reporting success; one stopped midway leaves it without its directory.
bool IsWholeZipArchive(const std::filesystem::path& path);

} // namespace kerfan
