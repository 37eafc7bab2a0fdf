/*
 * Checks the pure geometry helpers against tables of cases: fitting a child frame into the main
 * window, placing a right-aligned row of buttons under a pane, and laying out a panel's title and
 * content pages with frames, buttons and scroll bars. Panels are built by designedPanel, then
 * InitPanelGeometry and ResizePanelGeometry lay them out for a given main-window size; later tests
 * change width, height or state and resize again. All sizes are in twips, and the expected numbers
 * are the ones the code must reproduce exactly.
 */
#include "engine/button_row.h"
#include "engine/mdi_fit.h"
#include "engine/panel_layout.h"

#include <gtest/gtest.h>

namespace {

// Main-window size for every fit case; the cases put the allowed child size at 11820 × 7930, which
// is 180 narrower and 1070 lower.
constexpr float kMainWidth = 12000;
constexpr float kMainHeight = 9000;

// touched says the frame was considered at all; resized says a resize call is needed.
struct FitCase {
    const char* name;
    ChildFrame child;
    ChildFrame expected;
    bool touched;
    bool resized;
};

TEST(FitFormToMDI, CasesTable)
{
    // Minimised and maximised frames are left alone; a normal frame that overflows moves to 0,0
    // and, if sizable, shrinks to the allowance, e.g. 8230 − 300 = 7930 high; a fixed border moves
    // but keeps its size; a frame at exactly 11820 × 7930 stays where it is.
    const FitCase cases[] = {
        {"minimised keeps everything", {FrameState::Minimized, true, 500, 500, 20000, 20000},
         {FrameState::Minimized, true, 500, 500, 20000, 20000}, false, false},
        {"maximised keeps everything", {FrameState::Maximized, true, 500, 500, 20000, 20000},
         {FrameState::Maximized, true, 500, 500, 20000, 20000}, false, false},
        {"sizable, 300 too tall", {FrameState::Normal, true, 400, 300, 5000, 8230},
         {FrameState::Normal, true, 0, 0, 5000, 7930}, true, true},
        {"sizable, too wide", {FrameState::Normal, true, 400, 300, 12000, 5000},
         {FrameState::Normal, true, 0, 0, 11820, 5000}, true, true},
        {"fixed border, too tall and wide", {FrameState::Normal, false, 400, 300, 13000, 9500},
         {FrameState::Normal, false, 0, 0, 13000, 9500}, true, false},
        {"dragged right", {FrameState::Normal, true, 11900, 700, 3000, 3000},
         {FrameState::Normal, true, 0, 0, 3000, 3000}, true, true},
        {"dragged down", {FrameState::Normal, true, 700, 8000, 3000, 3000},
         {FrameState::Normal, true, 0, 0, 3000, 3000}, true, true},
        {"well inside", {FrameState::Normal, true, 700, 800, 3000, 3000},
         {FrameState::Normal, true, 700, 800, 3000, 3000}, true, true},
        {"exactly at the allowance", {FrameState::Normal, true, 700, 800, 11820, 7930},
         {FrameState::Normal, true, 700, 800, 11820, 7930}, true, true},
    };
    for (const FitCase& c : cases) {
        // The result is examined field by field, so the case table's frame state and border flag
        // are not compared.
        const FitResult fit = FitFormToMDI(c.child, kMainWidth, kMainHeight);
        SCOPED_TRACE(c.name);
        EXPECT_EQ(fit.touched, c.touched);
        EXPECT_EQ(fit.callResize, c.resized);
        EXPECT_EQ(fit.frame.left, c.expected.left);
        EXPECT_EQ(fit.frame.top, c.expected.top);
        EXPECT_EQ(fit.frame.width, c.expected.width);
        EXPECT_EQ(fit.frame.height, c.expected.height);
    }
}

// lefts gives each button's expected left edge; top is shared by the whole row.
struct ButtonCase {
    const char* name;
    int count;
    QRect pane;
    bool bar;
    std::vector<int> lefts;
    int top;
};

TEST(PlaceButtons, CasesTable)
{
    // Buttons are 1100 wide with 100 between them and end at the pane's right edge, e.g. 5120 −
    // 1100 = 4020; the top is the pane's bottom 4000 plus 215, and 255 more with the horizontal
    // bar; a narrow pane pushes lefts negative.
    const ButtonCase cases[] = {
        {"three under a 5000 pane", 3, QRect(120, 1000, 5000, 3000), false, {1620, 2820, 4020}, 4215},
        {"with the horizontal bar", 3, QRect(120, 1000, 5000, 3000), true, {1620, 2820, 4020}, 4470},
        {"pane narrower than the row", 3, QRect(120, 1000, 2000, 3000), false, {-1380, -180, 1020}, 4215},
        {"single button", 1, QRect(120, 1000, 5000, 3000), false, {4020}, 4215},
    };
    for (const ButtonCase& c : cases) {
        SCOPED_TRACE(c.name);
        const auto buttons = PlaceButtons(c.count, c.pane, c.bar, 255);
        ASSERT_EQ(buttons.size(), c.lefts.size());
        for (std::size_t i = 0; i < buttons.size(); ++i) {
            EXPECT_EQ(buttons[i].left(), c.lefts[i]);
            EXPECT_EQ(buttons[i].top(), c.top);
            EXPECT_EQ(buttons[i].width(), 1100);
            EXPECT_EQ(buttons[i].height(), 370);
        }
        // However many buttons there are, the row's right end meets the pane's right end.
        EXPECT_EQ(buttons.back().left() + buttons.back().width(), c.pane.left() + c.pane.width());
    }
}

TEST(PlaceButtons, ACaptionWiderThanItsButtonWidensItAndTheRowStaysRightAligned)
{
    // The middle caption needs 1400 twips; the others fit the standard width.
    const auto buttons = PlaceButtons(3, QRect(120, 1000, 5000, 3000), false, 255, {600, 1400, 1100});
    // Widths become max(1100, caption): 1100, 1400, 1100; with 100 gaps from the right, lefts are
    // 4020, 2520 and 1320.
    ASSERT_EQ(buttons.size(), 3u);
    EXPECT_EQ(buttons[0].left(), 1320);
    EXPECT_EQ(buttons[0].width(), 1100);
    EXPECT_EQ(buttons[1].left(), 2520);
    EXPECT_EQ(buttons[1].width(), 1400);
    EXPECT_EQ(buttons[2].left(), 4020);
    EXPECT_EQ(buttons[2].width(), 1100);
}

// A register-like panel: title page 9000 × 1200, content 4000 high, three buttons.
PanelGeometry designedPanel(int contentHeight = 4000, int titleWidth = 9000)
{
    PanelGeometry p;
    p.titleFront = QRect(0, 0, titleWidth, 1200);
    p.titleBack = p.titleFront;
    p.mainFront = QRect(0, 0, titleWidth, contentHeight);
    p.mainBack = p.mainFront;
    // Only the frames' heights are designed; layout fills in their position and width.
    p.upperFrame.setHeight(165);
    p.lowerFrame.setHeight(165);
    p.buttonCount = 3;
    return p;
}

PanelGeometry openedPanel(int mainWidth, int mainHeight, int contentHeight = 4000, int titleWidth = 9000)
{
    PanelGeometry p = designedPanel(contentHeight, titleWidth);
    EXPECT_TRUE(InitPanelGeometry(p, mainWidth, mainHeight));
    // Init lays the panel out once, then a resize applies the limits and scroll bars for the same
    // main size.
    ResizePanelGeometry(p, mainWidth, mainHeight);
    return p;
}

TEST(PanelLayout, NaturalSizeWithoutBars)
{
    const PanelGeometry p = openedPanel(15000, 12000);
    // Natural width is 120 + 9000 + 270 = 9390; natural height is 1320 + 4000 + 1165 = 6485.
    EXPECT_EQ(p.DefFormWidth, 9390);
    EXPECT_EQ(p.DefFormHeight, 6485);
    EXPECT_EQ(p.width, 9390);
    EXPECT_EQ(p.height, 6485);
    EXPECT_FALSE(p.ShowVScrollBar);
    EXPECT_FALSE(p.ShowHScrollbar);
    EXPECT_TRUE(p.lowerFrameVisible);
    EXPECT_EQ(p.mainBack, QRect(120, 1320, 9000, 4000));
    EXPECT_EQ(p.titleBack, QRect(120, 120, 9000, 1200));
    // The last button's right edge lines up with the content's right edge, 120 + 9000.
    EXPECT_EQ(p.buttons.back().left() + 1100, 9120);
    EXPECT_EQ(p.upperFrame, QRect(20, 1035, 8980, 165));
    EXPECT_EQ(p.lowerFrame, QRect(140, 5285, 8980, 165));
}

TEST(PanelLayout, MinimisedOrMaximisedGetsNoFirstLayout)
{
    for (FrameState state : {FrameState::Minimized, FrameState::Maximized}) {
        PanelGeometry p = designedPanel();
        p.state = state;
        p.width = 777;
        // Init refuses a minimised or maximised panel and leaves its width and natural size
        // untouched.
        EXPECT_FALSE(InitPanelGeometry(p, 15000, 12000));
        EXPECT_EQ(p.width, 777);
        EXPECT_EQ(p.DefFormWidth, 0);
    }
}

// Width and height are set before a resize; the expected values are what the limits leave.
struct LimitCase {
    const char* name;
    bool hbarShown;
    bool vbarShown;
    int width;
    int height;
    int expectedWidth;
    int expectedHeight;
};

TEST(PanelLayout, SizeLimits)
{
    // Natural 9390 × 6485; the smallest size is 5270 × 3985.
    const LimitCase cases[] = {
        {"dragged larger without bars", false, false, 11000, 8000, 9390, 6485},
        {"dragged too small", false, false, 3000, 2000, 5270, 3985},
    };
    for (const LimitCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A 30000 main window leaves room, so only the panel's own limits apply.
        PanelGeometry p = openedPanel(30000, 30000);
        p.width = c.width;
        p.height = c.height;
        // Larger than natural without bars snaps back to 9390 × 6485; smaller than the minimum
        // rises to 5270 × 3985.
        ResizePanelGeometry(p, 30000, 30000);
        EXPECT_EQ(p.width, c.expectedWidth);
        EXPECT_EQ(p.height, c.expectedHeight);
    }
}

TEST(PanelLayout, MaximisedWindowIgnoresLimits)
{
    PanelGeometry p = openedPanel(30000, 30000);
    p.state = FrameState::Maximized;
    p.width = 3000;
    p.height = 2000;
    // A maximised panel keeps whatever size it is given.
    ResizePanelGeometry(p, 30000, 30000);
    EXPECT_EQ(p.width, 3000);
    EXPECT_EQ(p.height, 2000);
}

// A maximised window cannot widen for its vertical bar: the horizontal one
// shows only when the content no longer fits beside it.
TEST(PanelLayout, MaximisedTallContentGetsTheHorizontalBarOnlyWhenItNoLongerFits)
{
    struct Case {
        const char* name;
        int width;
        bool hbar;
    };
    // Content 9000 wide from 120, the bar decision 270, the vertical bar 255.
    const Case cases[] = {{"room beside the bar", 9645, false}, {"one twip short", 9644, true}};
    // 9645 is exactly 120 + 9000 + 270 + 255; one twip less no longer fits the content beside the
    // vertical bar.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PanelGeometry p = openedPanel(30000, 30000, 8000);
        p.state = FrameState::Maximized;
        p.width = c.width;
        p.height = 6000;
        ResizePanelGeometry(p, 30000, 30000);
        EXPECT_TRUE(p.ShowVScrollBar);
        EXPECT_EQ(p.ShowHScrollbar, c.hbar);
        EXPECT_EQ(p.hbar.visible, c.hbar);
    }
}

