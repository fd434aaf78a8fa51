/*
 * Builds measurement files byte by byte from raw values, so that tests can also describe files
 * whose fields contradict each other. BuildDat joins one header per component with the records of
 * its points; headers and records start as zeros and have values put at fixed offsets. The
 * remaining helpers convert text, read and write whole files, and give a test its own folder,
 * removed when the TempDir goes.
 */
#include "DatBuilder.h"

#include "dat/DatFormat.h"
#include "encoding/TextCodec.h"
#include "fs/FilePath.h"

#include <algorithm>
#include <cstring>
#include <fstream>
#include <random>
#include <stdexcept>

namespace kerfan::test {

namespace {

// Stores the low 32 bits, lowest byte first: 300 becomes 2C 01 00 00 and -1 becomes four FF bytes.
void PutInt(std::string& s, std::size_t offset, std::int64_t value) {
    const auto v = static_cast<std::uint32_t>(value);
    for (int i = 0; i < 4; ++i)
        s[offset + static_cast<std::size_t>(i)] = static_cast<char>((v >> (8 * i)) & 0xFF);
}

void PutDouble(std::string& s, std::size_t offset, double value) {
    // Taking the bits as an integer and shifting them gives the same byte order on any host.
    std::uint64_t bits = 0;
    std::memcpy(&bits, &value, 8);
    for (int i = 0; i < 8; ++i)
        s[offset + static_cast<std::size_t>(i)] = static_cast<char>((bits >> (8 * i)) & 0xFF);
}

void PutText(std::string& s, std::size_t offset, const std::string& text) {
    // Nothing is cut to a field's length: a text that is too long runs on into the next field.
    // Bytes after a shorter text stay zero.
    s.replace(offset, text.size(), text);
}

} // namespace

std::string BuildHeader(const RawComponent& c) {
    std::string h(dat::kHeaderSize, '\0');
    PutText(h, 0, c.name);
    PutText(h, 100, c.remark);
    PutDouble(h, 200, c.scale);
    PutInt(h, 208, c.testType);
    // A declared count overrides the real one, for headers that disagree with their records.
    PutInt(h, 212, c.declaredPoints.value_or(static_cast<std::int64_t>(c.points.size())));
    PutInt(h, 216, c.auxValue);
    return h;
}

std::string BuildRecord(const RawPoint& p) {
    std::string r(dat::kRecordSize, '\0');
    PutInt(r, 0, p.serial);
    PutText(r, 4, p.name);
    PutText(r, 104, p.remark);
    const bool any = p.x1 != 0 || p.y1 != 0 || p.x2 != 0 || p.y2 != 0;
    // A negative value means "work it out": 1 if any coordinate is not zero, otherwise 0.
    PutInt(r, 208, p.marksPresent >= 0 ? p.marksPresent : (any ? 1 : 0));
    PutInt(r, 212, p.x1);
    PutInt(r, 232, p.y1);
    PutInt(r, 252, p.x2);
    PutInt(r, 272, p.y2);
    PutInt(r, 336, p.markAngle);
    // Fills 368 to 535 and then 560 to 567, leaving out the three doubles at 536, 544 and 552.
    for (std::size_t i = 368; i < 368 + 168; ++i)
        r[i] = static_cast<char>(p.opaqueFill);
    for (std::size_t i = 560; i < 568; ++i)
        r[i] = static_cast<char>(p.opaqueFill);
    PutDouble(r, 536, p.depth);
    PutDouble(r, 544, p.depthCorrected);
    PutDouble(r, 552, p.depthFlag);
    PutText(r, 568, p.depthTime);
    PutText(r, 672, p.widthTime);
    PutInt(r, 772, p.pictureLength.value_or(static_cast<std::int64_t>(p.picture.size())));
    // Replaces as many bytes as it inserts, so the record keeps its length. A short picture is
    // followed by zeros; a long one is cut, though the length at 772 still gives its full size
    // unless overridden.
    r.replace(dat::kRecordFieldsSize, std::min<std::size_t>(p.picture.size(), kPictureFieldSize),
              p.picture.substr(0, kPictureFieldSize));
    return r;
}

std::string BuildDat(const std::vector<RawComponent>& components) {
    std::string bytes;
    for (const auto& c : components) {
        bytes += BuildHeader(c);
        for (const auto& p : c.points)
            bytes += BuildRecord(p);
    }
    return bytes;
}

std::string Gbk(const std::string& utf8) {
    return Utf8ToGbk(utf8);
}

void WriteBytes(const std::filesystem::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out)
        throw std::runtime_error("cannot write test file " + PathToUtf8(path));
}

std::string ReadBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::vector<std::string> Listing(const std::filesystem::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.push_back(PathToUtf8(entry.path().filename()));
    // Directory order is unspecified, so sorting makes listings comparable.
    std::sort(names.begin(), names.end());
    return names;
}

TempDir::TempDir() {
    std::random_device random;
    m_path = std::filesystem::temp_directory_path() /
             ("kerfan-test-" + std::to_string(random()) + "-" + std::to_string(random()));
    std::filesystem::create_directories(m_path);
}

TempDir::~TempDir() {
    // With an error code the removal reports failure without throwing, which a destructor must not
    // do.
    std::error_code ec;
    std::filesystem::remove_all(m_path, ec);
}

std::filesystem::path TempDir::operator/(const std::string& utf8Name) const {
    return m_path / PathFromUtf8(utf8Name);
}

} // namespace kerfan::test
