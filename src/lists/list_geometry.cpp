/*
 * Works out a list window's geometry in twips as plain numbers. MeasureAppFormUnits raises the
 * unit sizes in the FormDef from the measured caption sizes. ArrangeAppForm reads those units
 * back, applies the one-unit rules, snaps them to whole pixels, sizes the header panes, places the
 * headings and counters, and fills FixedColumnWidths. LayoutAppFormGeometry turns the pane sizes
 * into the natural window size and a placement that fits the main window. ResizeAppFormGeometry
 * then clamps each later size against that natural size and decides the scroll bars.
 */
#include "lists/list_geometry.h"

#include "engine/mdi_fit.h"

#include <algorithm>
#include <cmath>

// Zero until ArrangeAppForm writes a table's row; an entry keeps its value until that table is
// arranged again.
std::array<std::array<int32_t, kFixedWidthColumns>, kFixedWidthTables> FixedColumnWidths{};

namespace {

// Sizes are brought to whole numbers and divided by a spread of at least one
// unit, the quotient cut toward zero.
long long spreadOver(double size, double divisor)
{
    // The divisor is rounded half-to-even and floored at one, so a zero spread never divides by
    // zero, and the quotient truncates: 1234.6 over 3 gives 1235 / 3 = 411.
    const long long d = std::max<long long>(1, roundHalfEvenWhole(divisor));
    return roundHalfEvenWhole(size) / d;
}

// The size is rounded, then halved with truncation, so an odd size drops the half (601 gives 300)
// and centred positions stay whole.
long long half(double size) { return roundHalfEvenWhole(size) / 2; }

void raiseTo(int32_t& measure, long long value)
{
    if (value > measure)
        measure = int32_t(value);
}

// A caption on its back label: centred vertically, across by its alignment.
RectT captionOn(const RectT& back, const SizeT& own, uint8_t alignment)
{
    RectT front{0, 0, own.width, own.height};
    front.top = back.top + double(half(back.height)) - double(half(own.height));
    // Code 0 insets 80 from the back's left edge, 1 ends 80 short of its right edge and 2 centres;
    // any other code leaves left at 0, not relative to the back. For the top, a 360-high back at
    // 720 with a 195-high caption gives 720 + 180 - 97 = 803.
    switch (alignment) {
    case 0: front.left = back.left + 80; break;
    case 1: front.left = back.left + back.width - 80 - own.width; break;
    case 2: front.left = back.left + double(half(back.width)) - double(half(own.width)); break;
    default: break;
    }
    return front;
}

SizeT sizeAt(const std::vector<SizeT>& sizes, std::size_t i) { return i < sizes.size() ? sizes[i] : SizeT{}; }

} // namespace

int32_t fixedColumnWidth(int tableNumber, int column)
{
    if (tableNumber < 0 || tableNumber >= kFixedWidthTables || column < 0 || column >= kFixedWidthColumns)
        return 0;
    return FixedColumnWidths[std::size_t(tableNumber)][std::size_t(column)];
}

void MeasureAppFormUnits(FormDef& def, const ListTableInfo& info, const HeadingSizes& sizes,
                         const std::vector<LabelDef>& cols, const std::vector<LabelDef>& titles)
{
    def.LeftUnitWidth = info.baseTitleUnit;
    def.RowUnitHeight = 210;
    if (def.TitleLabel)
        for (std::size_t i = 0; i < titles.size(); ++i)
            raiseTo(def.LeftUnitWidth, spreadOver(sizeAt(sizes.titles, i).width, titles[i].DivCol));
    def.ColUnitWidth = 0;
    def.TopUnitHeight = 0;
    // Column width and heading height start at zero and take the largest per-unit share of any
    // column caption; a 1300-wide caption over DivCol 2 asks for 650. Title captions add their
    // heights afterwards.
    for (std::size_t i = 0; i < cols.size(); ++i) {
        raiseTo(def.ColUnitWidth, spreadOver(sizeAt(sizes.cols, i).width, cols[i].DivCol));
        raiseTo(def.TopUnitHeight, spreadOver(sizeAt(sizes.cols, i).height, cols[i].DivRow));
    }
    if (def.TitleLabel)
        for (std::size_t i = 0; i < titles.size(); ++i)
            raiseTo(def.TopUnitHeight, spreadOver(sizeAt(sizes.titles, i).height, titles[i].DivRow));
    // The 150 padding is added after the maxima, so that 650 becomes 800. The 600 floor comes
    // after the padding, so a form without column captions gets 600 rather than 150.
    def.LeftUnitWidth += 150;
    def.RowUnitHeight += 150;
    def.ColUnitWidth += 150;
    def.TopUnitHeight += 150;
    def.ColUnitWidth = std::max<int32_t>(def.ColUnitWidth, 600);
}

