#include "DatBuilder.h"

#include "dat/DatReader.h"
#include "dat/DatWriter.h"
#include "fs/FilePath.h"

#include <gtest/gtest.h>

#include <cerrno>

#include <csignal>
#include <sstream>

#ifndef _WIN32
#include <sys/resource.h>
#endif

namespace kerfan {
namespace {

using test::RawComponent;
using test::RawPoint;

ComponentList Read(const std::filesystem::path& path) {
    ReadResult result = ReadDatPath(PathToUtf8(path));
    EXPECT_TRUE(result.Ok()) << PathToUtf8(path);
    return result.components;
}

TEST(DatWriterTest, MarkAngleAndFlagFollowTheGaugesArithmetic) {
    struct Case {
        int x1, y1, x2, y2, angle;
    };
    const Case cases[] = {
        {0, 0, 0, 0, 0},    {0, 0, 10, 0, 0},     {0, 0, 0, 10, 90}, {10, 0, 0, 0, 180},
        {0, 0, 10, 10, 45}, {0, 0, -10, 10, 135}, {0, 0, 3, -4, 53}, {100, 200, 130, 240, 53},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MarkAngle(c.x1, c.y1, c.x2, c.y2), c.angle) << c.x2 - c.x1 << "," << c.y2 - c.y1;

    IMAGEINFO point;
    EXPECT_EQ(EncodeRecordFields(point)[208], 0);
    point.nY2 = 1;
    EXPECT_EQ(EncodeRecordFields(point)[208], 1);
}

TEST(DatWriterTest, SerialNumberIsTheLeadingInteger) {
    EXPECT_EQ(SerialNumber("-7"), -7);
    EXPECT_EQ(SerialNumber("  42abc"), 42);
    EXPECT_EQ(SerialNumber("abc"), 0);
    EXPECT_EQ(SerialNumber(""), 0);
    EXPECT_EQ(SerialNumber("99999999999"), 2147483647);
}

TEST(DatWriterTest, CanonicalFileIsReproducedByteForByte) {
    RawComponent k1;
    k1.name = "构件1";
    k1.remark = test::Gbk("梁");
    k1.scale = 48.5;
    k1.testType = 2;
    k1.auxValue = 0x01020304;
    RawPoint p;
    p.serial = -7;
    p.name = test::Gbk("测点1");
    p.remark = test::Gbk("斜裂缝");
    p.x1 = 100;
    p.y1 = 200;
    p.x2 = 130;
    p.y2 = 240;
    p.markAngle = 53;
    p.opaqueFill = 0x5A;
    p.depth = 12.5;
    p.depthFlag = 1.0;
    p.picture = std::string(777, '\x7F');
    RawPoint depthOnly;
    depthOnly.serial = 2;
    depthOnly.depth = 3;
    depthOnly.depthFlag = 1;
    k1.points = {p, depthOnly};
    RawComponent empty;
    empty.name = "空构件";
    empty.scale = static_cast<float>(54.656); // the scale is kept as a float

    test::TempDir dir;
    const std::string canonical = test::BuildDat({k1, empty, k1});
    test::WriteBytes(dir / "in.dat", canonical);
    const ComponentList components = Read(dir / "in.dat");
    const auto out = dir / "输出 目录.dat";
    const WriteResult result = WriteDatFile(components, PathToUtf8(out), true);
    ASSERT_TRUE(result.Succeeded());
    EXPECT_EQ(result.writtenPaths, std::vector<std::string>{PathToUtf8(out)});
    EXPECT_TRUE(test::ReadBytes(out) == canonical);
}

TEST(DatWriterTest, TextsAreCutToTheirFieldsWithoutSplittingCharacters) {
    COMPOTENT component;
    component.strName = Utf8Text::FromUtf8("K");
    component.strRemark = GbkText::FromUtf8(
        "裂裂裂裂裂裂裂裂裂裂裂裂裂裂裂裂裂裂裂裂裂裂裂裂裂裂裂裂裂裂"); // 60 bytes
    auto point = std::make_shared<IMAGEINFO>();
    point->strRemark = GbkText::FromBytes(std::string(60, 'r'));
    point->strName = GbkText::FromBytes(std::string(120, 'n'));
    component.arrPoints = {point};

    const auto header = EncodeHeader(component);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(header.data()) + 100).size(), 48U);
    const auto record = EncodeRecordFields(*point);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(record.data()) + 104),
              std::string(49, 'r'));
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(record.data()) + 4), std::string(99, 'n'));
    EXPECT_EQ(point->strRemark.size(), 60U); // the model keeps the whole remark
}

