#include "CliTestSupport.h"
#include "DatBuilder.h"
#include "XlsxReader.h"

#include <QImage>

#include <algorithm>
#include <climits>
#include <filesystem>
#include <limits>

#include <gtest/gtest.h>

namespace kerfan::test {
namespace {

class OutputCommandsTest : public ::testing::Test {
protected:
    void SetUp() override {
        RawPoint p1;
        p1.name = Gbk("测点1");
        p1.picture = PictureBytes(40, 30);
        p1.x2 = 20;
        RawPoint p2 = p1;
        p2.name = Gbk("测点2");
        WriteBytes(m_dir / "in.dat", BuildDat({Named("梁1", {p1, p2}), Named("../柱", {p1})}));
        m_input = Arg(m_dir / "in.dat");
        std::filesystem::create_directory(m_dir / "out");
    }

    TempDir m_dir;
    std::string m_input;
};

TEST_F(OutputCommandsTest, ExportBmpPrintsEachWrittenPath) {
    const std::string out = Arg(m_dir / "out");
    const CliRun run = RunCli({"export-bmp", "--dir", out, "--marks", "--ruler", "--width",
                               "--check", "0:1", "--check", "1", m_input});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.out, out + "/构件[梁1]测点[测点2].bmp\n" + out + "/构件[.._柱]测点[测点1].bmp\n");
    EXPECT_EQ(QImage(QString::fromStdString(out + "/构件[梁1]测点[测点2].bmp")).size(),
              QSize(40, 30));

    // Nothing is replaced: a second run takes the counter names.
    const CliRun again = RunCli({"export-bmp", "--dir", out, "--check", "0:1", m_input});
    EXPECT_EQ(again.out, out + "/构件[梁1]测点[测点2][0].bmp\n");
    EXPECT_EQ(Listing(m_dir / "out").size(), 3U);
}

TEST_F(OutputCommandsTest, ReportXlsxWritesTheCheckedComponents) {
    const auto out = m_dir / "报表.xlsx";
    const CliRun run =
        RunCli({"report-xlsx", "--check", "0:", "--check", "1:0", Arg(out), m_input});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_TRUE(run.out.empty());
    const auto sheet = ReadFirstSheet(out);
    ASSERT_TRUE(sheet);
    EXPECT_EQ(sheet->cells.at("A1").text, "构件：梁1");
    EXPECT_EQ(sheet->cells.at("A3").text, "测点数：0");
    EXPECT_EQ(sheet->cells.at("A8").text, "构件：../柱");
    EXPECT_EQ(sheet->cells.at("B14").text, "测点1");
}

TEST_F(OutputCommandsTest, ReportXlsxWithParticularsAddsTitleSummaryAndProperties) {
    WriteBytes(m_dir / "info.json", R"({"project": "滨江大桥", "reportNumber": "JN-0412",
        "organisation": "江南检测", "inspector": "张伟"})");
    const auto out = m_dir / "报表.xlsx";
    const CliRun run = RunCli({"report-xlsx", "--report-info", Arg(m_dir / "info.json"), "--check",
                               "0:", "--check", "1:0", Arg(out), m_input});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const auto widths = ReadSheet(out, 1);
    ASSERT_TRUE(widths);
    EXPECT_EQ(widths->cells.at("A1").text, "滨江大桥 裂缝宽度检测数据    报告编号：JN-0412");
    // The blocks as without particulars, two rows down.
    EXPECT_EQ(widths->cells.at("A3").text, "构件：梁1");
    EXPECT_EQ(widths->cells.at("A10").text, "构件：../柱");
    EXPECT_EQ(widths->cells.at("B16").text, "测点1");
    const auto summary = ReadSheet(out, 2);
    ASSERT_TRUE(summary);
    EXPECT_EQ(summary->cells.at("A2").text, "工程名称：滨江大桥");
    EXPECT_EQ(summary->cells.at("A9").text, "合计");
    EXPECT_TRUE(summary->cells.at("B9").bNumber);
    EXPECT_EQ(summary->cells.at("B9").text, "1");

