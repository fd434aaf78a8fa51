#include "DocRecorder.h"

#include "document/KerfanDoc.h"
#include "encoding/TextCodec.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace kerfan {
namespace {

using Place = CKerfanDoc::PastePlace;
using Result = CKerfanDoc::PasteResult;

std::shared_ptr<COMPOTENT> MakeComponent(const std::string& name,
                                         const std::vector<std::string>& pointNames) {
    auto component = std::make_shared<COMPOTENT>();
    component->strName = Utf8Text::FromUtf8(name);
    component->fScale = 100.0F;
    for (const std::string& pointName : pointNames) {
        auto point = std::make_shared<IMAGEINFO>();
        point->strName = GbkText::FromBytes(pointName);
        point->strWidthTime = "2013-05-02 10:00:00";
        point->pPicture = std::make_shared<const IMAGEBUFFER>(std::string(100, 'p'));
        point->nX2 = 10 * static_cast<int>(component->arrPoints.size() + 1);
        point->UpdateWidth();
        component->arrPoints.push_back(point);
    }
    component->nPointCount = static_cast<int>(pointNames.size());
    return component;
}

// "A:1,2 B: C:3" — components with their point names.
ComponentList MakeModel(const std::string& text) {
    ComponentList model;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find(' ', start);
        if (end == std::string::npos)
            end = text.size();
        const std::string item = text.substr(start, end - start);
        const std::size_t colon = item.find(':');
        std::vector<std::string> points;
        for (std::size_t p = colon + 1; p < item.size();) {
            std::size_t comma = item.find(',', p);
            if (comma == std::string::npos)
                comma = item.size();
            points.push_back(item.substr(p, comma - p));
            p = comma + 1;
        }
        model.push_back(MakeComponent(item.substr(0, colon), points));
        start = end + 1;
    }
    return model;
}

// The model as the same kind of text, point counts checked on the way.
std::string Describe(const CKerfanDoc& doc) {
    std::string text;
    for (int c = 0; c < doc.ComponentCount(); ++c) {
        const COMPOTENT& component = *doc.Component(c);
        EXPECT_EQ(component.nPointCount, doc.PointCount(c)) << component.strName.Bytes();
        text += (c ? " " : "") + component.strName.Bytes() + ":";
        for (int p = 0; p < doc.PointCount(c); ++p)
            text += (p ? "," : "") + doc.Point(c, p)->strName.Bytes();
    }
    return text;
}

class KerfanDocEditTest : public ::testing::Test {
protected:
    void Load(const std::string& model) {
        doc.ReplaceComponents(MakeModel(model), "");
        recorder.changes.clear();
    }
    void SetUp() override { doc.AddListener(&recorder); }
    void TearDown() override { doc.RemoveListener(&recorder); }

    CKerfanDoc doc;
    test::DocRecorder recorder;
};

TEST_F(KerfanDocEditTest, TheLevelFollowsTheChosenItemAndAChangeOfItAloneIsAMove) {
    Load("A:1,2 B:3");
    EXPECT_FALSE(doc.IsComponentLevel());
    doc.SelectItem(0, -1);
    EXPECT_TRUE(doc.IsComponentLevel());
    doc.SelectItem(0, 1);
    EXPECT_FALSE(doc.IsComponentLevel());
    doc.SelectItem(1, -1); // another component's item: its first point, component level
    EXPECT_TRUE(doc.IsComponentLevel());
    doc.SelectPoint(0);
    EXPECT_FALSE(doc.IsComponentLevel());
    doc.SelectItem(1, -1);
    doc.SelectComponent(0);
    EXPECT_FALSE(doc.IsComponentLevel());
    // Entering a component refreshes its creation time.
    const std::vector<DocChangeInfo> expected{
        {DocChange::CurrentMoved, 0, 0}, {DocChange::CurrentMoved, 0, 1},
        {DocChange::CurrentMoved, 1, 0}, {DocChange::ComponentChanged, 1},
        {DocChange::CurrentMoved, 1, 0}, {DocChange::CurrentMoved, 1, 0},
        {DocChange::CurrentMoved, 0, 0}, {DocChange::ComponentChanged, 0}};
    EXPECT_EQ(recorder.changes, expected);
}

