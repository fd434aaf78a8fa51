#include "CliTestSupport.h"
#include "DatBuilder.h"
#include "model/ImageBuffer.h"
#include "model/KerfanVersion.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <sys/stat.h>

#include <algorithm>
#include <cmath>
#include <optional>

namespace kerfan::test {
namespace {

using Json = nlohmann::json;

class InfoCommandTest : public ::testing::Test {
protected:
    std::string WriteDat(const std::string& name, const std::vector<RawComponent>& components) {
        WriteBytes(m_dir / name, BuildDat(components));
        return Arg(m_dir / name);
    }

    // Runs info and returns its parsed output; the raw text is kept for format checks.
    Json Info(const std::vector<std::string>& files) {
        std::vector<std::string> args{"info"};
        args.insert(args.end(), files.begin(), files.end());
        const CliRun run = RunCli(args);
        EXPECT_EQ(run.exitCode, 0) << run.err;
        // Not even the picture decoders, about pictures that do not decode.
        EXPECT_EQ(run.err, "");
        m_text = run.out;
        return Json::parse(run.out);
    }

    TempDir m_dir;
    std::string m_text;
};

RawPoint Marked(int x1, int y1, int x2, int y2) {
    RawPoint p;
    p.x1 = x1;
    p.y1 = y1;
    p.x2 = x2;
    p.y2 = y2;
    p.picture = "not a picture";
    return p;
}

RawPoint Depth(double depth, double corrected) {
    RawPoint p;
    p.depth = depth;
    p.depthCorrected = corrected;
    p.depthFlag = 1.0;
    return p;
}

TEST_F(InfoCommandTest, StatisticsAsTheReaderComputesThem) {
    RawComponent widths;
    widths.points = {Marked(0, 0, 10, 1), Marked(0, 0, 20, 0)};
    RawComponent depths;
    depths.points = {Depth(99, 10.6), Depth(3.2, 0)};
    const Json c = Info({WriteDat("s.dat", {widths, depths})})["components"];

    EXPECT_EQ(c[0]["maxWidth"], 20);
    EXPECT_EQ(static_cast<float>(c[0]["minWidth"].get<double>()),
              static_cast<float>(std::sqrt(101.0)));
    EXPECT_EQ(static_cast<float>(c[0]["avgWidth"].get<double>()), 15.025F); // 10.05 + 20
    EXPECT_EQ(static_cast<float>(c[1]["maxDepth"].get<double>()), 10.6F);
    EXPECT_EQ(static_cast<float>(c[1]["minDepth"].get<double>()), 3.2F);
    EXPECT_EQ(c[1]["avgDepth"], 7); // 11 + 3
    EXPECT_EQ(c[1]["points"][0]["depthCorrected"], 10.6);
    // Floats in their shortest form that reads back the same float.
    for (const char* text :
         {R"("minWidth": 10.049875,)", R"("avgWidth": 15.025,)", R"("widthPx": 10.049875,)",
          R"("maxDepth": 10.6,)", R"("scale": 54.656,)", R"("maxWidth": 20,)"})
        EXPECT_NE(m_text.find(text), std::string::npos) << text;
}

TEST_F(InfoCommandTest, CreationTimeFromTheFirstPoint) {
    RawPoint noPicture;
    noPicture.widthTime = "2013-05-01 08:00:00";
    noPicture.depthTime = "2013-05-02 10:00:00";
    RawPoint earlier = Marked(0, 0, 1, 1);
    earlier.widthTime = "2012-01-01 00:00:00";
    RawPoint pictureAndDepth = Marked(0, 0, 1, 1);
    pictureAndDepth.depthFlag = 1.0;
    RawPoint pictureOnly = Marked(0, 0, 1, 1);

    struct Case {
        std::vector<RawPoint> points;
        const char* createTime;
    };
    const std::vector<Case> cases = {
        {{}, "0000-00-00 00:00:00"},
        {{noPicture, earlier}, "2013-05-02 10:00:00"},
        {{pictureAndDepth}, "2013-05-01 09:00:00"}, // the earlier of width and depth time
        {{pictureOnly}, "2013-05-02 10:00:00"},
    };
    std::vector<RawComponent> components;
    for (const Case& c : cases)
        components.push_back(Named("K", c.points));
    const Json c = Info({WriteDat("t.dat", components)})["components"];
    ASSERT_EQ(c.size(), cases.size());
    for (std::size_t i = 0; i < cases.size(); ++i)
        EXPECT_EQ(c[i]["createTime"], cases[i].createTime) << "case " << i;
}

TEST_F(InfoCommandTest, HeaderFieldsAndTexts) {
    RawPoint point;
    point.serial = -7;
    point.name = Gbk("测点1");
    point.remark = Gbk("裂缝") + "\x81"; // a lead byte with nothing after it
    point.widthTime = "2014-06-07 08:09:10";
    RawComponent zero = Named("构件1", {point});
    zero.remark = Gbk("备注");
    zero.scale = 0.0;
    zero.testType = 2;
    zero.auxValue = -5;
    RawComponent tiny = Named("bad\xFF");
    tiny.scale = 1e-6;
    RawComponent given;
    given.scale = 48.5;
    RawComponent whole;
    whole.scale = 60.0;
    const Json c = Info({WriteDat("h.dat", {zero, tiny, given, whole})})["components"];

    EXPECT_EQ(c[0]["name"], "构件1");
    EXPECT_EQ(c[0]["testType"], 2);
    EXPECT_EQ(c[0]["auxValue"], -5);
    EXPECT_EQ(c[0]["remark"], "备注");
    EXPECT_EQ(c[1]["name"], "bad\xEF\xBF\xBD");
    const Json& p = c[0]["points"][0];
    EXPECT_EQ(p["serial"], "-7");
    EXPECT_EQ(p["name"], "测点1");
    EXPECT_EQ(p["remark"], "裂缝\xEF\xBF\xBD");
    EXPECT_EQ(p["widthTime"], "2014-06-07 08:09:10");
    EXPECT_EQ(p["depthTime"], "2013-05-01 09:00:00");
    const std::vector<double> scales = {c[0]["scale"], c[1]["scale"], c[2]["scale"], c[3]["scale"]};
    EXPECT_EQ(scales, (std::vector<double>{54.656, 54.656, 48.5, 60.0}));
}

TEST_F(InfoCommandTest, Pictures) {
    const std::string png = PictureBytes(8, 6);
    struct Case {
        std::string bytes;
        std::optional<std::int64_t> storedLength;
        int length, width, height;
        bool decodes;
    };
    const std::vector<Case> cases = {
        {png, std::nullopt, static_cast<int>(png.size()), 8, 6, true},
        {png.substr(0, png.size() - 20), std::nullopt, static_cast<int>(png.size()) - 20, 0, 0,
         false},
        {std::string(1000, 'x'), std::nullopt, 1000, 0, 0, false},
        {png, 200000, kPictureFieldSize, 8, 6, true}, // read as the whole field
        {"", std::nullopt, 0, 0, 0, false},
    };
    RawComponent component;
    for (const Case& c : cases) {
        RawPoint p;
        p.picture = c.bytes;
        p.pictureLength = c.storedLength;
        component.points.push_back(p);
    }
    const Json points = Info({WriteDat("p.dat", {component})})["components"][0]["points"];
    ASSERT_EQ(points.size(), cases.size());
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const Case& c = cases[i];
        EXPECT_EQ(points[i]["pictureLength"], c.length) << "case " << i;
        EXPECT_EQ(points[i]["pictureWidth"], c.width) << "case " << i;
        EXPECT_EQ(points[i]["pictureHeight"], c.height) << "case " << i;
        EXPECT_EQ(points[i]["pictureDecodes"], c.decodes) << "case " << i;
    }
}

TEST_F(InfoCommandTest, FilesAreLoadedInOrderAndOddLayoutsAreAccepted) {
    RawComponent none = Named("K1");
    none.declaredPoints = 0;
    RawComponent negative = Named("K2");
    negative.declaredPoints = -3;
    const RawComponent one = Named("K3", {RawPoint{}});
    const std::string first = Arg(m_dir / "a.dat");
    WriteBytes(m_dir / "a.dat", BuildDat({none, negative, one}) + std::string(223, '\x01'));
    const std::string empty = WriteDat("empty.dat", {});
    const std::string second = WriteDat("b.dat", {Named("K4")});
    std::filesystem::permissions(m_dir / "b.dat", std::filesystem::perms::owner_read |
                                                      std::filesystem::perms::group_read);

    const Json c = Info({first, empty, second, first})["components"];
    std::vector<std::string> names;
    for (const Json& component : c)
        names.push_back(component["name"]);
    EXPECT_EQ(names, (std::vector<std::string>{"K1", "K2", "K3", "K4", "K1", "K2", "K3"}));
    EXPECT_EQ(c[1]["pointCount"], -3);
    EXPECT_TRUE(c[1]["points"].empty());
    EXPECT_EQ(c[2]["points"].size(), 1U);
    EXPECT_EQ(Info({empty})["components"], Json::array());
}

TEST_F(InfoCommandTest, BadInputsAndUsage) {
    const std::string good = WriteDat("good.dat", {RawComponent{}});
    const std::string shortRecord = WriteDat("short.dat", {CutShort()});
    const std::string missing = Arg(m_dir / "缺少.dat");
    const std::string fifo = Arg(m_dir / "fifo.dat");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    struct Case {
        std::vector<std::string> args;
        int exitCode;
        std::string errStart; // empty: any usage message
    };
    const std::vector<Case> cases = {
        {{"info", missing}, 3, "kerfan-cli: " + missing + ": file not found"},
        {{"info", shortRecord},
         3,
         "kerfan-cli: " + shortRecord +
             ": not a valid measurement file (a point record is cut short)"},
        {{"info", good, shortRecord}, 3, "kerfan-cli: " + shortRecord + ": not a valid"},
        {{"info", Arg(m_dir.Path())},
         3,
         "kerfan-cli: " + Arg(m_dir.Path()) + ": not a regular file (a directory)"},
        {{"info", fifo}, 3, "kerfan-cli: " + fifo + ": not a regular file (a FIFO)"},
        {{}, 2, ""},
        {{"info"}, 2, ""},
        {{"info", "--bogus", good}, 2, ""},
        {{"frobnicate", good}, 2, ""},
        {{"save-as", good}, 2, ""},
        {{"split", good}, 2, ""},
    };
    for (const Case& c : cases) {
        const CliRun run = RunCli(c.args);
        const std::string what = c.args.empty() ? "(no arguments)" : c.args[0];
        EXPECT_EQ(run.exitCode, c.exitCode) << what;
        EXPECT_EQ(run.out, "") << what;
        EXPECT_EQ(run.err.rfind(c.errStart.empty() ? "kerfan-cli: " : c.errStart, 0), 0U)
            << what << ": " << run.err;
        EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << what << ": " << run.err;
    }
}

TEST_F(InfoCommandTest, HelpAndVersion) {
    const CliRun help = RunCli({"--help"});
    EXPECT_EQ(help.exitCode, 0);
    for (const char* command : {"info", "save-as", "split"})
        EXPECT_NE(help.out.find(command), std::string::npos) << command;
    const CliRun version = RunCli({"--version"});
    EXPECT_EQ(version.exitCode, 0);
    EXPECT_EQ(version.out, "kerfan-cli " KERFAN_VERSION " (Kerfan " KERFAN_VERSION ")\n");
}

} // namespace
} // namespace kerfan::test
