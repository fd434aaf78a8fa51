/*
 * Writes a one-point file, reads it lazily, then writes it again under the same name.
 */
#include "ChangedFile.h"

#include "dat/DatReader.h"
#include "fs/FilePath.h"

namespace kerfan::test {

ComponentList ReadThenChange(const TempDir& dir, const std::string& name,
                             std::string_view picture) {
    RawComponent component;
    component.points.emplace_back().picture = std::string(picture);
    const std::string bytes = BuildDat({component});
    WriteBytes(dir / name, bytes);
    ReadResult read = ReadDatLazily(PathToUtf8(dir / name));
    // The five added bytes change the file's length, while the original bytes stay in front.
    WriteBytes(dir / name, bytes + "grown");
    return std::move(read.components);
}

} // namespace kerfan::test