TEST_F(KerfanDocEditTest, CopiesGetTheFirstFreeNumberedName) {
    struct Case {
        const char* model;
        int nComp, nPoint; // the item copied; -1 a component item
        int nTargetComp, nTargetPoint;
        int nPastes;
        const char* expected;
    };
    const Case cases[] = {
        {"A:1,2,3", 0, 2, 0, 2, 2, "A:1,2,3,3_2,3_1"},
        {"A:1,2 B:", 0, -1, 0, -1, 1, "A:1,2 A_1:1_1,2_1 B:"},
        // Another component already carries the name a paste would take.
        {"A:1 A_1:5", 0, -1, 1, -1, 1, "A:1 A_1:5 A_2:1_1"},
        // A copied component's points avoid each other's names, not the receiver's.
        {"A:1,1_1 B:1_2", 0, -1, 0, -1, 1, "A:1,1_1 A_1:1_2,1_1_1 B:1_2"},
        // A point pasted into another component is named among that component's points.
        {"A:1 B:2,1_1", 0, 0, 1, 0, 1, "A:1 B:2,1_2,1_1"},
    };
    for (const Case& c : cases) {
        Load(c.model);
        doc.SelectItem(c.nComp, c.nPoint);
        doc.Copy();
        for (int n = 0; n < c.nPastes; ++n) {
            doc.SelectItem(c.nTargetComp, c.nTargetPoint);
            EXPECT_EQ(doc.Paste(Place::After), Result::Done) << c.model;
        }
        EXPECT_EQ(Describe(doc), c.expected) << c.model;
    }
    Load("3:1,3 3_1:");
    EXPECT_EQ(doc.MakeUniqueName(Utf8Text::FromUtf8("3")).Bytes(), "3_2");
    EXPECT_EQ(doc.MakeUniqueName(GbkText::FromUtf8("3"), 0).Bytes(), "3_1");
    EXPECT_EQ(doc.MakeUniqueName(GbkText::FromUtf8("3"), 7).Bytes(), "3_1");
}

TEST_F(KerfanDocEditTest, UniqueNamesFitTheirFieldAndStayApart) {
    // 33 Chinese characters: 99 bytes in UTF-8 (components), 66 in GBK (points).
    const auto repeated = [](int n) {
        std::string text;
        for (int i = 0; i < n; ++i)
            text += "构";
        return text;
    };
    const std::string chinese = repeated(33);
    const std::string latin(33, 'x');
    const std::string gbk = Utf8ToGbk(chinese) + latin; // 99 bytes
    Load("C:p");
    ASSERT_EQ(doc.RenameComponent(0, chinese), EditRefusal::None);
    ASSERT_EQ(doc.RenamePoint(0, 0, chinese + latin), EditRefusal::None);
    // Each paste copies the previous copy: base_1, then base_1_1 would outgrow the field.
    for (int n = 0; n < 3; ++n) {
        doc.SelectItem(n, -1);
        doc.Copy();
        ASSERT_EQ(doc.Paste(Place::After), Result::Done);
    }
    for (int n = 0; n < 3; ++n) {
        doc.SelectItem(0, n);
        doc.Copy();
        ASSERT_EQ(doc.Paste(Place::After), Result::Done);
    }
    std::vector<std::string> names;
    for (const auto& component : doc.Components())
        names.push_back(component->strName.Bytes());
    const std::string stem = chinese.substr(0, 96); // whole characters, room for the suffix
    EXPECT_EQ(names, (std::vector<std::string>{chinese, stem + "_1", stem + "__1", stem + "__2"}));
    std::vector<std::string> points;
    for (const auto& point : doc.Components()[0]->arrPoints)
        points.push_back(point->strName.Bytes());
    const std::string gbkStem = gbk.substr(0, 97);
    EXPECT_EQ(points,
              (std::vector<std::string>{gbk, gbkStem + "_1", gbkStem + "_2", gbkStem + "_3"}));
    // A GBK stem that would end in half a character loses the whole character.
    EXPECT_EQ(doc.MakeUniqueName(GbkText::FromUtf8(repeated(49) + "y"), 0).Bytes(),
              Utf8ToGbk(repeated(48)) + "_1");
}

