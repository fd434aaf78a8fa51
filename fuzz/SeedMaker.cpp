// Writes small measurement files for the fuzzer to start from, one per layout the reader meets.
#include "model/DatFormat.h"
#include "model/DatWriter.h"

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

using namespace kerfan;

namespace {

std::string Header(const std::string& name, std::int32_t declaredPoints) {
    COMPOTENT component;
    component.strName = name;
    component.strRemark = "\xB1\xB8\xD7\xA2"; // GBK
    component.nAuxValue = 7;
    auto header = EncodeHeader(component);
    std::memcpy(header.data() + dat::kHeaderPointCount, &declaredPoints, sizeof declaredPoints);
    return std::string(header.begin(), header.end());
}

// A whole point record; `storedLength` may lie about the picture's length.
std::string Record(std::int32_t storedLength) {
    IMAGEINFO point;
    point.strSerial = "-7";
    point.strName = "1";
    point.strWidthTime = "2013-05-02 10:00:00";
    point.nX2 = 3;
    point.nY2 = 4;
    point.SetDepthFlag(1.0);
    const std::string picture = "\xFF\xD8\xFF\xE0 a picture that does not decode \xFF\xD9";
    point.pPicture = std::make_shared<const IMAGEBUFFER>(picture);
    auto fields = EncodeRecordFields(point);
    std::memcpy(fields.data() + dat::kRecordPictureLength, &storedLength, sizeof storedLength);
    std::string record(fields.begin(), fields.end());
    record += picture;
    record.resize(dat::kRecordSize, '\0');
    return record;
}

bool Write(const std::filesystem::path& folder, const char* name, const std::string& bytes) {
    std::ofstream out(folder / name, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out);
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: fuzz_seed_maker FOLDER\n");
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    const bool ok =
        Write(folder, "empty.dat", "") &&
        Write(folder, "partial-header.dat", Header("K1", 0).substr(0, 100)) &&
        Write(folder, "no-points.dat", Header("构件1", 0)) &&
        Write(folder, "negative-count.dat", Header("K1", -3) + Header("K2", 0)) &&
        Write(folder, "one-point.dat", Header("K1", 1) + Record(38)) &&
        Write(folder, "two-components.dat",
              Header("K1", 1) + Record(0) + Header("K2", 1) + Record(38) + "tail") &&
        Write(folder, "length-over-field.dat", Header("K1", 1) + Record(200000)) &&
        Write(folder, "negative-length.dat", Header("K1", 1) + Record(-5)) &&
        Write(folder, "short-record.dat", Header("K1", 1) + Record(38).substr(0, 1000)) &&
        // Must fail at the first record without reserving room for two billion points.
        Write(folder, "huge-count.dat",
              Header("K1", 2000000000) + Record(38).substr(0, dat::kRecordFieldsSize));
    return ok ? 0 : 1;
}
