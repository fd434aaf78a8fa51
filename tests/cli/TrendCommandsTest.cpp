#include "CliTestSupport.h"
#include "DatBuilder.h"
#include "XlsxReader.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <filesystem>
#include <set>

namespace kerfan::test {
namespace {

// The bundled rounds: six months of twelve points in 构件1 (ten) and 构件2 (two).
const std::filesystem::path kRounds = KERFAN_SAMPLE_ROUNDS_DIR;

std::string Round(int n) {
    return Arg(kRounds / ("第0" + std::to_string(n) + "轮.dat"));
}

TEST(TrendCommandsTest, JsonGivesTheSeriesOfTheSampleRounds) {
    // Named out of order and as a folder alike: the rounds come out in date order.
    for (const std::vector<std::string>& inputs :
         {std::vector<std::string>{Arg(kRounds)},
          {Round(3), Round(1), Round(6), Round(2), Round(5), Round(4)}}) {
        const CliRun run = RunCli([&] {
            std::vector<std::string> args{"trend", "--json"};
            args.insert(args.end(), inputs.begin(), inputs.end());
            return args;
        }());
        ASSERT_EQ(run.exitCode, 0) << run.err;
        const auto j = nlohmann::json::parse(run.out);
        ASSERT_EQ(j["rounds"].size(), 6U);
        EXPECT_EQ(j["rounds"][0]["date"], "2024-05-02");
        EXPECT_EQ(j["rounds"][5]["date"], "2024-10-02");
        EXPECT_EQ(j["rounds"][0]["file"], Round(1));
        EXPECT_DOUBLE_EQ(j["threshold"].get<double>(), 0.05);
        ASSERT_EQ(j["components"].size(), 2U);
        const auto& beam = j["components"][0];
        EXPECT_EQ(beam["name"], "构件1");
        ASSERT_EQ(beam["points"].size(), 10U);
        std::set<std::string> grown;
        for (const auto& point : beam["points"]) {
            if (point["grown"].get<bool>())
                grown.insert(point["name"].get<std::string>());
        }
        // Every fourth crack widens steadily; the others stay or widen too slowly to count.
        EXPECT_EQ(grown, (std::set<std::string>{"测点1", "测点5", "测点9"}));
        EXPECT_EQ(beam["grownPoints"], 3);
        const auto& steady = beam["points"][0];
        EXPECT_GT(steady["changeFromFirst"].get<double>(), 0.08);
        EXPECT_NEAR(steady["ratePer30Days"].get<double>(), 0.02, 0.005);
        // The third point was missed in the second round; the last starts halfway.
        EXPECT_TRUE(beam["points"][2]["widths"][1].is_null());
        EXPECT_FALSE(beam["points"][2]["widths"][2].is_null());
        const auto& late = j["components"][1]["points"][1];
        EXPECT_EQ(late["name"], "测点2");
        EXPECT_TRUE(late["widths"][2].is_null());
        EXPECT_FALSE(late["widths"][3].is_null());
    }
}

TEST(TrendCommandsTest, CsvAndTextCarryTheSameRows) {
    const CliRun csv = RunCli({"trend", "--csv", "--threshold", "0.2", Arg(kRounds)});
    ASSERT_EQ(csv.exitCode, 0) << csv.err;
    EXPECT_EQ(csv.out.substr(0, csv.out.find('\n')),
              "构件,测点,2024-05-02,2024-06-02,2024-07-02,2024-08-02,2024-09-02,2024-10-02,"
              "较首轮(mm),较首轮(%),较上轮(mm),较上轮(%),速率(mm/30天),增长");
    EXPECT_EQ(std::count(csv.out.begin(), csv.out.end(), '\n'), 13);
    // A higher threshold flags none of them.
    EXPECT_EQ(csv.out.find(",是\n"), std::string::npos);

    const CliRun text = RunCli({"trend", Arg(kRounds)});
    ASSERT_EQ(text.exitCode, 0) << text.err;
    EXPECT_NE(text.out.find("第 6 轮  2024-10-02"), std::string::npos) << text.out;
    EXPECT_NE(text.out.find("构件1：3 个测点增长"), std::string::npos) << text.out;
}

// Saving the last round in the program writes one file per component beside the rounds.
TEST(TrendCommandsTest, FilesSavedIntoTheSeriesAreNamedAndLeftOut) {
    const TempDir dir;
    std::filesystem::copy(kRounds, dir.Path());
    const std::string last = Arg(dir / "第06轮.dat");
    ASSERT_EQ(RunCli({"split", "--dir", Arg(dir.Path()), last}).exitCode, 0);

    const CliRun run = RunCli({"trend", "--json", Arg(dir.Path())});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(nlohmann::json::parse(run.out)["rounds"].size(), 6U);
    std::string expected;
    for (const char* file : {"构件1.dat", "构件2.dat"})
        expected += "kerfan-cli: " + Arg(dir / file) +
                    ": left out (--keep-doubtful counts it): holds only the component it is "
                    "named after, which " +
                    last + " holds too: a file written by saving one file per component\n";
    EXPECT_EQ(run.err, expected);

    const CliRun kept = RunCli({"trend", "--json", "--keep-doubtful", Arg(dir.Path())});
    ASSERT_EQ(kept.exitCode, 0) << kept.err;
    EXPECT_EQ(nlohmann::json::parse(kept.out)["rounds"].size(), 8U);
    EXPECT_NE(kept.err.find("构件1.dat: counted, but it holds only"), std::string::npos)
        << kept.err;
}

// A component name that is no UTF-8 is matched and shown with U+FFFD, like every name that is
// shown, rather than written into the JSON as it is (which no reader could parse).
TEST(TrendCommandsTest, NamesThatDoNotDecodeAreShownReplaced) {
    const TempDir dir;
    const std::string png = PictureBytes(8, 6);
    for (const char* round : {"1", "2"}) {
        RawPoint point;
        point.name = Gbk("测点") + "\xFF";
        point.widthTime = std::string("2024-0") + round + "-02 10:00:00";
        point.x2 = 5;
        point.picture = png;
        WriteBytes(dir / (std::string(round) + ".dat"), BuildDat({Named("梁\xFF", {point})}));
    }
    const CliRun run = RunCli({"trend", "--json", Arg(dir / "1.dat"), Arg(dir / "2.dat")});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const auto j = nlohmann::json::parse(run.out);
    ASSERT_EQ(j["components"].size(), 1U);
    EXPECT_EQ(j["components"][0]["name"], "梁\uFFFD");
    EXPECT_EQ(j["components"][0]["points"][0]["name"], "测点\uFFFD");
}

TEST(TrendCommandsTest, RoundsThatMakeNoSeriesAreNamed) {
    const TempDir dir;
    WriteBytes(dir / "坏.dat", BuildDat({CutShort()}));
    struct Case {
        std::vector<std::string> args;
        int exitCode;
        std::string err;
    };
    const Case cases[] = {
        {{"trend", Round(1)},
         2,
         "kerfan-cli: " + Round(1) + ": a trend needs at least two rounds (measurement files)\n"},
        {{"trend", Round(1), Arg(dir / "坏.dat")},
         3,
         "kerfan-cli: " + Arg(dir / "坏.dat") +
             ": not a valid measurement file (a point record is cut short)\n"},
        {{"trend", Round(2), Round(3), KERFAN_SAMPLE_FILE},
         3,
         std::string("kerfan-cli: ") + KERFAN_SAMPLE_FILE +
             ": shares no component and point names with the other rounds\n"},
        {{"trend", "--json", "--csv", Round(1), Round(2)}, 2, ""},
        {{"trend-xlsx", Arg(dir / "out.dat"), Round(1), Round(2)}, 2, ""},
    };
    for (const Case& c : cases) {
        const CliRun run = RunCli(c.args);
        EXPECT_EQ(run.exitCode, c.exitCode) << c.args.back() << run.err;
        if (!c.err.empty()) {
            EXPECT_EQ(run.err, c.err);
        }
        EXPECT_EQ(run.out, "");
    }
    EXPECT_FALSE(std::filesystem::exists(dir / "out.dat"));
}

TEST(TrendCommandsTest, TrendXlsxWritesNumbersUnderTheRule) {
    const TempDir dir;
    const auto out = dir / "趋势.xlsx";
    const CliRun run = RunCli({"trend-xlsx", Arg(out), Arg(kRounds)});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const auto sheet = ReadFirstSheet(out);
    ASSERT_TRUE(sheet);
    EXPECT_EQ(sheet->cells.at("A1").text, "趋势分析");
    EXPECT_NE(sheet->cells.at("A2").text.find("≥ 0.05 mm"), std::string::npos);
    // Title, rule and six rounds, then 构件1's summary, column titles and first point.
    EXPECT_EQ(sheet->cells.at("A9").text.rfind("构件1：3 个测点增长，最大增长 +", 0), 0U)
        << sheet->cells.at("A9").text;
    EXPECT_EQ(sheet->cells.at("C10").text, "2024-05-02");
    EXPECT_EQ(sheet->cells.at("B11").text, "测点1");
    EXPECT_TRUE(sheet->cells.at("C11").bNumber);
    EXPECT_EQ(sheet->cells.at("C11").numberFormat, "0.00");
    EXPECT_EQ(sheet->cells.at("N11").text, "是");
    // 测点3 missed the second round and 测点2 did not grow: their cells are boxed all the same.
    for (const char* blank : {"D13", "N12"}) {
        ASSERT_TRUE(sheet->cells.contains(blank)) << blank;
        EXPECT_EQ(sheet->cells.at(blank).text, "") << blank;
        EXPECT_TRUE(sheet->cells.at(blank).bStyled) << blank;
    }
    EXPECT_EQ(sheet->columnWidths.size(), 14U);
}

} // namespace
} // namespace kerfan::test