TEST_F(KerfanDocEditTest, APasteAtTheWrongLevelChangesNothing) {
    struct Case {
        int nComp, nPoint; // what is copied or cut
        bool bCut;
        int nTargetComp, nTargetPoint;
    };
    const Case cases[] = {
        {0, 0, false, 1, -1}, {0, -1, false, 1, 0}, {0, 1, true, 1, -1}, {0, -1, true, 0, 0}};
    for (const Case& c : cases) {
        Load("A:1,2 B:3");
        doc.SelectItem(c.nComp, c.nPoint);
        c.bCut ? doc.Cut() : doc.Copy();
        doc.SelectItem(c.nTargetComp, c.nTargetPoint);
        const std::string before = Describe(doc);
        const std::size_t undoCount = doc.History().UndoStack().size();
        const HeldObject held = doc.Clipboard().Object();
        recorder.changes.clear();
        for (Place place : {Place::Before, Place::After})
            EXPECT_EQ(doc.Paste(place), Result::WrongLevel);
        EXPECT_EQ(Describe(doc), before);
        EXPECT_EQ(doc.History().UndoStack().size(), undoCount);
        EXPECT_TRUE(doc.Clipboard().Object() == held);
        EXPECT_EQ(doc.Clipboard().IsCutPending(), c.bCut);
        EXPECT_TRUE(recorder.changes.empty());
    }
}

TEST_F(KerfanDocEditTest, RemovalsMoveTheSelectionToTheNeighbour) {
    struct Case {
        const char* model;
        int nComp, nPoint; // the item deleted; -1 a component item
        const char* expected;
        int curComp, curPoint;
        bool bComponentLevel;
    };
    const Case cases[] = {
        {"A:1,2,3", 0, 1, "A:1,3", 0, 1, false},           // the next point
        {"A:1,2,3", 0, 2, "A:1,2", 0, 1, false},           // the last: the previous one
        {"A:1 B:2", 0, 0, "A: B:2", 0, -1, true},          // the only one: its component
        {"A:1 B: C:2,3", 0, -1, "B: C:2,3", 0, -1, false}, // the next component
        {"A:1 B:2,3", 1, -1, "A:1", 0, 0, false},          // the last: the previous one
        {"A:1", 0, -1, "", -1, -1, false},                 // nothing left
    };
    for (const Case& c : cases) {
        for (bool bCut : {false, true}) {
            Load(c.model);
            doc.SelectItem(c.nComp, c.nPoint);
            const std::string before = Describe(doc);
            bCut ? doc.Cut() : doc.Delete();
            EXPECT_EQ(Describe(doc), c.expected) << c.model;
            EXPECT_EQ(doc.CurComp(), c.curComp) << c.model;
            EXPECT_EQ(doc.CurPoint(), c.curPoint) << c.model;
            EXPECT_EQ(doc.IsComponentLevel(), c.bComponentLevel || c.curPoint < 0) << c.model;
            EXPECT_EQ(doc.Clipboard().IsCutPending(), bCut);
            // Undo puts the very object back where it was and makes it current.
            doc.Undo();
            EXPECT_EQ(Describe(doc), before) << c.model;
            EXPECT_EQ(doc.CurComp(), c.nComp);
            EXPECT_EQ(doc.CurPoint(), c.nPoint < 0 ? 0 : c.nPoint);
            EXPECT_EQ(doc.IsComponentLevel(), c.nPoint < 0);
            EXPECT_FALSE(doc.Clipboard().IsCutPending());
            EXPECT_FALSE(doc.CanPaste());
            doc.Redo();
            EXPECT_EQ(Describe(doc), c.expected) << c.model;
        }
    }
}

