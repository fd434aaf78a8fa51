#pragma once

#include "TextCodec.h"

#include <compare>
#include <cstddef>
#include <string>
#include <string_view>
#include <utility>

namespace kerfan {

// A text of a measurement file: its bytes exactly as read, in the encoding the tag names. Texts
// of the two encodings are different types, so that one cannot be stored, compared or shown as
// the other; the only ways in and out are the named functions below.
template <class Encoding> class FileText {
public:
    FileText() = default;

    // The bytes as the file holds them (or as a fixture writes them), unconverted.
    static FileText FromBytes(std::string bytes) { return FileText(std::move(bytes)); }
    const std::string& Bytes() const& { return m_bytes; }
    std::string Bytes() && { return std::move(m_bytes); }

    // From and to the UTF-8 the screen, the CLI and the outputs use. ToUtf8 is always valid
    // UTF-8: bytes that do not decode become U+FFFD. FromUtf8 puts '?' for what the encoding
    // cannot hold.
    static FileText FromUtf8(std::string_view utf8) { return FileText(Encoding::FromUtf8(utf8)); }
    std::string ToUtf8() const { return Encoding::ToUtf8(m_bytes); }

    // The longest prefix of at most maxBytes that does not split a character.
    FileText Cut(std::size_t maxBytes) const {
        return FileText(std::string(Encoding::Cut(m_bytes, maxBytes)));
    }

    bool empty() const { return m_bytes.empty(); }
    std::size_t size() const { return m_bytes.size(); }

    // Byte order, as the file's names are told apart.
    friend bool operator==(const FileText&, const FileText&) = default;
    friend std::strong_ordering operator<=>(const FileText&, const FileText&) = default;

private:
    explicit FileText(std::string bytes) : m_bytes(std::move(bytes)) {}

    std::string m_bytes;
};

struct GbkEncoding {
    static std::string FromUtf8(std::string_view utf8) { return Utf8ToGbk(utf8); }
    static std::string ToUtf8(std::string_view bytes) { return GbkToUtf8(bytes); }
    static std::string_view Cut(std::string_view bytes, std::size_t n) { return CutGbk(bytes, n); }
};

struct Utf8Encoding {
    static std::string FromUtf8(std::string_view utf8) { return std::string(utf8); }
    static std::string ToUtf8(std::string_view bytes) { return DecodedUtf8(bytes); }
    static std::string_view Cut(std::string_view bytes, std::size_t n) { return CutUtf8(bytes, n); }
};

// A point's texts and a component's remark: GBK (code page 936), as the gauge writes them.
using GbkText = FileText<GbkEncoding>;
// A component's name: UTF-8 in the file, though not always valid.
using Utf8Text = FileText<Utf8Encoding>;

} // namespace kerfan
