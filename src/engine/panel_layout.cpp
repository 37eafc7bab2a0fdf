/*
 * Computes a panel window's geometry in twips without widgets. InitPanelGeometry derives the
 * natural size from the page sizes, clamps it into the main window and resets both scroll bars.
 * ResizePanelGeometry runs resizePass, which first pulls the outer size within its smallest and
 * largest limits. layOut then decides which scroll bars to show and places the panes, bars,
 * buttons and border frames. The scroll functions move the pages by a bar's value and keep the
 * title page and border frames in line with the content.
 */
#include "engine/panel_layout.h"

#include "engine/button_row.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

// The pane margin on both sides plus the frame's extra width.
constexpr int kNaturalWidthExtra = 2 * kPaneMargin + kPanelExtraWidth; // 390
constexpr int kBarDecisionWidth = kPaneMargin + kPanelExtraWidth; // 270
constexpr int kBandAndFoot = kButtonBand + kPanelExtraHeight; // 1165
// The top margin plus the button band and the foot below the pane.
constexpr int kNaturalHeightExtra = kPaneMargin + kBandAndFoot; // 1285

// The pane's top plus the smallest content pane plus the band and foot. Example: with mainBack top
// 900, the result is 900 + 1500 + 1165 = 3565.
int minimumHeight(const PanelGeometry& p) { return p.mainBack.top() + kMinMainPaneHeight + kBandAndFoot; }
// Example: with mainBack left 120, the result is 120 + 5000 + 150 = 5270.
int minimumWidth(const PanelGeometry& p) { return p.mainBack.left() + kMinMainPaneWidth + kPanelExtraWidth; }

// The largest size follows the natural size, never below the smallest one: a
// page designed smaller than the smallest window would otherwise make the two
// limits correct each other without end.
int maximumHeight(const PanelGeometry& p)
{
    // A shown horizontal bar adds its height to the natural height. Example: 4000 + 255 = 4255,
    // but 4500 if the minimum is 4500.
    return std::max(p.DefFormHeight + (p.ShowHScrollbar ? p.hbar.rect.height() : 0), minimumHeight(p));
}
int maximumWidth(const PanelGeometry& p)
{
    return std::max(p.DefFormWidth + (p.ShowVScrollBar ? p.vbar.rect.width() : 0), minimumWidth(p));
}

struct Corrections {
    bool height = false;
    bool width = false;
};