TEST_F(KerfanDocEditTest, RemovalsAndInsertionsAreAnnouncedOnceComplete) {
    Load("A:1,2,3 B:4");
    struct Listener : CDocListener {
        CKerfanDoc* doc = nullptr;
        std::vector<std::string> seen;
        void OnDocChanged(const DocChangeInfo&) override {
            // Everything is in place, the history included, whenever a listener looks.
            seen.push_back(Describe(*doc) + " " + std::to_string(doc->CurComp()) + "/" +
                           std::to_string(doc->CurPoint()) + " undo " +
                           std::to_string(doc->History().UndoStack().size()));
        }
    } listener;
    listener.doc = &doc;
    doc.AddListener(&listener);
    doc.SelectPoint(1);
    recorder.changes.clear();
    doc.Delete(); // the middle point: the next one takes its place, a move at the same place
    std::vector<DocChangeInfo> expected{{DocChange::Removed, 0, 1, 1},
                                        {DocChange::CurrentMoved, 0, 1},
                                        {DocChange::ComponentChanged, 0}};
    EXPECT_EQ(recorder.changes, expected);
    EXPECT_EQ(listener.seen.back(), "A:1,3 B:4 0/1 undo 1");

    doc.SelectItem(1, -1);
    doc.Copy();
    recorder.changes.clear();
    EXPECT_EQ(doc.Paste(Place::Before), Result::Done);
    expected = {{DocChange::Inserted, 1, -1, 1}, {DocChange::CurrentMoved, 1, 0}};
    EXPECT_EQ(recorder.changes, expected);
    EXPECT_EQ(Describe(doc), "A:1,3 B_1:4_1 B:4");
    doc.RemoveListener(&listener);
}

TEST_F(KerfanDocEditTest, UndoAndRedoMakeTheObjectAtTheRecordsPlaceCurrent) {
    enum Edit { Insert, Add, Delete };
    struct Selection {
        int nComp, nPoint;
        bool bComponentLevel;
    };
    struct Case {
        const char* model;
        int nComp, nPoint; // the item selected; -1 a component item
        Edit edit;
        Selection afterUndo, afterRedo;
    };
    const Case cases[] = {
        // Undoing an Add goes back to what it was added after; redoing it shows the new object.
        {"A:1,2,3", 0, 0, Add, {0, 0, false}, {0, 1, false}},
        {"A:1 B:2", 1, -1, Add, {1, 0, true}, {2, 0, true}},
        // Undoing an Insert shows what now stands at its place.
        {"A:1,2,3", 0, 1, Insert, {0, 1, false}, {0, 1, false}},
        // A deletion undone shows the object back; redone, what the deletion itself showed: the
        // neighbour's first point, so that the next Delete takes a point, as the tree shows.
        {"A:1 B:2", 0, -1, Delete, {0, 0, true}, {0, 0, false}},
        {"A:1 B:2", 1, -1, Delete, {1, 0, true}, {0, 0, false}},
        {"A:1,2", 0, 1, Delete, {0, 1, false}, {0, 0, false}},
    };
    const auto expectSelection = [this](const Selection& expected, const char* model) {
        EXPECT_EQ(doc.CurComp(), expected.nComp) << model;
        EXPECT_EQ(doc.CurPoint(), expected.nPoint) << model;
        EXPECT_EQ(doc.IsComponentLevel(), expected.bComponentLevel) << model;
    };
    for (const Case& c : cases) {
        Load(c.model);
        doc.SelectItem(c.nComp, c.nPoint);
        if (c.edit == Delete) {
            doc.Delete();
        } else {
            doc.Copy();
            ASSERT_EQ(doc.Paste(c.edit == Insert ? Place::Before : Place::After), Result::Done);
        }
        const Selection afterEdit{doc.CurComp(), doc.CurPoint(), doc.IsComponentLevel()};
        doc.Undo();
        expectSelection(c.afterUndo, c.model);
        doc.Redo();
        expectSelection(c.afterRedo, c.model);
        expectSelection(afterEdit, c.model);
    }
}

