/*
 * Tests the pure layout arithmetic of list windows. measureHeadings, MeasureAppFormUnits and
 * ArrangeAppForm turn measured heading captions into unit sizes written back into the FormDef and
 * into pane and counter rectangles. LayoutAppFormGeometry gives the natural window size and the
 * grid and top-pane placement within the main window. ResizeAppFormGeometry clamps a dragged frame
 * and chooses scroll bars. PlaceAppFormButtonsGeometry lines the buttons up under the grid. The
 * cases assert twip values, so any change to a margin or rounding constant shows up here as a
 * number.
 */
#include "lists/list_geometry.h"

#include <gtest/gtest.h>

namespace {

// Every caption measures the same, so a case sets only what it tests.
class FixedMeasurer : public CaptionMeasurer {
public:
    // Public and defaulted so a case can change the one size every caption reports.
    SizeT size{300, 200};
    // Ignores both text and font, so heading widths depend only on spans and divisors.
    SizeT captionSize(const QString&, const FontSpec&) const override { return size; }
};

// The divisors are set equal to the spans so a case that changes only the span stays consistent;
// the divisor test overrides them afterwards.
LabelDef heading(int startCol, int startRow, float mergeCol, float mergeRow)
{
    LabelDef d;
    d.Caption = QStringLiteral("x");
    d.StartCol = int16_t(startCol);
    d.StartRow = int16_t(startRow);
    d.MergeCol = mergeCol;
    d.MergeRow = mergeRow;
    d.DivCol = mergeCol;
    d.DivRow = mergeRow;
    return d;
}

// Keeps the FormDef after measurement, because MeasureAppFormUnits writes unit sizes such as
// ColUnitWidth into it, next to the geometry built from it.
struct Arranged {
    FormDef def;
    ListGeometry g;
};

// Runs the steps in the order the layout needs: measure headings, measure units into the def, then
// arrange. The table must be known to listTableInfo, since its result is dereferenced unchecked.
Arranged arrange(const QString& table, int rows, std::vector<LabelDef> cols, bool titleLabel = false,
                 std::vector<LabelDef> titles = {}, SizeT caption = {300, 200})
{
    const ListTableInfo& info = *listTableInfo(table);
    FormDef def;
    def.FormName = table;
    def.Rows = int16_t(rows);
    def.Cols = 3;
    def.StartCol = 2;
    def.FixedRows = 1;
    def.FixedCols = 1;
    def.TitleLabel = titleLabel;
    FixedMeasurer measurer;
    HeadingSizes sizes = measureHeadings(measurer, def, {}, cols, titles);
    // Overwritten after measuring so each case picks the form caption independently of the fixed
    // measurer.
    sizes.formCaption = caption;
    MeasureAppFormUnits(def, info, sizes, cols, titles);
    // Four identical row headings, each spanning two columns; the fixed-width check relies on that
    // two-unit span.
    std::vector<LabelDef> rowHeadings(4, heading(0, 0, 2, 1));
    ListGeometry g = ArrangeAppForm(def, info, sizes, rowHeadings, cols, titles);
    return {def, g};
}

TEST(ListGeometry, UnitSizesFollowTheHeadingsAndTheRowCount)
{
    struct Case {
        const char* what;
        int rows;
        std::vector<LabelDef> cols;
        int colWidth, rowHeight, stripWidth;
    };
    const std::vector<Case> cases = {
        // 300 + 150 is below the minimum 600; one unit column widens to 1000,
        // cut to whole pixels (990), and the strip never goes below 1000.
        {"one-unit strip", 2, {heading(0, 0, 1, 1)}, 990, 360, 1000},
        {"single row", 1, {heading(0, 0, 1, 1), heading(1, 0, 1, 1)}, 600, 330, 1200},
        {"two rows", 2, {heading(0, 0, 1, 1), heading(1, 0, 1, 1)}, 600, 360, 1200},
        {"five units", 3, {heading(0, 0, 5, 1)}, 600, 360, 3000},
    };
    // Strip width is columns × unit width, for example two one-unit headings give 2 × 600 = 1200
    // and one five-unit heading gives 5 × 600 = 3000. Grid height is rows × row height.
    for (const Case& c : cases) {
        const Arranged a = arrange(QStringLiteral("a03t20"), c.rows, c.cols);
        EXPECT_EQ(a.def.ColUnitWidth, c.colWidth) << c.what;
        EXPECT_EQ(a.def.RowUnitHeight, c.rowHeight) << c.what;
        EXPECT_EQ(a.g.stripWidth, c.stripWidth) << c.what;
        EXPECT_EQ(a.g.gridHeight, double(c.rowHeight) * c.rows) << c.what;
        EXPECT_EQ(a.def.LeftUnitRows, c.rows) << c.what;
    }
}

TEST(ListGeometry, TitlePaneOfTheLanguageTableAndItsCaptionCheck)
{
    // The base unit 3240 + 150 is already a whole number of pixels.
    const Arranged shortCaption = arrange(QStringLiteral("a04t10"), 2, {heading(0, 0, 1, 1)}, false, {}, {1000, 200});
    EXPECT_EQ(shortCaption.def.LeftUnitWidth, 3390);
    // The title pane is the unit plus 400, the same 400 at which a04t02's title background starts
    // below.
    EXPECT_EQ(shortCaption.g.titleWidth, 3790);

    // A caption reaching to 1100 + 5000 + 400 widens the one title unit to it.
    const Arranged longCaption = arrange(QStringLiteral("a04t10"), 2, {heading(0, 0, 1, 1)}, false, {}, {5000, 200});
    EXPECT_EQ(longCaption.def.LeftUnitWidth, 6090);
    EXPECT_EQ(longCaption.g.titleWidth, 6490);

    // The pair tables have no row-number margin: the pane is units alone.
    const Arranged pairs = arrange(QStringLiteral("a04t13"), 2, {heading(0, 0, 1, 1)}, true, {heading(0, 0, 2, 1)}, {100, 200});
    // No margin here: exactly eight title units, and the background starts at 0.
    EXPECT_EQ(pairs.g.titleWidth, double(pairs.def.LeftUnitWidth) * 8);
    EXPECT_EQ(pairs.g.titleBack.at(0).left, 0);
    const Arranged simple = arrange(QStringLiteral("a04t02"), 2, {heading(0, 0, 1, 1)}, true, {heading(0, 0, 2, 1)}, {100, 200});
    EXPECT_EQ(simple.g.titleBack.at(0).left, 400);
}

TEST(ListGeometry, CountersSitUnderTheirColumnsAndFixedWidthsComeFromTheLastHeadingRow)
{
    const Arranged a = arrange(QStringLiteral("a03t20"), 2, {heading(0, 0, 1, 1), heading(1, 0, 1, 1), heading(2, 0, 1, 1)});
    // One counter for each column heading.
    ASSERT_EQ(a.g.counters.size(), 3u);
    // Only the first counter lies in the title pane; the rest lie over the strip's data columns.
    EXPECT_TRUE(a.g.counters[0].inTitle);
    EXPECT_FALSE(a.g.counters[1].inTitle);
    // Counter 2 is over data column 0 of the strip: centred in its 600 twips.
    EXPECT_EQ(a.g.counters[1].rect.left, 300 - 150);
    EXPECT_EQ(a.g.counters[2].rect.left, 600 + 300 - 150);
    // Each strip counter sits a fixed distance above the strip's bottom edge.
    EXPECT_EQ(a.g.counters[1].rect.top + 120, a.g.stripHeight - 200);
    // Row heading (FixedRows × FixedCols + 0) spans two title units.
    EXPECT_EQ(fixedColumnWidth(20, 0), 2 * a.def.LeftUnitWidth);
    // A table that was never arranged reads 0, as does index 8, which lies past the eight entries
    // a table holds.
    EXPECT_EQ(fixedColumnWidth(21, 0), 0);
    EXPECT_EQ(fixedColumnWidth(20, 8), 0);
}

TEST(ListGeometry, DivisorsBelowOneAndMissingRowHeadingsAreSafe)
{
    LabelDef zero = heading(0, 0, 1, 1);
    zero.DivCol = 0;
    zero.DivRow = -3;
    // A zero or negative divisor gives the same 990 as the one-unit strip case with divisor 1.
    const Arranged a = arrange(QStringLiteral("a03t20"), 2, {zero});
    EXPECT_EQ(a.def.ColUnitWidth, 990);
    EXPECT_EQ(a.def.TopUnitHeight, 345); // 200 + 150, snapped to 15

    FormDef def;
    def.Rows = 2;
    def.Cols = 2;
    def.FixedRows = 3;
    def.FixedCols = 4;
    // Seeded with a visible value so that an unchanged width can be told apart from a reset.
    FixedColumnWidths[19] = {7, 7, 7, 7, 7, 7, 7, 7};
    // Empty sizes and heading lists: there is no row heading to read a width from.
    ArrangeAppForm(def, *listTableInfo(QStringLiteral("a03t19")), {}, {}, {}, {});
    EXPECT_EQ(fixedColumnWidth(19, 0), 7) << "no row heading to read: the width stays";
}

TEST(ListGeometry, NaturalSizeFitsTheMainWindow)
{
    FormDef def;
    // Title 3000, top 1500, strip 6000, grid 1800 and border 30, inside a main window too large to
    // limit anything.
    ListPlacement p = LayoutAppFormGeometry(def, 3000, 1500, 6000, 1800, 30, 100000, 100000);
    EXPECT_EQ(def.FullHeight, 1500 + 120 + 1800 + 30 + 1165);
    EXPECT_EQ(def.FullWidth, 3000 + 120 + 6000 + 30 + 270);
    EXPECT_EQ(p.width, def.FullWidth);
    EXPECT_EQ(p.grid.left, 120);
    // 1500 + 120: the grid sits under the top pane, after the same 120 offset as the left edge.
    EXPECT_EQ(p.grid.top, 1620);
    // The grid's border comes on top of its rows and columns.
    EXPECT_EQ(p.grid.width, 9030);
    EXPECT_EQ(p.grid.height, 1830);
    // 120 + 3000: the top pane starts where the title columns end.
    EXPECT_EQ(p.topBack.left, 3120);
    // When the main window is smaller than the natural size, the placement shrinks to fit inside
    // it.
    p = LayoutAppFormGeometry(def, 3000, 1500, 6000, 1800, 30, 8000, 4000);
    EXPECT_EQ(p.width, 8000 - 180);
    EXPECT_EQ(p.height, 4000 - 1070);
}

TEST(ListGeometry, ResizeKeepsTheSizeWithinItsLimits)
{
    FormDef def;
    def.FixedRows = 2;
    def.RowUnitHeight = 360;
    def.ColUnitWidth = 600;
    def.FullWidth = 9000;
    def.FullHeight = 5000;
    // The scroll flags are reset on every call because ResizeAppFormGeometry leaves them in the
    // shared def.
    const auto resize = [&def](double width, double height, bool maximized = false) {
        ListFrame f;
        f.width = width;
        f.height = height;
        f.maximized = maximized;
        f.mainWidth = 30000;
        f.mainHeight = 20000;
        f.gridLeft = 120;
        f.gridTop = 1500;
        f.topBackLeft = 3000;
        f.gridRows = 5;
        def.ShowHScroll = def.ShowVScroll = false;
        ResizeAppFormGeometry(f, def);
        return f;
    };
    ListFrame f = resize(500, 500);
    EXPECT_TRUE(f.sizeCorrected);
    // The height is corrected up to the grid top plus two fixed rows of 360 and the constant
    // margin.
    EXPECT_EQ(f.height, 1500 + 720 + 1165);
    EXPECT_EQ(f.width, 3000 + 600 + 255 + 150);
    // 3 means both bars; the vertical one alone is 2.
    EXPECT_EQ(f.scrollBars, 3);

    // Larger than natural, the frame is clamped to FullWidth × FullHeight and scrolls back to the
    // first data cell.
    f = resize(20000, 9000);
    EXPECT_EQ(f.width, 9000);
    EXPECT_EQ(f.height, 5000);
    EXPECT_EQ(f.scrollBars, 0);
    EXPECT_TRUE(f.scrollToFirstDataColumn);
    EXPECT_TRUE(f.scrollToFirstDataRow);
    EXPECT_EQ(f.gridWidth, 9000 - 120 - 270);
    EXPECT_EQ(f.topBackWidth, f.gridWidth - 3000 + 120);

    // Lower than natural: the vertical bar, and the window widens by one bar.
    f = resize(9000, 4000);
    EXPECT_FALSE(f.sizeCorrected);
    EXPECT_EQ(f.scrollBars, 2);
    EXPECT_EQ(f.width, 9255);

    // Maximised: nothing is corrected, and one bar brings the other.
    f = resize(6000, 30000, true);
    EXPECT_FALSE(f.sizeCorrected);
    EXPECT_EQ(f.scrollBars, 3);
}

TEST(ListGeometry, FiveButtonsEndAtTheGridsRightEdge)
{
    // The grid rectangle is left, top, width, height.
    const std::vector<RectT> buttons = PlaceAppFormButtonsGeometry(5, {120, 1000, 9000, 2000});
    ASSERT_EQ(buttons.size(), 5u);
    // The five buttons span 5900 twips, ending at the grid's right edge.
    EXPECT_EQ(buttons[0].left, 120 + 9000 - 5900);
    EXPECT_EQ(buttons[4].right(), 120 + 9000);
    EXPECT_EQ(buttons[2].top, 1000 + 2000 + 215);
    EXPECT_EQ(buttons[2].height, 370);
}

} // namespace
