/*
 * Computes a table window's frame size, pane rectangles and scroll bars in twips on a TableFrame
 * copy. InitTableLayout gives a fresh window its natural size, with every pane whole, clipped to
 * the main window. On each resize, ResizeTableLayout restores the natural size if it is missing
 * and corrects the frame against its minimum and natural limits in up to four passes. layOut then
 * decides which bars show and sizes the back panes and bars. The natural size is the title pane
 * plus the main content, with margins, the button band and the caption height.
 */
#include "engine/table_sizing.h"

#include "engine/mdi_fit.h"

#include <cmath>

namespace {
// The extents the frame reserves around the panes, in twips; the two minimums apply to the main
// pane.
constexpr double kMargin = 120;
constexpr double kBorderWidth = 150;
constexpr double kButtonBand = 800;
constexpr double kCaptionHeight = 365;
constexpr double kMinFrameHeight = 500;
constexpr double kMinFrameWidth = 1000;

// A scroll step is a share of the visible extent, rounded and at least 1: a 3000-twip pane steps
// 240 per line and 2400 per page.
int steps(double extent, double share) { return std::max(1, int(std::lround(float(share * extent)))); }

// The natural size: every pane whole, no bars. A first layout that was skipped
// (window not in its normal state) left no natural size of this build, so it
// is taken from the panes as they stand.
void ensureNaturalSize(TableFrame& f)
{
    if (f.FullWidth > 0 && f.FullHeight > 0)
        return;
    // The same formula InitTableLayout uses.
    f.FullHeight = int32_t(std::lround(f.panes.title.height + kMargin + f.panes.leftFront.height + kButtonBand + kCaptionHeight));
    f.FullWidth = int32_t(std::lround(f.panes.title.width + kMargin + f.panes.topFront.width + kMargin + kBorderWidth));
}

// Phase 1: one pass of the size limits; true when it corrected the size.
bool limitSize(TableFrame& f)
{
    const TablePanes& p = f.panes;
    bool corrected = false;
    auto set = [&corrected](double& measure, double value) {
        if (measure != value) {
            measure = value;
            corrected = true;
        }
    };
    // A maximized window is never limited, so the loop in ResizeTableLayout ends at once.
    if (f.maximized)
        return false;
    // The minimum leaves 500 twips of main pane below its top, plus the button band and caption;
    // the width likewise leaves 1000 past its left, plus the border.
    if (f.height < p.mainBack.top + kMinFrameHeight + kButtonBand + kCaptionHeight)
        set(f.height, p.mainBack.top + kMinFrameHeight + kButtonBand + kCaptionHeight);
    if (f.width < p.mainBack.left + kMinFrameWidth + kBorderWidth)
        set(f.width, p.mainBack.left + kMinFrameWidth + kBorderWidth);
    // The frame never exceeds the natural size, plus one bar thickness when the bar flags from the
    // previous layout show that bar: with ShowHScroll the height may reach FullHeight +
    // kTableBarThickness.
    if (f.ShowHScroll && f.height - kTableBarThickness > f.FullHeight)
        set(f.height, f.FullHeight + kTableBarThickness);
    else if (!f.ShowHScroll && f.height > f.FullHeight)
        set(f.height, f.FullHeight);
    if (f.ShowVScroll && f.width - kTableBarThickness > f.FullWidth)
        set(f.width, f.FullWidth + kTableBarThickness);
    else if (!f.ShowVScroll && f.width > f.FullWidth)
        set(f.width, f.FullWidth);
    return corrected;
}

void layOut(TableFrame& f)
{
    TablePanes& p = f.panes;
    // A bar is needed when the whole main content, plus what lies below or beside it, does not fit
    // the frame.
    f.ShowVScroll = p.mainBack.top + p.mainFront.height + kButtonBand + kCaptionHeight > f.height;
    f.ShowHScroll = p.mainBack.left + p.mainFront.width + kMargin + kBorderWidth > f.width;
    // A single bar takes room in the other direction. If the main window has room, the frame
    // becomes the natural size plus one bar thickness; otherwise the second bar is shown too.
    if (f.ShowVScroll && !f.ShowHScroll) {
        if (!f.maximized && f.width + kTableBarThickness + kMdiWidthAllowance <= f.mainWidth)
            f.width = f.FullWidth + kTableBarThickness;
        else
            f.ShowHScroll = true;
    } else if (f.ShowHScroll && !f.ShowVScroll) {
        if (!f.maximized && f.height + kTableBarThickness + kMdiHeightAllowance <= f.mainHeight)
            f.height = f.FullHeight + kTableBarThickness;
        else
            f.ShowVScroll = true;
    }
    // A hidden bar lets the back pane take the front's full extent; a shown one leaves the pane
    // what the frame has left.
    p.mainBack.height = f.ShowVScroll ? f.height - p.mainBack.top - kButtonBand - kCaptionHeight : p.mainFront.height;
    p.mainBack.width = f.ShowHScroll ? f.width - p.mainBack.left - kMargin - kBorderWidth : p.mainFront.width;
    // With both bars shown, each bar takes its thickness from the pane.
    if (f.ShowVScroll && f.ShowHScroll) {
        p.mainBack.width -= kTableBarThickness;
        p.mainBack.height -= kTableBarThickness;
    }
    p.topBack.width = p.mainBack.width;
    p.leftBack.height = p.mainBack.height;
    if (f.ShowVScroll) {
        f.vbar.rect = {p.mainBack.right(), p.mainBack.top, kTableBarThickness, p.mainBack.height};
        // The range is the part of the content that does not fit: 5000-high content in a 3000 view
        // gives max 2000.
        f.vbar.max = int(std::lround(p.mainFront.height - p.mainBack.height));
        f.vbar.smallChange = steps(p.mainBack.height, 0.08);
        f.vbar.largeChange = steps(p.mainBack.height, 0.8);
    } else {
        // Without the bar the front panes go back to offset 0, so no content stays scrolled out of
        // reach.
        p.leftFront.top = 0;
        p.mainFront.top = 0;
    }
    if (f.ShowHScroll) {
        f.hbar.rect = {p.mainBack.left, p.mainBack.bottom(), p.mainBack.width, kTableBarThickness};
        f.hbar.max = int(std::lround(p.mainFront.width - p.mainBack.width));
        f.hbar.smallChange = steps(p.mainBack.width, 0.08);
        f.hbar.largeChange = steps(p.mainBack.width, 0.8);
    } else {
        p.topFront.left = 0;
        p.mainFront.left = 0;
    }
    f.vbar.visible = f.ShowVScroll;
    f.hbar.visible = f.ShowHScroll;
}

} // namespace

