/*
 * Checks the edits of single values in a CKerfanDoc: what an edit records for undo, what it
 * announces to listeners, which texts it refuses, and whether undo and redo restore the model.
 * Fixture() builds a small file in memory and loads it through the reader, so the model starts
 * with the times and statistics a load derives. Two tests run over the shared EditCases() table
 * and reload the fixture for each row, and Snapshot() turns the model into bytes so that two
 * states can be compared whole. The last test mixes edits at random and compares written files
 * instead.
 */
#include "DatBuilder.h"
#include "DocRecorder.h"

#include "dat/DatReader.h"
#include "dat/DatWriter.h"
#include "document/KerfanDoc.h"
#include "edit/ValueRecords.h"
#include "encoding/TextCodec.h"
#include "fs/FilePath.h"

#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <sstream>

namespace kerfan {
namespace {

using test::Gbk;
using test::RawComponent;
using test::RawPoint;

// The picture text stands for a width and the flag for a depth. The gauge depth is 12.7 on every
// point, so an effective depth of 12.7 shows that no correction is in force.
RawPoint MakePoint(const char* name, bool bWidth, double depthCorrected, bool bDepth) {
    RawPoint point;
    point.name = name;
    point.x2 = 30;
    point.y2 = 40;
    point.picture = bWidth ? "picture" : "";
    point.depth = 12.7;
    point.depthCorrected = depthCorrected;
    point.depthFlag = bDepth ? 1 : 0;
    point.opaqueFill = 0xA5;
    return point;
}

// Goes through the DAT bytes and the reader instead of filling the structs directly, so that
// values computed at load, such as creation time and depth statistics, are present.
ComponentList Read(const std::vector<RawComponent>& raw) {
    const std::string bytes = test::BuildDat(raw);
    std::istringstream in(bytes);
    return ReadDatStream(in, bytes.size()).components;
}

// Component A: point "1" with width and a corrected depth of 12.5, "2" with width only, "3"
// with depth only; component B: one point.
ComponentList Fixture() {
    RawComponent a;
    a.name = "A";
    a.points = {MakePoint("1", true, 12.5, true), MakePoint("2", true, 0, false),
                MakePoint("3", false, 0, true)};
    RawComponent b;
    b.name = "B";
    b.points = {MakePoint("1", true, 0, false)};
    return Read({a, b});
}

// The model as the file holds it, together with the creation times the file does not hold.
std::string Snapshot(const CKerfanDoc& doc) {
    std::string bytes;
    for (const auto& component : doc.Components()) {
        // Encoding a component's header and its points' fields turns a difference in one stored
        // byte into a difference of the strings, without a list of fields to compare here.
        const auto header = EncodeHeader(*component);
        bytes.append(header.begin(), header.end());
        bytes += component->strCreateTime;
        for (const auto& point : component->arrPoints) {
            const auto fields = EncodeRecordFields(*point);
            bytes.append(fields.begin(), fields.end());
        }
    }
    return bytes;
}

class KerfanDocValuesTest : public ::testing::Test {
protected:
    void SetUp() override {
        doc.ReplaceComponents(Fixture(), "");
        // Added after the load, so the recorder starts without the changes that the load
        // announces.
        doc.AddListener(&recorder);
    }
    // The recorder is declared after the document and so destroyed before it. Removing it here
    // keeps the document from holding a pointer to a dead listener.
    void TearDown() override { doc.RemoveListener(&recorder); }

    // Dereferences without a check, so the indices must name a point that exists in the fixture.
    const IMAGEINFO& P(int nComp, int nPoint) const { return *doc.Point(nComp, nPoint); }

