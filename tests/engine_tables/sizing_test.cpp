/*
 * Tests the pure sizing rules of a table frame. InitTableLayout derives the natural size from the
 * built panes and fits the window into the main window. ResizeTableLayout then clamps a user's
 * size, decides which scroll bars are needed and sizes the back panes and bars. Every case starts
 * from the same built frame, so its numbers trace back to the frame's comment, with 255 more taken
 * by each scroll bar.
 */
#include "engine/table_sizing.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// A table whose panes the build left: title 3000 × 1000, row page 4000 high,
// column page 6000 wide. Natural size: 3000 + 120 + 6000 + 270 = 9390 wide,
// 1000 + 120 + 4000 + 1165 = 6285 high.
TableFrame built(double mainWidth, double mainHeight)
{
    // Only the title and front panes are set; the back panes and the full size are left for
    // InitTableLayout to compute.
    TableFrame f;
    f.mainWidth = mainWidth;
    f.mainHeight = mainHeight;
    f.panes.title = {0, 0, 3000, 1000};
    f.panes.leftFront = {0, 0, 3000, 4000};
    f.panes.topFront = {0, 0, 6000, 1000};
    f.panes.mainFront = {0, 0, 6000, 4000};
    return f;
}

TEST(InitTableLayout, NaturalSizeFittedIntoTheMainWindow)
{
    // With a main window much larger than the table, the window takes its natural size, and the
    // main back pane starts after the margin plus the title: 120 + 3000 = 3120 across and 120 +
    // 1000 = 1120 down.
    TableFrame f = built(20000, 20000);
    ASSERT_TRUE(InitTableLayout(f));
    EXPECT_EQ(f.FullWidth, 9390);
    EXPECT_EQ(f.FullHeight, 6285);
    EXPECT_EQ(f.width, 9390);
    EXPECT_EQ(f.panes.title.left, 120);
    EXPECT_EQ(f.panes.mainBack.left, 3120);
    EXPECT_EQ(f.panes.mainBack.top, 1120);
    EXPECT_EQ(f.panes.mainBack.width, 6000);

    // A main window smaller than the natural size caps the window at 8000 - 180 wide and 5000 -
    // 1070 high.
    TableFrame small = built(8000, 5000);
    ASSERT_TRUE(InitTableLayout(small));
    EXPECT_EQ(small.width, 8000 - 180);
    EXPECT_EQ(small.height, 5000 - 1070);

    // A maximised frame is not laid out at all, and its full size stays 0.
    TableFrame maximized = built(20000, 20000);
    maximized.maximized = true;
    EXPECT_FALSE(InitTableLayout(maximized));
    EXPECT_EQ(maximized.FullWidth, 0);
}

// vbar and hbar are the expected scroll bars; frameWidth and frameHeight are the expected size of
// the main back pane.
struct ResizeCase {
    const char* name;
    double mainWidth, mainHeight;
    double width, height;
    bool maximized;
    double wantWidth, wantHeight;
    bool vbar, hbar;
    double frameWidth, frameHeight;
};

