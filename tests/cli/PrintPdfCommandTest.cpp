#include "CliTestSupport.h"
#include "DatBuilder.h"

#include <QProcess>
#include <QRegularExpression>
#include <QString>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace kerfan::test {
namespace {

// The output of a poppler tool, or an empty text when it fails.
QString Tool(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(60000) || process.exitCode() != 0)
        return {};
    return QString::fromUtf8(process.readAllStandardOutput());
}

// The page's text line by line as laid out, every run of spaces made one, as the extraction
// cannot tell how wide a gap was.
QString PageText(const std::string& pdf, int page) {
    const QString n = QString::number(page);
    QString text = Tool(u"pdftotext"_s, {u"-layout"_s, u"-f"_s, n, u"-l"_s, n,
                                         QString::fromStdString(pdf), u"-"_s});
    return text.replace(QRegularExpression(u"[ \\t]+"_s), u" "_s);
}

int PageCount(const std::string& pdf) {
    const QString info = Tool(u"pdfinfo"_s, {QString::fromStdString(pdf)});
    const auto match = QRegularExpression(u"Pages:\\s+(\\d+)"_s).match(info);
    return match.hasMatch() ? match.captured(1).toInt() : -1;
}

void ExpectAll(const QString& page, std::initializer_list<QString> texts) {
    for (const QString& text : texts)
        EXPECT_TRUE(page.contains(text)) << text.toStdString() << "\n" << page.toStdString();
}

RawPoint Measured(const std::string& name, int widthPx, double depth) {
    RawPoint point;
    point.name = Gbk(name);
    point.x2 = widthPx; // a mark distance of widthPx pixels
    point.depthCorrected = depth;
    point.depthFlag = depth > 0 ? 1 : 0;
    point.picture = PictureBytes(64, 48);
    return point;
}

class PrintPdfCommandTest : public ::testing::Test {
protected:
    void SetUp() override {
        // 梁A at 50 pixels per millimetre: widths 2, 1 and 1.5 mm, depths 3.4, 7.6 and none.
        RawComponent beam = Named("梁A", {Measured("测点1", 100, 3.4), Measured("测点2", 50, 7.6),
                                          Measured("测点3", 75, 0.0)});
        beam.points[1].picture = PictureBytes(80, 40, "JPEG");
        beam.remark = Gbk("东侧");
        beam.testType = 1;
        beam.scale = 50.0;
        RawComponent column = Named("柱B", {Measured("测点1", 10, 0.0)});
        column.testType = 2;
        WriteBytes(m_dir / "in.dat", BuildDat({beam, column}));
    }

    // The report of everything of 梁A and of 柱B without its point.
    CliRun Print(const std::string& report) {
        return RunCli({"print-pdf", "--report", report, "--check", "0", "--check", "1:", Out(),
                       Arg(m_dir / "in.dat")});
    }

    std::string Out() const { return Arg(m_dir / "报表.pdf"); }

    TempDir m_dir;
};

TEST_F(PrintPdfCommandTest, WidthReport) {
    const CliRun run = Print("width");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    ASSERT_EQ(PageCount(Out()), 2) << "each component on its own page";

    const QString first = PageText(Out(), 1);
    const QString second = PageText(Out(), 2);
    for (const auto& [text, page] : {std::pair{first, 1}, std::pair{second, 2}}) {
        EXPECT_TRUE(text.contains(u"裂缝宽度检测数据报表"_s)) << page;
        EXPECT_TRUE(text.contains(u"第 %1 页 / 共 2 页"_s.arg(page))) << page;
    }
    EXPECT_EQ(first.count(u"裂缝宽度检测数据"_s), 2) << "the title, and the page header";
    EXPECT_EQ(second.count(u"裂缝宽度检测数据"_s), 1) << "the page header only";

    ExpectAll(first, {
                         u"构件：梁A (东侧)"_s,
                         u"测试类型：检测"_s,
                         u"测点数：3"_s,
                         u"最大缝宽：2.00mm 最小缝宽：1.00mm 平均缝宽：1.50mm"_s,
                         u"测点序号"_s,
                         u"缝宽值(mm)"_s,
                         u"测点时间"_s,
                         u"备注"_s,
                         u"测点2"_s,
                         u"1.00mm"_s,
                         u"2013-05-02 10:00:00"_s,
                         u"测点号:测点3"_s,
                         u"测试时间:2013-05-02 10:00:00"_s,
                     });
    ExpectAll(second, {
                          u"构件：柱B"_s,
                          u"测试类型：无测宽"_s,
                          u"测点数：0"_s,
                          u"最大缝宽：— 最小缝宽：— 平均缝宽：—"_s,
                      });
    EXPECT_FALSE(second.contains(u"测点号:"_s)) << "no point checked, no picture";

    // The JPEG picture goes in as it is; the PNG ones as the PDF engine encodes them.
    const QString pdf = QString::fromStdString(Out());
    EXPECT_TRUE(Tool(u"qpdf"_s, {u"--check"_s, pdf}).contains(u"No syntax or stream"_s));
    QStringList images = Tool(u"pdfimages"_s, {u"-list"_s, pdf}).split(u'\n', Qt::SkipEmptyParts);
    for (QString& image : images)
        image = image.simplified().section(u' ', 3, 8);
    EXPECT_EQ(images.mid(2), QStringList({u"64 48 rgb 3 8 jpeg"_s, u"80 40 rgb 3 8 jpeg"_s,
                                          u"64 48 rgb 3 8 jpeg"_s}));
    const std::string jpeg = Arg(m_dir / "jpeg");
    Tool(u"pdfimages"_s,
         {u"-f"_s, u"1"_s, u"-l"_s, u"1"_s, u"-j"_s, pdf, QString::fromStdString(jpeg)});
    EXPECT_EQ(ReadBytes(m_dir / "jpeg-001.jpg"), PictureBytes(80, 40, "JPEG"));

    const QString fonts = Tool(u"pdffonts"_s, {QString::fromStdString(Out())});
    EXPECT_TRUE(fonts.contains(u"WenQuanYi"_s)) << fonts.toStdString();
    EXPECT_FALSE(QRegularExpression(u" no +(no|yes) +(no|yes) +\\d+ +\\d+\\s*$"_s,
                                    QRegularExpression::MultilineOption)
                     .match(fonts)
                     .hasMatch())
        << "every font embedded:\n"
        << fonts.toStdString();
}

