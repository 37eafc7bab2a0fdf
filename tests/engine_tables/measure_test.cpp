/*
 * Tests the pure measuring and arranging steps of a table window, all in twips. wholeDiv divides
 * by a rounded divisor, MeasureLabelUnits turns caption sizes into unit sizes, SnapUnitsToPixels
 * rounds those units down to whole pixels, and ArrangeFormControls turns the units into the
 * TableGeometry of every pane and label. Each case builds its LabelDefs with the label helper and
 * its HeadingSizes by hand, so every expected number can be traced from the inputs.
 * ArrangeFormControls can rewrite unit sizes and LeftUnitCols in the FormDef it is given, so tests
 * check the def as well as the returned geometry.
 */
#include "engine/table_measure.h"

#include <gtest/gtest.h>

namespace {

// Builds one label at a start row and column with its merge and division factors; division
// defaults to 1 and alignment to 0.
LabelDef label(int startRow, int startCol, float mergeCol, float mergeRow, float divCol = 1, float divRow = 1, uint8_t align = 0)
{
    LabelDef d;
    d.StartRow = int16_t(startRow);
    d.StartCol = int16_t(startCol);
    d.MergeCol = mergeCol;
    d.MergeRow = mergeRow;
    d.DivCol = divCol;
    d.DivRow = divRow;
    d.Alignment = align;
    return d;
}

TEST(WholeDiv, RoundsBothOperandsHalfToEvenAndGuardsZero)
{
    EXPECT_EQ(wholeDiv(1234, 2), 617);
    // The divisor is rounded half to even before dividing: 1.5 and 2.5 both become 2, giving 500.
    EXPECT_EQ(wholeDiv(1000, 1.5), 500);
    EXPECT_EQ(wholeDiv(1000, 2.5), 500);
    // A divisor of zero, or one that rounds to zero such as 0.4, leaves the value undivided.
    EXPECT_EQ(wholeDiv(1000, 0), 1000);
    EXPECT_EQ(wholeDiv(1000, 0.4), 1000);
    // The quotient is truncated towards zero: −7 / 2 gives −3.
    EXPECT_EQ(wholeDiv(-7, 2), -3);
}

// One case: row and column caption sizes with each label's DivCol, the title flag and the title
// sizes, then the four unit sizes expected.
struct MeasureCase {
    const char* name;
    std::vector<SizeT> rows;
    std::vector<float> rowDivCols;
    std::vector<SizeT> cols;
    std::vector<float> colDivCols;
    bool titleLabel;
    std::vector<SizeT> titles;
    int leftUnitWidth, rowUnitHeight, colUnitWidth, topUnitHeight;
};

TEST(MeasureLabelUnits, TableOfCases)
{
    // First case: the row widths give 1234 / 2 = 617 and 900 / 1 = 900, and the larger plus 150 is
    // the 1050 left unit width; the 240 height plus 150 is the 390 row height.
    const MeasureCase cases[] = {
        {"row widths 1234/2 and 900/1", {{1234, 200}, {900, 240}}, {2, 1}, {{300, 200}}, {1}, false, {}, 1050, 390, 600, 350},
        {"wide column caption spread over 2", {{100, 100}}, {1}, {{1700, 200}}, {2}, false, {}, 250, 250, 1000, 350},
        {"titles ignored without the flag", {{500, 100}}, {1}, {{700, 200}}, {1}, false, {{3000, 900}}, 650, 250, 850, 350},
        {"title widens the row-heading unit", {{500, 100}}, {1}, {{700, 200}}, {1}, true, {{3000, 900}}, 3150, 250, 850, 1050},
    };
    for (const MeasureCase& c : cases) {
        FormDef def;
        // Fourth case: the 3000 × 900 title gives a 3150 left unit width and a 1050 top unit
        // height, while the third case leaves them at 650 and 350.
        def.TitleLabel = c.titleLabel;
        HeadingSizes sizes;
        std::vector<LabelDef> rows, cols, titles;
        for (std::size_t i = 0; i < c.rows.size(); ++i)
            rows.push_back(label(int(i), 0, 1, 1, c.rowDivCols[i]));
        for (std::size_t i = 0; i < c.cols.size(); ++i)
            cols.push_back(label(0, int(i), 1, 1, c.colDivCols[i]));
        for (std::size_t i = 0; i < c.titles.size(); ++i)
            titles.push_back(label(0, 0, 1, 1));
        sizes.rows = c.rows;
        sizes.cols = c.cols;
        // Title sizes are handed over only with the flag; the title LabelDefs are passed either
        // way.
        sizes.titles = c.titleLabel ? c.titles : std::vector<SizeT>{};
        MeasureLabelUnits(def, sizes, rows, cols, titles);
        EXPECT_EQ(def.LeftUnitWidth, c.leftUnitWidth) << c.name;
        EXPECT_EQ(def.RowUnitHeight, c.rowUnitHeight) << c.name;
        EXPECT_EQ(def.ColUnitWidth, c.colUnitWidth) << c.name;
        EXPECT_EQ(def.TopUnitHeight, c.topUnitHeight) << c.name;
    }
}

TEST(SnapUnitsToPixels, LargestWholePixelNotAbove)
{
    // Measured and snapped pairs: each value is rounded down to a multiple of 15, so 779 gives
    // 765, while 780 and 1050 already are multiples.
    const std::pair<int, int> cases[] = {{767, 765}, {766, 765}, {779, 765}, {780, 780}, {1050, 1050}};
    for (const auto& [measured, snapped] : cases) {
        FormDef def;
        def.LeftUnitWidth = def.RowUnitHeight = def.ColUnitWidth = def.TopUnitHeight = measured;
        SnapUnitsToPixels(def, 15, 15);
        EXPECT_EQ(def.LeftUnitWidth, snapped);
        EXPECT_EQ(def.TopUnitHeight, snapped);
    }
}

// One arrangement per case: the unit sizes as measured go in, the geometry comes out.
struct ArrangeFixture {
    FormDef def;
    HeadingSizes sizes;
    std::vector<LabelDef> rows, cols, titles;
    // 15 twips per pixel on both axes, as in the snapping test.
    TableGeometry arrange() { return ArrangeFormControls(def, sizes, rows, cols, titles, 15, 15); }
};

TEST(ArrangeFormControls, OneUnitRulesAndPageMinima)
{
    ArrangeFixture a;
    a.def.Rows = 1;
    a.def.Cols = 1;
    a.def.StartCol = 1;
    a.def.LeftCounter = true;
    a.def.RowUnitHeight = 400;
    a.def.ColUnitWidth = 750;
    a.def.LeftUnitWidth = 1500;
    a.def.TopUnitHeight = 300;
    a.rows = {label(0, 0, 1, 1)};
    a.cols = {label(0, 0, 1, 1)};
    a.sizes.rows = {{100, 250}};
    a.sizes.cols = {{100, 200}};
    // With one row and one column, the arrangement replaces the measured 400 and 750 units.
    const TableGeometry g = a.arrange();
    EXPECT_EQ(a.def.RowUnitHeight, 330);
    EXPECT_EQ(a.def.ColUnitWidth, 990);
    // The left pane is 500 high although its one row is 330, and the top pane is 1000 wide
    // although its one column is 990.
    EXPECT_EQ(g.leftFront.height, 500);
    EXPECT_EQ(g.topFront.width, 1000);
    EXPECT_EQ(g.title.height, 700);
    // cellRect uses the rewritten row height.
    EXPECT_EQ(cellRect(a.def, 1, 0).height, 330);
}

TEST(ArrangeFormControls, TwoColumnUnitsKeepTheirWidth)
{
    ArrangeFixture a;
    a.def.Rows = 1;
    a.def.Cols = 2;
    a.def.StartCol = 1;
    a.def.ColUnitWidth = 750;
    a.def.RowUnitHeight = 600;
    a.def.LeftUnitWidth = 3000;
    a.rows = {label(0, 0, 1, 1)};
    a.cols = {label(0, 0, 1, 1), label(0, 1, 1, 1)};
    const TableGeometry g = a.arrange();
    EXPECT_EQ(a.def.ColUnitWidth, 750);
    // Two columns of 750 make the 1500-wide top pane.
    EXPECT_EQ(g.topFront.width, 1500);
    // Counters are centred on their column: the middle at 375, or 750 + 375 for the second column,
    // less 150.
    EXPECT_EQ(g.topCounters[0].left, 750 / 2 - 150);
    EXPECT_EQ(g.topCounters[1].left, 750 + 375 - 150);
}

TEST(ArrangeFormControls, CaptionWidensTheRowHeadingColumns)
{
    ArrangeFixture a;
    a.def.Rows = 1;
    a.def.Cols = 1;
    a.def.LeftUnitWidth = 900;
    a.def.RowUnitHeight = 600;
    a.def.ColUnitWidth = 1200;
    a.rows = {label(0, 0, 2, 1), label(0, 2, 1, 1)};
    a.cols = {label(0, 0, 1, 1)};
    a.sizes.formCaption = {3000, 300};
    const TableGeometry g = a.arrange();
    // Row labels at column 0 (merging 2) and column 2 give 3 left unit columns.
    EXPECT_EQ(a.def.LeftUnitCols, 3);
    // 4495 = 3 × 1365 + 400, and the left front pane is as wide as the title.
    EXPECT_EQ(a.def.LeftUnitWidth, 1365);
    EXPECT_EQ(g.title.width, 4495);
    EXPECT_EQ(g.leftFront.width, 4495);
}

TEST(ArrangeFormControls, TitlePaneWithTitleLabels)
{
    ArrangeFixture a;
    a.def.Rows = 1;
    a.def.Cols = 1;
    a.def.TitleLabel = true;
    a.def.LeftUnitWidth = 3000;
    a.def.RowUnitHeight = 600;
    a.def.ColUnitWidth = 1200;
    a.def.TopUnitHeight = 450;
    a.rows = {label(0, 0, 1, 1)};
    a.cols = {label(0, 0, 1, 1), label(1, 0, 1, 1)};
    a.titles = {label(1, 0, 1, 1)};
    a.sizes.formName = {600, 240};
    a.sizes.titles = {{500, 200}};
    const TableGeometry g = a.arrange();
    EXPECT_EQ(g.title.height, 2300);
    EXPECT_EQ(g.topFront.height, 2300);
    // Column labels stack up from a 400 strip at the bottom of the title pane: start row 1 sits
    // one 450 top unit above it, start row 0 two units (900).
    EXPECT_EQ(g.colBack[0].top, 2300 - 400 - 900);
    EXPECT_EQ(g.colBack[1].top, 2300 - 400 - 450);
    // The title label on start row 1 gets the same top as the column label on that row.
    EXPECT_EQ(g.titleBack[0].top, 2300 - 400 - 450);
}

TEST(ArrangeFormControls, CountersOnTheLeftMoveTheHeadingsAside)
{
    ArrangeFixture a;
    a.def.Rows = 2;
    a.def.Cols = 1;
    a.def.StartCol = 1;
    a.def.LeftCounter = false;
    a.def.FixedCols = 1;
    a.def.LeftUnitWidth = 3000;
    a.def.RowUnitHeight = 600;
    a.def.ColUnitWidth = 1200;
    a.rows = {label(0, 0, 1, 1), label(1, 0, 1, 1)};
    a.cols = {label(0, 0, 1, 1)};
    const TableGeometry g = a.arrange();
    EXPECT_EQ(g.rowBack[0].left, 0);
    // The second row's heading starts 400 in, while the first starts at 0.
    EXPECT_EQ(g.rowBack[1].left, 400);
    EXPECT_EQ(g.leftCounters[0].left, 50);
    // Second row counter: the row's top at 600, plus half of the 600 row, less 120, plus 15.
    EXPECT_EQ(g.leftCounters[1].top, 600 + 300 - 120 + 15);
}

TEST(ArrangeFormControls, CaptionAlignmentInItsFrame)
{
    ArrangeFixture a;
    a.def.Rows = 1;
    a.def.Cols = 1;
    a.def.LeftCounter = true;
    a.def.LeftUnitWidth = 1200;
    a.def.RowUnitHeight = 600;
    a.def.ColUnitWidth = 1200;
    a.rows = {label(0, 0, 1, 1, 1, 1, 1)};
    a.cols = {label(0, 0, 1, 1, 1, 1, 2)};
    a.sizes.rows = {{500, 200}};
    a.sizes.cols = {{500, 200}};
    a.sizes.formCaption = {100, 200};
    const TableGeometry g = a.arrange();
    // Asserted first so the offsets below are measured against a 1200 unit.
    ASSERT_EQ(a.def.LeftUnitWidth, 1200);
    // Alignment 1: the 500-wide row caption ends at 1120 inside the 1200 unit.
    EXPECT_EQ(g.rowFront[0].left, 620);
    EXPECT_EQ(g.rowFront[0].right(), 1120);
    // Alignment 2 centres: 600 is the middle of the 1200 column, less half of the 500 caption.
    EXPECT_EQ(g.colFront[0].left, 600 - 250);
}

TEST(ArrangeFormControls, TableWithoutRowHeadingsStillArranges)
{
    ArrangeFixture a;
    a.def.Rows = 1;
    a.def.Cols = 1;
    a.def.ColUnitWidth = 1200;
    a.cols = {label(0, 0, 1, 1)};
    a.sizes.formCaption = {3000, 300};
    const TableGeometry g = a.arrange();
    // With no row labels there are zero left unit columns, and the arrangement still completes.
    EXPECT_EQ(a.def.LeftUnitCols, 0);
    // The title width still takes in the 3000 caption plus 400 and 1100.
    EXPECT_EQ(g.title.width, 1100 + 3000 + 400);
}

} // namespace