TEST(DatWriterTest, OneFilePerComponentInTheFolderOfThePath) {
    test::TempDir dir;
    ComponentList components;
    for (const char* name : {"K1", "构件2", "K3"}) {
        auto component = std::make_shared<COMPOTENT>();
        component->strName = Utf8Text::FromUtf8(name);
        components.push_back(component);
    }
    test::WriteBytes(dir / "K1.dat", std::string(5000, 'o'));
    const WriteResult result = WriteDatFile(components, PathToUtf8(dir / "K1.dat"), false);
    ASSERT_TRUE(result.Succeeded());
    EXPECT_EQ(result.writtenPaths.size(), 3U);
    for (const char* name : {"K1", "构件2", "K3"}) {
        const ComponentList back = Read(dir / (std::string(name) + ".dat"));
        ASSERT_EQ(back.size(), 1U);
        EXPECT_EQ(back[0]->strName.Bytes(), name);
    }
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path()), {}), 3);
}

TEST(DatWriterTest, UnusableOrRepeatedNamesWriteNothing) {
    struct Case {
        std::vector<std::string> names;
        WriteFailureKind kind;
        std::vector<int> components;
    };
    const Case cases[] = {
        {{"A", ""}, WriteFailureKind::UnusableName, {1}},
        {{".", "A"}, WriteFailureKind::UnusableName, {0}},
        {{"A", ".."}, WriteFailureKind::UnusableName, {1}},
        {{"a/b", "A"}, WriteFailureKind::UnusableName, {0}},
        {{"a\\b"}, WriteFailureKind::UnusableName, {0}},
        {{"C:x"}, WriteFailureKind::UnusableName, {0}},
        {{"tab\there"}, WriteFailureKind::UnusableName, {0}},
        {{"bad\xFF"}, WriteFailureKind::UnusableName, {0}},
        {{"K1", "K2", "K1"}, WriteFailureKind::DuplicateName, {0, 2}},
    };
    for (const Case& c : cases) {
        test::TempDir dir;
        ComponentList components;
        for (const auto& name : c.names) {
            auto component = std::make_shared<COMPOTENT>();
            component->strName = Utf8Text::FromUtf8(name);
            components.push_back(component);
        }
        const WriteResult result = WriteDatFile(components, PathToUtf8(dir / "x.dat"), false);
        ASSERT_EQ(result.failures.size(), 1U) << c.names[0];
        EXPECT_EQ(result.failures[0].kind, c.kind);
        EXPECT_EQ(result.failures[0].components, c.components);
        EXPECT_TRUE(result.writtenPaths.empty());
        EXPECT_TRUE(std::filesystem::is_empty(dir.Path()));
    }
}

TEST(DatWriterTest, FailedWriteLeavesTheOldFileAndNoTemporary) {
    test::TempDir dir;
    ComponentList components{std::make_shared<COMPOTENT>()};
    components[0]->strName = Utf8Text::FromUtf8("K1");

    const auto missing = dir / "no such folder" / "all.dat";
    WriteResult result = WriteDatFile(components, PathToUtf8(missing), true);
    ASSERT_EQ(result.failures.size(), 1U);
    EXPECT_EQ(result.failures[0].kind, WriteFailureKind::CannotWrite);
    EXPECT_EQ(result.failures[0].path, PathToUtf8(missing));
    EXPECT_EQ(result.failures[0].reason, FileReason::System(ENOENT));

    // A folder standing where the file should go: the rename fails, the folder stays.
    std::filesystem::create_directories(dir / "K1.dat" / "inside");
    result = WriteDatFile(components, PathToUtf8(dir / "K1.dat"), false);
    ASSERT_EQ(result.failures.size(), 1U);
    EXPECT_TRUE(std::filesystem::is_directory(dir / "K1.dat" / "inside"));
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path()), {}), 1);

    EXPECT_TRUE(WriteDatFile({}, PathToUtf8(dir / "none.dat"), true).writtenPaths.empty());
    EXPECT_FALSE(std::filesystem::exists(dir / "none.dat"));
}

#ifndef _WIN32
TEST(DatWriterTest, WriteThatRunsOutOfSpaceIsReportedAndKeepsTheOldFile) {
    test::TempDir dir;
    const auto target = dir / "K1.dat";
    test::WriteBytes(target, "old contents");
    ComponentList components{std::make_shared<COMPOTENT>()};
    for (int i = 0; i < 10; ++i)
        components[0]->arrPoints.push_back(std::make_shared<IMAGEINFO>());

    // A file size limit stands in for a full disk: writes past it fail as they would there.
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit old{};
    getrlimit(RLIMIT_FSIZE, &old);
    rlimit limited = old;
    limited.rlim_cur = 1 << 20;
    setrlimit(RLIMIT_FSIZE, &limited);
    const WriteResult result = WriteDatFile(components, PathToUtf8(target), true);
    setrlimit(RLIMIT_FSIZE, &old);

    ASSERT_EQ(result.failures.size(), 1U);
    EXPECT_EQ(result.failures[0].reason, FileReason::System(EFBIG));
    EXPECT_EQ(test::ReadBytes(target), "old contents");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path()), {}), 1);
}
#endif

} // namespace
} // namespace kerfan
