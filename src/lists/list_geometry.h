#pragma once

#include "core/form_def.h"
#include "engine/table_definitions.h"
#include "engine/table_measure.h"
#include "lists/list_tables.h"
#include "platform/twips.h"

#include <array>
#include <cstdint>
#include <vector>

// The geometry of a list window as plain numbers in twips: the unit sizes
// measured from the captions, the header panes and everything on them, the
// window's natural size and its resize decisions. The window applies it.
//
// The measures are the definition's ten layout fields, in order:
// Layout(0) LeftUnitWidth   title unit width
// Layout(1) RowUnitHeight   grid row height
// Layout(2) ColUnitWidth    data column width
// Layout(3) TopUnitHeight   heading unit row height
// Layout(4) LeftUnitCols    title pane width in title units
// Layout(5) LeftUnitRows    grid rows (Rows)
// Layout(6) TopUnitRows     heading unit rows
// Layout(7) TopUnitCols     heading unit columns
// Layout(8) FullWidth       natural window width
// Layout(9) FullHeight      natural window height

// Widths of the fixed grid columns by table number (0 … 20) and fixed column
// (0 … 7), kept for the run.
constexpr int kFixedWidthTables = 21;
constexpr int kFixedWidthColumns = 8;
extern std::array<std::array<int32_t, kFixedWidthColumns>, kFixedWidthTables> FixedColumnWidths;
// The entry, or 0 outside the table.
int32_t fixedColumnWidth(int tableNumber, int column);

// The sizes of the auto-sized captions come from measureHeadings (no row
// headings): title fronts and column fronts in the heading font, the table
// code and caption in the title font.
void MeasureAppFormUnits(FormDef& def, const ListTableInfo& info, const HeadingSizes& sizes,
                         const std::vector<LabelDef>& cols, const std::vector<LabelDef>& titles);
void SnapAppFormUnitsToPixels(FormDef& def, double twipsPerPixelX, double twipsPerPixelY);

struct ListCounterPlace {
    RectT rect;
    bool inTitle = false; // a fixed column's counter: placed under its title heading
};

struct ListGeometry {
    RectT formTitle[3];
    double titleWidth = 0, titleHeight = 0; // pbxTitle
    double stripWidth = 0, stripHeight = 0; // pbxTopFront (pbxTopBack alike)
    double gridHeight = 0;
    std::vector<RectT> colBack, colFront, titleBack, titleFront;
    std::vector<ListCounterPlace> counters;
};

// Counts the heading units, applies the one-unit rules, snaps, sizes the panes
// and places the headings and counters; writes Layout(0) … Layout(7) into def
// and the table's FixedColumnWidths.
ListGeometry ArrangeAppForm(FormDef& def, const ListTableInfo& info, const HeadingSizes& sizes,
                            const std::vector<LabelDef>& rowHeadings, const std::vector<LabelDef>& cols,
                            const std::vector<LabelDef>& titles, double twipsPerPixelX = kTwipsPerPixel,
                            double twipsPerPixelY = kTwipsPerPixel);

// The first layout: the natural size (written into Layout(8), Layout(9)) and
// the window's size fitted into the main window. `gridFrame` is the grid's own
// border, both edges together: the grid is that much larger than its rows and
// columns, or at its natural size the last row and column would be cut and the
// grid would scroll them out of view with no bar to bring them back.
struct ListPlacement {
    double width = 0, height = 0; // outer window size
    RectT title, topBack, topFront, grid;
};
constexpr int kListMargin = 120;
constexpr int kListRightAllowance = 120 + 150;
constexpr int kListBottomAllowance = 800 + 365;
constexpr int kListBarThickness = 255;
ListPlacement LayoutAppFormGeometry(FormDef& def, double titleWidth, double titleHeight, double stripWidth, double gridHeight,
                                    double gridFrame, double mainWidth, double mainHeight);

// One resize step of a list window.
struct ListFrame {
    bool minimized = false;
    bool maximized = false;
    double width = 0, height = 0;         // outer window size
    double mainWidth = 0, mainHeight = 0; // outer main-window size
    double gridLeft = 0, gridTop = 0;
    double topBackLeft = 0;
    int gridRows = 0;
    // Results of the layout stage.
    bool sizeCorrected = false;
    bool laidOut = false;
    int scrollBars = 0; // 0 none, 1 horizontal, 2 vertical, 3 both
    bool scrollToFirstDataColumn = false;
    bool scrollToFirstDataRow = false;
    double gridWidth = 0, gridHeight = 0; // gridWidth also in: an empty grid keeps its width
    double topBackWidth = 0;
};
// Keeps the size within the minimum and the natural size (unless maximised)
// and lays out with the size that leaves; the scroll-bar flags live in def.
void ResizeAppFormGeometry(ListFrame& frame, FormDef& def);

// The button row: 1100 × 370 each, 100 apart, 215 under the grid, the last
// one's right edge on the grid's right edge.
std::vector<RectT> PlaceAppFormButtonsGeometry(int count, const RectT& grid);
