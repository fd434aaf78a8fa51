#include "TextCodec.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <iconv.h>
#endif

#include <algorithm>
#include <cerrno>

namespace kerfan {

namespace {

constexpr std::string_view kReplacementUtf8 = "\xEF\xBF\xBD";

bool IsGbkLeadByte(unsigned char c) {
    return c >= 0x81 && c <= 0xFE;
}

bool IsGbkTrailByte(unsigned char c) {
    return c >= 0x40 && c <= 0xFE && c != 0x7F;
}

// Bytes of the GBK character starting at text[i]: a lead byte pairs only with a byte that can
// follow it, so a bad second byte stays a character of its own.
std::size_t GbkCharacterLength(std::string_view text, std::size_t i) {
    const bool pair = IsGbkLeadByte(static_cast<unsigned char>(text[i])) && i + 1 < text.size() &&
                      IsGbkTrailByte(static_cast<unsigned char>(text[i + 1]));
    return pair ? 2 : 1;
}

// Length of the UTF-8 sequence starting at text[i], or 0 when it is not well formed.
std::size_t Utf8SequenceLength(std::string_view text, std::size_t i) {
    const auto c = static_cast<unsigned char>(text[i]);
    std::size_t length = 0;
    unsigned char min2 = 0x80;
    unsigned char max2 = 0xBF;
    if (c < 0x80)
        return 1;
    if (c >= 0xC2 && c <= 0xDF) {
        length = 2;
    } else if (c >= 0xE0 && c <= 0xEF) {
        length = 3;
        if (c == 0xE0)
            min2 = 0xA0;
        if (c == 0xED)
            max2 = 0x9F;
    } else if (c >= 0xF0 && c <= 0xF4) {
        length = 4;
        if (c == 0xF0)
            min2 = 0x90;
        if (c == 0xF4)
            max2 = 0x8F;
    } else {
        return 0;
    }
    if (i + length > text.size())
        return 0;
    const auto second = static_cast<unsigned char>(text[i + 1]);
    if (second < min2 || second > max2)
        return 0;
    for (std::size_t k = 2; k < length; ++k) {
        const auto next = static_cast<unsigned char>(text[i + k]);
        if (next < 0x80 || next > 0xBF)
            return 0;
    }
    return length;
}

// Both code pages keep ASCII as it is.
bool IsAscii(std::string_view text) {
    return std::ranges::all_of(text, [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

#ifndef _WIN32
using CodePage = const char*;
constexpr CodePage kGbkCodePage = "CP936";
constexpr CodePage kUtf8CodePage = "UTF-8";

class Converter {
public:
    Converter(CodePage to, CodePage from) : m_cd(iconv_open(to, from)) {}
    ~Converter() {
        if (IsOpen())
            iconv_close(m_cd);
    }
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;

    bool IsOpen() const { return m_cd != reinterpret_cast<iconv_t>(-1); }
    iconv_t Get() const { return m_cd; }

private:
    iconv_t m_cd;
};

// Opening a converter costs many times converting a name, and a file holds thousands of names:
// each thread keeps one per direction.
const Converter& CachedConverter(CodePage to) {
    thread_local const Converter toUtf8(kUtf8CodePage, kGbkCodePage);
    thread_local const Converter toGbk(kGbkCodePage, kUtf8CodePage);
    return to == kUtf8CodePage ? toUtf8 : toGbk;
}

// Converts with iconv, replacing each undecodable unit by `replacement` and going on.
std::string Convert(CodePage to, CodePage, std::string_view text, std::string_view replacement,
                    bool gbkSource) {
    const Converter& converter = CachedConverter(to);
    if (!converter.IsOpen())
        return std::string(text);
    iconv_t cd = converter.Get();
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    std::string out;
    out.reserve(text.size() * 2);
    char buffer[256];
    char* in = const_cast<char*>(text.data());
    std::size_t inLeft = text.size();
    while (inLeft > 0) {
        char* outPtr = buffer;
        std::size_t outLeft = sizeof buffer;
        const std::size_t rc = iconv(cd, &in, &inLeft, &outPtr, &outLeft);
        out.append(buffer, static_cast<std::size_t>(outPtr - buffer));
        if (rc == static_cast<std::size_t>(-1) && errno != E2BIG) {
            // Skip one character of the source: a GBK pair or one UTF-8 sequence.
            const std::string_view rest(in, inLeft);
            std::size_t skip = GbkCharacterLength(rest, 0);
            if (!gbkSource) {
                const std::size_t length = Utf8SequenceLength(rest, 0);
                skip = length == 0 ? 1 : length;
            }
            out.append(replacement);
            in += skip;
            inLeft -= skip;
            iconv(cd, nullptr, nullptr, nullptr, nullptr);
        }
    }
    return out;
}
#else
using CodePage = UINT;
constexpr CodePage kGbkCodePage = 936;
constexpr CodePage kUtf8CodePage = CP_UTF8;

// The text through UTF-16 into the other code page; empty when the system cannot decode it or
// the target has no form for one of its characters (the system would put in a lookalike or a
// private-use character instead).
std::string ConvertStrictly(CodePage to, CodePage from, std::string_view text) {
    const int size = static_cast<int>(text.size());
    const int n = MultiByteToWideChar(from, MB_ERR_INVALID_CHARS, text.data(), size, nullptr, 0);
    if (n <= 0)
        return {};
    std::wstring wide(static_cast<std::size_t>(n), L'\0');
    MultiByteToWideChar(from, MB_ERR_INVALID_CHARS, text.data(), size, wide.data(), n);
    // UTF-8 takes no default character; every other code page reports its use.
    const DWORD flags = to == CP_UTF8 ? WC_ERR_INVALID_CHARS : WC_NO_BEST_FIT_CHARS;
    BOOL usedDefault = FALSE;
    BOOL* pUsedDefault = to == CP_UTF8 ? nullptr : &usedDefault;
    const int m = WideCharToMultiByte(to, flags, wide.data(), n, nullptr, 0, nullptr, pUsedDefault);
    if (m <= 0 || usedDefault)
        return {};
    std::string out(static_cast<std::size_t>(m), '\0');
    WideCharToMultiByte(to, flags, wide.data(), n, out.data(), m, nullptr, nullptr);
    return out;
}

// Converts through the system, replacing each undecodable unit by `replacement` and going on,
// as iconv is made to do elsewhere.
std::string Convert(CodePage to, CodePage from, std::string_view text, std::string_view replacement,
                    bool gbkSource) {
    if (text.empty())
        return {};
    if (std::string whole = ConvertStrictly(to, from, text); !whole.empty())
        return whole;
    std::string out;
    for (std::size_t i = 0; i < text.size();) {
        std::size_t length = gbkSource ? GbkCharacterLength(text, i) : Utf8SequenceLength(text, i);
        length = length == 0 ? 1 : length;
        const std::string piece = ConvertStrictly(to, from, text.substr(i, length));
        out.append(piece.empty() ? replacement : std::string_view(piece));
        i += length;
    }
    return out;
}
#endif

} // namespace

std::string GbkToUtf8(std::string_view gbk) {
    if (IsAscii(gbk))
        return std::string(gbk);
    return Convert(kUtf8CodePage, kGbkCodePage, gbk, kReplacementUtf8, true);
}

std::string Utf8ToGbk(std::string_view utf8) {
    if (IsAscii(utf8))
        return std::string(utf8);
    return Convert(kGbkCodePage, kUtf8CodePage, utf8, "?", false);
}

std::string DecodedUtf8(std::string_view utf8) {
    std::string decoded;
    decoded.reserve(utf8.size());
    for (std::size_t i = 0; i < utf8.size();) {
        const std::size_t length = Utf8SequenceLength(utf8, i);
        if (length == 0) {
            decoded += kReplacementUtf8;
            ++i;
        } else {
            decoded += utf8.substr(i, length);
            i += length;
        }
    }
    return decoded;
}

bool IsValidUtf8(std::string_view text) {
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t length = Utf8SequenceLength(text, i);
        if (length == 0)
            return false;
        i += length;
    }
    return true;
}

std::string_view CutGbk(std::string_view gbk, std::size_t maxBytes) {
    if (gbk.size() <= maxBytes)
        return gbk;
    std::size_t end = 0;
    while (end < gbk.size()) {
        const std::size_t step = GbkCharacterLength(gbk, end);
        if (end + step > maxBytes)
            break;
        end += step;
    }
    return gbk.substr(0, end);
}

std::string_view CutUtf8(std::string_view utf8, std::size_t maxBytes) {
    if (utf8.size() <= maxBytes)
        return utf8;
    std::size_t end = 0;
    while (end < utf8.size()) {
        const std::size_t length = Utf8SequenceLength(utf8, end);
        const std::size_t step = length == 0 ? 1 : length;
        if (end + step > maxBytes)
            break;
        end += step;
    }
    return utf8.substr(0, end);
}

} // namespace kerfan
