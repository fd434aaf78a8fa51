#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

// Measurement files built byte by byte, independently of the program's writer, so tests can
// check the reader and the writer against the format itself.
namespace kerfan::test {

struct RawPoint {
    std::int32_t serial = 1;
    std::string name = "1";
    std::string remark;
    std::string widthTime = "2013-05-02 10:00:00";
    std::string depthTime = "2013-05-01 09:00:00";
    std::int32_t x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    std::int32_t markAngle = 0;     // stored as given
    std::int32_t marksPresent = -1; // -1: 1 when any coordinate is non-zero
    double depth = 0, depthCorrected = 0, depthFlag = 0;
    std::uint8_t opaqueFill = 0;               // fills the depth block's opaque bytes
    std::string picture;                       // the valid picture bytes
    std::optional<std::int64_t> pictureLength; // default picture.size(); else stored as given
};

struct RawComponent {
    std::string name = "构件1";
    std::string remark;
    double scale = 54.656;
    std::int32_t testType = 0;
    std::optional<std::int64_t> declaredPoints; // default points.size()
    std::int32_t auxValue = 0;
    std::vector<RawPoint> points;
};

std::string BuildHeader(const RawComponent& component);
std::string BuildRecord(const RawPoint& point);
std::string BuildDat(const std::vector<RawComponent>& components);

// GBK bytes of a UTF-8 literal, for point names and remarks.
std::string Gbk(const std::string& utf8);

void WriteBytes(const std::filesystem::path& path, const std::string& bytes);
std::string ReadBytes(const std::filesystem::path& path);

// The names in a folder, sorted; shows leftovers such as temporary files.
std::vector<std::string> Listing(const std::filesystem::path& folder);

// A fresh folder under the system's temporary folder, removed with its contents.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::filesystem::path& Path() const { return m_path; }
    std::filesystem::path operator/(const std::string& utf8Name) const;

private:
    std::filesystem::path m_path;
};

} // namespace kerfan::test
