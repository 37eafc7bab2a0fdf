/*
 * Keeps an activated child window inside the main window by working on a copy of its frame. Frames
 * that are minimised or maximised come back untouched. A frame that is too tall or too wide
 * shrinks if it is sizable and moves to the corner in every case. A frame whose left or top edge
 * lies too far out also moves to the corner.
 */
#include "engine/mdi_fit.h"

namespace {

void moveToCorner(ChildFrame& frame)
{
    frame.left = 0;
    frame.top = 0;
}

} // namespace

FitResult FitFormToMDI(const ChildFrame& child, float mainWidth, float mainHeight)
{
    FitResult result{child, false, false};
    if (child.state != FrameState::Normal)
        return result;
    result.touched = true;
    ChildFrame& frame = result.frame;
    // Every test compares the single-precision sum, as the size and place
    // themselves are kept.
    if (frame.height + float(kMdiHeightAllowance) > mainHeight) {
        if (frame.sizable)
            frame.height = mainHeight - float(kMdiHeightAllowance);
        // Example: height 5000 in a main height of 5500 gives 5000 + 1070 > 5500, so a sizable
        // frame becomes 4430 high. A frame that is not sizable keeps its height but still moves to
        // 0,0.
        moveToCorner(frame);
    }
    if (frame.width + float(kMdiWidthAllowance) > mainWidth) {
        if (frame.sizable)
            frame.width = mainWidth - float(kMdiWidthAllowance);
        moveToCorner(frame);
    }
    // The edge tests run after any shrinking, so a frame already moved to the corner passes them.
    if (frame.left + float(kMdiWidthAllowance) > mainWidth)
        moveToCorner(frame);
    if (frame.top + float(kMdiHeightAllowance) > mainHeight)
        moveToCorner(frame);
    result.callResize = frame.sizable;
    return result;
}
