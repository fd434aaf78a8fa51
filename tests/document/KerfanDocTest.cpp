#include "DatBuilder.h"
#include "DocRecorder.h"

#include "document/KerfanDoc.h"
#include "fs/FilePath.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <type_traits>
#include <utility>

namespace kerfan {
namespace {

// Whoever holds the document as const reaches its components, points and held objects only as
// const.
using ConstDoc = const CKerfanDoc&;
static_assert(
    std::is_same_v<decltype(std::declval<ConstDoc>().Components()[0].get()), const COMPOTENT*>);
static_assert(std::is_same_v<decltype(std::declval<ConstDoc>().Component(0)->arrPoints[0].get()),
                             const IMAGEINFO*>);
static_assert(std::is_same_v<decltype(std::get<DeepConstPtr<COMPOTENT>>(
                                          std::declval<ConstDoc>().Clipboard().Object())
                                          .get()),
                             const COMPOTENT*>);

using test::RawComponent;
using test::RawPoint;

RawPoint PicturePoint(int x2, const char* widthTime = "2013-05-02 10:00:00") {
    RawPoint point;
    point.x2 = x2;
    point.widthTime = widthTime;
    point.picture = std::string(1000, 'p');
    return point;
}

RawComponent Raw(const char* name, std::vector<RawPoint> points) {
    RawComponent component;
    component.name = name;
    component.scale = 100.0;
    component.points = std::move(points);
    return component;
}

class KerfanDocTest : public ::testing::Test {
protected:
    void SetUp() override {
        test::WriteBytes(ab, test::BuildDat({Raw("A", {PicturePoint(10), PicturePoint(20)}),
                                             Raw("B", {}), Raw("C", {PicturePoint(30)})}));
        test::WriteBytes(d, test::BuildDat({Raw("D", {PicturePoint(40)})}));
        // Component E is whole; the point after its header is cut short.
        test::WriteBytes(damaged, test::BuildDat({Raw("E", {})}) +
                                      test::BuildHeader(Raw("F", {PicturePoint(1)})));
        // Reading needs no more than read permission.
        std::filesystem::permissions(ab, std::filesystem::perms::owner_read,
                                     std::filesystem::perm_options::replace);
        doc.AddListener(&recorder);
    }
    void TearDown() override { doc.RemoveListener(&recorder); }

    std::string Path(const std::filesystem::path& path) const { return PathToUtf8(path); }

