#include "CliTestSupport.h"
#include "DatBuilder.h"
#include "dat/DatFormat.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <cstring>

namespace kerfan::test {
namespace {

constexpr std::size_t kHeader = dat::kHeaderSize;
constexpr std::size_t kRecord = dat::kRecordSize;

// A component as the program itself writes it: scale exact in float, texts within the written
// lengths, flag and angle as the gauge computes them, unused bytes zero.
RawComponent Canonical(const std::string& name) {
    RawComponent c = Named(name);
    c.remark = Gbk("东侧梁");
    c.scale = 48.5;
    c.testType = 1;
    c.auxValue = 12345;
    RawPoint p;
    p.serial = -7;
    p.name = Gbk("测点1");
    p.remark = Gbk("斜向裂缝");
    p.x1 = 3;
    p.x2 = 0;
    p.y2 = 4;
    p.markAngle = 126;
    p.depth = 3.2;
    p.depthCorrected = 10.6;
    p.depthFlag = 1.0;
    p.opaqueFill = 0x5A;
    p.picture = PictureBytes(8, 6);
    c.points = {p};
    return c;
}

std::int32_t IntAt(const std::string& bytes, std::size_t offset) {
    std::int32_t value = 0;
    std::memcpy(&value, bytes.data() + offset, 4);
    return value;
}

class SaveCommandsTest : public ::testing::Test {
protected:
    std::string WriteDat(const std::string& name, const std::vector<RawComponent>& components) {
        WriteBytes(m_dir / name, BuildDat(components));
        return Arg(m_dir / name);
    }

    TempDir m_dir;
};

TEST_F(SaveCommandsTest, SaveAsReproducesACanonicalFile) {
    struct Marks {
        int x1, y1, x2, y2;
        int present, angle;
    };
    const std::vector<Marks> table = {
        {0, 0, 0, 0, 0, 0},    {0, 0, 10, 0, 1, 0},  {0, 0, 0, 10, 1, 90},
        {10, 0, 0, 0, 1, 180}, {3, 0, 0, 4, 1, 126}, {1, 1, 2, 2, 1, 45},
        {0, 0, 1, 2, 1, 63},   {5, 5, 5, 5, 1, 0},   {0, 0, -3, -4, 1, 126},
    };
    RawComponent component = Canonical("构件1");
    const RawPoint model = component.points.front();
    component.points.clear();
    for (const Marks& m : table) {
        RawPoint p = model;
        p.x1 = m.x1;
        p.y1 = m.y1;
        p.x2 = m.x2;
        p.y2 = m.y2;
        p.marksPresent = m.present;
        p.markAngle = m.angle;
        component.points.push_back(p);
    }
    const std::string input = WriteDat("in.dat", {component, Canonical("K2")});
    const std::string out = Arg(m_dir / "out.dat");

    const CliRun run = RunCli({"save-as", out, input});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out + run.err, "");
    const std::string written = ReadBytes(m_dir / "out.dat");
    ASSERT_EQ(written.size(), 2 * kHeader + (table.size() + 1) * kRecord);
    for (std::size_t i = 0; i < table.size(); ++i) {
        const std::size_t record = kHeader + i * kRecord;
        EXPECT_EQ(IntAt(written, record + 208), table[i].present) << "marks " << i;
        EXPECT_EQ(IntAt(written, record + 336), table[i].angle) << "marks " << i;
    }
    EXPECT_TRUE(written == ReadBytes(m_dir / "in.dat"));
}

TEST_F(SaveCommandsTest, SaveAsJoinsFilesInOrderUnderChinesePaths) {
    std::filesystem::create_directories(m_dir / "测量数据");
    std::filesystem::create_directories(m_dir / "输出");
    const std::string first = WriteDat("测量数据/构件一.dat", {Canonical("构件1")});
    const std::string second = WriteDat("测量数据/构件二.dat", {Canonical("K2"), Canonical("K3")});
    const std::string out = Arg(m_dir / "输出/全部");

    const CliRun run = RunCli({"save-as", out, second, first});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(Listing(m_dir / "输出"), std::vector<std::string>{"全部"}); // no ".dat" added
    EXPECT_TRUE(ReadBytes(m_dir / "输出/全部") ==
                BuildDat({Canonical("K2"), Canonical("K3"), Canonical("构件1")}));
}

TEST_F(SaveCommandsTest, SplitWritesOneFilePerComponent) {
    std::filesystem::create_directories(m_dir / "分开");
    const std::string input = WriteDat("in.dat", {Canonical("构件1"), Canonical("K2")});

    const CliRun run = RunCli({"split", "--dir", Arg(m_dir / "分开"), input});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out + run.err, "");
    EXPECT_EQ(Listing(m_dir / "分开"), (std::vector<std::string>{"K2.dat", "构件1.dat"}));
    EXPECT_TRUE(ReadBytes(m_dir / "分开/构件1.dat") == BuildDat({Canonical("构件1")}));
    EXPECT_TRUE(ReadBytes(m_dir / "分开/K2.dat") == BuildDat({Canonical("K2")}));
}

