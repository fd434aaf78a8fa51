#include "CliTestSupport.h"
#include "DatBuilder.h"
#include "XlsxReader.h"

#include <QImage>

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
