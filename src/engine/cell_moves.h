#pragma once

#include <optional>
#include <vector>

// Where the keys move between the cells of a table window, and how far the
// scroll bars go to bring a focused control into view. Plain logic over the
// enabled state of the cells and twips.

namespace vbkey {
constexpr int Enter = 13;
constexpr int Escape = 27;
constexpr int End = 35;
constexpr int Home = 36;
constexpr int Left = 37;
constexpr int Up = 38;
constexpr int Right = 39;
constexpr int Down = 40;
constexpr int Delete = 46;
constexpr int F2 = 113;
constexpr int Backspace = 8;
constexpr int PageUp = 33;
constexpr int PageDown = 34;
constexpr int Insert = 45;
constexpr int F1 = 112;
} // namespace vbkey

struct CellMove {
    int row = 0; // from 1
    int col = 0; // element index
    bool pastLastRow = false; // Enter found no enabled cell to the right or below
};

// enabled[r - 1][c]: whether cell (r, c) can take the focus. The answer is the
// current cell itself when the key does not move.
CellMove findCellMove(const std::vector<std::vector<bool>>& enabled, int row, int col, int key, bool caretAtStart,
                      bool caretAtEnd);

// One axis of a control that should be seen inside a frame.
struct ScrollAxis {
    double position = 0; // the control's Left or Top
    double size = 0; // its Width or Height
    double containerOffset = 0; // offsets of the frames it lies in, inside the page
    double pageOffset = 0; // the page's Left or Top (minus the bar's value)
    double frameExtent = 0; // the visible frame's Width or Height
    int barMax = 0;
};
// Table windows: the bar moves only when the needed value fits its range,
// without margin. Answers the bar's new value, or nullopt when it stays.
std::optional<int> tableScrollValue(const ScrollAxis& axis);
// Panel windows: the value is clamped to the range, and `margin` twips are
// kept under the control (100 vertically, 0 across).
std::optional<int> panelScrollValue(const ScrollAxis& axis, int margin);
