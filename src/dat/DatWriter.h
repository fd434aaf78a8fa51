#pragma once

#include "DatFormat.h"
#include "fs/FileReasons.h"
#include "model/Compotent.h"

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace kerfan {

enum class WriteFailureKind {
    UnusableName,  // empty, ".", "..", a path separator, ':' or a control character
    DuplicateName, // two components would share one file
    CannotWrite,   // the file could not be created or written
};

struct WriteFailure {
    WriteFailureKind kind = WriteFailureKind::CannotWrite;
    std::vector<int> components; // indices into the list written
    std::string path;            // UTF-8; empty for refused names
    FileReason reason;           // why, for CannotWrite
};

struct WriteResult {
    std::vector<std::string> writtenPaths; // UTF-8, in writing order
    std::vector<int> writtenComponents;    // one file per component: the one each path holds
    std::vector<WriteFailure> failures;

    bool Succeeded() const { return failures.empty(); }
};

// Writes the components as measurement files. bSingleFile: all of them into the file at path.
// Otherwise one file per component, "<name>.dat" in the folder of path, but for the components
// in `leaveOut`; when any name is unusable as a file name, or two names give the same file,
// nothing is written.
WriteResult WriteDatFile(const ComponentList& components, const std::string& utf8Path,
                         bool bSingleFile, const std::vector<int>& leaveOut = {});

// The file each component gets in one-file-per-component mode, and that file in the folder of
// utf8Path.
std::string ComponentFileName(const COMPOTENT& component);
std::filesystem::path ComponentFilePath(const std::string& utf8Path, const COMPOTENT& component);

// The fixed-size parts of the format as written.
std::array<std::uint8_t, dat::kHeaderSize> EncodeHeader(const COMPOTENT& component);
std::array<std::uint8_t, dat::kRecordFieldsSize> EncodeRecordFields(const IMAGEINFO& point);

// The mark angle in whole degrees as the gauge stores it.
int MarkAngle(int x1, int y1, int x2, int y2);

// The leading integer of a serial text, 0 when there is none.
std::int32_t SerialNumber(const std::string& text);

} // namespace kerfan