TEST(PanelLayout, TallContentWidensForTheVerticalBarOnly)
{
    // Content 8000 high: natural height 10485 exceeds what a 10000-high main window allows.
    const PanelGeometry p = openedPanel(15000, 10000, 8000);
    // The height stops at 10000 − 1070 = 8930, so the 8000-high content needs the vertical bar.
    EXPECT_EQ(p.height, 8930);
    EXPECT_TRUE(p.ShowVScrollBar);
    EXPECT_FALSE(p.ShowHScrollbar);
    // Room is left to widen by the bar's 255, so no horizontal bar is needed.
    EXPECT_EQ(p.width, 9390 + 255);
    EXPECT_EQ(p.mainBack.height(), 8930 - 1320 - 1165);
    EXPECT_EQ(p.vbar.rect, QRect(9120, 1320, 255, p.mainBack.height()));
    EXPECT_EQ(p.vbar.max, 8000 - p.mainBack.height());
    EXPECT_TRUE(p.lowerFrameVisible);
}

TEST(PanelLayout, WindowThatCannotWidenShowsBothBars)
{
    // The main window leaves no room for the vertical bar's 255 twips.
    const PanelGeometry p = openedPanel(9570, 10000, 8000);
    EXPECT_TRUE(p.ShowVScrollBar);
    EXPECT_TRUE(p.ShowHScrollbar);
    EXPECT_EQ(p.width, 9390);
    // The allowed width is 9570 − 180 = 9390, so the panel cannot widen: the vertical bar's 255
    // comes out of the pane, which then needs a horizontal bar too.
    EXPECT_EQ(p.mainBack.width(), 9390 - 120 - 270 - 255);
    EXPECT_EQ(p.mainBack.height(), 8930 - 1320 - 1165 - 255);
    EXPECT_FALSE(p.lowerFrameVisible);
    // With the horizontal bar under the pane, the lower frame hides and buttons drop by the bar's
    // 255.
    EXPECT_EQ(p.buttons[0].top(), p.mainBack.top() + p.mainBack.height() + 215 + 255);
}

