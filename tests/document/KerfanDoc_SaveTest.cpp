#include "DatBuilder.h"

#include "document/KerfanDoc.h"
#include "fs/FilePath.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>

#ifndef _WIN32
#include <sys/wait.h>
#include <unistd.h>
#endif

namespace kerfan {
namespace {

namespace fs = std::filesystem;

struct Recorder : CDocListener {
    std::vector<DocChangeInfo> changes;
    void OnDocChanged(const DocChangeInfo& change) override { changes.push_back(change); }
};

test::RawComponent Raw(const char* name, int points) {
    test::RawComponent component;
    component.name = name;
    for (int i = 0; i < points; ++i) {
        test::RawPoint point;
        point.x2 = 10;
        point.picture = "picture";
        component.points.push_back(point);
    }
    return component;
}

// The first mark of each point, as read back from a file.
std::vector<int> FirstMarksX(const fs::path& path) {
    std::vector<int> xs;
    for (const auto& component : ReadDatPath(PathToUtf8(path)).components)
        for (const auto& point : component->arrPoints)
            xs.push_back(point->nX1);
    return xs;
}

class KerfanDoc_SaveTest : public ::testing::Test {
protected:
    void SetUp() override {
        fs::create_directory(folder);
        test::WriteBytes(folder / "K.dat", test::BuildDat({Raw("K1", 1), Raw("K2", 1)}));
        ASSERT_TRUE(doc.ReadDatFile(PathToUtf8(folder / "K.dat"), false).Ok());
        doc.MoveMark(1, 0, CaliperMark::First, {7, 8});
        doc.AddListener(&recorder);
    }
    void TearDown() override { doc.RemoveListener(&recorder); }

