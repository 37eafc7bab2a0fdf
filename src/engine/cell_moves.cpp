/*
 * Rows are counted from 1 and columns from 0. findCellMove maps a key code to a target cell and
 * returns the current cell when nothing moves. The two scroll functions give a bar value that
 * brings a control inside its frame, or nullopt to leave the bar alone.
 */
#include "engine/cell_moves.h"

#include <cmath>

namespace {
using Grid = std::vector<std::vector<bool>>;

bool isEnabled(const Grid& grid, int row, int col)
{
    return row >= 1 && row <= int(grid.size()) && col >= 0 && col < int(grid[row - 1].size()) && grid[row - 1][col];
}
int leftmostEnabled(const Grid& grid, int row)
{
    for (int c = 0; c < int(grid[row - 1].size()); ++c)
        if (grid[row - 1][c])
            return c;
    return -1;
}
// First looks for an enabled cell in the same column, in the key's direction. Failing that, it
// takes the leftmost enabled cell of the nearest row that has one.
std::optional<CellMove> vertical(const Grid& grid, int row, int col, int step)
{
    for (int r = row + step; r >= 1 && r <= int(grid.size()); r += step)
        if (isEnabled(grid, r, col))
            return CellMove{r, col};
    for (int r = row + step; r >= 1 && r <= int(grid.size()); r += step)
        if (const int c = leftmostEnabled(grid, r); c >= 0)
            return CellMove{r, c};
    return std::nullopt;
}
std::optional<CellMove> across(const Grid& grid, int row, int from, int step)
{
    const int cols = int(grid[row - 1].size());
    for (int c = from; c >= 0 && c < cols; c += step)
        if (grid[row - 1][c])
            return CellMove{row, c};
    return std::nullopt;
}
} // namespace

CellMove findCellMove(const Grid& enabled, int row, int col, int key, bool caretAtStart, bool caretAtEnd)
{
    const CellMove stay{row, col};
    if (row < 1 || row > int(enabled.size()))
        return stay;
    std::optional<CellMove> target;
    switch (key) {
    case 38: target = vertical(enabled, row, col, -1); break;
    case 40: target = vertical(enabled, row, col, +1); break;
    // Left, Right, Home and End leave the cell only when the caret is already at the matching edge
    // of its text.
    case 39: if (caretAtEnd) target = across(enabled, row, col + 1, +1); break;
    case 37: if (caretAtStart) target = across(enabled, row, col - 1, -1); break;
    case 36: if (caretAtStart) target = across(enabled, row, 0, +1); break;
    case 35: if (caretAtEnd) target = across(enabled, row, int(enabled[row - 1].size()) - 1, -1); break;
    // Enter moves to the next enabled cell to the right, then to the leftmost enabled cell of a
    // later row. With none left, it stays and sets pastLastRow.
    case 13:
        target = across(enabled, row, col + 1, +1);
        for (int r = row + 1; !target && r <= int(enabled.size()); ++r)
            if (const int c = leftmostEnabled(enabled, r); c >= 0)
                target = CellMove{r, c};
        if (!target)
            return CellMove{row, col, true};
        break;
    default: break;
    }
    return target.value_or(stay);
}

// Example: position 5000, size 300, frame 4000, page 0. Then 5300 > 4000 gives v = 1300, used only
// if barMax allows it. A control above the view, such as page -2000 with position 1000, sets the
// value to the position, 1000.
std::optional<int> tableScrollValue(const ScrollAxis& a)
{
    std::optional<int> value;
    double page = a.pageOffset;
    if (a.position + page + a.size > a.frameExtent) {
        const double v = a.position + a.size - a.frameExtent;
        if (v <= a.barMax) {
            value = int(std::lround(v));
            page = -*value;
        }
    }
    if (a.position + page < 0)
        value = int(std::lround(a.position));
    return value;
}

std::optional<int> panelScrollValue(const ScrollAxis& a, int margin)
{
    std::optional<int> value;
    double page = a.pageOffset;
    if (a.containerOffset + page + a.position + a.size > a.frameExtent) {
        // Unlike the table case, a value past barMax is clamped to barMax rather than dropped. The
        // margin keeps space below the control.
        const double v = margin + a.containerOffset + a.position + a.size - a.frameExtent;
        value = v <= a.barMax ? int(std::lround(v)) : a.barMax;
        page = -*value;
    }
    if (a.position + a.containerOffset + page < 0)
        value = int(std::lround(a.position + a.containerOffset));
    return value;
}
