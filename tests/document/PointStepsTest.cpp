#include "document/PointSteps.h"
#include "document/KerfanDoc.h"

#include <gtest/gtest.h>

namespace kerfan {
namespace {

// Components of 3, 0 and 2 points.
ComponentList File() {
    ComponentList components;
    for (const int count : {3, 0, 2}) {
        auto component = std::make_shared<COMPOTENT>();
        component->arrPoints.resize(static_cast<std::size_t>(count));
        for (auto& point : component->arrPoints)
            point = std::make_shared<IMAGEINFO>();
        components.push_back(component);
    }
    return components;
}

TEST(PointStepsTest, StepsMoveThroughTheWholeFile) {
    using enum PointStep;
    struct Case {
        int nComp, nPoint; // where the step starts
        PointStep step;
        int toComp, toPoint;
    };
    const Case cases[] = {
        {0, 1, First, 0, 0},          {0, 1, Last, 0, 2},
        {0, 0, Previous, 0, 0}, // nothing before the first point of the file
        {0, 2, Next, 1, -1},    // on from the last point, into a component without points
        {1, -1, Next, 2, 0},          {2, 0, Previous, 1, -1},
        {1, -1, Previous, 0, 2}, // back to the last point of the one before
        {2, 1, Next, 2, 1},      // nothing after the last point of the file
        {0, 2, NextComponent, 1, -1}, {2, 1, PreviousComponent, 1, -1},
        {2, 1, NextComponent, 2, 1},  {0, 1, PreviousComponent, 0, 1},
        {1, -1, First, 1, -1},        {1, -1, Last, 1, -1},
    };
    for (const Case& c : cases) {
        CKerfanDoc doc;
        doc.ReplaceComponents(File(), "");
        doc.SelectItem(c.nComp, c.nPoint);
        ASSERT_EQ((std::pair{doc.CurComp(), doc.CurPoint()}), (std::pair{c.nComp, c.nPoint}));
        const bool moved = StepPoint(doc, c.step);
        EXPECT_EQ((std::pair{doc.CurComp(), doc.CurPoint()}), (std::pair{c.toComp, c.toPoint}))
            << c.nComp << "," << c.nPoint << " step " << static_cast<int>(c.step);
        EXPECT_EQ(moved, c.toComp != c.nComp || c.toPoint != c.nPoint);
    }
}

TEST(PointStepsTest, NothingLoadedGoesNowhere) {
    CKerfanDoc doc;
    EXPECT_FALSE(StepPoint(doc, PointStep::Next));
    EXPECT_EQ(doc.CurComp(), -1);
}

} // namespace
} // namespace kerfan
