#pragma once

#include <QRect>

#include <vector>

// The row of command buttons under a window's main pane, right-aligned with
// the pane and stepping down under the horizontal scroll bar while it shows.
// All measures in twips.
constexpr int kButtonWidth = 1100;
constexpr int kButtonHeight = 370;
constexpr int kButtonGap = 100;
constexpr int kButtonRowOffset = 215;

// A button whose caption needs more than kButtonWidth (captionWidths[i],
// when given) grows to it and the row grows leftwards.
std::vector<QRect> PlaceButtons(int buttonCount, const QRect& mainBack, bool horizontalBarVisible,
                                int horizontalBarHeight, const std::vector<int>& captionWidths = {});