    test::TempDir dir;
    fs::path folder = dir / "data";
    CKerfanDoc doc;
    Recorder recorder;
};

TEST_F(KerfanDoc_SaveTest, SaveEmptiesTheHistoryOnlyWhenEveryFileWasWritten) {
    // The folder turns into a file: nothing can be written there, whoever runs the test.
    fs::rename(folder, dir / "moved");
    test::WriteBytes(folder, "a file");
    const WriteResult failed = doc.Save();
    ASSERT_EQ(failed.failures.size(), 2U);
    EXPECT_EQ(failed.failures[1].path, PathToUtf8(folder / "K2.dat"));
#ifdef _WIN32
    const int reason = ENOENT; // Windows finds no folder where a file is
#else
    const int reason = ENOTDIR;
#endif
    EXPECT_EQ(failed.failures[1].reason, FileReason::System(reason));
    EXPECT_TRUE(doc.IsModified());
    EXPECT_TRUE(recorder.changes.empty());

    fs::remove(folder);
    fs::rename(dir / "moved", folder);
    const WriteResult saved = doc.Save();
    EXPECT_TRUE(saved.Succeeded());
    EXPECT_EQ(saved.writtenPaths, (std::vector<std::string>{PathToUtf8(folder / "K1.dat"),
                                                            PathToUtf8(folder / "K2.dat")}));
    EXPECT_EQ(FirstMarksX(folder / "K2.dat"), std::vector<int>{7});
    EXPECT_FALSE(doc.IsModified());
    EXPECT_FALSE(doc.History().CanRedo());
    EXPECT_EQ(recorder.changes, std::vector<DocChangeInfo>{{DocChange::Saved}});
}

TEST_F(KerfanDoc_SaveTest, ThePlanTellsWhatASaveWouldWriteOverAndLeavingOutKeepsTheEdits) {
    test::WriteBytes(folder / "K1.dat", test::BuildDat({Raw("X", 1), Raw("K1", 1)}));
    std::vector<SaveTarget> plan = doc.SavePlan();
    ASSERT_EQ(plan.size(), 2U);
    EXPECT_EQ(plan[0].strPath, PathToUtf8(folder / "K1.dat"));
    EXPECT_TRUE(plan[0].bReplacesOther) << "K1 came from K.dat, not from this file";
    EXPECT_EQ(plan[0].droppedComponents, std::vector<Utf8Text>{Utf8Text::FromUtf8("X")});
    EXPECT_FALSE(plan[1].NeedsConsent()) << "no file there yet";

    const WriteResult result = doc.Save({0});
    EXPECT_EQ(result.writtenPaths, std::vector<std::string>{PathToUtf8(folder / "K2.dat")});
    EXPECT_EQ(test::Listing(folder), (std::vector<std::string>{"K.dat", "K1.dat", "K2.dat"}));
    EXPECT_EQ(FirstMarksX(folder / "K1.dat"), (std::vector<int>{0, 0}));
    EXPECT_TRUE(doc.IsModified()) << "a component left out keeps the history";
    EXPECT_TRUE(recorder.changes.empty());

    // K2 now comes from K2.dat, which holds it alone.
    plan = doc.SavePlan();
    EXPECT_TRUE(plan[0].NeedsConsent());
    EXPECT_FALSE(plan[1].NeedsConsent());
}

TEST_F(KerfanDoc_SaveTest, ComponentsOfAFileFollowThemIntoTheFilesSavingWrites) {
    test::WriteBytes(dir / "more.dat", test::BuildDat({Raw("M1", 1)}));
    ASSERT_TRUE(doc.ReadDatFile(PathToUtf8(dir / "more.dat"), true).Ok());
    const auto components = [&](const fs::path& path) {
        std::vector<std::string> names;
        for (const COMPOTENT* component : doc.ComponentsOf(PathToUtf8(path)))
            names.push_back(component->strName.Bytes());
        return names;
    };
    // However the path is spelt.
    EXPECT_EQ(components(folder / ".." / "data" / "K.dat"), (std::vector<std::string>{"K1", "K2"}));
    EXPECT_EQ(components(dir / "more.dat"), std::vector<std::string>{"M1"});

    ASSERT_TRUE(doc.Save().Succeeded());
    EXPECT_EQ(components(folder / "K.dat"), (std::vector<std::string>{"K1", "K2", "M1"}))
        << "the current file's components, now in their own files";
    EXPECT_EQ(components(folder / "K2.dat"), std::vector<std::string>{"K2"});
    EXPECT_TRUE(components(dir / "more.dat").empty());
}

TEST_F(KerfanDoc_SaveTest, SaveAsWritesOneFileAndKeepsHistoryAndCurrentFile) {
    const WriteResult result = doc.SaveAs(PathToUtf8(dir / "all.dat"));
    EXPECT_TRUE(result.Succeeded());
    EXPECT_EQ(FirstMarksX(dir / "all.dat"), (std::vector<int>{0, 7}));
    EXPECT_TRUE(doc.IsModified());
    EXPECT_EQ(doc.FilePath(), PathToUtf8(folder / "K.dat"));
    EXPECT_TRUE(recorder.changes.empty());
}

TEST_F(KerfanDoc_SaveTest, SaveWithoutCurrentFileWritesNothing) {
    CKerfanDoc appended;
    ASSERT_TRUE(appended.ReadDatFile(PathToUtf8(folder / "K.dat"), true).Ok());
    appended.MoveMark(0, 0, CaliperMark::First, {1, 1});
    const WriteResult result = appended.Save();
    EXPECT_TRUE(result.writtenPaths.empty() && result.failures.empty());
    EXPECT_TRUE(appended.IsModified());
    EXPECT_EQ(test::Listing(folder), std::vector<std::string>{"K.dat"});
}

#ifndef _WIN32
TEST_F(KerfanDoc_SaveTest, OpeningOrSavingRemovesWhatKilledSavesLeftInTheFolder) {
    const pid_t child = ::fork();
    if (child == 0)
        ::_exit(0);
    ::waitpid(child, nullptr, 0);
    const std::string killed = ".K9.dat." + std::to_string(child) + "-0.tmp";
    const std::string running = ".K9.dat.1-0.tmp"; // pid 1 runs: its save may still end
    const std::string notOurs = ".notes.txt." + std::to_string(child) + "-0.tmp";
    for (const std::string& name : {killed, running, notOurs})
        test::WriteBytes(folder / name, "partial");
    const std::vector<std::string> left{running, notOurs, "K.dat"};

    CKerfanDoc opened;
    ASSERT_TRUE(opened.ReadDatFile(PathToUtf8(folder / "K.dat"), false).Ok());
    EXPECT_EQ(test::Listing(folder), left);

    test::WriteBytes(folder / killed, "partial");
    ASSERT_TRUE(doc.SaveAs(PathToUtf8(dir / "elsewhere.dat")).Succeeded());
    EXPECT_EQ(test::Listing(folder).size(), 4U) << "another folder's save leaves it";
    ASSERT_TRUE(doc.Save().Succeeded());
    EXPECT_FALSE(fs::exists(folder / killed));
    EXPECT_TRUE(fs::exists(folder / running) && fs::exists(folder / notOurs));
}
#endif

} // namespace
} // namespace kerfan
