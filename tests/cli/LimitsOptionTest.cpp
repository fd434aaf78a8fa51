/*
 * Checks the --limits option across the commands that take it: the classes info reports, the
 * refusal of bad limits, and the marks in the workbook and the exported picture. All tests share
 * one input, whose points lie on either side of the limits used, with one point lacking a picture
 * and one component measuring no width. Outputs go to a separate folder, so a refused command can
 * be shown to have written nothing.
 */
#include "CliTestSupport.h"
#include "DatBuilder.h"
#include "XlsxReader.h"

#include <QImage>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>

namespace kerfan::test {
namespace {

using Json = nlohmann::json;

class LimitsOptionTest : public ::testing::Test {
protected:
    void SetUp() override {
        // At the default scale 10 px are 0.18 mm, 20 px 0.37 mm.
        const auto point = [](const char* name, int widthPx, bool bPicture) {
            RawPoint p;
            p.name = Gbk(name);
            p.x2 = widthPx;
            if (bPicture)
                p.picture = PictureBytes(160, 120);
            return p;
        };
        RawComponent noWidth = Named("柱2", {point("1", 20, true)});
        // The point has both a picture and marks 20 px apart, so the test type alone is what keeps
        // this component from having a width.
        noWidth.testType = 2;
        WriteBytes(m_dir / "in.dat",
                   BuildDat({Named("梁1", {point("1", 10, true), point("2", 20, true),
                                           point("3", 20, false)}),
                             noWidth}));
        m_input = Arg(m_dir / "in.dat");
        std::filesystem::create_directory(m_dir / "out");
    }

    TempDir m_dir;
    std::string m_input;
};

TEST_F(LimitsOptionTest, InfoGivesTheClassesOnlyWhenAsked) {
    const CliRun run = RunCli({"info", "--limits", "0.2,0.3", m_input});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const Json j = Json::parse(run.out);
    EXPECT_EQ(j["widthLimits"], Json::parse("[0.2, 0.3]"));
    const Json& beam = j["components"][0];
    // With limits 0.2 and 0.3, 0.18 mm falls in class 0 and 0.37 mm in class 2; the component
    // takes the highest class among its points.
    EXPECT_EQ(beam["widthClass"], 2);
    // The third point has marks 20 px apart as well, but without a picture it is not counted.
    EXPECT_EQ(beam["beyondLastLimit"], 1);
    EXPECT_EQ(beam["points"][0]["widthClass"], 0);
    EXPECT_EQ(beam["points"][1]["widthClass"], 2);
    EXPECT_TRUE(beam["points"][2]["widthClass"].is_null()) << "no picture, no width measured";
    const Json& column = j["components"][1];
    EXPECT_TRUE(column["widthClass"].is_null()) << "a component measuring no width";
    EXPECT_EQ(column["beyondLastLimit"], 0);

    const CliRun plain = RunCli({"info", m_input});
    ASSERT_EQ(plain.exitCode, 0) << plain.err;
    EXPECT_EQ(plain.out.find("widthClass"), std::string::npos);
    EXPECT_EQ(plain.out.find("widthLimits"), std::string::npos);
}

TEST_F(LimitsOptionTest, LimitsThatCannotBeTakenAreAUsageErrorAndWriteNothing) {
    const std::string out = Arg(m_dir / "out");
    const std::vector<std::vector<std::string>> commands = {
        {"info"},
        {"print-pdf", "--report", "width", out + "/r.pdf"},
        {"report-xlsx", out + "/r.xlsx"},
        {"export-bmp", "--dir", out, "--width"},
    };
    const std::pair<const char*, const char*> refused[] = {
        {"0.3,0.2", "the limits must ascend: 0.2 is not above the limit before it"},
        {"0.2,x", "\"x\" is not a number"},
        {"-0.1", "a limit cannot be negative: -0.1"},
        {"0.1,0.2,0.3,0.4,0.5", "at most 4 limits"},
    };
    for (const auto& command : commands) {
        for (const auto& [limits, reason] : refused) {
            std::vector<std::string> args = command;
            // Placed right after the command name, so that the options a command already has and
            // its output path keep their order; the input goes last.
            args.insert(args.begin() + 1, {"--limits", limits});
            args.push_back(m_input);
            const CliRun run = RunCli(args);
            EXPECT_EQ(run.exitCode, 2) << command[0] << ' ' << limits;
            EXPECT_NE(run.err.find(reason), std::string::npos) << run.err;
            // The first line break must be the last character, which allows exactly one line.
            EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << "one line: " << run.err;
            EXPECT_TRUE(run.out.empty()) << run.out;
        }
    }
    EXPECT_TRUE(Listing(m_dir / "out").empty());
}

TEST_F(LimitsOptionTest, OutputsMarkWidthsBeyondTheLastLimit) {
    const auto workbook = m_dir / "out" / "r.xlsx";
    const CliRun report = RunCli({"report-xlsx", "--limits", "0.3", Arg(workbook), m_input});
    ASSERT_EQ(report.exitCode, 0) << report.err;
    const auto sheet = ReadFirstSheet(workbook);
    ASSERT_TRUE(sheet);
    // Only the 0.37 mm point of the first component is beyond 0.30 mm. With a count of one, G7 is
    // the column's heading, G8 belongs to the 0.18 mm point and G9 to the 0.37 mm point.
    EXPECT_EQ(sheet->cells.at("A6").text, "超过 0.30 mm 的测点：1 个");
    EXPECT_EQ(sheet->cells.at("G7").text, "超限");
    EXPECT_EQ(sheet->cells.at("G9").text, "超限");
    EXPECT_EQ(sheet->cells.at("G8").text, "");

    const CliRun pdf = RunCli({"print-pdf", "--report", "width", "--limits", "0.3",
                               Arg(m_dir / "out" / "r.pdf"), m_input});
    EXPECT_EQ(pdf.exitCode, 0) << pdf.err;
    // file_size() throws when the file does not exist, which fails the test as well.
    EXPECT_TRUE(std::filesystem::file_size(m_dir / "out" / "r.pdf") > 0);

    // The exported width is written in its class's red.
    const CliRun bmp = RunCli({"export-bmp", "--dir", Arg(m_dir / "out"), "--width", "--limits",
                               "0.2,0.3", "--check", "0:1", m_input});
    ASSERT_EQ(bmp.exitCode, 0) << bmp.err;
    // As --check 0:1 selects a single point, the output is one path and a line break, which is cut
    // off before loading.
    const QImage image(QString::fromStdString(bmp.out.substr(0, bmp.out.size() - 1)));
    ASSERT_FALSE(image.isNull());
    bool bRed = false;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            // The picture is filled with an even grey of 128, and blends of grey, black and white
            // have equal channels, so only something drawn in red can pass.
            bRed = bRed || (c.red() > 180 && c.green() < 90 && c.blue() < 90);
        }
    EXPECT_TRUE(bRed);
}

} // namespace
} // namespace kerfan::test
