/*
 * Checks the workbook file that the writer makes from a report layout. Layout() gives a small
 * report; the tests write it into a temporary folder and then either read the sheet back through
 * ReadFirstSheet or search the XML of single members that Part() extracts. Cells, merges and
 * number formats are compared as values, while print setup, styles and colour rules are looked for
 * as XML text. The last tests cover malformed UTF-8 and the replacing of files.
 */
#include "output/XlsxWriter.h"

#include "DatBuilder.h"
#include "XlsxReader.h"

#include "encoding/TextCodec.h"
#include "fs/FilePath.h"
#include "output/ReportLayout.h"

#include <QProcess>
#include <QString>

#include <gtest/gtest.h>

#include <cerrno>

namespace kerfan {
namespace {

using namespace test;

// One component with the same point twice, so the rows 7 and 8 differ in their number alone. The
// width is 12.5/50 = 0.25 mm. The name and the remark contain <, > and &, which the XML must
// escape for them to read back unchanged.
ReportLayout Layout() {
    auto point = std::make_shared<IMAGEINFO>();
    point->strName = GbkText::FromUtf8("测点<1>");
    point->fWidthPx = 12.5F;
    point->pPicture = std::make_shared<const IMAGEBUFFER>(std::string("picture"));
    point->strWidthTime = "2013-05-02 10:00:00";
    point->strRemark = GbkText::FromUtf8("斜裂缝 & 渗水");
    auto component = std::make_shared<COMPOTENT>();
    component->strName = Utf8Text::FromUtf8("梁1");
    component->fScale = 50.0F;
    component->arrPoints = {point, point};
    return LayOutReport({component}, {{0, -1, 2}, {0, 0}, {0, 1}});
}

TEST(XlsxWriterTest, TextsNumbersMergesAndWidthsReadBack) {
    TempDir dir;
    const ReportLayout layout = Layout();
    FileReason error;
    ASSERT_TRUE(WriteReportWorkbook(layout, PathToUtf8(dir / "报表.xlsx"), error))
        << EnglishText(error);
    const auto sheet = ReadFirstSheet(dir / "报表.xlsx");
    ASSERT_TRUE(sheet);

    struct Expected {
        const char* ref;
        const char* text;
        bool bNumber;
        const char* format;
    };
    // An empty format means that the number has no decimal format of its own, as for the row
    // numbers; the width needs "0.00" to keep its two decimals on display.
    const Expected cells[] = {
        {"A1", "构件：梁1", false, ""},
        {"A3", "测点数：2", false, ""},
        {"A5", "最大缝宽：0.25mm", false, ""},
        {"E5", "平均缝宽：0.25mm", false, ""},
        {"C6", "缝宽值(mm)", false, ""},
        {"A7", "1", true, ""},
        {"B7", "测点<1>", false, ""},
        {"C7", "0.25", true, "0.00"},
        {"D7", "2013-05-02 10:00:00", false, ""},
        {"F7", "斜裂缝 & 渗水", false, ""},
        {"A8", "2", true, ""},
    };
    for (const Expected& e : cells) {
        ASSERT_TRUE(sheet->cells.count(e.ref)) << e.ref;
        const SheetCell& cell = sheet->cells.at(e.ref);
        EXPECT_EQ(cell.text, e.text) << e.ref;
        EXPECT_EQ(cell.bNumber, e.bNumber) << e.ref;
        EXPECT_EQ(cell.numberFormat, e.format) << e.ref;
    }
    // Row 8 holds the last point, so nothing may follow it.
    EXPECT_FALSE(sheet->cells.count("A9"));
    // The three statistics pairs of row 5 and the time cells D:E of rows 6 to 8 are merged along
    // with the full-width titles; the order of the list counts in the comparison.
    EXPECT_EQ(sheet->merges,
              (std::vector<std::string>{"A1:F1", "A2:F2", "A3:F3", "A4:F4", "A5:B5", "C5:D5",
                                        "E5:F5", "D6:E6", "D7:E7", "D8:E8"}));
    ASSERT_EQ(sheet->columnWidths.size(), 6U);
    for (std::size_t c = 0; c < 6; ++c)
        EXPECT_GE(sheet->columnWidths[c], layout.dColumnWidths[c]) << c;
}

// A number shows as many decimals as its text, whatever their count (the trend sheet's changes,
// percentages and rates have two, one and three).
TEST(XlsxWriterTest, NumbersShowTheirTextsDecimals) {
    TempDir dir;
    ReportLayout layout;
    layout.dColumnWidths = {8, 8, 8, 8};
    // The values 12.0 and 0.2 do not reveal their decimals, so the count in the last field has to
    // decide: 0 gives no format, 3 gives "0.000".
    layout.cells = {{1, 'A', 'A', "12", 12.0, 0},
                    {1, 'B', 'B', "12.0", 12.0, 1},
                    {1, 'C', 'C', "0.20", 0.2, 2},
                    {1, 'D', 'D', "0.010", 0.01, 3}};
    FileReason error;
    ASSERT_TRUE(WriteReportWorkbook(layout, PathToUtf8(dir / "n.xlsx"), error));
    const auto sheet = ReadFirstSheet(dir / "n.xlsx");
    ASSERT_TRUE(sheet);
    const std::pair<const char*, const char*> formats[] = {
        {"A1", ""}, {"B1", "0.0"}, {"C1", "0.00"}, {"D1", "0.000"}};
    for (const auto& [ref, format] : formats)
        EXPECT_EQ(sheet->cells.at(ref).numberFormat, format) << ref;
}

// Returns one member of the workbook as text by running the unzip program, whose -p option writes
// the content to standard output. The tests using it need that program on the path; without it the
// result is empty and the searches for expected XML fail.
std::string Part(const std::filesystem::path& workbook, const char* member) {
    QProcess unzip;
    unzip.start(QStringLiteral("unzip"),
                {QStringLiteral("-p"), QString::fromStdString(PathToUtf8(workbook)),
                 QString::fromLatin1(member)});
    unzip.waitForFinished(60000);
    return unzip.readAllStandardOutput().toStdString();
}

// Ready to hand on: column titles bold and centred, the blocks boxed in thin lines, A4 portrait
// one page wide with the column titles repeated on every page.
TEST(XlsxWriterTest, TheSheetLooksFinished) {
    TempDir dir;
    FileReason error;
    ASSERT_TRUE(WriteReportWorkbook(Layout(), PathToUtf8(dir / "r.xlsx"), error));
    const std::string styles = Part(dir / "r.xlsx", "xl/styles.xml");
    const std::string sheet = Part(dir / "r.xlsx", "xl/worksheets/sheet1.xml");
    const std::string workbook = Part(dir / "r.xlsx", "xl/workbook.xml");
    EXPECT_NE(styles.find("<b/>"), std::string::npos) << styles;
    EXPECT_NE(styles.find("<left style=\"thin\">"), std::string::npos) << styles;
    EXPECT_NE(styles.find("horizontal=\"center\""), std::string::npos) << styles;
    // In the workbook format paper size 9 is A4.
    EXPECT_NE(sheet.find("paperSize=\"9\""), std::string::npos) << sheet;
    EXPECT_NE(sheet.find("orientation=\"portrait\""), std::string::npos) << sheet;
    // Repeated rows are stored as a defined name of the workbook, not in the sheet; row 6 holds
    // the column titles of the first block.
    EXPECT_NE(workbook.find("_xlnm.Print_Titles"), std::string::npos) << workbook;
    EXPECT_NE(workbook.find("$6:$6"), std::string::npos) << workbook;
}

// Each judged width gets rules that tint it by its class; widths without a class get none.
TEST(XlsxWriterTest, AMarkingReportTintsJudgedWidthsByRulesOfTheSheet) {
    // Makes a point with nX2 set, with or without a picture; the width in pixels is present in
    // both cases.
    const auto point = [](float widthPx, bool bPicture) {
        auto p = std::make_shared<IMAGEINFO>();
        p->nX2 = 1;
        p->fWidthPx = widthPx;
        if (bPicture)
            p->pPicture = std::make_shared<const IMAGEBUFFER>(std::string("picture"));
        return p;
    };
    auto component = std::make_shared<COMPOTENT>();
    component->fScale = 50.0F;
    // At scale 50 the widths are 0.25, 0.30 and 0.40 mm. The header of a marking report ends in
    // row 7, so they land in C8, C9 and C10.
    component->arrPoints = {point(12.5F, true), point(15.0F, false), point(20.0F, true)};
    const WidthLimits limits; // 0.20 and 0.30
    TempDir dir;
    FileReason error;
    ASSERT_TRUE(
        WriteReportWorkbook(LayOutReport({component}, {{0, -4}, {0, 0}, {0, 1}, {0, 2}}, &limits),
                            PathToUtf8(dir / "r.xlsx"), error));
    const std::string sheet = Part(dir / "r.xlsx", "xl/worksheets/sheet1.xml");
    EXPECT_NE(sheet.find("<conditionalFormatting sqref=\"C8\">"), std::string::npos) << sheet;
    // The closing quote is left out on purpose of the search, so a range that starts at C9 would
    // be found too.
    EXPECT_EQ(sheet.find("sqref=\"C9"), std::string::npos) << "the point without picture";
    EXPECT_NE(sheet.find("<conditionalFormatting sqref=\"C10\">"), std::string::npos) << sheet;
    EXPECT_NE(sheet.find("operator=\"lessThanOrEqual\""), std::string::npos) << sheet;
    EXPECT_NE(sheet.find("operator=\"greaterThan\""), std::string::npos) << sheet;
    // The limit must appear as the short decimal, without trailing zeros or binary digits.
    EXPECT_NE(sheet.find("<formula>0.3</formula>"), std::string::npos) << sheet;
    const std::string styles = Part(dir / "r.xlsx", "xl/styles.xml");
    EXPECT_NE(styles.find("F8C8C6"), std::string::npos) << "a light red: " << styles;
    const auto read = ReadFirstSheet(dir / "r.xlsx");
    ASSERT_TRUE(read);
    // 0.40 mm lies beyond the last limit of 0.30, so its row carries the mark.
    EXPECT_EQ(read->cells.at("G10").text, "超限");

    // The same writer without limits must add no colour rules.
    ASSERT_TRUE(WriteReportWorkbook(Layout(), PathToUtf8(dir / "plain.xlsx"), error));
    EXPECT_EQ(Part(dir / "plain.xlsx", "xl/worksheets/sheet1.xml").find("conditionalFormatting"),
              std::string::npos);
}

// Names that are not valid UTF-8 reach the workbook as the screen shows them.
TEST(XlsxWriterTest, TextsDecodeAsOnTheScreen) {
    // The samples cover a wrong continuation byte, sequences cut short, a surrogate, an overlong
    // form and stray bytes. Some literals are split because a hex escape takes in all hex digits
    // that follow: "\x28bad" would be read as one escape.
    const std::string hostile[] = {"\xC3\x28"
                                   "bad\xFF",
                                   "\xE6\xA2",
                                   "\xE6\xA2"
                                   "a",
                                   "\xF0\x9F\x98",
                                   "\xED\xA0\x80",
                                   "\xC0\xAF",
                                   "\x80\xBF",
                                   "梁\xFE柱"};
    for (const std::string& raw : hostile) {
        const std::string decoded = DecodedUtf8(raw);
        EXPECT_TRUE(IsValidUtf8(decoded)) << raw;
        // Both sides must agree in the number of replacement characters as well, not just in being
        // valid.
        EXPECT_EQ(QString::fromUtf8(decoded), QString::fromUtf8(raw)) << raw;
    }
}

TEST(XlsxWriterTest, FailureNamesTheReasonAndReplacesNothing) {
    TempDir dir;
    FileReason error;
    // The folder does not exist, and the writer must report this rather than create it; a created
    // folder would also raise the count of entries at the end.
    EXPECT_FALSE(WriteReportWorkbook(Layout(), PathToUtf8(dir / "missing" / "r.xlsx"), error));
    EXPECT_EQ(error, FileReason::System(ENOENT));

    // The old content is no workbook, so reading a sheet afterwards proves that the file was
    // replaced.
    WriteBytes(dir / "r.xlsx", "old");
    ASSERT_TRUE(WriteReportWorkbook(Layout(), PathToUtf8(dir / "r.xlsx"), error))
        << EnglishText(error);
    EXPECT_TRUE(ReadFirstSheet(dir / "r.xlsx"));
    std::size_t files = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(dir.Path()))
        ++files;
    EXPECT_EQ(files, 1U); // no temporary file left beside it
}

} // namespace
} // namespace kerfan
