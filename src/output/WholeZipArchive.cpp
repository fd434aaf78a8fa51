#include "WholeZipArchive.h"

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <string>
#include <string_view>

namespace kerfan {

namespace {

constexpr std::string_view kLocalHeader = "PK\x03\x04";
constexpr std::string_view kEndRecord = "PK\x05\x06";
constexpr std::size_t kEndRecordSize = 22;
constexpr std::size_t kLongestComment = 0xFFFF;
// Set in the end record when the offset lives in the ZIP64 record instead.
constexpr std::uint32_t kZip64Offset = 0xFFFFFFFF;

std::uint32_t LittleEndian(const std::string& bytes, std::size_t at, std::size_t size) {
    std::uint32_t value = 0;
    for (std::size_t i = size; i-- > 0;)
        value = (value << 8U) | static_cast<unsigned char>(bytes[at + i]);
    return value;
}

} // namespace

bool IsWholeZipArchive(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    if (!in)
        return false;
    const auto fileSize = static_cast<std::size_t>(std::max<std::streamoff>(in.tellg(), 0));
    if (fileSize < kLocalHeader.size() + kEndRecordSize)
        return false;
    std::string head(kLocalHeader.size(), '\0');
    in.seekg(0);
    in.read(head.data(), static_cast<std::streamsize>(head.size()));
    if (!in || head != kLocalHeader)
        return false;

    const std::size_t tailSize = std::min(fileSize, kEndRecordSize + kLongestComment);
    const std::size_t tailStart = fileSize - tailSize;
    std::string tail(tailSize, '\0');
    in.seekg(static_cast<std::streamoff>(tailStart));
    in.read(tail.data(), static_cast<std::streamsize>(tail.size()));
    if (!in)
        return false;
    // The last end record whose comment runs exactly to the end of the file.
    for (std::size_t at = tail.rfind(kEndRecord); at != std::string::npos;
         at = at == 0 ? std::string::npos : tail.rfind(kEndRecord, at - 1)) {
        if (at + kEndRecordSize > tailSize ||
            at + kEndRecordSize + LittleEndian(tail, at + 20, 2) != tailSize)
            continue;
        const std::uint32_t directorySize = LittleEndian(tail, at + 12, 4);
        const std::uint32_t directoryOffset = LittleEndian(tail, at + 16, 4);
        return directoryOffset == kZip64Offset ||
               std::uint64_t{directoryOffset} + directorySize == tailStart + at;
    }
    return false;
}

} // namespace kerfan
