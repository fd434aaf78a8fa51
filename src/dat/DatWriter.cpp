#include "DatWriter.h"

#include "DatFormat.h"
#include "FileNameRule.h"
#include "encoding/ByteFields.h"
#include "encoding/Numeric.h"
#include "encoding/TextCodec.h"
#include "fs/AtomicFile.h"
#include "fs/FilePath.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <map>

namespace kerfan {

namespace {

void StoreText(std::uint8_t* field, std::string_view text) {
    std::memcpy(field, text.data(), text.size());
}

bool WriteComponent(AtomicFile& file, const COMPOTENT& component) {
    static const std::array<std::uint8_t, kPictureFieldSize> zeros{};
    const auto header = EncodeHeader(component);
    if (!file.Write(header.data(), header.size()))
        return false;
    for (const auto& point : component.arrPoints) {
        const auto fields = EncodeRecordFields(*point);
        const std::string_view picture = point->pPicture->byData;
        if (!file.Write(fields.data(), fields.size()) ||
            !file.Write(picture.data(), picture.size()) ||
            !file.Write(zeros.data(), zeros.size() - picture.size()))
            return false;
    }
    return true;
}

// Names that cannot become files in one-file-per-component mode; empty when all can.
std::vector<WriteFailure> RefusedNames(const ComponentList& components) {
    std::vector<WriteFailure> refused;
    std::map<std::string, std::vector<int>> byFileName;
    for (int i = 0; i < static_cast<int>(components.size()); ++i) {
        const std::string& name = components[static_cast<std::size_t>(i)]->strName;
        if (!IsUsableFileName(name))
            refused.push_back({WriteFailureKind::UnusableName, {i}, {}, {}});
        else
            byFileName[name].push_back(i);
    }
    for (auto& [name, indices] : byFileName) {
        if (indices.size() > 1)
            refused.push_back({WriteFailureKind::DuplicateName, indices, {}, {}});
    }
    return refused;
}

WriteFailure CannotWrite(std::vector<int> components, const std::string& path,
                         const AtomicFile& file) {
    return {WriteFailureKind::CannotWrite, std::move(components), path, file.Error()};
}

} // namespace

std::string ComponentFileName(const COMPOTENT& component) {
    return component.strName + ".dat";
}

std::array<std::uint8_t, dat::kHeaderSize> EncodeHeader(const COMPOTENT& component) {
    std::array<std::uint8_t, dat::kHeaderSize> h{};
    StoreText(h.data() + dat::kHeaderName, CutUtf8(component.strName, dat::kMaxNameBytes));
    StoreText(h.data() + dat::kHeaderRemark, CutGbk(component.strRemark, dat::kMaxRemarkBytes));
    StoreDouble(h.data() + dat::kHeaderScale, static_cast<double>(component.fScale));
    StoreInt(h.data() + dat::kHeaderTestType, component.nTestType);
    StoreInt(h.data() + dat::kHeaderPointCount,
             static_cast<std::int32_t>(component.arrPoints.size()));
    StoreInt(h.data() + dat::kHeaderAuxValue, component.nAuxValue);
    return h;
}

std::array<std::uint8_t, dat::kRecordFieldsSize> EncodeRecordFields(const IMAGEINFO& point) {
    std::array<std::uint8_t, dat::kRecordFieldsSize> r{};
    StoreInt(r.data() + dat::kRecordSerial, SerialNumber(point.strSerial));
    StoreText(r.data() + dat::kRecordName, CutGbk(point.strName, dat::kMaxNameBytes));
    StoreText(r.data() + dat::kRecordRemark, CutGbk(point.strRemark, dat::kMaxRemarkBytes));
    const bool marksPresent = point.nX1 != 0 || point.nY1 != 0 || point.nX2 != 0 || point.nY2 != 0;
    StoreInt(r.data() + dat::kRecordMarksPresent, marksPresent ? 1 : 0);
    StoreInt(r.data() + dat::kRecordX1, point.nX1);
    StoreInt(r.data() + dat::kRecordY1, point.nY1);
    StoreInt(r.data() + dat::kRecordX2, point.nX2);
    StoreInt(r.data() + dat::kRecordY2, point.nY2);
    StoreInt(r.data() + dat::kRecordMarkAngle,
             MarkAngle(point.nX1, point.nY1, point.nX2, point.nY2));
    std::copy(point.byDepthBlock().begin(), point.byDepthBlock().end(),
              r.begin() + dat::kRecordDepthBlock);
    StoreText(r.data() + dat::kRecordWidthTime, CutGbk(point.strWidthTime, dat::kMaxNameBytes));
    StoreInt(r.data() + dat::kRecordPictureLength, point.pPicture->nDataLen);
    return r;
}

int MarkAngle(int x1, int y1, int x2, int y2) {
    const auto w = static_cast<float>(MarkDistance(x1, y1, x2, y2));
    if (!HoldsValue(w))
        return 0;
    // The gauge works in single precision with this approximation of pi; keep both.
    const float cosine =
        std::clamp(static_cast<float>(static_cast<long long>(x2) - x1) / w, -1.0F, 1.0F);
    const float radians = std::acos(cosine);
    return static_cast<int>(radians * 180 / 3.1415926);
}

std::int32_t SerialNumber(const std::string& text) {
    errno = 0;
    const long long value = std::strtoll(text.c_str(), nullptr, 10);
    return static_cast<std::int32_t>(std::clamp<long long>(value, INT_MIN, INT_MAX));
}

WriteResult WriteDatFile(const ComponentList& components, const std::string& utf8Path,
                         bool bSingleFile) {
    WriteResult result;
    if (components.empty())
        return result;

    if (bSingleFile) {
        AtomicFile file(PathFromUtf8(utf8Path));
        bool ok = file.IsOpen();
        for (const auto& component : components) {
            if (!ok)
                break;
            ok = WriteComponent(file, *component);
        }
        if (ok && file.Commit()) {
            result.writtenPaths.push_back(utf8Path);
        } else {
            std::vector<int> all(components.size());
            for (std::size_t i = 0; i < all.size(); ++i)
                all[i] = static_cast<int>(i);
            result.failures.push_back(CannotWrite(std::move(all), utf8Path, file));
        }
        return result;
    }

    result.failures = RefusedNames(components);
    if (!result.failures.empty())
        return result;

    const std::filesystem::path folder = PathFromUtf8(utf8Path).parent_path();
    for (int i = 0; i < static_cast<int>(components.size()); ++i) {
        const COMPOTENT& component = *components[static_cast<std::size_t>(i)];
        const std::filesystem::path target = folder / PathFromUtf8(ComponentFileName(component));
        const std::string targetUtf8 = PathToUtf8(target);
        AtomicFile file(target);
        if (file.IsOpen() && WriteComponent(file, component) && file.Commit())
            result.writtenPaths.push_back(targetUtf8);
        else
            result.failures.push_back(CannotWrite({i}, targetUtf8, file));
    }
    return result;
}

} // namespace kerfan
