/*
 * Checks that report particulars survive being written to and read from a JSON file, and what
 * happens when that file is absent or damaged. The tests work on raw bytes in a temporary folder,
 * so they fix the exact text written as well as the fields read back. Reading reports a problem
 * together with empty particulars, and writing over a damaged file first moves it aside under a
 * free name.
 */
#include "DatBuilder.h"

#include "output/ReportParticularsFile.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

namespace kerfan {
namespace {

// Binary mode keeps line ends untranslated, so the exact comparisons hold on each platform.
std::string Contents(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void Put(const std::filesystem::path& file, const std::string& bytes) {
    // The temporary stream closes at the end of this statement, so the bytes are on file before a
    // test reads it. An existing file is truncated.
    std::ofstream(file, std::ios::binary) << bytes;
}

TEST(ReportParticularsFileTest, WrittenFieldsReadBackAndOnlyTheSetOnesAreKept) {
    test::TempDir dir;
    const std::filesystem::path file = ReportParticularsPath(dir.Path());
    ReportParticulars particulars;
    particulars.strProject = "滨江大桥 \"东\" 段";
    particulars.strReportNumber = "JN-0412";
    particulars.strApprover = "赵敏";
    FileReason error;
    ASSERT_TRUE(WriteReportParticulars(file, particulars, error)) << EnglishText(error);
    EXPECT_EQ(file.filename(), "kerfan-report.json");
    // Fixes the format byte for byte: two spaces of indent, escaped quotes, Chinese text as plain
    // UTF-8 and a final newline. Unset fields leave no key behind.
    EXPECT_EQ(Contents(file), "{\n  \"project\": \"滨江大桥 \\\"东\\\" 段\",\n  \"reportNumber\": "
                              "\"JN-0412\",\n  \"approver\": \"赵敏\"\n}\n");

    const ParticularsReading reading = ReadReportParticulars(file);
    EXPECT_TRUE(reading.bFound);
    EXPECT_FALSE(reading.IsDamaged());
    EXPECT_EQ(reading.particulars, particulars);

    const ParticularsReading absent = ReadReportParticulars(dir.Path() / "none.json");
    EXPECT_FALSE(absent.bFound);
    EXPECT_FALSE(absent.IsDamaged()) << "no file is no particulars, not a damaged file";
}

TEST(ReportParticularsFileTest, DamagedFilesAreTakenAsNoneAndSayWhy) {
    struct Case {
        std::string bytes;
        ParticularsProblem problem;
        std::string english;
    };
    // Each case has one defect. The fourth also holds a good project, which must be dropped along
    // with the bad checker. The last would be an empty JSON object but for its 300 KiB of leading
    // blanks, so its size alone has to refuse it.
    const Case cases[] = {
        {"{\"project\": \"桥\"", ParticularsProblem::NotJson, "is not JSON in UTF-8"},
        {"{\"project\": \"\xB9\xA4\"}", ParticularsProblem::NotJson, "is not JSON in UTF-8"},
        {"[\"project\"]", ParticularsProblem::NotObject, "is not one JSON object"},
        {"{\"project\": \"桥\", \"checker\": 7}", ParticularsProblem::NotText,
         "key \"checker\": the value is not a text"},
        {"{\"projekt\": \"桥\"}", ParticularsProblem::UnknownKey,
         "key \"projekt\": no such particular"},
        {std::string(300 * 1024, ' ') + "{}", ParticularsProblem::TooLarge,
         "is too large to be report particulars"},
    };
    test::TempDir dir;
    const std::filesystem::path file = dir.Path() / "kerfan-report.json";
    for (const Case& c : cases) {
        Put(file, c.bytes);
        const ParticularsReading reading = ReadReportParticulars(file);
        EXPECT_EQ(reading.problem, c.problem) << c.english;
        EXPECT_EQ(ParticularsProblemEnglish(reading), c.english);
        EXPECT_FALSE(ParticularsProblemChinese(reading).empty());
        EXPECT_TRUE(reading.particulars.IsEmpty()) << "nothing of a damaged file is taken";
    }
    // A folder exists under its name but cannot be read as a file, which has to differ from an
    // absent file.
    std::filesystem::create_directory(dir.Path() / "folder.json");
    EXPECT_EQ(ReadReportParticulars(dir.Path() / "folder.json").problem,
              ParticularsProblem::Unreadable);
}

TEST(ReportParticularsFileTest, WritingOverADamagedFileKeepsItAside) {
    test::TempDir dir;
    const std::filesystem::path file = ReportParticularsPath(dir.Path());
    ReportParticulars particulars;
    particulars.strClient = "委托方";
    // The second round finds the first name taken by the file of the first round, so it must move
    // on to the -1 name.
    for (const char* name : {"kerfan-report.damaged.json", "kerfan-report.damaged-1.json"}) {
        // An unclosed object with a bare word is not JSON. Including the name makes the bytes
        // differ per round, so a mix-up of the two files would show.
        const std::string damaged = std::string("{\"client\": ") + name;
        Put(file, damaged);
        FileReason error;
        std::filesystem::path setAside;
        ASSERT_TRUE(WriteReportParticulars(file, particulars, error, &setAside));
        EXPECT_EQ(setAside, dir.Path() / name);
        EXPECT_EQ(Contents(setAside), damaged) << "the damaged file is never lost";
        EXPECT_EQ(ReadReportParticulars(file).particulars, particulars);
    }
    FileReason error;
    std::filesystem::path setAside;
    // The file now holds what the last round wrote, so nothing needs setting aside, and empty
    // particulars replace it with an empty object.
    ASSERT_TRUE(WriteReportParticulars(file, {}, error, &setAside));
    EXPECT_TRUE(setAside.empty()) << "a sound file is simply replaced";
    EXPECT_EQ(Contents(file), "{}\n");
}

} // namespace
} // namespace kerfan