TEST_F(PrintPdfCommandTest, DepthReportHasNoPicturesAndWholeMillimetres) {
    const CliRun run = Print("depth");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    ASSERT_EQ(PageCount(Out()), 2);
    const QString first = PageText(Out(), 1);
    ExpectAll(first, {
                         u"裂缝深度检测数据报表"_s,
                         u"构件：梁A (东侧)"_s,
                         u"测点数：3"_s,
                         // the point never measured is left out, and its row says so
                         u"最大缝深：8mm 最小缝深：3mm 平均缝深：6mm"_s,
                         u"缝深值(mm)"_s,
                         u"3mm"_s,
                         u"3 测点3 — —"_s,
                     });
    EXPECT_FALSE(first.contains(u"0mm"_s));
    EXPECT_EQ(first.count(u"裂缝深度检测数据"_s), 2);
    EXPECT_FALSE(first.contains(u"测试类型"_s));
    EXPECT_FALSE(first.contains(u"测点号:"_s)) << "no pictures";
    EXPECT_FALSE(first.contains(QRegularExpression(u"\\d\\.\\d+mm"_s))) << "whole millimetres";
}

TEST_F(PrintPdfCommandTest, FailuresLeaveTheOutputAsItWas) {
    struct Case {
        const char* what;
        std::vector<std::string> args;
        int exitCode;
        std::string named; // in the message
    };
    const std::string in = Arg(m_dir / "in.dat");
    const std::string missing = Arg(m_dir / "missing.dat");
    const std::string noFolder = Arg(m_dir / "no" / "out.pdf");
    WriteBytes(m_dir / "empty.dat", BuildDat({}));
    const std::string empty = Arg(m_dir / "empty.dat");
    const Case cases[] = {
        {"unknown report", {"print-pdf", "--report", "area", Out(), in}, 2, "area"},
        {"no such component",
         {"print-pdf", "--report", "width", "--check", "5", Out(), in},
         2,
         "--check 5"},
        {"missing input", {"print-pdf", "--report", "depth", Out(), missing}, 3, missing},
        {"folder of OUT missing", {"print-pdf", "--report", "width", noFolder, in}, 1, noFolder},
        {"nothing to print", {"print-pdf", "--report", "width", Out(), empty}, 1, Out()},
    };
    WriteBytes(m_dir / "报表.pdf", "old");
    for (const Case& c : cases) {
        const CliRun run = RunCli(c.args);
        EXPECT_EQ(run.exitCode, c.exitCode) << c.what << ": " << run.err;
        EXPECT_NE(run.err.find(c.named), std::string::npos) << c.what << ": " << run.err;
        EXPECT_EQ(ReadBytes(m_dir / "报表.pdf"), "old") << c.what;
    }
    EXPECT_EQ(Listing(m_dir.Path()), (std::vector<std::string>{"empty.dat", "in.dat", "报表.pdf"}));
}

TEST_F(PrintPdfCommandTest, WithoutAChineseFontNothingIsWrittenAndTheFontsAreNamed) {
    // A font configuration that knows no font at all.
    WriteBytes(m_dir / "fonts.conf", "<?xml version=\"1.0\"?><fontconfig></fontconfig>");
    WriteBytes(m_dir / "报表.pdf", "old");
    qputenv("FONTCONFIG_FILE", QByteArray::fromStdString(Arg(m_dir / "fonts.conf")));
    const CliRun run = Print("width");
    qunsetenv("FONTCONFIG_FILE");
    EXPECT_EQ(run.exitCode, 1) << run.err;
    EXPECT_NE(run.err.find("WenQuanYi Micro Hei Mono"), std::string::npos) << run.err;
    EXPECT_EQ(ReadBytes(m_dir / "报表.pdf"), "old");
}

TEST(TrendPdfCommandTest, PrintsEachComponentWithItsPlots) {
    const TempDir dir;
    const std::string out = Arg(dir / "趋势.pdf");
    const CliRun run = RunCli({"trend-pdf", out, KERFAN_SAMPLE_ROUNDS_DIR});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const int pages = PageCount(out);
    ASSERT_GE(pages, 2);
    const QString first = PageText(out, 1);
    ExpectAll(first, {u"趋势分析报告"_s, u"第 1 页 / 共 %1 页"_s.arg(pages),
                      u"构件1：3 个测点增长"_s, u"05-02"_s, u"测点1"_s});
    // 构件2 starts a page of its own.
    bool found = false;
    for (int page = 2; page <= pages; ++page)
        found |= PageText(out, page).contains(u"构件2：0 个测点增长"_s);
    EXPECT_TRUE(found);
}

} // namespace
} // namespace kerfan::test
