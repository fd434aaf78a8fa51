#include "DatBuilder.h"
#include "DocRecorder.h"

#include "dat/DatReader.h"
#include "document/KerfanDoc.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

namespace kerfan {
namespace {

// A (inspection): three points; B (monitoring): one; C (inspection): none.
ComponentList Fixture() {
    std::vector<test::RawComponent> raw(3);
    const char* names[] = {"A", "B", "C"};
    const int types[] = {TEST_INSPECTION, TEST_MONITORING, TEST_INSPECTION};
    const int counts[] = {3, 1, 0};
    for (std::size_t i = 0; i < raw.size(); ++i) {
        raw[i].name = names[i];
        raw[i].testType = types[i];
        for (int j = 0; j < counts[i]; ++j) {
            test::RawPoint point;
            point.name = "P" + std::to_string(j);
            raw[i].points.push_back(point);
        }
    }
    const std::string bytes = test::BuildDat(raw);
    std::istringstream in(bytes);
    return ReadDatStream(in, bytes.size()).components;
}

class KerfanDocChecksTest : public ::testing::Test {
protected:
    void SetUp() override {
        doc.ReplaceComponents(Fixture(), "");
        doc.AddListener(&recorder);
    }
    void TearDown() override { doc.RemoveListener(&recorder); }

    // "1[010] 0[0] 1[]": each component's check, its points' in brackets.
    std::string States() const {
        std::string text;
        for (int i = 0; i < doc.ComponentCount(); ++i) {
            text += (text.empty() ? "" : " ") + std::string(doc.IsChecked(i, -1) ? "1" : "0") + "[";
            for (int j = 0; j < doc.PointCount(i); ++j)
                text += doc.IsChecked(i, j) ? "1" : "0";
            text += "]";
        }
        return text;
    }

    CKerfanDoc doc;
    test::DocRecorder recorder;
};

TEST_F(KerfanDocChecksTest, ClicksAndCommandsFollowTheTreesRules) {
    struct Step {
        const char* what;
        void (*act)(CKerfanDoc&);
        const char* after;
    };
    const Step steps[] = {
        {"a point checks its component", [](CKerfanDoc& d) { d.ClickCheck(0, 1); },
         "1[010] 0[0] 0[]"},
        {"unchecking it leaves the component", [](CKerfanDoc& d) { d.ClickCheck(0, 1); },
         "1[000] 0[0] 0[]"},
        {"unchecking a component unchecks its points", [](CKerfanDoc& d) { d.ClickCheck(0, -1); },
         "0[000] 0[0] 0[]"},
        {"checking one checks them all", [](CKerfanDoc& d) { d.ClickCheck(0, -1); },
         "1[111] 0[0] 0[]"},
        {"one item alone", [](CKerfanDoc& d) { d.SetChecked(1, 0, true); }, "1[111] 0[1] 0[]"},
        {"monitored components", [](CKerfanDoc& d) { d.CheckByTestType(TEST_MONITORING); },
         "0[000] 1[1] 0[]"},
        {"inspected ones", [](CKerfanDoc& d) { d.CheckByTestType(TEST_INSPECTION); },
         "1[111] 0[0] 1[]"},
        {"no other type", [](CKerfanDoc& d) { d.CheckByTestType(TEST_NO_WIDTH); },
         "1[111] 0[0] 1[]"},
        {"everything", [](CKerfanDoc& d) { d.CheckAll(true); }, "1[111] 1[1] 1[]"},
    };
    for (const Step& step : steps) {
        step.act(doc);
        EXPECT_EQ(States(), step.after) << step.what;
    }
    EXPECT_TRUE(doc.IsAllChecked());
    EXPECT_EQ(recorder.changes.size(), 8U); // one each; the refused type tells nothing
    EXPECT_EQ(recorder.changes.front(), (DocChangeInfo{DocChange::ChecksChanged, 0}));
    EXPECT_EQ(recorder.changes.back(), (DocChangeInfo{DocChange::ChecksChanged}));
    EXPECT_FALSE(doc.IsModified()); // checks are no edit

    doc.ClickCheck(0, 2);
    EXPECT_FALSE(doc.IsAllChecked());
    EXPECT_EQ(
        doc.CheckedItems(true),
        (std::vector<CheckItemInfo>{{0, -1, 2}, {0, 0}, {0, 1}, {1, -1, 1}, {1, 0}, {2, -1, 0}}));
    EXPECT_EQ(doc.CheckedItems(false), (std::vector<CheckItemInfo>{{0, 0}, {0, 1}, {1, 0}}));
}

TEST_F(KerfanDocChecksTest, ChecksStayWithTheirItemsThroughEdits) {
    doc.ClickCheck(0, 2);
    doc.ClickCheck(2, -1);
    ASSERT_EQ(States(), "1[001] 0[0] 1[]");

    // Removing a point before it moves its check along with it.
    doc.SelectComponent(0);
    doc.SelectPoint(0);
    doc.Delete();
    EXPECT_EQ(States(), "1[01] 0[0] 1[]");
    // What comes back comes unchecked, as a new item does.
    doc.Undo();
    EXPECT_EQ(States(), "1[001] 0[0] 1[]");

    // A cut point takes its check along, and comes back without it.
    doc.SelectComponent(0);
    doc.SelectPoint(2);
    doc.Cut();
    EXPECT_EQ(States(), "1[00] 0[0] 1[]");
    doc.Undo();
    EXPECT_EQ(States(), "1[000] 0[0] 1[]");

    // A load starts without checks.
    const ComponentList same = doc.Components();
    doc.ReplaceComponents(same, "");
    EXPECT_EQ(States(), "0[000] 0[0] 0[]");
    EXPECT_FALSE(doc.IsAllChecked());
    doc.ReplaceComponents({}, "");
    doc.CheckAll(true);
    EXPECT_FALSE(doc.IsAllChecked()); // never for an empty model
}

} // namespace
} // namespace kerfan
