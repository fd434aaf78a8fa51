/*
 * Pins which cells of the component grid and the point table open for editing, and with which
 * editor and byte limit. The component rules depend on the column alone, while the point rules
 * also read the point: a picture opens the width date and time, a depth flag the depth columns.
 * Both are asked past their last column too, where no cell may open.
 */
#include "edit/CellRules.h"
#include "document/GridColumns.h"
#include "model/ImageInfo.h"

#include <gtest/gtest.h>

namespace kerfan {
namespace {

constexpr CellEditor N = CellEditor::None;
constexpr CellEditor T = CellEditor::Text;
constexpr CellEditor D = CellEditor::Date;
constexpr CellEditor H = CellEditor::Time;

TEST(CellRulesTest, TheComponentGridOpensNameTypeAndRemark) {
    // The creation date and time come from the first point: an edit there could not last.
    const CellEditor expected[13] = {N, T, CellEditor::TestType, N, N, N, N, N, N, N, N, N, T};
    for (int col = 0; col < 13; ++col)
        EXPECT_EQ(ComponentCellEdit(col).editor, expected[col]) << col;
    EXPECT_EQ(ComponentCellEdit(13).editor, N);
    EXPECT_EQ(ComponentCellEdit(-1).editor, N);
    // The limit counts bytes in the encoding bUtf8 selects: 99 bytes of UTF-8 hold 33 Chinese
    // characters, 49 bytes of GBK hold 24.
    EXPECT_EQ(ComponentCellEdit(1).nMaxBytes, 99U);
    EXPECT_TRUE(ComponentCellEdit(1).bUtf8);
    EXPECT_EQ(ComponentCellEdit(12).nMaxBytes, 49U);
    EXPECT_FALSE(ComponentCellEdit(12).bUtf8);
}

TEST(CellRulesTest, ThePointTableOpensWidthAndDepthCellsOnlyForTheirMeasurements) {
    struct Case {
        bool bWidth, bDepth;
        CellEditor expected[9];
    };
    const Case cases[] = {
        {false, false, {N, T, N, N, N, N, N, N, T}},
        {true, false, {N, T, N, D, H, N, N, N, T}},
        {false, true, {N, T, N, N, N, T, D, H, T}},
        {true, true, {N, T, N, D, H, T, D, H, T}},
    };
    for (const Case& c : cases) {
        IMAGEINFO point;
        if (c.bWidth)
            point.pPicture = std::make_shared<const IMAGEBUFFER>(std::string("jpeg"));
        // A flag of 1e-6 must count as no depth, so a plain test against zero would wrongly open
        // columns 5 to 7.
        point.SetDepthFlag(c.bDepth ? 1.0 : 1e-6);
        for (int col = 0; col < 9; ++col)
            EXPECT_EQ(PointCellEdit(point, col).editor, c.expected[col])
                << "width " << c.bWidth << " depth " << c.bDepth << " column " << col;
        EXPECT_EQ(PointCellEdit(point, 9).editor, N);
    }
    IMAGEINFO both;
    both.pPicture = std::make_shared<const IMAGEBUFFER>(std::string("jpeg"));
    both.SetDepthFlag(1.0);
    EXPECT_EQ(PointCellEdit(both, 1).nMaxBytes, 99U);
    EXPECT_EQ(PointCellEdit(both, 4).nMaxBytes, 99U);
    EXPECT_EQ(PointCellEdit(both, 7).nMaxBytes, 103U);
    EXPECT_EQ(PointCellEdit(both, 8).nMaxBytes, 49U);
}

} // namespace
} // namespace kerfan
