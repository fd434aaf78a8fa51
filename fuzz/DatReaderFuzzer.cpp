#include "dat/DatFormat.h"
#include "dat/DatReader.h"
#include "dat/DatWriter.h"

#include "ByteStreamBuf.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <istream>
#include <string_view>

namespace {

void Require(bool condition) {
    if (!condition)
        std::abort();
}

// A records-only read judges the bytes as the full read does, and its spans find the pictures.
void CompareRecordsOnly(const std::uint8_t* data, std::size_t size, std::uint64_t claimedSize,
                        const kerfan::ReadResult& full) {
    kerfan::fuzz::ByteStreamBuf buffer(data, size);
    std::istream in(&buffer);
    kerfan::PictureSpans spans;
    const kerfan::ReadResult records =
        kerfan::ReadDatStream(in, claimedSize, kerfan::kDefaultScale, &spans);
    Require(records.status == full.status && records.components.size() == full.components.size() &&
            spans.size() == full.components.size());
    for (std::size_t c = 0; c < full.components.size(); ++c) {
        const auto& fullPoints = full.components[c]->arrPoints;
        Require(records.components[c]->arrPoints.size() == fullPoints.size() &&
                spans[c].size() == fullPoints.size() &&
                records.components[c]->fAvgWidth == full.components[c]->fAvgWidth &&
                records.components[c]->strCreateTime == full.components[c]->strCreateTime);
        for (std::size_t p = 0; p < fullPoints.size(); ++p) {
            const std::string_view bytes = fullPoints[p]->pPicture->byData;
            const kerfan::PictureSpan span = spans[c][p];
            Require(span.nLength == static_cast<int>(bytes.size()) &&
                    span.nOffset + bytes.size() <= size &&
                    std::memcmp(data + span.nOffset, bytes.data(), bytes.size()) == 0);
        }
    }
}

void ReadAndReencode(const std::uint8_t* data, std::size_t size, std::uint64_t claimedSize) {
    kerfan::fuzz::ByteStreamBuf buffer(data, size);
    std::istream in(&buffer);
    const kerfan::ReadResult result = kerfan::ReadDatStream(in, claimedSize);

    std::uint64_t consumed = 0;
    for (const auto& component : result.components) {
        Require(component->arrPoints.size() ==
                static_cast<std::size_t>(std::max(component->nPointCount, 0)));
        const auto header = kerfan::EncodeHeader(*component);
        std::int32_t count = 0;
        std::memcpy(&count, header.data() + kerfan::dat::kHeaderPointCount, sizeof count);
        Require(count == static_cast<std::int32_t>(component->arrPoints.size()));
        consumed += kerfan::dat::kHeaderSize;

        for (const auto& point : component->arrPoints) {
            const int length = point->pPicture->nDataLen;
            Require(length >= 0 && length <= kerfan::kPictureFieldSize &&
                    point->pPicture->byData.size() == static_cast<std::size_t>(length));
            const auto fields = kerfan::EncodeRecordFields(*point);
            Require(std::memcmp(fields.data() + kerfan::dat::kRecordPictureLength, &length,
                                sizeof length) == 0);
            consumed += kerfan::dat::kRecordSize;
        }
    }
    Require(consumed <= size);
    CompareRecordsOnly(data, size, claimedSize, result);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    ReadAndReencode(data, size, size);
    // A file that shrinks while it is read: the stream ends before its stated size.
    ReadAndReencode(data, size, size + kerfan::dat::kRecordSize);
    return 0;
}