void SnapAppFormUnitsToPixels(FormDef& def, double twipsPerPixelX, double twipsPerPixelY)
{
    // Twips per pixel are rounded and kept at least 1, so the modulo is defined. Each measure is
    // then cut down to whole pixels: 815 at 15 twips per pixel becomes 810.
    const long long px = std::max<long long>(1, roundHalfEvenWhole(twipsPerPixelX));
    const long long py = std::max<long long>(1, roundHalfEvenWhole(twipsPerPixelY));
    def.LeftUnitWidth -= int32_t(def.LeftUnitWidth % px);
    def.ColUnitWidth -= int32_t(def.ColUnitWidth % px);
    def.RowUnitHeight -= int32_t(def.RowUnitHeight % py);
    def.TopUnitHeight -= int32_t(def.TopUnitHeight % py);
}

ListGeometry ArrangeAppForm(FormDef& def, const ListTableInfo& info, const HeadingSizes& sizes,
                            const std::vector<LabelDef>& rowHeadings, const std::vector<LabelDef>& cols,
                            const std::vector<LabelDef>& titles, double twipsPerPixelX, double twipsPerPixelY)
{
    ListGeometry g;
    const double margin = info.rowNumberColumn ? 400 : 0;
    g.formTitle[0] = {0, 0, 1000, 600};
    const RectT& box = g.formTitle[0];
    g.formTitle[1] = {box.left + double(half(box.width)) - double(half(sizes.formName.width)),
                      box.top + double(half(box.height)) - double(half(sizes.formName.height)), sizes.formName.width,
                      sizes.formName.height};
    g.formTitle[2] = {box.left + box.width + 100, 0, sizes.formCaption.width, sizes.formCaption.height};

    def.LeftUnitRows = def.Rows;
    def.LeftUnitCols = info.titleUnits;
    def.TopUnitCols = 0;
    def.TopUnitRows = 0;
    // Heading units are the furthest StartCol+MergeCol and StartRow+MergeRow reached by any column
    // caption, rounded; with no column captions both stay 0.
    for (const LabelDef& c : cols) {
        if (c.StartCol + c.MergeCol > def.TopUnitCols)
            def.TopUnitCols = int32_t(roundHalfEvenWhole(c.StartCol + c.MergeCol));
        if (c.StartRow + c.MergeRow > def.TopUnitRows)
            def.TopUnitRows = int32_t(roundHalfEvenWhole(c.StartRow + c.MergeRow));
    }
    // One-unit rules: a lone heading column is at least 1000 wide, and a lone grid row under 500
    // high is set to 330, even one taller than 330. They run before snapping, so their values end
    // up pixel-aligned too.
    if (def.TopUnitCols == 1 && def.ColUnitWidth < 1000)
        def.ColUnitWidth = 1000;
    if (def.LeftUnitRows == 1 && def.RowUnitHeight < 500)
        def.RowUnitHeight = 330;
    SnapAppFormUnitsToPixels(def, twipsPerPixelX, twipsPerPixelY);

    g.gridHeight = double(def.RowUnitHeight) * def.LeftUnitRows;
    g.stripWidth = std::max(1000.0, double(def.ColUnitWidth) * def.TopUnitCols);
    g.titleWidth = double(def.LeftUnitWidth) * def.LeftUnitCols + margin;
    const double headings = double(def.TopUnitHeight) * def.TopUnitRows;
    // With a title label, the box or name height, the heading rows and 800 stack. Otherwise the
    // headings plus 400 only need to clear the box: 2 heading rows of 360 give max(1120, 600, name
    // height).
    if (def.TitleLabel)
        g.titleHeight = std::max(g.formTitle[0].height, g.formTitle[1].height) + headings + 800;
    else
        g.titleHeight = std::max({headings + 400, g.formTitle[0].height, g.formTitle[1].height});

    // When the caption's right edge passes the title pane, the title unit is recomputed to spread
    // that edge over the title units and snapped again: a 2500-wide caption ends at 3600, so 3
    // units become 1200 each. A pane without title units keeps its width.
    const double captionRight = g.formTitle[2].right() + margin;
    if (g.titleWidth < captionRight && def.LeftUnitCols > 0) {
        def.LeftUnitWidth = int32_t(spreadOver(captionRight - margin, def.LeftUnitCols));
        SnapAppFormUnitsToPixels(def, twipsPerPixelX, twipsPerPixelY);
        g.titleWidth = double(def.LeftUnitWidth) * def.LeftUnitCols + margin;
    }
    g.stripHeight = g.titleHeight;

    // Fixed column c gets MergeCol title units of the row heading at index FixedRows × FixedCols +
    // c; with 1 fixed row and 2 fixed columns, column 1 reads entry 3. A table or column out of
    // range, or a missing entry, keeps the old value.
    const int number = tableNumberOfTable(info.table);
    for (int c = 0; c < def.FixedCols; ++c) {
        const std::size_t entry = std::size_t(def.FixedRows * def.FixedCols + c);
        if (number >= 0 && number < kFixedWidthTables && c < kFixedWidthColumns && entry < rowHeadings.size())
            FixedColumnWidths[std::size_t(number)][std::size_t(c)] =
                int32_t(roundHalfEvenWhole(rowHeadings[entry].MergeCol * def.LeftUnitWidth));
    }

    // Heading rows stack up to 400 above the strip's bottom. With 2 heading rows of 360 in a 1120
    // strip, row 0 starts at 1120 - 400 - 720 = 0 and row 1 at 360.
    for (std::size_t i = 0; i < cols.size(); ++i) {
        const LabelDef& c = cols[i];
        const RectT back{double(c.StartCol) * def.ColUnitWidth,
                         g.stripHeight - 400 - double(def.TopUnitRows - c.StartRow) * def.TopUnitHeight,
                         double(c.MergeCol) * def.ColUnitWidth, double(c.MergeRow) * def.TopUnitHeight};
        g.colBack.push_back(back);
        g.colFront.push_back(captionOn(back, sizeAt(sizes.cols, i), c.Alignment));
    }
    if (def.TitleLabel)
        for (std::size_t i = 0; i < titles.size(); ++i) {
            const LabelDef& t = titles[i];
            const RectT back{double(t.StartCol) * def.LeftUnitWidth + margin,
                             g.titleHeight - 400 - double(def.TopUnitRows - t.StartRow) * def.TopUnitHeight,
                             double(t.MergeCol) * def.LeftUnitWidth, double(t.MergeRow) * def.TopUnitHeight};
            g.titleBack.push_back(back);
            g.titleFront.push_back(captionOn(back, sizeAt(sizes.titles, i), t.Alignment));
        }
    // There is one 300 × 240 counter per grid column, centred 200 above the strip's bottom, with
    // column numbers starting at 1. Columns before StartCol keep left 0 and are marked inTitle;
    // the rest are centred in their data column, so StartCol 3 with 810-wide units puts column 3
    // at 405 - 150 = 255.
    for (int k = 0; k < def.Cols; ++k) {
        const int n = k + 1;
        ListCounterPlace place;
        place.rect = {0, g.stripHeight - 200 - 120, 300, 240};
        place.inTitle = n < def.StartCol;
        if (!place.inTitle)
            place.rect.left = double(n - def.StartCol) * def.ColUnitWidth + double(half(def.ColUnitWidth)) - 150;
        g.counters.push_back(place);
    }
    return g;
}