    test::TempDir dir;
    std::filesystem::path ab = dir / "构件 AB.dat";
    std::filesystem::path d = dir / "D.dat";
    std::filesystem::path damaged = dir / "坏.dat";
    CKerfanDoc doc;
    test::DocRecorder recorder;
};

TEST_F(KerfanDocTest, LoadingReplacesThenAppendsAndStopsAtTheFirstFailure) {
    const CKerfanDoc::LoadResult first = doc.LoadFiles({Path(ab), Path(d)}, false);
    EXPECT_TRUE(first.Ok());
    EXPECT_TRUE(first.bReplaced);
    EXPECT_EQ(first.strReplacedPath, "");
    EXPECT_EQ(first.nComponentsRead, 4);
    ASSERT_EQ(doc.ComponentCount(), 4);
    EXPECT_EQ(doc.Component(3)->strName.Bytes(), "D");
    EXPECT_NE(doc.Component(0), nullptr);
    EXPECT_EQ(doc.Component(4), nullptr);
    EXPECT_EQ(doc.FilePath(), Path(ab));
    EXPECT_EQ(doc.CurComp(), 0);
    EXPECT_EQ(doc.CurPoint(), 0);
    const std::vector<DocChangeInfo> expected{{DocChange::Loaded}, {DocChange::Inserted, 3, -1, 1}};
    EXPECT_EQ(recorder.changes, expected);

    // A replacing read that fails changes nothing; the files after it are not read.
    doc.SelectComponent(2);
    recorder.changes.clear();
    const CKerfanDoc::LoadResult failed =
        doc.LoadFiles({Path(dir / "missing.dat"), Path(d)}, false);
    EXPECT_EQ(failed.nFailed, 0U);
    EXPECT_EQ(failed.failure.status, ReadStatus::Missing);
    EXPECT_EQ(doc.ComponentCount(), 4);
    EXPECT_EQ(doc.CurComp(), 2);
    EXPECT_TRUE(recorder.changes.empty());

    // Appending keeps the current file and component; a damaged file adds what was whole.
    const CKerfanDoc::LoadResult appended = doc.LoadFiles({Path(d), Path(damaged), Path(d)}, true);
    EXPECT_EQ(appended.nFailed, 1U);
    EXPECT_EQ(appended.failure.status, ReadStatus::ShortRecord);
    EXPECT_FALSE(appended.bReplaced);
    ASSERT_EQ(doc.ComponentCount(), 6);
    EXPECT_EQ(doc.Component(5)->strName.Bytes(), "E");
    EXPECT_EQ(doc.FilePath(), Path(ab));
    EXPECT_EQ(doc.CurComp(), 2);

    // Replacing again reports the file it replaced; an empty file leaves nothing current.
    test::WriteBytes(dir / "empty.dat", "");
    const CKerfanDoc::LoadResult empty = doc.LoadFiles({Path(dir / "empty.dat")}, false);
    EXPECT_TRUE(empty.Ok());
    EXPECT_EQ(empty.strReplacedPath, Path(ab));
    EXPECT_EQ(empty.nComponentsRead, 0);
    EXPECT_EQ(doc.ComponentCount(), 0);
    EXPECT_EQ(doc.CurComp(), -1);
    EXPECT_EQ(doc.CurPoint(), -1);
    EXPECT_EQ(recorder.changes.back().kind, DocChange::Loaded);
}

TEST_F(KerfanDocTest, ACancelledLoadLeavesTheDocumentAsItWas) {
    ASSERT_TRUE(doc.LoadFiles({Path(ab)}, false).Ok());
    doc.SelectItem(2, 0);
    const ComponentList before = doc.Components();
    recorder.changes.clear();
    // Cancelled in the last file: neither the first file nor the append was taken in.
    for (const bool bAppend : {false, true}) {
        int nCalls = 0;
        const CKerfanDoc::LoadResult cancelled =
            doc.LoadFiles({Path(d), Path(ab)}, bAppend, [&](std::uint64_t, std::uint64_t size) {
                return ++nCalls == 1 || size != std::filesystem::file_size(ab);
            });
        EXPECT_EQ(cancelled.failure.status, ReadStatus::Cancelled);
        EXPECT_EQ(cancelled.nFailed, 1U);
        EXPECT_FALSE(cancelled.bReplaced);
        EXPECT_TRUE(doc.Components() == before);
        EXPECT_EQ(doc.FilePath(), Path(ab));
        EXPECT_EQ(doc.CurComp(), 2);
        EXPECT_TRUE(recorder.changes.empty());
    }
}

TEST_F(KerfanDocTest, LoadingAFirstComponentWithoutPointsLeavesNoPointCurrent) {
    test::WriteBytes(d, test::BuildDat({Raw("B", {}), Raw("A", {PicturePoint(10)})}));
    ASSERT_TRUE(doc.ReadDatFile(Path(d), false).Ok());
    EXPECT_EQ(doc.CurComp(), 0);
    EXPECT_EQ(doc.CurPoint(), -1);
}

TEST_F(KerfanDocTest, SelectionFollowsTheTreeRules) {
    ASSERT_TRUE(doc.LoadFiles({Path(ab)}, false).Ok());
    struct Step {
        int nComp, nPoint;     // the item selected
        int curComp, curPoint; // what is current afterwards
    };
    const Step steps[] = {
        {0, 1, 0, 1},   // a point of the current component
        {0, -1, 0, 0},  // the component item stands for its first point
        {2, 0, 2, 0},   // a point of another component becomes current ...
        {0, 1, 0, 1},   // ... whichever point was chosen
        {1, -1, 1, -1}, // a component without points leaves none current
        {1, 0, 1, -1},  // and has no point to choose
        {7, 0, 1, -1},  // no such component
    };
    for (const Step& s : steps) {
        doc.SelectItem(s.nComp, s.nPoint);
        EXPECT_EQ(doc.CurComp(), s.curComp) << s.nComp << "," << s.nPoint;
        EXPECT_EQ(doc.CurPoint(), s.curPoint) << s.nComp << "," << s.nPoint;
    }
    // Only real moves are announced.
    recorder.changes.clear();
    doc.SelectPoint(5);
    doc.SelectComponent(1);
    EXPECT_TRUE(recorder.changes.empty());
    doc.SelectComponent(0);
    const std::vector<DocChangeInfo> expected{{DocChange::CurrentMoved, 0, 0}};
    EXPECT_EQ(recorder.changes, expected);
}

TEST_F(KerfanDocTest, SelectingAComponentRefreshesItsCreationTime) {
    auto withPoint = std::make_shared<COMPOTENT>();
    withPoint->arrPoints.push_back(std::make_shared<IMAGEINFO>());
    withPoint->arrPoints[0]->strWidthTime = "2020-01-02 03:04:05";
    doc.ReplaceComponents({std::make_shared<COMPOTENT>(), withPoint}, "");
    recorder.changes.clear();
    doc.SelectComponent(1);
    // The first point's width time, its depth time being empty.
    EXPECT_EQ(doc.Component(1)->strCreateTime, "2020-01-02 03:04:05");
    const std::vector<DocChangeInfo> expected{{DocChange::CurrentMoved, 1, 0},
                                              {DocChange::ComponentChanged, 1}};
    EXPECT_EQ(recorder.changes, expected);
}

TEST_F(KerfanDocTest, MovingAMarkRecordsItAndRefreshesTheStatistics) {
    ASSERT_TRUE(doc.LoadFiles({Path(ab)}, false).Ok());
    recorder.changes.clear();
    // The second point's second mark goes from (20, 0) to (50, 40): 30 wide becomes 50 wide.
    doc.MoveMark(0, 1, CaliperMark::Second, {30, 40});
    const IMAGEINFO& point = *doc.Point(0, 1);
    EXPECT_EQ(point.nX2, 30);
    EXPECT_EQ(point.nY2, 40);
    EXPECT_FLOAT_EQ(point.fWidthPx, 50.0F);
    const COMPOTENT& component = *doc.Component(0);
    EXPECT_FLOAT_EQ(component.fMaxWidth, 50.0F);
    EXPECT_FLOAT_EQ(component.fAvgWidth, 30.0F);

    ASSERT_EQ(doc.History().UndoStack().size(), 1U);
    const UndoItemInfo& record = doc.History().UndoStack().back();
    EXPECT_EQ(record.nType, UNDO_MARK);
    EXPECT_EQ(record.nComp, 0);
    EXPECT_EQ(record.nPoint, 1);
    EXPECT_EQ(record.nMark, CaliperMark::Second);
    EXPECT_EQ(record.nOldX, 20);
    EXPECT_EQ(record.nOldY, 0);
    const std::vector<DocChangeInfo> expected{{DocChange::PointChanged, 0, 1}};
    EXPECT_EQ(recorder.changes, expected);

    // Nothing there: nothing recorded. A replacing load empties the history.
    doc.MoveMark(1, 0, CaliperMark::First, {1, 1});
    doc.MoveMark(9, 0, CaliperMark::First, {1, 1});
    EXPECT_EQ(doc.History().UndoStack().size(), 1U);
    ASSERT_TRUE(doc.LoadFiles({Path(d)}, false).Ok());
    EXPECT_FALSE(doc.History().CanUndo());
}

TEST_F(KerfanDocTest, JoinedMarkMovesAreOneUndoStep) {
    ASSERT_TRUE(doc.LoadFiles({Path(ab)}, false).Ok());
    using enum CKerfanDoc::MarkMove;
    // A burst on one mark is one step, however long; a joining move of another mark or point
    // is a step of its own.
    doc.MoveMark(0, 1, CaliperMark::Second, {21, 0}, JoinLast);
    doc.MoveMark(0, 1, CaliperMark::Second, {22, 0}, JoinLast);
    doc.MoveMark(0, 1, CaliperMark::Second, {23, 1}, JoinLast);
    doc.MoveMark(0, 1, CaliperMark::First, {1, 0}, JoinLast);
    doc.MoveMark(0, 0, CaliperMark::First, {1, 0}, JoinLast);
    EXPECT_EQ(doc.History().UndoStack().size(), 3U);
    recorder.changes.clear();
    doc.MoveMark(0, 0, CaliperMark::First, {2, 0}, JoinLast);
    EXPECT_EQ(doc.History().UndoStack().size(), 3U);
    EXPECT_EQ(recorder.changes, (std::vector<DocChangeInfo>{{DocChange::PointChanged, 0, 0}}));

    doc.Undo();
    doc.Undo();
    EXPECT_EQ(doc.Point(0, 1)->nX2, 23);
    doc.Undo();
    EXPECT_EQ(doc.Point(0, 1)->nX2, 20);
    EXPECT_EQ(doc.Point(0, 1)->nY2, 0);
    EXPECT_FALSE(doc.History().CanUndo());
    doc.Redo();
    EXPECT_EQ(doc.Point(0, 1)->nX2, 23);
    EXPECT_EQ(doc.Point(0, 1)->nY2, 1);
}

} // namespace
} // namespace kerfan