    CKerfanDoc doc;
    test::DocRecorder recorder;
};

// One value edit: what it records and what the model holds afterwards.
struct EditCase {
    const char* label;
    std::function<EditRefusal(CKerfanDoc&)> edit;
    UndoType kind;
    // Zero-based indices; nPoint is -1 for an edit of the component itself, and the expected kind
    // of change is chosen by that sign.
    int nComp, nPoint;
    std::string recorded; // the record's value (kind 6: its nValue)
    std::function<std::string(const CKerfanDoc&)> field;
    std::string after;
};

// Reads component 0 only. std::to_string gives six decimals, so the expected text must be made the
// same way: 13.7 becomes "13.700000".
std::string Corrected(const CKerfanDoc& doc, int nPoint) {
    return std::to_string(doc.Point(0, nPoint)->dDepthCorrected());
}

const std::vector<EditCase>& EditCases() {
    // The expected bytes show two encodings: a component name is kept in UTF-8 and compared as
    // typed, while remarks and point names are compared with their GBK form.
    static const std::vector<EditCase> cases{
        {"component name", [](CKerfanDoc& d) { return d.RenameComponent(0, "梁 7"); },
         UNDO_COMP_NAME, 0, -1, "A",
         [](const CKerfanDoc& d) { return d.Component(0)->strName.Bytes(); }, "梁 7"},
        {"test type",
         [](CKerfanDoc& d) {
             // The lambda returns None itself to fit the table's signature, so this row checks the
             // effect of the edit and not a refusal.
             d.SetTestType(0, 2);
             return EditRefusal::None;
         },
         UNDO_COMP_TYPE, 0, -1, "0",
         [](const CKerfanDoc& d) { return std::to_string(d.Component(0)->nTestType); }, "2"},
        {"component remark", [](CKerfanDoc& d) { return d.SetComponentRemark(0, "东侧"); },
         UNDO_COMP_REMARK, 0, -1, "",
         [](const CKerfanDoc& d) { return d.Component(0)->strRemark.Bytes(); }, Gbk("东侧")},
        {"point name", [](CKerfanDoc& d) { return d.RenamePoint(0, 1, "测点 9"); }, UNDO_POINT_NAME,
         0, 1, "2", [](const CKerfanDoc& d) { return d.Point(0, 1)->strName.Bytes(); },
         Gbk("测点 9")},
        {"depth",
         [](CKerfanDoc& d) {
             // The leading space is deliberate input: the depth is still read as 13.7. The record
             // must hold the old 12.5 in the form DepthRecordValue gives it.
             d.SetDepth(0, 0, " 13.7");
             return EditRefusal::None;
         },
         UNDO_DEPTH, 0, 0, DepthRecordValue(12.5),
         [](const CKerfanDoc& d) { return Corrected(d, 0); }, std::to_string(13.7)},
        {"width date", [](CKerfanDoc& d) { return d.SetWidthDate(0, 1, "2020-02-03"); },
         UNDO_WIDTH_DATE, 0, 1, "2013-05-02",
         [](const CKerfanDoc& d) { return d.Point(0, 1)->strWidthTime; }, "2020-02-03 10:00:00"},
        {"width time", [](CKerfanDoc& d) { return d.SetWidthTime(0, 1, "23:59:58"); },
         UNDO_WIDTH_TIME, 0, 1, "10:00:00",
         [](const CKerfanDoc& d) { return d.Point(0, 1)->strWidthTime; }, "2013-05-02 23:59:58"},
        {"depth date", [](CKerfanDoc& d) { return d.SetDepthDate(0, 2, "2021-03-04"); },
         UNDO_DEPTH_DATE, 0, 2, "2013-05-01",
         [](const CKerfanDoc& d) { return d.Point(0, 2)->szDepthTime(); }, "2021-03-04 09:00:00"},
        {"depth time", [](CKerfanDoc& d) { return d.SetDepthTime(0, 2, "01:02:03"); },
         UNDO_DEPTH_TIME, 0, 2, "09:00:00",
         [](const CKerfanDoc& d) { return d.Point(0, 2)->szDepthTime(); }, "2013-05-01 01:02:03"},
        {"point remark", [](CKerfanDoc& d) { return d.SetPointRemark(0, 1, "裂缝"); },
         UNDO_POINT_REMARK, 0, 1, "",
         [](const CKerfanDoc& d) { return d.Point(0, 1)->strRemark.Bytes(); }, Gbk("裂缝")},
    };
    return cases;
}

TEST_F(KerfanDocValuesTest, EachEditRecordsTheReplacedValueAndAnnouncesItsChange) {
    for (const EditCase& c : EditCases()) {
        SCOPED_TRACE(c.label);
        // A fresh load for each row also empties the history, which is why exactly one undo record
        // is expected below. The changes are cleared next because the load itself may announce
        // some.
        doc.ReplaceComponents(Fixture(), "");
        recorder.changes.clear();
        EXPECT_EQ(c.edit(doc), EditRefusal::None);
        EXPECT_EQ(c.field(doc), c.after);
        ASSERT_EQ(doc.History().UndoStack().size(), 1U);
        const UndoItemInfo& record = doc.History().UndoStack().back();
        EXPECT_EQ(record.nType, c.kind);
        EXPECT_EQ(record.nComp, c.nComp);
        EXPECT_EQ(record.nPoint, c.nPoint);
        // The test type is recorded as a number in nValue, the other kinds as text in strValue.
        // Date and time edits record only the half they replace, such as "2013-05-02" of
        // "2013-05-02 10:00:00".
        EXPECT_EQ(c.kind == UNDO_COMP_TYPE ? std::to_string(record.nValue) : record.strValue,
                  c.recorded);
        const DocChange expected =
            c.nPoint < 0 ? DocChange::ComponentChanged : DocChange::PointChanged;
        // Comparing the whole list also fails when an edit announces its change twice or adds
        // another one.
        EXPECT_EQ(recorder.changes, (std::vector<DocChangeInfo>{{expected, c.nComp, c.nPoint}}));
    }
}

TEST_F(KerfanDocValuesTest, UndoAndRedoOfEachEditRestoreTheModelExactly) {
    for (const EditCase& c : EditCases()) {
        SCOPED_TRACE(c.label);
        doc.ReplaceComponents(Fixture(), "");
        // A redo step waiting from before: value edits leave it there.
        ASSERT_EQ(doc.SetPointRemark(1, 0, "旧"), EditRefusal::None);
        doc.Undo();
        const std::string before = Snapshot(doc);
        ASSERT_EQ(c.edit(doc), EditRefusal::None);
        // Still the one remark step of component B: the edit neither dropped it nor added to it.
        EXPECT_EQ(doc.History().RedoStack().size(), 1U);
        const std::string after = Snapshot(doc);
        recorder.changes.clear();
        doc.Undo();
        EXPECT_TRUE(Snapshot(doc) == before);
        // Guards against a row whose edit has no effect, for which the snapshots would match
        // anyway.
        EXPECT_NE(c.field(doc), c.after);
        ASSERT_FALSE(recorder.changes.empty());
        EXPECT_EQ(recorder.changes.back().nComp, c.nComp);
        // Two steps wait now, the old remark and the edit just undone. Redo has to take the edit,
        // the one undone last, or the snapshot would differ from `after`.
        doc.Redo();
        EXPECT_TRUE(Snapshot(doc) == after);
        EXPECT_EQ(c.field(doc), c.after);
        // A second undo shows that redo left a record as complete as the one the edit made.
        doc.Undo();
        EXPECT_TRUE(Snapshot(doc) == before);
    }
}

TEST_F(KerfanDocValuesTest, TheDepthComesBackAsItWasNotAsTheTableShowsIt) {
    // Point 2 shows the gauge's 12.7 as "13" and has no corrected depth of its own.
    ASSERT_EQ(P(0, 2).dDepthCorrected(), 0.0);
    // The number at the start counts and the unit after it is ignored, so "20mm" gives 20.
    doc.SetDepth(0, 2, "20mm");
    EXPECT_EQ(P(0, 2).dDepthCorrected(), 20.0);
    EXPECT_EQ(P(0, 2).EffectiveDepth(), 20.0);
    doc.Undo();
    // A corrected depth of 0 means there is none, and EffectiveDepth() falls back to the gauge's
    // 12.7. Undo must bring back that 0; restoring the shown "13" would turn a rounded display
    // value into a correction.
    EXPECT_EQ(P(0, 2).dDepthCorrected(), 0.0);
    EXPECT_EQ(P(0, 2).EffectiveDepth(), 12.7);

    // A text without a number clears the correction, and the gauge's depth counts again.
    doc.SetDepth(0, 0, "abc");
    EXPECT_EQ(P(0, 0).dDepthCorrected(), 0.0);
    EXPECT_EQ(P(0, 0).EffectiveDepth(), 12.7);
    doc.Undo();
    EXPECT_EQ(P(0, 0).dDepthCorrected(), 12.5);
}

TEST_F(KerfanDocValuesTest, TheFirstPointsTimesAndTheDepthRefreshTheComponent) {
    // The reference is read across edits and undos, so it relies on both changing the component in
    // place rather than putting another object there.
    const COMPOTENT& a = *doc.Component(0);
    ASSERT_EQ(a.strCreateTime, "2013-05-01 09:00:00");
    // Another point's time leaves the creation time alone.
    ASSERT_EQ(doc.SetWidthDate(0, 1, "2001-01-01"), EditRefusal::None);
    EXPECT_EQ(a.strCreateTime, "2013-05-01 09:00:00");
    // The first point's width time, earlier now than its depth time, becomes it.
    ASSERT_EQ(doc.SetWidthDate(0, 0, "2002-02-02"), EditRefusal::None);
    EXPECT_EQ(a.strCreateTime, "2002-02-02 10:00:00");
    doc.Undo();
    EXPECT_EQ(a.strCreateTime, "2013-05-01 09:00:00");
    // Depth statistics count points 1 and 3: 12.5 and 12.7 round to 13 each.
    EXPECT_FLOAT_EQ(a.fAvgDepth, 13.0F);
    // A copy, because `a` follows the model and would show the edited figures.
    const COMPOTENT loaded = a;
    doc.SetDepth(0, 0, "30");
    EXPECT_FLOAT_EQ(a.fMaxDepth, 30.0F);
    // The average is taken over rounded depths: 30 and 12.7, rounded to 13, give (30 + 13) / 2 =
    // 21.5.
    EXPECT_FLOAT_EQ(a.fAvgDepth, 21.5F);
    doc.Undo();
    // Undone, the statistics read exactly as the load left them.
    EXPECT_EQ(a.fMaxDepth, loaded.fMaxDepth);
    EXPECT_EQ(a.fMinDepth, loaded.fMinDepth);
    EXPECT_EQ(a.fAvgDepth, loaded.fAvgDepth);
    // The maximum is taken from the depth as measured, 12.7, and not from the 13 that enters the
    // average.
    EXPECT_FLOAT_EQ(a.fMaxDepth, 12.7F);
}

TEST_F(KerfanDocValuesTest, RefusedTextsChangeNothing) {
    struct Refused {
        const char* label;
        std::function<EditRefusal(CKerfanDoc&)> edit;
        EditRefusal refusal;
    };
    // 34 characters of three UTF-8 bytes each make 102 bytes, one character more than a component
    // name can hold.
    const std::string hanzi33 = [] {
        std::string s;
        for (int i = 0; i < 34; ++i)
            s += "梁";
        return s;
    }();
    // Limits apply to the stored bytes, and for times to date and time together. The 91 bytes of
    // the width date join " 10:00:00", 9 bytes, to make 100; the 93 of the depth time follow
    // "2013-05-01 ", 11 bytes, to make 104. The remark's 48 letters and one two-byte character
    // make 50.
    const Refused cases[] = {
        {"empty component name", [](CKerfanDoc& d) { return d.RenameComponent(0, ""); },
         EditRefusal::EmptyName},
        {"another component's name", [](CKerfanDoc& d) { return d.RenameComponent(0, "B"); },
         EditRefusal::DuplicateName},
        {"a path", [](CKerfanDoc& d) { return d.RenameComponent(0, "a/b"); },
         EditRefusal::UnusableFileName},
        {"a drive", [](CKerfanDoc& d) { return d.RenameComponent(0, "C:x"); },
         EditRefusal::UnusableFileName},
        {"the parent folder", [](CKerfanDoc& d) { return d.RenameComponent(0, ".."); },
         EditRefusal::UnusableFileName},
        {"a control character", [](CKerfanDoc& d) { return d.RenameComponent(0, "a\tb"); },
         EditRefusal::UnusableFileName},
        {"a name of 102 UTF-8 bytes", [&](CKerfanDoc& d) { return d.RenameComponent(0, hanzi33); },
         EditRefusal::TooLong},
        {"another point's name", [](CKerfanDoc& d) { return d.RenamePoint(0, 1, "3"); },
         EditRefusal::DuplicateName},
        {"a point name of 100 bytes",
         [](CKerfanDoc& d) { return d.RenamePoint(0, 1, std::string(100, 'n')); },
         EditRefusal::TooLong},
        {"a character GBK lacks", [](CKerfanDoc& d) { return d.RenamePoint(0, 1, "裂😀"); },
         EditRefusal::NotGbk},
        {"a point remark of 50 GBK bytes",
         [](CKerfanDoc& d) { return d.SetPointRemark(0, 1, std::string(48, 'r') + "缝"); },
         EditRefusal::TooLong},
        {"a component remark of 50 bytes",
         [](CKerfanDoc& d) { return d.SetComponentRemark(0, std::string(50, 'r')); },
         EditRefusal::TooLong},
        {"a width time of 100 bytes",
         [](CKerfanDoc& d) { return d.SetWidthDate(0, 1, std::string(91, 'd')); },
         EditRefusal::TooLong},
        {"a depth time of 104 bytes",
         [](CKerfanDoc& d) { return d.SetDepthTime(0, 2, std::string(93, 't')); },
         EditRefusal::TooLong},
        {"a component remark GBK lacks", [](CKerfanDoc& d) { return d.SetComponentRemark(0, "😀"); },
         EditRefusal::NotGbk},
    };
    // One snapshot serves the whole loop without reloading, since a refused edit must leave the
    // model as it was for the next case.
    const std::string before = Snapshot(doc);
    for (const Refused& c : cases) {
        SCOPED_TRACE(c.label);
        recorder.changes.clear();
        EXPECT_EQ(c.edit(doc), c.refusal);
        EXPECT_TRUE(Snapshot(doc) == before);
        EXPECT_FALSE(doc.History().CanUndo());
        EXPECT_TRUE(recorder.changes.empty());
    }
}

TEST_F(KerfanDocValuesTest, TextsThatJustFitAreTakenAndUnchangedValuesRecordNothing) {
    std::string hanzi33;
    for (int i = 0; i < 33; ++i)
        hanzi33 += "梁";
    // Each of these five texts fills its field to the last byte: 33 × 3 = 99, 99, 47 + 2 = 49, 90
    // + 9 = 99 and 11 + 92 = 103. One byte more is refused.
    EXPECT_EQ(doc.RenameComponent(1, hanzi33), EditRefusal::None);
    EXPECT_EQ(doc.RenamePoint(0, 1, std::string(99, 'n')), EditRefusal::None);
    EXPECT_EQ(doc.SetPointRemark(0, 1, std::string(47, 'r') + "缝"), EditRefusal::None);
    EXPECT_EQ(doc.SetWidthDate(0, 1, std::string(90, 'd')), EditRefusal::None);
    EXPECT_EQ(doc.SetDepthTime(0, 2, std::string(92, 't')), EditRefusal::None);
    EXPECT_EQ(doc.History().UndoStack().size(), 5U);

    // The same value again, or a point's own name, changes nothing and is no step.
    recorder.changes.clear();
    // The search for duplicates has to skip the point being renamed, or keeping its own name would
    // be refused.
    EXPECT_EQ(doc.RenamePoint(0, 0, "1"), EditRefusal::None);
    doc.SetTestType(0, 0);
    doc.SetDepth(0, 0, "12.5");
    EXPECT_EQ(doc.SetPointRemark(0, 1, std::string(47, 'r') + "缝"), EditRefusal::None);
    EXPECT_EQ(doc.History().UndoStack().size(), 5U);
    EXPECT_TRUE(recorder.changes.empty());
}

TEST_F(KerfanDocValuesTest, TheDepthTimeKeepsTheGaugesBytesAfterItsText) {
    // The document hands out its points as const, so the cast is needed to plant bytes that no
    // edit would write.
    auto& point = const_cast<IMAGEINFO&>(P(0, 2));
    // The gauge leaves bytes of its own after the text's NUL.
    DepthBlock& bytes = point.MutableDepthBlock();
    std::fill(bytes.begin() + 220, bytes.end(), std::uint8_t{0x5A});
    // `auto` makes a copy here, so the block keeps its state from before the edit.
    const auto block = point.byDepthBlock();
    ASSERT_EQ(point.szDepthTime(), "2013-05-01 09:00:00");
    ASSERT_EQ(doc.SetDepthTime(0, 2, "1:2:3"), EditRefusal::None);
    // The time is stored as typed, without padding. The new text is three bytes shorter than the
    // old, so undo has to write a longer text back without disturbing the bytes behind it.
    EXPECT_EQ(point.szDepthTime(), "2013-05-01 1:2:3");
    doc.Undo();
    EXPECT_EQ(point.byDepthBlock(), block);
}

TEST(KerfanDocValuesSequenceTest, RevertingRandomEditsGivesTheSavedFileBackByteForByte) {
    test::TempDir dir;
    const std::string original = PathToUtf8(dir / "original.dat");
    const std::string reverted = PathToUtf8(dir / "reverted.dat");
    CKerfanDoc doc;
    doc.ReplaceComponents(Fixture(), original);
    ASSERT_TRUE(WriteDatFile(doc.Components(), original, true).Succeeded());

    // The fixed seed repeats the same run, so a failure can be reproduced; the distribution's
    // results may differ between standard libraries.
    std::mt19937 random(20261215);
    const auto pick = [&](int n) { return std::uniform_int_distribution<int>(0, n - 1)(random); };
    const char* const texts[] = {"2019-11-05", "08:30:00", "东", "x", "", "17"};
    for (int step = 0; step < 300; ++step) {
        // Cuts and deletes can empty the document. An undo then brings a component back, because
        // pick(0) would ask for a number from an empty range.
        if (doc.ComponentCount() == 0)
            doc.Undo();
        const int nComp = pick(doc.ComponentCount());
        const int nPoints = doc.PointCount(nComp);
        const int nPoint = nPoints > 0 ? pick(nPoints) : -1;
        // Copy, cut, delete and paste take no indices and work on the selection, so it is set
        // before each step.
        doc.SelectItem(nComp, nPoint);
        // The added digit often spoils the text, as in "2019-11-052" or "x1". Results are ignored
        // below: a refused edit just adds no step.
        const std::string text = texts[pick(6)] + std::to_string(pick(3));
        if (pick(4) == 0) {
            switch (pick(5)) {
            case 0:
                doc.Copy();
                break;
            case 1:
                doc.Cut();
                break;
            case 2:
                doc.Delete();
                break;
            case 3:
                doc.Paste(CKerfanDoc::PastePlace::Before);
                break;
            default:
                doc.Paste(CKerfanDoc::PastePlace::After);
                break;
            }
        } else {
            // Without a point only cases 0 to 4 can be drawn, which need no point index.
            switch (pick(nPoint >= 0 ? 13 : 5)) {
            case 0:
                doc.RenameComponent(nComp, "C" + std::to_string(step));
                break;
            case 1:
                // Gives -1 to 2, so a negative type has to survive undo and redo as well.
                doc.SetTestType(nComp, pick(4) - 1);
                break;
            case 2:
            case 3:
                doc.SetComponentRemark(nComp, text);
                break;
            case 4:
                doc.Undo();
                break;
            case 5:
                doc.RenamePoint(nComp, nPoint, "P" + std::to_string(step));
                break;
            case 6:
                doc.SetDepth(nComp, nPoint, text);
                break;
            case 7:
                doc.SetWidthDate(nComp, nPoint, text);
                break;
            case 8:
                doc.SetWidthTime(nComp, nPoint, text);
                break;
            case 9:
                doc.SetDepthDate(nComp, nPoint, text);
                break;
            case 10:
                doc.SetDepthTime(nComp, nPoint, text);
                break;
            case 11:
                doc.SetPointRemark(nComp, nPoint, text);
                break;
            default:
                doc.MoveMark(nComp, nPoint, pick(2) == 0 ? CaliperMark::First : CaliperMark::Second,
                             {pick(90), pick(90)});
                break;
            }
        }
        // Redoing between new edits makes old steps come back onto a model that has moved on
        // since.
        if (pick(8) == 0)
            doc.Redo();
    }
    // Written before the revert, as the reference for the redo run at the end.
    const std::string edited = PathToUtf8(dir / "edited.dat");
    ASSERT_GT(doc.ComponentCount(), 0);
    ASSERT_TRUE(WriteDatFile(doc.Components(), edited, true).Succeeded());
    const std::size_t steps = doc.History().UndoStack().size();
    // Makes sure that the run really built up a long history; with few steps the comparisons would
    // prove little.
    ASSERT_GT(steps, 100U);
    // Takes back every step at once and leaves them ready for redo, which the loop below depends
    // on.
    doc.Revert();
    EXPECT_FALSE(doc.History().CanUndo());
    ASSERT_TRUE(WriteDatFile(doc.Components(), reverted, true).Succeeded());
    EXPECT_TRUE(test::ReadBytes(dir / "reverted.dat") == test::ReadBytes(dir / "original.dat"));

    // Redone step by step, the edits come back as they were.
    for (std::size_t n = 0; n < steps; ++n)
        doc.Redo();
    ASSERT_TRUE(WriteDatFile(doc.Components(), reverted, true).Succeeded());
    EXPECT_TRUE(test::ReadBytes(dir / "reverted.dat") == test::ReadBytes(dir / "edited.dat"));
}

} // namespace
} // namespace kerfan