TEST(PanelLayout, ScrollStepsFollowThePane)
{
    // For a 4410 pane the steps match 4410 × 0.08 rounded to 353 and 4410 × 0.8 = 3528.
    EXPECT_EQ(scrollSmallChange(4410), 353);
    EXPECT_EQ(scrollLargeChange(4410), 3528);
    PanelGeometry p = designedPanel(8000);
    ASSERT_TRUE(InitPanelGeometry(p, 15000, 30000));
    // Chosen so the content pane comes out exactly 4410 high.
    p.height = 1320 + 4410 + 1165;
    ResizePanelGeometry(p, 15000, 30000);
    ASSERT_TRUE(p.ShowVScrollBar);
    EXPECT_EQ(p.mainBack.height(), 4410);
    EXPECT_EQ(p.vbar.smallChange, 353);
    EXPECT_EQ(p.vbar.largeChange, 3528);
}

TEST(PanelLayout, HorizontalScrollMovesBothPagesAndKeepsTheUpperFrame)
{
    PanelGeometry p = openedPanel(9570, 10000, 8000);
    // Horizontal scrolling shifts both front pages left by 300; the upper frame ends at 320.
    ScrollPanelHorizontally(p, 300);
    EXPECT_EQ(p.mainFront.left(), -300);
    EXPECT_EQ(p.titleFront.left(), -300);
    EXPECT_EQ(p.upperFrame.left(), 320);
    // Vertical scrolling moves only the content page; the title stays at top 0.
    ScrollPanelVertically(p, 500);
    EXPECT_EQ(p.mainFront.top(), -500);
    EXPECT_EQ(p.titleFront.top(), 0);
}

TEST(PanelLayout, PageSmallerThanTheSmallestWindowSettles)
{
    // Title page 3000 wide, content 600 high: the natural size is below the
    // smallest size, which then wins without the limits fighting.
    PanelGeometry p = openedPanel(30000, 30000, 600, 3000);
    // The natural size of a 3000 × 600 panel is below the minimum, so 5270 × 3985 wins.
    EXPECT_EQ(p.width, 5270);
    EXPECT_EQ(p.height, 120 + 1200 + 2665);
    p.width = 20000;
    p.height = 20000;
    // A large drag settles back to the minimum, since the natural size cannot exceed it.
    ResizePanelGeometry(p, 30000, 30000);
    EXPECT_EQ(p.width, 5270);
    EXPECT_EQ(p.height, 3985);
}

} // namespace
