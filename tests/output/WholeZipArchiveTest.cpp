/*
 * Checks the test that tells a complete ZIP archive from a broken one. A real workbook from the
 * writer serves as the good sample, and the other inputs are cut or extended copies of its bytes.
 * The cases turn on the end record: it must be complete, its comment must have the stated length,
 * and the directory it points to must be there.
 */
#include "output/WholeZipArchive.h"

#include "DatBuilder.h"

#include "fs/FilePath.h"
#include "output/ReportLayout.h"
#include "output/XlsxWriter.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

namespace kerfan {
namespace {

using namespace test;

std::string Bytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void Write(const std::filesystem::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

// A workbook the writer made is whole; what an interrupted or misdirected writer leaves is not.
TEST(WholeZipArchiveTest, OnlyAnArchiveThatReachesItsDirectoryIsWhole) {
    TempDir dir;
    ReportLayout layout;
    layout.dColumnWidths = {8};
    layout.cells = {{1, 'A', 'A', "1", 1.0, 0}};
    FileReason error;
    ASSERT_TRUE(WriteReportWorkbook(layout, PathToUtf8(dir / "w.xlsx"), error));
    const std::string workbook = Bytes(dir / "w.xlsx");
    EXPECT_TRUE(IsWholeZipArchive(dir / "w.xlsx"));

    // The end record's last field is the length of the comment that follows it.
    const std::string commented =
        workbook.substr(0, workbook.size() - 2) + std::string("\x03\0", 2) + "abc";
    struct Case {
        const char* name;
        std::string bytes;
        bool bWhole;
    };
    // The commented copy less one byte claims three comment bytes but has two. The last case keeps
    // the 22 bytes of a complete end record behind foreign text, so finding that record must not
    // be enough.
    const Case cases[] = {
        {"a comment after the end record", commented, true},
        {"empty", "", false},
        {"one byte short", workbook.substr(0, workbook.size() - 1), false},
        {"without its directory", workbook.substr(0, workbook.size() / 2), false},
        {"a comment shorter than its length", commented.substr(0, commented.size() - 1), false},
        {"not an archive", "<?xml version=\"1.0\"?>" + workbook.substr(workbook.size() - 22),
         false},
    };
    for (const Case& c : cases) {
        Write(dir / "c.xlsx", c.bytes);
        EXPECT_EQ(IsWholeZipArchive(dir / "c.xlsx"), c.bWhole) << c.name;
    }
    EXPECT_FALSE(IsWholeZipArchive(dir / "missing.xlsx"));
}

} // namespace
} // namespace kerfan