void layOut(PanelGeometry& p, int mainWidth, int mainHeight)
{
    // A maximised window is never enlarged to make room for a bar.
    const bool maximized = p.state == FrameState::Maximized;
    const int vbarWidth = p.vbar.rect.width();
    const int hbarHeight = p.hbar.rect.height();
    // Each bar is needed when the content's full extent, together with the fixed margins, exceeds
    // the window's outer size.
    p.ShowVScrollBar = p.mainBack.top() + p.mainFront.height() + kBandAndFoot > p.height;
    p.ShowHScrollbar = p.mainBack.left() + p.mainFront.width() + kBarDecisionWidth > p.width;
    // One bar takes room from the other direction; the other bar shows only
    // when the content no longer fits there.
    if (p.ShowVScrollBar && !p.ShowHScrollbar) {
        // A normal window widens to its natural width plus the bar while that still fits the main
        // window with its allowance. Example: 8000 + 255 + 180 = 8435 ≤ 9000. Otherwise the bar
        // eats width, and the horizontal bar is tested again with that width added.
        if (!maximized && p.width + vbarWidth + kMdiWidthAllowance <= mainWidth)
            p.width = p.DefFormWidth + vbarWidth;
        else
            p.ShowHScrollbar = p.mainBack.left() + p.mainFront.width() + kBarDecisionWidth + vbarWidth > p.width;
    }
    if (p.ShowHScrollbar && !p.ShowVScrollBar) {
        if (!maximized && p.height + hbarHeight + kMdiHeightAllowance <= mainHeight)
            p.height = p.DefFormHeight + hbarHeight;
        else
            p.ShowVScrollBar = p.mainBack.top() + p.mainFront.height() + kBandAndFoot + hbarHeight > p.height;
    }

    // With a bar, the pane takes whatever room the window leaves. Without one, it is as large as
    // the content page.
    int paneHeight = p.ShowVScrollBar ? p.height - p.mainBack.top() - kBandAndFoot : p.mainFront.height();
    int paneWidth = p.ShowHScrollbar ? p.width - p.mainBack.left() - kBarDecisionWidth : p.mainFront.width();
    // With both bars shown, the pane gives up each bar's thickness, leaving the corner between
    // them empty.
    if (p.ShowVScrollBar && p.ShowHScrollbar) {
        paneWidth -= vbarWidth;
        paneHeight -= hbarHeight;
    }
    p.mainBack.setSize(QSize(paneWidth, paneHeight));
    p.titleBack.setWidth(paneWidth);

    if (p.ShowVScrollBar) {
        p.vbar.rect = QRect(p.mainBack.left() + paneWidth, p.mainBack.top(), vbarWidth, paneHeight);
        // Example: content 6000 high in a pane 4000 high gives max 2000, small step 320 and large
        // step 3200.
        p.vbar.max = p.mainFront.height() - paneHeight;
        p.vbar.smallChange = scrollSmallChange(paneHeight);
        p.vbar.largeChange = scrollLargeChange(paneHeight);
    } else {
        // Without a bar, the pages return to offset 0, so no scrolled-off part stays hidden.
        p.titleFront.moveTop(0);
        p.mainFront.moveTop(0);
    }
    if (p.ShowHScrollbar) {
        p.hbar.rect = QRect(p.mainBack.left(), p.mainBack.top() + paneHeight, paneWidth, hbarHeight);
        p.hbar.max = p.mainFront.width() - paneWidth;
        p.hbar.smallChange = scrollSmallChange(paneWidth);
        p.hbar.largeChange = scrollLargeChange(paneWidth);
    } else {
        p.titleFront.moveLeft(0);
        p.mainFront.moveLeft(0);
    }
    p.vbar.visible = p.ShowVScrollBar;
    p.hbar.visible = p.ShowHScrollbar;
    // The lower border frame shows only while no horizontal bar takes its place under the pane.
    p.lowerFrameVisible = !p.ShowHScrollbar;
    p.buttons = PlaceButtons(p.buttonCount, p.mainBack, p.hbar.visible, hbarHeight, p.buttonCaptionWidths);
    PlaceBorderFrames(p.upperFrame, p.lowerFrame, p.titleFront, p.mainBack);
}

// One resize pass. A minimised window is left as it is.
void resizePass(PanelGeometry& p, int mainWidth, int mainHeight, Corrections& done)
{
    if (p.state == FrameState::Minimized)
        return;
    bool corrected = false;
    // A correction resizes the window, whose resize event lays it out with the
    // new size; this run then only checks the limits that remain.
    const auto correct = [&](int& measure, int value, bool& directionDone) {
        measure = value;
        directionDone = true;
        corrected = true;
        resizePass(p, mainWidth, mainHeight, done);
    };
    // A maximised window takes whatever size it is given, with no limits applied.
    if (p.state != FrameState::Maximized) {
        if (!done.height && p.height < minimumHeight(p))
            correct(p.height, minimumHeight(p), done.height);
        if (!done.width && p.width < minimumWidth(p))
            correct(p.width, minimumWidth(p), done.width);
        if (!done.height && p.height > maximumHeight(p))
            correct(p.height, maximumHeight(p), done.height);
        if (!done.width && p.width > maximumWidth(p))
            correct(p.width, maximumWidth(p), done.width);
    }
    // Only the innermost pass, which made no correction, lays the window out.
    if (!corrected)
        layOut(p, mainWidth, mainHeight);
}

} // namespace

// nearbyint rounds in the current rounding mode, which defaults to nearest-even. Example: extent
// 1000 gives steps of 80 and 800.
int scrollSmallChange(int extent) { return int(std::nearbyint(0.08f * float(extent))); }
int scrollLargeChange(int extent) { return int(std::nearbyint(0.8f * float(extent))); }

