#pragma once

#include <cstdint>
#include <cstring>
#include <string>

// Little-endian fields and NUL-terminated texts inside fixed-width byte ranges.
namespace kerfan {

inline std::int32_t LoadInt(const std::uint8_t* p) {
    const std::uint32_t v =
        static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8U |
        static_cast<std::uint32_t>(p[2]) << 16U | static_cast<std::uint32_t>(p[3]) << 24U;
    return static_cast<std::int32_t>(v);
}

inline void StoreInt(std::uint8_t* p, std::int32_t value) {
    const auto v = static_cast<std::uint32_t>(value);
    for (int i = 0; i < 4; ++i)
        p[i] = static_cast<std::uint8_t>(v >> (8U * static_cast<unsigned>(i)));
}

inline double LoadDouble(const std::uint8_t* p) {
    std::uint64_t bits = 0;
    for (int i = 7; i >= 0; --i)
        bits = bits << 8U | p[i];
    double value = 0;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

inline void StoreDouble(std::uint8_t* p, double value) {
    std::uint64_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    for (int i = 0; i < 8; ++i)
        p[i] = static_cast<std::uint8_t>(bits >> (8U * static_cast<unsigned>(i)));
}

// The bytes up to the first NUL, never beyond the field.
inline std::string LoadText(const std::uint8_t* p, std::size_t fieldSize) {
    const void* nul = std::memchr(p, 0, fieldSize);
    const std::size_t n =
        nul ? static_cast<std::size_t>(static_cast<const std::uint8_t*>(nul) - p) : fieldSize;
    return std::string(reinterpret_cast<const char*>(p), n);
}

} // namespace kerfan
