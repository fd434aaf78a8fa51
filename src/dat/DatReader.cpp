#include "DatReader.h"

#include "DatFormat.h"
#include "DatPictureFile.h"
#include "PictureBlocks.h"
#include "encoding/ByteFields.h"
#include "encoding/Numeric.h"
#include "fs/FilePath.h"
#include "fs/FileReasons.h"
#include "model/ComponentStatistics.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <system_error>

namespace kerfan {

namespace {

std::shared_ptr<COMPOTENT> ParseHeader(const std::uint8_t* h, double defaultScale) {
    auto component = std::make_shared<COMPOTENT>();
    component->strName = LoadText(h + dat::kHeaderName, dat::kHeaderNameSize);
    component->strRemark = LoadText(h + dat::kHeaderRemark, dat::kHeaderRemarkSize);
    const double scale = LoadDouble(h + dat::kHeaderScale);
    component->fScale = static_cast<float>(HoldsValue(scale) ? scale : defaultScale);
    component->nTestType = LoadInt(h + dat::kHeaderTestType);
    component->nPointCount = LoadInt(h + dat::kHeaderPointCount);
    component->nAuxValue = LoadInt(h + dat::kHeaderAuxValue);
    return component;
}

std::shared_ptr<IMAGEINFO> ParseRecordFields(const std::uint8_t* r) {
    auto point = std::make_shared<IMAGEINFO>();
    point->strSerial = std::to_string(LoadInt(r + dat::kRecordSerial));
    point->strName = LoadText(r + dat::kRecordName, dat::kRecordNameSize);
    point->strRemark = LoadText(r + dat::kRecordRemark, dat::kRecordRemarkSize);
    point->nX1 = LoadInt(r + dat::kRecordX1);
    point->nY1 = LoadInt(r + dat::kRecordY1);
    point->nX2 = LoadInt(r + dat::kRecordX2);
    point->nY2 = LoadInt(r + dat::kRecordY2);
    std::copy_n(r + dat::kRecordDepthBlock, kDepthBlockSize, point->MutableDepthBlock().begin());
    point->strWidthTime = LoadText(r + dat::kRecordWidthTime, dat::kRecordWidthTimeSize);
    return point;
}

// A record read whole is 160 KB: a progress call per 16 costs nothing beside the reading.
constexpr int kRecordsPerProgress = 16;

int PictureLength(const std::uint8_t* r) {
    return dat::PictureLengthOf(LoadInt(r + dat::kRecordPictureLength));
}

} // namespace

ReadResult ReadDatStream(std::istream& in, std::uint64_t size, double defaultScale,
                         PictureSpans* skipped, const ReadProgress& progress) {
    ReadResult result;
    std::uint64_t remaining = size;
    std::array<std::uint8_t, dat::kRecordFieldsSize> buffer{};
    PictureBlocks pictures(skipped ? 0 : size);
    if (skipped)
        skipped->clear();

    while (remaining >= dat::kHeaderSize) {
        if (!in.read(reinterpret_cast<char*>(buffer.data()), dat::kHeaderSize)) {
            result.status = ReadStatus::ShortRecord;
            return result;
        }
        remaining -= dat::kHeaderSize;
        auto component = ParseHeader(buffer.data(), defaultScale);
        std::vector<PictureSpan> spans;

        for (int i = 0; i < component->nPointCount; ++i) {
            if (progress && i % kRecordsPerProgress == 0 && !progress(size - remaining, size)) {
                result.status = ReadStatus::Cancelled;
                return result;
            }
            if (remaining < static_cast<std::uint64_t>(dat::kRecordSize) ||
                !in.read(reinterpret_cast<char*>(buffer.data()), dat::kRecordFieldsSize)) {
                result.status = ReadStatus::ShortRecord;
                return result;
            }
            auto point = ParseRecordFields(buffer.data());
            const int length = PictureLength(buffer.data());
            const std::uint64_t offset = size - remaining + dat::kRecordFieldsSize;
            if (skipped) {
                // The whole record lies within `size` (checked above), so the picture is there.
                if (!in.seekg(kPictureFieldSize, std::ios::cur)) {
                    result.status = ReadStatus::ShortRecord;
                    return result;
                }
                point->pPicture = std::make_shared<const IMAGEBUFFER>(UnreadPicture{length});
                spans.push_back({offset, length});
            } else {
                char* picture = pictures.Reserve(static_cast<std::size_t>(length));
                if (!in.read(picture, length) ||
                    !in.seekg(kPictureFieldSize - length, std::ios::cur)) {
                    result.status = ReadStatus::ShortRecord;
                    return result;
                }
                point->pPicture = pictures.Take(static_cast<std::size_t>(length));
            }
            remaining -= dat::kRecordSize;
            point->UpdateWidth();
            component->arrPoints.push_back(std::move(point));
        }

        component->strCreateTime = CreationTime(*component);
        ComputeLoadStatistics(*component);
        result.components.push_back(std::move(component));
        if (skipped)
            skipped->push_back(std::move(spans));
    }
    return result;
}

namespace {

// Opens the regular file at a UTF-8 path for reading; on failure `result` tells why.
bool OpenRegularFile(const std::string& utf8Path, std::ifstream& in, std::uint64_t& size,
                     ReadResult& result, bool bUnbuffered = false) {
    const std::filesystem::path path = PathFromUtf8(utf8Path);
    std::error_code ec;
    const std::filesystem::file_status status = std::filesystem::status(path, ec);
    if (status.type() == std::filesystem::file_type::not_found) {
        result.status = ReadStatus::Missing;
        return false;
    }
    if (ec) {
        result.status = ReadStatus::CannotOpen;
        result.reason = FileReason::System(ec.value());
        return false;
    }
    if (status.type() != std::filesystem::file_type::regular) {
        result.status = ReadStatus::NotRegular;
        result.reason = FileReason::NotRegular(status.type());
        return false;
    }
    errno = 0;
    if (bUnbuffered)
        in.rdbuf()->pubsetbuf(nullptr, 0);
    in.open(path, std::ios::binary);
    const int openErrno = errno;
    size = std::filesystem::file_size(path, ec);
    if (!in || ec) {
        result.status = ReadStatus::CannotOpen;
        result.reason = FileReason::System(ec ? ec.value() : openErrno);
        return false;
    }
    return true;
}

} // namespace

ReadResult ReadDatPath(const std::string& utf8Path, double defaultScale, PictureSpans* skipped) {
    ReadResult result;
    std::ifstream in;
    std::uint64_t size = 0;
    if (!OpenRegularFile(utf8Path, in, size, result))
        return result;
    return ReadDatStream(in, size, defaultScale, skipped);
}

ReadResult ReadDatLazily(const std::string& utf8Path, double defaultScale,
                         const ReadProgress& progress) {
    ReadResult result;
    std::ifstream in;
    std::uint64_t size = 0;
    if (!OpenRegularFile(utf8Path, in, size, result, true))
        return result;
    std::error_code ec;
    const auto time = std::filesystem::last_write_time(PathFromUtf8(utf8Path), ec);
    if (ec) {
        result.status = ReadStatus::CannotOpen;
        result.reason = FileReason::System(ec.value());
        return result;
    }
    PictureSpans spans;
    result = ReadDatStream(in, size, defaultScale, &spans, progress);
    if (result.status == ReadStatus::Cancelled)
        return result;
    // A damaged file keeps the components read before the damage, which an append takes.
    const auto file = DatPictureFile::Open(utf8Path, std::move(in), size, time);
    for (std::size_t c = 0; c < spans.size(); ++c) {
        auto& points = result.components[c]->arrPoints;
        for (std::size_t p = 0; p < points.size(); ++p)
            if (spans[c][p].nLength > 0)
                points[p]->pPicture = file->Picture(spans[c][p].nOffset, spans[c][p].nLength);
    }
    return result;
}

PictureRef ReadSkippedPicture(const std::string& utf8Path, const PictureSpan& span) {
    if (span.nLength <= 0 || span.nLength > kPictureFieldSize ||
        span.nOffset < static_cast<std::uint64_t>(dat::kRecordPicture))
        return nullptr;
    std::ifstream in(PathFromUtf8(utf8Path), std::ios::binary);
    const auto lengthField = span.nOffset - dat::kRecordPicture + dat::kRecordPictureLength;
    std::array<std::uint8_t, 4> stored{};
    if (!in.seekg(static_cast<std::streamoff>(lengthField)) ||
        !in.read(reinterpret_cast<char*>(stored.data()), stored.size()) ||
        dat::PictureLengthOf(LoadInt(stored.data())) != span.nLength)
        return nullptr;
    std::string bytes(static_cast<std::size_t>(span.nLength), '\0');
    if (!in.read(bytes.data(), span.nLength))
        return nullptr;
    return std::make_shared<const IMAGEBUFFER>(std::move(bytes));
}

std::string ReadFailureReason(const ReadResult& result) {
    switch (result.status) {
    case ReadStatus::Ok:
        break;
    case ReadStatus::Missing:
        return "file not found";
    case ReadStatus::NotRegular:
        return EnglishText(result.reason);
    case ReadStatus::CannotOpen:
        return result.reason ? "cannot be opened (" + EnglishText(result.reason) + ")"
                             : "cannot be opened";
    case ReadStatus::ShortRecord:
        return "not a valid measurement file (a point record is cut short)";
    case ReadStatus::Cancelled:
        return "reading was cancelled";
    }
    return {};
}

std::string ChineseReadFailureReason(const ReadResult& result) {
    switch (result.status) {
    case ReadStatus::Ok:
        break;
    case ReadStatus::Missing:
        return "文件不存在";
    case ReadStatus::NotRegular:
        return ChineseText(result.reason);
    case ReadStatus::CannotOpen:
        return result.reason ? "无法打开：" + ChineseText(result.reason) : "无法打开";
    case ReadStatus::ShortRecord:
        return "不是有效的测量文件（测点记录不完整）";
    case ReadStatus::Cancelled:
        return "已取消读取";
    }
    return {};
}

} // namespace kerfan