    const std::string book = WorkbookPart(out, "xl/workbook.xml").value_or("");
    EXPECT_NE(book.find("name=\"缝宽\""), std::string::npos) << book;
    EXPECT_NE(book.find("name=\"汇总\""), std::string::npos) << book;
    const std::string sheet = WorkbookPart(out, "xl/worksheets/sheet1.xml").value_or("");
    EXPECT_NE(sheet.find("<oddFooter>&amp;C第 &amp;P 页 / 共 &amp;N 页</oddFooter>"),
              std::string::npos);
    const std::string core = WorkbookPart(out, "docProps/core.xml").value_or("");
    EXPECT_NE(core.find("<dc:creator>江南检测</dc:creator>"), std::string::npos) << core;
    EXPECT_NE(core.find("<dc:title>滨江大桥 裂缝宽度检测数据"), std::string::npos) << core;
    const std::string app = WorkbookPart(out, "docProps/app.xml").value_or("");
    EXPECT_NE(app.find("<Company>江南检测</Company>"), std::string::npos) << app;
}

TEST_F(OutputCommandsTest, FailuresNameTheFileAndLeaveNothing) {
    struct Case {
        const char* what;
        std::vector<std::string> args;
        int exitCode;
        const char* named; // in the message
    };
    const std::string missing = Arg(m_dir / "missing");
    const std::string out = Arg(m_dir / "out");
    const Case cases[] = {
        {"export into a missing folder", {"export-bmp", "--dir", missing, m_input}, 1, "missing"},
        {"export with only a component checked",
         {"export-bmp", "--dir", out, "--check", "0:", m_input},
         1,
         "no point is checked"},
        {"report into a missing folder",
         {"report-xlsx", missing + "/r.xlsx", m_input},
         1,
         "r.xlsx"},
        {"check out of range",
         {"report-xlsx", "--check", "2", out + "/r.xlsx", m_input},
         2,
         "--check 2"},
        {"missing input", {"export-bmp", "--dir", out, missing}, 3, "missing"},
    };
    for (const Case& c : cases) {
        const CliRun run = RunCli(c.args);
        EXPECT_EQ(run.exitCode, c.exitCode) << c.what << ": " << run.err;
        EXPECT_NE(run.err.find(c.named), std::string::npos) << c.what << ": " << run.err;
        EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << c.what;
        EXPECT_TRUE(Listing(m_dir / "out").empty()) << c.what;
    }
}

// A component name that is not valid UTF-8 shows as on the screen, and the workbook stays valid.
TEST_F(OutputCommandsTest, ReportXlsxDecodesNamesAsTheScreenDoes) {
    WriteBytes(m_dir / "bad.dat", BuildDat({Named("\xC3\x28"
                                                  "bad\xFF")}));
    const auto out = m_dir / "r.xlsx";
    const CliRun run = RunCli({"report-xlsx", Arg(out), Arg(m_dir / "bad.dat")});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    const auto sheet = ReadFirstSheet(out);
    ASSERT_TRUE(sheet) << "the workbook's XML is not well formed";
    EXPECT_EQ(sheet->cells.at("A1").text, "构件：\uFFFD(bad\uFFFD");
}

// An OUT that is an input, or a measurement file, is a usage error; a read-only target is kept.
TEST_F(OutputCommandsTest, OutputsNeverReplaceInputsOrReadOnlyFiles) {
    std::filesystem::create_symlink(m_dir / "in.dat", m_dir / "link.pdf");
    for (const char* name : {"ro.pdf", "ro.xlsx", "ro.dat"}) {
        WriteBytes(m_dir / name, "kept");
        std::filesystem::permissions(m_dir / name, std::filesystem::perms::owner_read);
    }
    const std::string before = ReadBytes(m_dir / "in.dat");
    struct Case {
        const char* what;
        std::vector<std::string> args;
        int exitCode;
        const char* reason;
    };
    const Case cases[] = {
        {"print-pdf over its input",
         {"print-pdf", "--report", "width", m_input, m_input},
         2,
         "input"},
        {"print-pdf through a link to its input",
         {"print-pdf", "--report", "width", Arg(m_dir / "link.pdf"), m_input},
         2,
         "input"},
        {"report-xlsx over its input", {"report-xlsx", m_input, m_input}, 2, "input"},
        {"report-xlsx into a .DAT name",
         {"report-xlsx", Arg(m_dir / "new.DAT"), m_input},
         2,
         ".dat"},
        {"print-pdf over a read-only file",
         {"print-pdf", "--report", "depth", Arg(m_dir / "ro.pdf"), m_input},
         1,
         "read-only"},
        {"report-xlsx over a read-only file",
         {"report-xlsx", Arg(m_dir / "ro.xlsx"), m_input},
         1,
         "read-only"},
        {"save-as over a read-only file",
         {"save-as", Arg(m_dir / "ro.dat"), m_input},
         1,
         "read-only"},
    };
    for (const Case& c : cases) {
        const CliRun run = RunCli(c.args);
        EXPECT_EQ(run.exitCode, c.exitCode) << c.what << ": " << run.err;
        EXPECT_NE(run.err.find(c.reason), std::string::npos) << c.what << ": " << run.err;
        EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << c.what;
    }
    EXPECT_EQ(ReadBytes(m_dir / "in.dat"), before);
    for (const char* name : {"ro.pdf", "ro.xlsx", "ro.dat"})
        EXPECT_EQ(ReadBytes(m_dir / name), "kept") << name;
    EXPECT_EQ(Listing(m_dir.Path()), (std::vector<std::string>{"in.dat", "link.pdf", "out",
                                                               "ro.dat", "ro.pdf", "ro.xlsx"}));
}