ListPlacement LayoutAppFormGeometry(FormDef& def, double titleWidth, double titleHeight, double stripWidth, double gridHeight,
                                    double gridFrame, double mainWidth, double mainHeight)
{
    // The natural height stacks title pane, margin, grid, frame and bottom allowance, and the
    // width does the same across with the right allowance. Both are rounded into Layout(8) and
    // Layout(9); only the placement below is cut to fit the main window.
    def.FullHeight = int32_t(std::lround(titleHeight + kListMargin + gridHeight + gridFrame + kListBottomAllowance));
    def.FullWidth = int32_t(std::lround(titleWidth + kListMargin + stripWidth + gridFrame + kListRightAllowance));
    ListPlacement p;
    p.width = def.FullWidth;
    p.height = def.FullHeight;
    if (p.width + kMdiWidthAllowance > mainWidth)
        p.width = mainWidth - kMdiWidthAllowance;
    if (p.height + kMdiHeightAllowance > mainHeight)
        p.height = mainHeight - kMdiHeightAllowance;
    p.title = {kListMargin, kListMargin, titleWidth, titleHeight};
    p.topBack = {p.title.right(), p.title.top, stripWidth, titleHeight};
    p.topFront = {0, 0, stripWidth, titleHeight};
    p.grid = {p.title.left, p.title.bottom(), titleWidth + stripWidth + gridFrame, gridHeight + gridFrame};
    return p;
}