TEST_F(SaveCommandsTest, SplitRefusesUnusableAndDuplicateNamesWritingNothing) {
    struct Case {
        std::vector<std::string> names;
        std::string named; // what the message must name
    };
    const std::vector<Case> cases = {
        {{"ok", ""}, "component 1 \"\""},
        {{"ok", "."}, "component 1 \".\""},
        {{"ok", ".."}, "component 1 \"..\""},
        {{"a/b", "ok"}, "component 0 \"a/b\""},
        {{"ok", "a\\b"}, "component 1 \"a\\b\""},
        {{"ok", "C:x"}, "component 1 \"C:x\""},
        {{"ok", "tab\there"}, "component 1 \"tab\\x09here\""},
        {{"K1", "ok", "K1"}, "components 0 and 2 \"K1\""},
    };
    for (std::size_t i = 0; i < cases.size(); ++i) {
        std::vector<RawComponent> components;
        for (const std::string& name : cases[i].names)
            components.push_back(Canonical(name));
        const std::string input = WriteDat("in.dat", components);
        const std::filesystem::path out = m_dir / ("out" + std::to_string(i));
        std::filesystem::create_directories(out);

        const CliRun run = RunCli({"split", "--dir", Arg(out), input});
        EXPECT_EQ(run.exitCode, 1) << "case " << i;
        EXPECT_NE(run.err.find(cases[i].named), std::string::npos)
            << "case " << i << ": " << run.err;
        EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << "case " << i;
        EXPECT_TRUE(Listing(out).empty()) << "case " << i;
    }
}

TEST_F(SaveCommandsTest, OutputsThatCannotBeWrittenLeaveNothingBehind) {
    const std::string input = WriteDat("in.dat", {Canonical("K1")});
    const std::string empty = WriteDat("empty.dat", {});
    std::filesystem::create_directories(m_dir / "folder");
    WriteBytes(m_dir / "plain", "keep");
    const std::string fifo = Arg(m_dir / "fifo.dat");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    struct Case {
        std::vector<std::string> args;
        std::string subject;
    };
    const std::string missing = Arg(m_dir / "没有/out.dat");
    const std::vector<Case> cases = {
        {{"save-as", missing, input}, missing},
        {{"save-as", Arg(m_dir / "folder"), input}, Arg(m_dir / "folder")},
        {{"save-as", fifo, input}, fifo},
        {{"save-as", Arg(m_dir / "new.dat"), empty}, Arg(m_dir / "new.dat")},
        {{"split", "--dir", Arg(m_dir / "没有"), input}, Arg(m_dir / "没有")},
        {{"split", "--dir", Arg(m_dir / "plain"), input}, Arg(m_dir / "plain")},
    };
    const std::vector<std::string> before = Listing(m_dir.Path());
    for (const Case& c : cases) {
        const CliRun run = RunCli(c.args);
        EXPECT_EQ(run.exitCode, 1) << c.subject;
        EXPECT_EQ(run.err.rfind("kerfan-cli: " + c.subject + ": ", 0), 0U) << run.err;
        EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
        EXPECT_EQ(Listing(m_dir.Path()), before) << c.subject;
        EXPECT_TRUE(Listing(m_dir / "folder").empty()) << c.subject;
    }
    EXPECT_EQ(ReadBytes(m_dir / "plain"), "keep");
    EXPECT_TRUE(std::filesystem::is_fifo(fifo));
}

TEST_F(SaveCommandsTest, BadInputWritesNothing) {
    const std::string good = WriteDat("good.dat", {Canonical("K1")});
    const std::string bad = WriteDat("bad.dat", {CutShort()});
    std::filesystem::create_directories(m_dir / "out");
    const std::string out = Arg(m_dir / "out/all.dat");
    for (const auto& args : std::vector<std::vector<std::string>>{
             {"save-as", out, good, bad}, {"split", "--dir", Arg(m_dir / "out"), good, bad}}) {
        const CliRun run = RunCli(args);
        EXPECT_EQ(run.exitCode, 3) << args[0];
        EXPECT_EQ(run.err.rfind("kerfan-cli: " + bad + ": ", 0), 0U) << run.err;
        EXPECT_TRUE(Listing(m_dir / "out").empty()) << args[0];
    }
}

} // namespace
} // namespace kerfan::test