TEST_F(KerfanDocEditTest, UndoingAValueShowsWhereItChanged) {
    Load("A:1,2 B:3,4");
    doc.SelectItem(1, 1);
    ASSERT_EQ(doc.SetPointRemark(1, 1, "r"), EditRefusal::None);
    ASSERT_EQ(doc.SetComponentRemark(1, "c"), EditRefusal::None);
    doc.SelectItem(0, -1);
    // A component's value: that component, at component level.
    doc.Undo();
    EXPECT_EQ(doc.CurComp(), 1);
    EXPECT_TRUE(doc.IsComponentLevel());
    // A point's value: that point, also from the component level.
    doc.Undo();
    EXPECT_EQ(doc.CurComp(), 1);
    EXPECT_EQ(doc.CurPoint(), 1);
    EXPECT_FALSE(doc.IsComponentLevel());
    doc.SelectItem(0, 0);
    doc.Redo();
    EXPECT_EQ(doc.CurComp(), 1);
    EXPECT_EQ(doc.CurPoint(), 1);
    // Within the shown component a component's value leaves the selection alone.
    doc.Redo();
    EXPECT_EQ(doc.CurPoint(), 1);
    EXPECT_FALSE(doc.IsComponentLevel());
}

TEST_F(KerfanDocEditTest, AComponentWithoutPointsTakesAPointAsItsFirst) {
    for (const Place place : {Place::Before, Place::After}) {
        Load("A:1,2 B:");
        doc.SelectItem(0, 1);
        doc.Copy();
        doc.SelectItem(1, -1);
        ASSERT_TRUE(doc.CanPaste());
        ASSERT_EQ(doc.Paste(place), Result::Done);
        EXPECT_EQ(Describe(doc), "A:1,2 B:2_1");
        EXPECT_EQ(doc.CurComp(), 1);
        EXPECT_EQ(doc.CurPoint(), 0);
        EXPECT_FALSE(doc.IsComponentLevel());
        EXPECT_EQ(doc.Component(1)->strCreateTime, "2013-05-02 10:00:00");
        doc.Undo();
        EXPECT_EQ(Describe(doc), "A:1,2 B:");
        EXPECT_EQ(doc.CurComp(), 1);
        EXPECT_TRUE(doc.IsComponentLevel());
        // Emptied again, it shows no time, as it was loaded.
        EXPECT_EQ(doc.Component(1)->strCreateTime, "0000-00-00 00:00:00");
        doc.Redo();
        EXPECT_EQ(Describe(doc), "A:1,2 B:2_1");
    }
    // The emptied component itself can be copied, and a component pasted after it.
    Load("A:1 B:");
    doc.SelectItem(1, -1);
    doc.Copy();
    EXPECT_EQ(doc.Paste(Place::After), Result::Done);
    EXPECT_EQ(Describe(doc), "A:1 B: B_1:");
}

TEST_F(KerfanDocEditTest, CuttingTheLastComponentEmptiesTheModelAndUndoBringsItBack) {
    Load("A:1,2");
    const COMPOTENT* original = doc.Component(0);
    doc.SelectItem(0, -1);
    recorder.changes.clear();
    doc.Cut();
    EXPECT_EQ(doc.ComponentCount(), 0);
    EXPECT_EQ(doc.CurComp(), -1);
    EXPECT_EQ(doc.CurPoint(), -1);
    EXPECT_FALSE(doc.CanPaste()); // nothing to paste next to
    const std::vector<DocChangeInfo> expected{{DocChange::Removed, 0, -1, 1},
                                              {DocChange::CurrentMoved, -1, -1}};
    EXPECT_EQ(recorder.changes, expected);
    doc.Undo();
    EXPECT_EQ(doc.Component(0), original);
    EXPECT_EQ(doc.CurComp(), 0);
    EXPECT_EQ(doc.CurPoint(), 0);
    EXPECT_TRUE(doc.IsComponentLevel());
}