void ResizeAppFormGeometry(ListFrame& f, FormDef& def)
{
    f.sizeCorrected = false;
    f.laidOut = false;
    if (f.minimized)
        return;
    if (!f.maximized) {
        // The limits use the bar flags that def kept from the previous step. The minimum is the
        // fixed rows, or one data column, plus allowances; the maximum is the natural size; each
        // limit grows by a bar shown across it. The maximum checks run last, so if the limits
        // cross, the maximum wins.
        const double bar = kListBarThickness;
        const double minHeight = f.gridTop + def.FixedRows * double(def.RowUnitHeight) + kListBottomAllowance
            + (def.ShowHScroll ? bar : 0);
        const double minWidth = f.topBackLeft + def.ColUnitWidth + bar + 150 + (def.ShowVScroll ? bar : 0);
        const double maxHeight = def.FullHeight + (def.ShowHScroll ? bar : 0);
        const double maxWidth = def.FullWidth + (def.ShowVScroll ? bar : 0);
        const auto correct = [&f](double& size, double to) {
            size = to;
            f.sizeCorrected = true;
        };
        if (f.height < minHeight)
            correct(f.height, minHeight);
        if (f.width < minWidth)
            correct(f.width, minWidth);
        if (f.height > maxHeight)
            correct(f.height, maxHeight);
        if (f.width > maxWidth)
            correct(f.width, maxWidth);
    }
    f.laidOut = true;
    def.ShowVScroll = f.height < def.FullHeight;
    f.scrollToFirstDataColumn = false;
    if (f.width >= def.FullWidth) {
        def.ShowHScroll = false;
        f.scrollToFirstDataColumn = true;
    } else {
        def.ShowHScroll = true;
    }
    // A vertical bar takes width. If one more bar's width would push the window past the main
    // window less its allowance, or the window is maximised, a horizontal bar is added too;
    // otherwise the window widens to natural width plus a bar. The height block mirrors this, and
    // a horizontal bar added here skips it.
    if (def.ShowVScroll && !def.ShowHScroll) {
        if (f.width + kListBarThickness + kMdiWidthAllowance > f.mainWidth || f.maximized)
            def.ShowHScroll = true;
        else if (f.width != def.FullWidth + kListBarThickness)
            f.width = def.FullWidth + kListBarThickness;
    }
    if (def.ShowHScroll && !def.ShowVScroll) {
        if (f.height + kListBarThickness + kMdiHeightAllowance > f.mainHeight || f.maximized)
            def.ShowVScroll = true;
        else if (f.height != def.FullHeight + kListBarThickness)
            f.height = def.FullHeight + kListBarThickness;
    }
    // Bit 1 is horizontal and bit 2 vertical, so 3 is both: the code ListGridView::setScrollBars
    // takes.
    f.scrollBars = (def.ShowVScroll ? 2 : 0) + (def.ShowHScroll ? 1 : 0);
    f.scrollToFirstDataRow = f.scrollBars == 0 && f.gridRows > def.FixedRows;
    // A grid with rows fills the window less the allowances; an empty grid is one row high and
    // keeps the width it came in with.
    if (f.gridRows > 0) {
        f.gridHeight = f.height - f.gridTop - kListBottomAllowance;
        f.gridWidth = f.width - f.gridLeft - kListRightAllowance;
    } else {
        f.gridHeight = def.RowUnitHeight;
    }
    f.topBackWidth = f.gridWidth - f.topBackLeft + kListMargin;
}

std::vector<RectT> PlaceAppFormButtonsGeometry(int count, const RectT& grid)
{
    std::vector<RectT> buttons;
    // Each button takes 1100 plus a 100 gap, and starting at width minus (total - 100) drops the
    // last gap. So two buttons start at width - 2300 and width - 1100, and the last ends on the
    // grid's right edge.
    const double total = count * (1100.0 + 100.0);
    double x = grid.width - (total - 100);
    for (int i = 0; i < count; ++i) {
        buttons.push_back({grid.left + x, grid.top + grid.height + 215, 1100, 370});
        x += 1100 + 100;
    }
    return buttons;
}
