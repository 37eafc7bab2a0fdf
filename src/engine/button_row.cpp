#include "engine/button_row.h"

std::vector<QRect> PlaceButtons(int buttonCount, const QRect& mainBack, bool horizontalBarVisible,
                                int horizontalBarHeight)
{
    std::vector<QRect> buttons;
    if (buttonCount <= 0)
        return buttons;
    const int rowWidth = buttonCount * kButtonWidth + (buttonCount - 1) * kButtonGap;
    const int top = mainBack.top() + mainBack.height() + kButtonRowOffset
                    + (horizontalBarVisible ? horizontalBarHeight : 0);
    int x = mainBack.width() - rowWidth;
    for (int i = 0; i < buttonCount; ++i) {
        buttons.emplace_back(mainBack.left() + x, top, kButtonWidth, kButtonHeight);
        x += kButtonWidth + kButtonGap;
    }
    return buttons;
}