bool InitPanelGeometry(PanelGeometry& p, int mainWidth, int mainHeight)
{
    // Returns false and changes nothing for a minimised or maximised window.
    if (p.state != FrameState::Normal)
        return false;
    p.ShowVScrollBar = false;
    p.ShowHScrollbar = false;
    p.vbar.rect.setWidth(kScrollBarThickness);
    p.hbar.rect.setHeight(kScrollBarThickness);
    p.vbar.visible = false;
    p.hbar.visible = false;

    // The natural outer size is the title page's width plus margins, and the heights of both pages
    // plus margin, button band and foot.
    p.DefFormWidth = p.titleFront.width() + kNaturalWidthExtra;
    p.DefFormHeight = p.titleFront.height() + p.mainFront.height() + kNaturalHeightExtra;
    p.left = 0;
    p.top = 0;
    p.width = p.DefFormWidth;
    p.height = p.DefFormHeight;
    // Clamping here can leave the size below the minimum; the size limits apply only later, in the
    // resize pass.
    if (p.width + kMdiWidthAllowance > mainWidth)
        p.width = mainWidth - kMdiWidthAllowance;
    if (p.height + kMdiHeightAllowance > mainHeight)
        p.height = mainHeight - kMdiHeightAllowance;

    // The title pane sits at the margin, keeps its own width and takes the title page's height.
    p.titleBack = QRect(kPaneMargin, kPaneMargin, p.titleBack.width(), p.titleFront.height());
    // The main pane starts directly under the title pane.
    p.mainBack.moveTopLeft(QPoint(p.titleBack.left(), p.titleBack.top() + p.titleBack.height()));
    p.titleFront.moveTopLeft(QPoint(0, 0));
    p.mainFront.moveTopLeft(QPoint(0, 0));
    p.mainFront.setWidth(p.titleFront.width());

    p.vbar.value = 0;
    p.vbar.min = 0;
    // These maxima come from the designed sizes and go negative when the page is smaller than its
    // pane. layOut recomputes them for any bar it shows.
    p.vbar.max = p.mainFront.height() - p.mainBack.height();
    p.hbar.min = 0;
    p.hbar.max = p.mainFront.width() - p.mainBack.width();
    p.hbar.value = 0;
    return true;
}

void ResizePanelGeometry(PanelGeometry& p, int mainWidth, int mainHeight)
{
    Corrections done;
    resizePass(p, mainWidth, mainHeight, done);
}

void PlaceBorderFrames(QRect& upperFrame, QRect& lowerFrame, const QRect& titleFront, const QRect& mainBack)
{
    // The title page's left edge is minus the horizontal scroll value, so the upper frame (a child
    // of that page) moves right by the same amount and stays in view. Example: a scroll of 300
    // gives x = 320.
    upperFrame = QRect(std::abs(titleFront.left()) + kBorderFrameInset, titleFront.height() - upperFrame.height(),
                       mainBack.width() - kBorderFrameInset, upperFrame.height());
    // Example: mainBack top 900, height 4000 and frame height 165 give a top of 900 + 4000 + 165 −
    // 200 = 4865.
    lowerFrame = QRect(mainBack.left() + kBorderFrameInset,
                       mainBack.top() + mainBack.height() + lowerFrame.height() - kLowerFrameOffset,
                       upperFrame.width(), lowerFrame.height());
}

void ScrollPanelVertically(PanelGeometry& p, int value)
{
    p.vbar.value = value;
    // Only the content page moves vertically; the title page stays put.
    p.mainFront.moveTop(-value);
}

void ScrollPanelHorizontally(PanelGeometry& p, int value)
{
    p.hbar.value = value;
    p.mainFront.moveLeft(-value);
    // The title page follows the content horizontally so headings stay over their columns. The
    // border frames are then placed again, since the upper one depends on the title page's offset.
    p.titleFront.moveLeft(p.mainFront.left());
    PlaceBorderFrames(p.upperFrame, p.lowerFrame, p.titleFront, p.mainBack);
}
