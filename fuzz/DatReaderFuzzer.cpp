#include "model/DatFormat.h"
#include "model/DatReader.h"
#include "model/DatWriter.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <istream>
#include <streambuf>

namespace {

// Reads straight from the fuzzer's buffer without a copy. The reader skips the padding after
// each picture by seeking, so seeking must work.
class ByteStreamBuf : public std::streambuf {
public:
    ByteStreamBuf(const std::uint8_t* data, std::size_t size) {
        char* begin = const_cast<char*>(reinterpret_cast<const char*>(data));
        setg(begin, begin, begin + size);
    }

protected:
    pos_type seekoff(off_type offset, std::ios_base::seekdir dir,
                     std::ios_base::openmode which) override {
        if (!(which & std::ios_base::in))
            return pos_type(off_type(-1));
        const off_type size = egptr() - eback();
        const off_type base = dir == std::ios_base::beg   ? 0
                              : dir == std::ios_base::cur ? gptr() - eback()
                                                          : size;
        if (offset < -base || offset > size - base)
            return pos_type(off_type(-1));
        setg(eback(), eback() + base + offset, egptr());
        return pos_type(base + offset);
    }

    pos_type seekpos(pos_type position, std::ios_base::openmode which) override {
        return seekoff(off_type(position), std::ios_base::beg, which);
    }
};

void Require(bool condition) {
    if (!condition)
        std::abort();
}

void ReadAndReencode(const std::uint8_t* data, std::size_t size, std::uint64_t claimedSize) {
    ByteStreamBuf buffer(data, size);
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
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    ReadAndReencode(data, size, size);
    // A file that shrinks while it is read: the stream ends before its stated size.
    ReadAndReencode(data, size, size + kerfan::dat::kRecordSize);
    return 0;
}