TEST_F(KerfanDocEditTest, InsertingBeforeTheFirstComponentMakesTheCopyTheFirst) {
    Load("A:1 B:2");
    const COMPOTENT* first = doc.Component(0);
    doc.SelectItem(1, -1);
    doc.Copy();
    doc.SelectItem(0, -1);
    EXPECT_EQ(doc.Paste(Place::Before), Result::Done);
    EXPECT_EQ(Describe(doc), "B_1:2_1 A:1 B:2");
    EXPECT_EQ(doc.Component(1), first);
    EXPECT_EQ(doc.CurComp(), 0);
    EXPECT_TRUE(doc.IsComponentLevel());
    const UndoItemInfo& record = doc.History().UndoStack().back();
    EXPECT_EQ(record.nType, UNDO_INSERT);
    EXPECT_EQ(record.nComp, 0);
    EXPECT_EQ(record.nPoint, -1);
    EXPECT_TRUE(std::holds_alternative<std::monostate>(record.pObject));
    doc.Undo();
    EXPECT_EQ(Describe(doc), "A:1 B:2");
    EXPECT_TRUE(doc.IsComponentLevel());
    EXPECT_EQ(doc.CurComp(), 0);
}

TEST_F(KerfanDocEditTest, CopyAfterCutKeepsTheCutUndoableAndPastesTheCopiedObject) {
    Load("A:1,2,3");
    doc.SelectPoint(0);
    doc.Cut();
    doc.SelectPoint(1); // the point named 3
    doc.Copy();
    EXPECT_FALSE(doc.Clipboard().IsCutPending());
    ASSERT_EQ(doc.History().UndoStack().size(), 1U);
    EXPECT_EQ(doc.Paste(Place::After), Result::Done);
    EXPECT_EQ(Describe(doc), "A:2,3,3_1");
    doc.Undo();
    doc.Undo();
    EXPECT_EQ(Describe(doc), "A:1,2,3");
    EXPECT_EQ(doc.Paste(Place::After), Result::Done); // the copy is still there
    EXPECT_EQ(Describe(doc), "A:1,3_1,2,3");
}

TEST_F(KerfanDocEditTest, ACutObjectIsPastedOnceWithItsNamesWhateverWasRecordedSince) {
    Load("A:1,2 B:3");
    doc.SelectPoint(1);
    doc.Cut();
    const auto cut = std::get<DeepConstPtr<IMAGEINFO>>(doc.Clipboard().Object()).Share();
    doc.MoveMark(0, 0, CaliperMark::Second, {77, 0});
    doc.SelectItem(1, 0);
    doc.Delete(); // B's only point
    doc.SelectItem(0, 0);
    EXPECT_EQ(doc.Paste(Place::Before), Result::Done);
    EXPECT_EQ(Describe(doc), "A:2,1 B:");
    const IMAGEINFO& pasted = *doc.Point(0, 0);
    EXPECT_NE(&pasted, cut.get());
    EXPECT_EQ(pasted.nX2, cut->nX2);
    EXPECT_EQ(pasted.pPicture, cut->pPicture);
    EXPECT_FALSE(doc.CanPaste());
    EXPECT_EQ(doc.Paste(Place::After), Result::NothingToPaste);
}

TEST_F(KerfanDocEditTest, ACopiedPointOutlivesTheDeletionOfItsComponent) {
    Load("A:1,2 B:3");
    const PictureRef picture = doc.Point(0, 1)->pPicture;
    doc.SelectPoint(1);
    doc.Copy();
    doc.MoveMark(0, 1, CaliperMark::Second, {55, 0}); // carried into later copies
    doc.SelectItem(0, -1);
    doc.Delete();
    doc.SelectItem(0, 0);
    ASSERT_EQ(doc.Paste(Place::After), Result::Done);
    EXPECT_EQ(Describe(doc), "B:3,2_1");
    const IMAGEINFO& pasted = *doc.Point(0, 1);
    EXPECT_EQ(pasted.pPicture, picture);
    EXPECT_EQ(pasted.nX2, 55);
    EXPECT_FLOAT_EQ(doc.Component(0)->fMaxWidth, 55.0F);
    EXPECT_EQ(doc.CurPoint(), 1);
}