bool InitTableLayout(TableFrame& f)
{
    // A minimized or maximized window keeps its frame, and the caller then skips its first layout.
    if (f.minimized || f.maximized)
        return false;
    TablePanes& p = f.panes;
    f.vbar.visible = false;
    f.hbar.visible = false;
    f.FullHeight = int32_t(std::lround(p.title.height + kMargin + p.leftFront.height + kButtonBand + kCaptionHeight));
    f.FullWidth = int32_t(std::lround(p.title.width + kMargin + p.topFront.width + kMargin + kBorderWidth));
    f.width = f.FullWidth;
    f.height = f.FullHeight;
    // The frame is clipped to the main window less the MDI allowances; the natural size stays in
    // FullWidth and FullHeight for later resizes.
    if (f.width + kMdiWidthAllowance > f.mainWidth)
        f.width = f.mainWidth - kMdiWidthAllowance;
    if (f.height + kMdiHeightAllowance > f.mainHeight)
        f.height = f.mainHeight - kMdiHeightAllowance;
    p.title.left = kMargin;
    p.title.top = kMargin;
    // The back panes start at the title's right and bottom edges, as large as their fronts, and
    // the main back pane sits at their corner.
    p.topBack = {p.title.right(), p.title.top, p.topFront.width, p.title.height};
    p.leftBack = {p.title.left, p.title.bottom(), p.title.width, p.leftFront.height};
    // Back and front extents are equal here, so both maxima come out 0.
    f.vbar.max = int(std::lround(p.leftFront.height - p.leftBack.height));
    f.vbar.value = 0;
    f.hbar.max = int(std::lround(p.topFront.width - p.topBack.width));
    f.hbar.value = 0;
    p.mainBack = {p.leftBack.right(), p.topBack.bottom(), p.topBack.width, p.leftBack.height};
    // The fronts move to 0,0 inside their backs; the top and left fronts take the title's height
    // and width.
    p.topFront = {0, 0, p.topFront.width, p.title.height};
    p.leftFront = {0, 0, p.title.width, p.leftFront.height};
    p.mainFront = {0, 0, p.mainBack.width, p.mainBack.height};
    return true;
}

TableResize ResizeTableLayout(TableFrame& f)
{
    if (f.minimized)
        return TableResize::Skipped;
    ensureNaturalSize(f);
    // Each correction would raise a resize of its own that starts again with
    // the corrected size; the limits settle within a few passes because the
    // smallest size never exceeds the natural one.
    for (int pass = 0; pass < 4 && limitSize(f); ++pass) {
    }
    // layOut runs once, after the limits, and sets the bar flags the next resize's limits will
    // read.
    layOut(f);
    return TableResize::LaidOut;
}
