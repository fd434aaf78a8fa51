#pragma once

#include "fs/FileReasons.h"
#include "model/Compotent.h"

#include <cstdint>
#include <istream>
#include <string>

namespace kerfan {

enum class ReadStatus {
    Ok,          // read to the end at a component boundary (a partial header at the end is ignored)
    Missing,     // no file at the path
    NotRegular,  // a directory, a FIFO, a device or a socket: never opened
    CannotOpen,  // exists but cannot be opened for reading
    ShortRecord, // a point record is cut short
};

struct ReadResult {
    ReadStatus status = ReadStatus::Ok;
    // The components read completely; on ShortRecord those before the damaged one.
    ComponentList components;
    // Why the file was not opened: what the path is instead of a file, or the system's reason.
    FileReason reason;

    bool Ok() const { return status == ReadStatus::Ok; }
};

// Reads a measurement file of `size` bytes from `in`. `defaultScale` stands in for a header that
// stores no usable scale. Never allocates from a count in the file before the bytes are there.
ReadResult ReadDatStream(std::istream& in, std::uint64_t size, double defaultScale = kDefaultScale);

// The same for the file at a UTF-8 path. Only a regular file is opened (read-only): a FIFO would
// block the caller until some other process writes to it.
ReadResult ReadDatPath(const std::string& utf8Path, double defaultScale = kDefaultScale);

// Why a read failed, for messages that name the file: "file not found", "not a regular file (a
// directory)", "cannot be opened (no permission)", "not a valid measurement file (…)".
std::string ReadFailureReason(const ReadResult& result);
// The same in the program's words: "文件不存在", "无法打开 (没有权限 …)"…
std::string ChineseReadFailureReason(const ReadResult& result);

} // namespace kerfan
