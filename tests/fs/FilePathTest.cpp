#include "DatBuilder.h"

#include "dat/DatReader.h"
#include "dat/DatWriter.h"
#include "fs/AtomicFile.h"
#include "fs/FilePath.h"

#include <gtest/gtest.h>

namespace kerfan {
namespace {

namespace fs = std::filesystem;

using test::Listing;

// Names travel as UTF-8; on Windows the file system holds UTF-16 and a name that took the
// narrow path there would come out in the system's code page instead.
TEST(FilePathTest, ChineseFileNamesAreWrittenAndReadBackAsTheirOwnCharacters) {
    test::TempDir dir;
    test::RawComponent raw;
    raw.name = "构件甲";
    raw.points = {test::RawPoint{}};
    test::WriteBytes(dir / "in.dat", test::BuildDat({raw}));
    const ReadResult read = ReadDatPath(PathToUtf8(dir / "in.dat"));
    ASSERT_TRUE(read.Ok());

    const std::string single = PathToUtf8(dir / "裂缝 测量.dat");
    ASSERT_TRUE(WriteDatFile(read.components, single, true).Succeeded());
    // One file per component, named after it.
    ASSERT_TRUE(WriteDatFile(read.components, single, false).Succeeded());
    EXPECT_EQ(Listing(dir.Path()),
              (std::vector<std::string>{"in.dat", "构件甲.dat", "裂缝 测量.dat"}));
#ifdef _WIN32
    EXPECT_TRUE(fs::is_regular_file(dir.Path() / L"裂缝 测量.dat"));
    EXPECT_TRUE(fs::is_regular_file(dir.Path() / L"构件甲.dat"));
#endif
    for (const char* name : {"裂缝 测量.dat", "构件甲.dat"}) {
        const ReadResult back = ReadDatPath(PathToUtf8(dir / name));
        ASSERT_TRUE(back.Ok()) << name;
        EXPECT_EQ(back.components.front()->strName.Bytes(), "构件甲") << name;
    }
    EXPECT_EQ(test::ReadBytes(dir / "裂缝 测量.dat"), test::ReadBytes(dir / "构件甲.dat"));
}

TEST(FilePathTest, ANewFileTakesTheFirstFreeNameAndNeverReplacesOne) {
    test::TempDir dir;
    test::WriteBytes(dir / "测点 1.bmp", "old");
    AtomicFile file(dir / "测点 1.bmp");
    ASSERT_TRUE(file.Write("new", 3));
    const auto name = [&](int n) {
        return n == 0 ? dir / "测点 1.bmp" : dir / ("测点 1(" + std::to_string(n) + ").bmp");
    };
    EXPECT_EQ(file.CommitAsNew(name), dir / "测点 1(1).bmp") << EnglishText(file.Error());
    EXPECT_EQ(test::ReadBytes(dir / "测点 1.bmp"), "old");
    EXPECT_EQ(test::ReadBytes(dir / "测点 1(1).bmp"), "new");
    EXPECT_EQ(Listing(dir.Path()), (std::vector<std::string>{"测点 1(1).bmp", "测点 1.bmp"}));
}

} // namespace
} // namespace kerfan
