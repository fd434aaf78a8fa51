#include "geometry/PictureFrame.h"

#include <gtest/gtest.h>

namespace kerfan {
namespace {

const GRect kClient{0, 0, 1000, 700};

PictureFrameInput Input(int zoom) {
    PictureFrameInput input;
    input.client = kClient;
    input.picture = {640, 480};
    input.nZoom = zoom;
    input.mark1 = {200, 240};
    input.mark2 = {260, 240};
    return input;
}

TEST(PictureFrameTest, LaysOutPictureMarksTextAndRuler) {
    PictureFrame frame;
    LayOutPictureFrame(frame, Input(0));
    EXPECT_EQ(frame.rcPicture, (GRect{180, 110, 820, 590}));
    EXPECT_EQ(frame.rcText, (GRect{180, 470, 820, 590}));
    EXPECT_EQ(frame.nMarkSize, 15);
    EXPECT_EQ(frame.marks.mark1[0], (GPoint{380, 350}));
    EXPECT_EQ(frame.marks.mark2[0], (GPoint{440, 350}));
    // Tips face each other: mark 1's base lies left of it.
    EXPECT_LT(frame.marks.mark1[1].x, 380);
    EXPECT_EQ(frame.ptRulerStart, (GPoint{180, 350}));
    EXPECT_EQ(frame.ptRulerEnd, (GPoint{820, 350}));

    LayOutPictureFrame(frame, Input(2)); // three-fold: marks scale with the picture
    EXPECT_EQ(frame.rcPicture, (GRect{-460, -370, 1460, 1070}));
    EXPECT_EQ(frame.marks.mark1[0], (GPoint{140, 350}));
    EXPECT_EQ(frame.marks.mark2[0], (GPoint{320, 350}));

    LayOutPictureFrame(frame, Input(-2)); // a third: the smallest marks
    EXPECT_EQ(frame.nMarkSize, 14);
}

TEST(PictureFrameTest, ScrollingKeepsThePictureAndTheRulerHeight) {
    PictureFrame frame;
    PictureFrameInput input = Input(1);
    LayOutPictureFrame(frame, input);
    ASSERT_EQ(frame.rcPicture, (GRect{-140, -130, 1140, 830}));
    frame.rcPicture = frame.rcPicture.Translated(0, -100); // the view scrolled down
    input.nScrollStep = 2;
    LayOutPictureFrame(frame, input);
    EXPECT_EQ(frame.rcPicture, (GRect{-140, -230, 1140, 730}));
    EXPECT_EQ(frame.ptRulerStart.y, 350); // stays on the screen while the picture moves
    EXPECT_EQ(frame.marks.mark1[0], (GPoint{-140 + 400, -230 + 480}));

    // With nothing moving it, the next pass centres it anew.
    input.nScrollStep = 0;
    LayOutPictureFrame(frame, input);
    EXPECT_EQ(frame.rcPicture, (GRect{-140, -130, 1140, 830}));
    EXPECT_EQ(frame.marks.mark1[0], (GPoint{-140 + 400, -130 + 480}));
}

TEST(PictureFrameTest, DraggedMarkStaysWhereItIsAndStopsAtTheEdge) {
    PictureFrame frame;
    PictureFrameInput input = Input(0);
    LayOutPictureFrame(frame, input);
    input.mark1 = {-80, 250}; // dragged past the picture's left edge
    input.bDragging = true;
    input.client = {0, 0, 800, 600}; // a resize during the drag keeps the picture in place
    LayOutPictureFrame(frame, input);
    EXPECT_EQ(frame.rcPicture, (GRect{180, 110, 820, 590}));
    EXPECT_EQ(frame.marks.mark1[0], (GPoint{180, 360}));
    EXPECT_EQ(frame.marks.mark2[0], (GPoint{440, 350}));
}

} // namespace
} // namespace kerfan
