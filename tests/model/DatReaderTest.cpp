#include "DatBuilder.h"

#include "model/DatReader.h"
#include "model/FilePath.h"
#include "model/KerfanDoc.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <future>
#include <sstream>

namespace kerfan {
namespace {

using test::RawComponent;
using test::RawPoint;

ReadResult ReadBytes(const std::string& bytes) {
    std::istringstream in(bytes);
    return ReadDatStream(in, bytes.size());
}

RawPoint PictureJpegPoint(int x2, int y2) {
    RawPoint point;
    point.x2 = x2;
    point.y2 = y2;
    point.picture = std::string(1000, 'p');
    return point;
}

TEST(DatReaderTest, ReadsEveryField) {
    RawComponent c;
    c.name = "构件1";
    c.remark = test::Gbk("梁底");
    c.scale = 48.5;
    c.testType = 1;
    c.auxValue = -12345;
    RawPoint p = PictureJpegPoint(10, 1);
    p.serial = -7;
    p.name = test::Gbk("测点1");
    p.remark = test::Gbk("备注");
    p.x1 = 3;
    p.y1 = 4;
    p.opaqueFill = 0xA5;
    p.depth = 3.2;
    p.depthFlag = 1.0;
    c.points = {p};

    const ReadResult result = ReadBytes(test::BuildDat({c}));
    ASSERT_TRUE(result.Ok());
    ASSERT_EQ(result.components.size(), 1U);
    const COMPOTENT& component = *result.components[0];
    EXPECT_EQ(component.strName, "构件1");
    EXPECT_EQ(component.strRemark, test::Gbk("梁底"));
    EXPECT_FLOAT_EQ(component.fScale, 48.5F);
    EXPECT_EQ(component.nTestType, 1);
    EXPECT_EQ(component.nPointCount, 1);
    EXPECT_EQ(component.nAuxValue, -12345);
    const IMAGEINFO& point = *component.arrPoints[0];
    EXPECT_EQ(point.strSerial, "-7");
    EXPECT_EQ(point.strName, test::Gbk("测点1"));
    EXPECT_EQ(point.strRemark, test::Gbk("备注"));
    EXPECT_EQ(point.strWidthTime, "2013-05-02 10:00:00");
    EXPECT_EQ(point.szDepthTime(), "2013-05-01 09:00:00");
    EXPECT_EQ(point.byDepthBlock[0], 0xA5);
    EXPECT_EQ(point.byDepthBlock[199], 0xA5);
    EXPECT_DOUBLE_EQ(point.dDepth(), 3.2);
    EXPECT_EQ(point.pPicture->nDataLen, 1000);
    EXPECT_EQ(point.pPicture->byData, std::string(1000, 'p'));
    EXPECT_FLOAT_EQ(point.fWidthPx, static_cast<float>(std::sqrt(58.0)));
}

TEST(DatReaderTest, ScaleAndPictureLengthRules) {
    struct Case {
        double scale;
        std::int64_t storedLength;
        float expectedScale;
        int expectedLength;
    };
    const Case cases[] = {
        {0.0, 1000, 54.656F, 1000},
        {1e-6, 0, 54.656F, 0},
        {60.0, 200000, 60.0F, kPictureFieldSize},
        {-3.0, -5, 54.656F, 0},
        {48.5, kPictureFieldSize, 48.5F, kPictureFieldSize},
    };
    for (const Case& c : cases) {
        RawComponent component;
        component.scale = c.scale;
        RawPoint point;
        point.picture = std::string(kPictureFieldSize, 'x');
        point.pictureLength = c.storedLength;
        component.points = {point};
        const ReadResult result = ReadBytes(test::BuildDat({component}));
        ASSERT_TRUE(result.Ok());
        EXPECT_FLOAT_EQ(result.components[0]->fScale, c.expectedScale) << c.scale;
        EXPECT_EQ(result.components[0]->arrPoints[0]->pPicture->nDataLen, c.expectedLength)
            << c.storedLength;
    }
}

TEST(DatReaderTest, FileStructureEdges) {
    RawComponent none;
    none.name = "空";
    RawComponent negative;
    negative.name = "负";
    negative.declaredPoints = -3;
    RawComponent one;
    one.name = "一";
    one.points = {PictureJpegPoint(3, 4)};

    struct Case {
        const char* what;
        std::string bytes;
        ReadStatus status;
        std::vector<std::string> names;
    };
    const std::string good = test::BuildDat({none, negative, one});
    const Case cases[] = {
        {"empty file", "", ReadStatus::Ok, {}},
        {"components without points", good, ReadStatus::Ok, {"空", "负", "一"}},
        {"partial header at the end",
         good + std::string(223, 'z'),
         ReadStatus::Ok,
         {"空", "负", "一"}},
        {"short record",
         good + test::BuildHeader(one) + test::BuildRecord(one.points[0]).substr(0, 5000),
         ReadStatus::ShortRecord,
         {"空", "负", "一"}},
        {"two billion points in a short file",
         test::BuildHeader([&] {
             RawComponent c = one;
             c.declaredPoints = 2000000000;
             return c;
         }()) +
             test::BuildRecord(one.points[0]),
         ReadStatus::ShortRecord,
         {}},
    };
    for (const Case& c : cases) {
        const ReadResult result = ReadBytes(c.bytes);
        EXPECT_EQ(result.status, c.status) << c.what;
        std::vector<std::string> names;
        for (const auto& component : result.components)
            names.push_back(component->strName);
        EXPECT_EQ(names, c.names) << c.what;
    }
}

TEST(DatReaderTest, StatisticsAndCreationTimeOnLoad) {
    RawComponent c;
    RawPoint a = PictureJpegPoint(10, 1);
    a.depth = 4.0;
    a.depthCorrected = 10.6;
    a.depthFlag = 1.0;
    RawPoint b = PictureJpegPoint(20, 0);
    b.depth = 3.2;
    b.depthFlag = 1.0;
    c.points = {a, b};
    const ReadResult result = ReadBytes(test::BuildDat({c}));
    ASSERT_TRUE(result.Ok());
    const COMPOTENT& component = *result.components[0];
    EXPECT_FLOAT_EQ(component.fMaxWidth, 20.0F);
    EXPECT_FLOAT_EQ(component.fAvgWidth, 15.025F);
    EXPECT_FLOAT_EQ(component.fMaxDepth, 10.6F);
    EXPECT_FLOAT_EQ(component.fMinDepth, 3.2F);
    EXPECT_FLOAT_EQ(component.fAvgDepth, 7.0F);
    EXPECT_EQ(component.strCreateTime, "2013-05-01 09:00:00");
}

TEST(DatReaderTest, DocumentReplacesAppendsAndKeepsWorkOnFailure) {
    test::TempDir dir;
    RawComponent k1;
    k1.name = "K1";
    k1.points = {PictureJpegPoint(1, 0)};
    RawComponent k2 = k1;
    k2.name = "K2";
    const auto good = dir / "测试 文件夹.dat";
    const auto bad = dir / "坏.dat";
    test::WriteBytes(good, test::BuildDat({k1, k2}));
    test::WriteBytes(bad, test::BuildDat({k2}) + test::BuildHeader(k1));
    std::filesystem::permissions(good, std::filesystem::perms::owner_read,
                                 std::filesystem::perm_options::replace);

    CKerfanDoc doc;
    EXPECT_EQ(doc.ReadDatFile(PathToUtf8(good), false).status, ReadStatus::Ok);
    EXPECT_EQ(doc.ReadDatFile(PathToUtf8(good), true).status, ReadStatus::Ok);
    ASSERT_EQ(doc.m_arrComponents.size(), 4U);
    EXPECT_EQ(doc.m_arrComponents[2]->strName, "K1");
    EXPECT_NE(doc.m_arrComponents[0], doc.m_arrComponents[2]);

    doc.m_nCurComp = 1;
    EXPECT_EQ(doc.ReadDatFile(PathToUtf8(bad), false).status, ReadStatus::ShortRecord);
    EXPECT_EQ(doc.m_arrComponents.size(), 4U);
    EXPECT_EQ(doc.m_nCurComp, 1);
    EXPECT_EQ(doc.ReadDatFile(PathToUtf8(dir / "missing.dat"), false).status, ReadStatus::Missing);
    EXPECT_EQ(doc.ReadDatFile(PathToUtf8(dir.Path()), false).status, ReadStatus::NotRegular);
    EXPECT_EQ(doc.m_arrComponents.size(), 4U);

    // Appending a damaged file keeps the components completed before the damage.
    EXPECT_EQ(doc.ReadDatFile(PathToUtf8(bad), true).status, ReadStatus::ShortRecord);
    ASSERT_EQ(doc.m_arrComponents.size(), 5U);
    EXPECT_EQ(doc.m_arrComponents[4]->strName, "K2");

    EXPECT_EQ(doc.ReadDatFile(PathToUtf8(good), false).status, ReadStatus::Ok);
    EXPECT_EQ(doc.m_arrComponents.size(), 2U);
    EXPECT_EQ(doc.m_nCurComp, -1);
}

// Reads on another thread, so that a read blocked on a FIFO fails the test instead of hanging it.
ReadResult ReadWithin(const std::filesystem::path& path, std::chrono::seconds limit) {
    auto read = std::async(std::launch::async, [&] { return ReadDatPath(PathToUtf8(path)); });
    if (read.wait_for(limit) == std::future_status::timeout) {
        // A writer end lets a reader blocked in open go on.
        const int writer = ::open(path.c_str(), O_WRONLY | O_NONBLOCK);
        read.wait();
        if (writer >= 0)
            ::close(writer);
        ADD_FAILURE() << "the read of " << path << " blocked";
    }
    return read.get();
}

TEST(DatReaderTest, OnlyRegularFilesAreOpenedAndFailuresSayWhy) {
    test::TempDir dir;
    const auto fifo = dir / "管道.dat";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    std::filesystem::create_symlink("loop.dat", dir / "loop.dat");
    const auto locked = dir / "locked.dat";
    test::WriteBytes(locked, "");
    std::filesystem::permissions(locked, std::filesystem::perms::none);
    // Root reads whatever the permissions say.
    const bool permissionsHold = ::geteuid() != 0;

    struct Case {
        std::filesystem::path path;
        ReadStatus status;
        std::string reason;
    };
    std::vector<Case> cases = {
        {fifo, ReadStatus::NotRegular, "not a regular file (a FIFO)"},
        {dir.Path(), ReadStatus::NotRegular, "not a regular file (a directory)"},
        {"/dev/null", ReadStatus::NotRegular, "not a regular file (a device)"},
        {dir / "loop.dat", ReadStatus::CannotOpen, "cannot be opened (a symbolic-link loop)"},
        {dir / "missing.dat", ReadStatus::Missing, "file not found"},
    };
    if (permissionsHold)
        cases.push_back({locked, ReadStatus::CannotOpen, "cannot be opened (no permission)"});
    for (const Case& c : cases) {
        const ReadResult result = ReadWithin(c.path, std::chrono::seconds(10));
        EXPECT_EQ(result.status, c.status) << c.path;
        EXPECT_EQ(ReadFailureReason(result), c.reason) << c.path;
    }
}

} // namespace
} // namespace kerfan
