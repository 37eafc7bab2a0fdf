#pragma once

#include "engine/table_measure.h"

#include <cstdint>

// The first layout and the resize of a grid table window as plain numbers in
// twips: natural size, size limits, when each scroll bar shows, how the frames
// clip the pages, and the bars' ranges. The window applies the result.

// The panes of a table window: fixed Back frames with sliding Front pages.
struct TablePanes {
    RectT title, topBack, topFront, leftBack, leftFront, mainBack, mainFront;
};

struct TableBar {
    RectT rect;
    bool visible = false;
    int max = 0;
    int value = 0;
    int smallChange = 1;
    int largeChange = 1;
};

struct TableFrame {
    bool minimized = false;
    bool maximized = false;
    double width = 0; // outer size of the window
    double height = 0;
    double mainWidth = 0; // outer size of the main window
    double mainHeight = 0;
    TablePanes panes;
    TableBar vbar, hbar;
    int32_t FullWidth = 0;
    int32_t FullHeight = 0;
    bool ShowVScroll = false;
    bool ShowHScroll = false;
};

constexpr int kTableBarThickness = 255;

// The first layout; false and nothing changed when the window is minimised
// or maximised.
bool InitTableLayout(TableFrame& frame);

enum class TableResize { Skipped, LaidOut };
// The resize: the size limits first, then the layout pass with the size they
// leave. Skipped for a minimised window.
TableResize ResizeTableLayout(TableFrame& frame);