// A disk that fills up: each failure is one line naming the file and the system's reason, with
// no library chatter and nothing half-written left behind.
TEST_F(OutputCommandsTest, AFullDiskIsNamedInOneLinePerFile) {
    const std::string out = Arg(m_dir / "out");
    struct Case {
        std::vector<std::string> args;
        std::string named;
        int lines;
    };
    const Case cases[] = {
        {{"report-xlsx", out + "/r.xlsx", m_input}, out + "/r.xlsx", 1},
        {{"print-pdf", "--report", "width", out + "/r.pdf", m_input}, out + "/r.pdf", 1},
        {{"export-bmp", "--dir", out, "--check", "0", m_input},
         out + "/构件[梁1]测点[测点1].bmp",
         2},
    };
    for (const Case& c : cases) {
        const CliRun run = RunCli(c.args, 2048);
        EXPECT_EQ(run.exitCode, 1) << run.err;
        EXPECT_NE(run.err.find(c.named + ": cannot be written ("), std::string::npos) << run.err;
        EXPECT_EQ(run.err.find("ERROR"), std::string::npos) << run.err;
        EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), c.lines) << run.err;
        EXPECT_TRUE(Listing(m_dir / "out").empty()) << run.err;
    }
}

TEST_F(OutputCommandsTest, ValuesTheDrawingCannotUseStillGiveTheirOutputs) {
    struct Case {
        const char* file;
        double scale;
        bool bExtremeMarks;
    };
    const Case cases[] = {
        {"inf.dat", std::numeric_limits<double>::infinity(), false},
        {"1e300.dat", 1e300, false},
        {"2e-6.dat", 2e-6, false},
        {"marks.dat", 54.656, true},
    };
    for (const Case& c : cases) {
        RawPoint point;
        point.picture = PictureBytes(40, 30);
        if (c.bExtremeMarks)
            point.x1 = INT_MAX, point.y1 = INT_MIN, point.x2 = INT_MIN, point.y2 = INT_MAX;
        RawComponent component = Named("梁1", {point});
        component.scale = c.scale;
        const std::string input = Arg(m_dir / c.file);
        WriteBytes(m_dir / c.file, BuildDat({component}));
        const std::string out = Arg(m_dir / "out");
        const CliRun exported =
            RunCli({"export-bmp", "--dir", out, "--marks", "--ruler", "--width", input});
        EXPECT_EQ(exported.exitCode, 0) << c.file << ": " << exported.err;
        EXPECT_EQ(exported.out, out + "/构件[梁1]测点[1].bmp\n") << c.file;
        std::filesystem::remove(m_dir / "out" / "构件[梁1]测点[1].bmp");
        const CliRun printed =
            RunCli({"print-pdf", "--report", "width", Arg(m_dir / "out.pdf"), input});
        EXPECT_EQ(printed.exitCode, 0) << c.file << ": " << printed.err;
        EXPECT_EQ(printed.err, "") << c.file;
        EXPECT_TRUE(std::filesystem::remove(m_dir / "out.pdf")) << c.file;
    }
}

} // namespace
} // namespace kerfan::test