TEST(ResizeTableLayout, TableOfCases)
{
    // For example, a height of 1000 is raised to 1120 + 1665 = 2785, leaving 2785 - 1120 - 1165 =
    // 500 for the rows, which is less than 4000, so the vertical bar shows and the width grows by
    // 255. In the both-bars case, widening to 9645 would exceed the 9500 main window, so the width
    // stays at 9390 and each bar takes 255 from the pane.
    const ResizeCase cases[] = {
        {"fits: no bars", 20000, 20000, 9390, 6285, false, 9390, 6285, false, false, 6000, 4000},
        {"larger than natural is undone", 20000, 20000, 12000, 9000, false, 9390, 6285, false, false, 6000, 4000},
        {"smallest height, then widened for the bar", 20000, 20000, 9390, 1000, false, 9390 + 255, 1120 + 1665, true, false, 6000, 500},
        {"smallest width, then lowered for the bar", 20000, 20000, 1000, 6285, false, 3120 + 1150, 6285 + 255, false, true, 880, 4000},
        {"too low: widens for the vertical bar", 20000, 5000, 9390, 3930, false, 9390 + 255, 3930, true, false, 6000, 3930 - 1120 - 1165},
        {"too low and no room to widen: both bars", 9500, 5000, 9390, 3930, false, 9390, 3930, true, true,
         9390 - 3120 - 270 - 255, 3930 - 1120 - 1165 - 255},
        {"maximised and too small: both bars, no correction", 9000, 5000, 8000, 3000, true, 8000, 3000, true, true,
         8000 - 3120 - 270 - 255, 3000 - 1120 - 1165 - 255},
    };
    for (const ResizeCase& c : cases) {
        TableFrame f = built(c.mainWidth, c.mainHeight);
        // Each case first takes the natural size, then imposes the user's size and state before
        // resizing.
        ASSERT_TRUE(InitTableLayout(f));
        f.width = c.width;
        f.height = c.height;
        f.maximized = c.maximized;
        ASSERT_EQ(ResizeTableLayout(f), TableResize::LaidOut) << c.name;
        EXPECT_EQ(f.width, c.wantWidth) << c.name;
        EXPECT_EQ(f.height, c.wantHeight) << c.name;
        EXPECT_EQ(f.ShowVScroll, c.vbar) << c.name;
        EXPECT_EQ(f.ShowHScroll, c.hbar) << c.name;
        EXPECT_EQ(f.panes.mainBack.width, c.frameWidth) << c.name;
        EXPECT_EQ(f.panes.mainBack.height, c.frameHeight) << c.name;
        // The heading panes must follow the main pane so rows and columns stay aligned.
        EXPECT_EQ(f.panes.topBack.width, f.panes.mainBack.width) << c.name;
        EXPECT_EQ(f.panes.leftBack.height, f.panes.mainBack.height) << c.name;
    }
}

TEST(ResizeTableLayout, BarRangesStepsAndDisappearingBar)
{
    // 9500 × 5000 is the both-bars case of the table above.
    TableFrame f = built(9500, 5000);
    ASSERT_TRUE(InitTableLayout(f));
    ResizeTableLayout(f);
    ASSERT_TRUE(f.ShowVScroll);
    // The range is the part of the 4000-high rows that is hidden; the steps are 8% and 80% of the
    // visible height, rounded.
    EXPECT_EQ(f.vbar.max, int(4000 - f.panes.mainBack.height));
    EXPECT_EQ(f.vbar.smallChange, int(std::lround(0.08 * f.panes.mainBack.height)));
    EXPECT_EQ(f.vbar.largeChange, int(std::lround(0.8 * f.panes.mainBack.height)));
    EXPECT_EQ(f.vbar.rect.left, f.panes.mainBack.right());
    EXPECT_EQ(f.hbar.rect.top, f.panes.mainBack.bottom());

    // Scroll the fronts, then give the window its full size in a large main window: with both bars
    // gone, every front must return to offset 0, since nothing is left to scroll.
    f.panes.mainFront.top = -300;
    f.panes.leftFront.top = -300;
    f.panes.mainFront.left = -200;
    f.panes.topFront.left = -200;
    f.mainWidth = f.mainHeight = 20000;
    f.width = f.FullWidth;
    f.height = f.FullHeight;
    ResizeTableLayout(f);
    EXPECT_FALSE(f.ShowVScroll);
    EXPECT_FALSE(f.ShowHScroll);
    EXPECT_EQ(f.panes.mainFront.top, 0);
    EXPECT_EQ(f.panes.leftFront.top, 0);
    EXPECT_EQ(f.panes.mainFront.left, 0);
    EXPECT_EQ(f.panes.topFront.left, 0);
}

TEST(ResizeTableLayout, MinimisedIsNeverLaidOut)
{
    TableFrame f = built(20000, 20000);
    InitTableLayout(f);
    // A minimised frame is skipped and its size is left exactly as it was, even a width of 10.
    f.minimized = true;
    f.width = 10;
    EXPECT_EQ(ResizeTableLayout(f), TableResize::Skipped);
    EXPECT_EQ(f.width, 10);
}

} // namespace
