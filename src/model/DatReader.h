#pragma once

#include "Compotent.h"

#include <cstdint>
#include <istream>
#include <string>

namespace kerfan {

enum class ReadStatus {
    Ok,          // read to the end at a component boundary (a partial header at the end is ignored)
    Missing,     // no file at the path
    CannotOpen,  // exists but cannot be opened for reading
    ShortRecord, // a point record is cut short
};

struct ReadResult {
    ReadStatus status = ReadStatus::Ok;
    // The components read completely; on ShortRecord those before the damaged one.
    ComponentList components;
    std::string error; // the system's reason when the file could not be opened

    bool Ok() const { return status == ReadStatus::Ok; }
};

// Reads a measurement file of `size` bytes from `in`. `defaultScale` stands in for a header that
// stores no usable scale. Never allocates from a count in the file before the bytes are there.
ReadResult ReadDatStream(std::istream& in, std::uint64_t size, double defaultScale = kDefaultScale);

// The same for the file at a UTF-8 path. The file is opened read-only.
ReadResult ReadDatPath(const std::string& utf8Path, double defaultScale = kDefaultScale);

// Why a read failed, for messages that name the file: "file not found", "cannot be opened (…)".
std::string ReadFailureReason(const ReadResult& result);

} // namespace kerfan
