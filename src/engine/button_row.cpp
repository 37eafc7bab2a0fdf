/*
 * Lays out buttonCount buttons, each at least kButtonWidth wide and widened to its caption width.
 * The row is right-aligned so that the last button ends at mainBack's right edge. Example: two
 * plain buttons give 1100 + 100 + 1100 = 2300; in a pane 8295 wide, the first button starts at
 * 5995.
 */
#include "engine/button_row.h"

#include <algorithm>

std::vector<QRect> PlaceButtons(int buttonCount, const QRect& mainBack, bool horizontalBarVisible,
                                int horizontalBarHeight, const std::vector<int>& captionWidths)
{
    std::vector<QRect> buttons;
    if (buttonCount <= 0)
        return buttons;
    std::vector<int> widths(std::size_t(buttonCount), kButtonWidth);
    int rowWidth = (buttonCount - 1) * kButtonGap;
    for (std::size_t i = 0; i < widths.size(); ++i) {
        if (i < captionWidths.size())
            widths[i] = std::max(kButtonWidth, captionWidths[i]);
        rowWidth += widths[i];
    }
    // The row sits kButtonRowOffset below the pane, and drops by the bar's height while the
    // horizontal bar shows.
    const int top = mainBack.top() + mainBack.height() + kButtonRowOffset
                    + (horizontalBarVisible ? horizontalBarHeight : 0);
    int x = mainBack.width() - rowWidth;
    for (const int width : widths) {
        buttons.emplace_back(mainBack.left() + x, top, width, kButtonHeight);
        x += width + kButtonGap;
    }
    return buttons;
}