TEST_F(KerfanDocEditTest, PastedCopiesShareDepthBlocksUntilOneOfThemChanges) {
    Load("A:1,2 B:3");
    doc.SelectItem(0, -1);
    doc.Copy();
    doc.SetDepth(0, 0, "7.5"); // carried into later copies
    ASSERT_EQ(doc.Paste(Place::After), Result::Done);
    ASSERT_EQ(doc.Paste(Place::After), Result::Done);
    const IMAGEINFO& source = *doc.Point(0, 0);
    const IMAGEINFO& first = *doc.Point(1, 0);
    const IMAGEINFO& second = *doc.Point(2, 0);
    EXPECT_EQ(&first.byDepthBlock(), &source.byDepthBlock());
    EXPECT_EQ(&second.byDepthBlock(), &source.byDepthBlock());

    doc.SetDepth(1, 0, "9");
    ASSERT_EQ(doc.SetDepthTime(2, 0, "11:12:13"), EditRefusal::None);
    EXPECT_DOUBLE_EQ(first.EffectiveDepth(), 9.0);
    EXPECT_DOUBLE_EQ(source.EffectiveDepth(), 7.5);
    EXPECT_DOUBLE_EQ(second.EffectiveDepth(), 7.5);
    EXPECT_EQ(source.szDepthTime(), first.szDepthTime());
    EXPECT_NE(source.szDepthTime(), second.szDepthTime());
    // An edit that changes nothing leaves the block shared.
    doc.SetDepth(1, 1, "0");
    EXPECT_EQ(&doc.Point(1, 1)->byDepthBlock(), &doc.Point(0, 1)->byDepthBlock());

    doc.Undo();
    doc.Undo();
    EXPECT_DOUBLE_EQ(first.EffectiveDepth(), 7.5);
    EXPECT_EQ(second.szDepthTime(), source.szDepthTime());
}

TEST_F(KerfanDocEditTest, MarkMovesUndoAndRedoWithoutEmptyingRedo) {
    Load("A:1,2");
    doc.SelectPoint(1);
    doc.Delete();
    doc.Undo(); // a structural record waits for redo
    doc.MoveMark(0, 0, CaliperMark::Second, {30, 40});
    EXPECT_EQ(doc.History().RedoStack().size(), 1U);
    doc.Undo();
    EXPECT_EQ(doc.Point(0, 0)->nX2, 10);
    EXPECT_FLOAT_EQ(doc.Point(0, 0)->fWidthPx, 10.0F);
    EXPECT_EQ(doc.History().RedoStack().size(), 2U);
    doc.Redo();
    EXPECT_EQ(doc.Point(0, 0)->nX2, 30);
    EXPECT_FLOAT_EQ(doc.Point(0, 0)->fWidthPx, 50.0F);
    doc.Redo();
    EXPECT_EQ(Describe(doc), "A:1");
    doc.Revert();
    EXPECT_FALSE(doc.IsModified());
    EXPECT_EQ(doc.Point(0, 0)->nX2, 10);
    EXPECT_EQ(Describe(doc), "A:1,2");
}

TEST_F(KerfanDocEditTest, RecordsLeavingTheHistoryFreeWhatTheyHold) {
    Load("A:1,2 B:3");
    doc.SelectPoint(0);
    doc.Copy();
    ASSERT_EQ(doc.Paste(Place::After), Result::Done);
    std::weak_ptr<const IMAGEINFO> pasted = doc.Component(0)->arrPoints[1].Share();
    doc.Undo(); // held by the redo record only
    EXPECT_FALSE(pasted.expired());
    doc.SelectItem(1, -1);
    doc.Delete(); // a new structural edit drops the redo record
    EXPECT_TRUE(pasted.expired());

    Load("A:1 B:2");
    const std::weak_ptr<const COMPOTENT> cut = doc.Components()[0].Share();
    doc.SelectItem(0, -1);
    doc.Cut();
    doc.SelectItem(0, -1);
    doc.Copy(); // the cut ends; only its record holds the object now
    EXPECT_FALSE(cut.expired());
    doc.ReplaceComponents(MakeModel("C:4"), "");
    EXPECT_TRUE(cut.expired());
}

} // namespace
} // namespace kerfan
