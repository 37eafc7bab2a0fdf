/*
 * Turns a table definition's heading captions into twips geometry in three steps. measureHeadings
 * asks a CaptionMeasurer for each caption's size in the heading or title font. MeasureLabelUnits
 * derives the size of one heading unit from those sizes. ArrangeFormControls counts the units,
 * applies minimums, snaps units to whole pixels and places panes, captions and counters. Unit
 * sizes and counts are written into the FormDef, which cellRect reads later; divisions go through
 * wholeDiv, so halves round to even and quotients are cut toward zero.
 */
#include "engine/table_measure.h"

#include <algorithm>
#include <cmath>

long long roundHalfEvenWhole(double x) { return static_cast<long long>(std::nearbyint(x)); }

long long wholeDiv(double a, double b)
{
    const long long divisor = roundHalfEvenWhole(b);
    // Example: wholeDiv(7.6, 2.5) rounds to 8 and 2 and answers 4; wholeDiv(5, 0.4) divides by 1
    // and answers 5.
    return roundHalfEvenWhole(a) / (divisor == 0 ? 1 : divisor);
}

FontSpec headingFont()
{
    // Heading and cell fonts keep SharedFont's other properties and change only the size; the
    // title font is built from a default FontSpec.
    FontSpec font = SharedFont;
    font.pointSize = 8;
    return font;
}

FontSpec titleFont()
{
    FontSpec font;
    font.name = QStringLiteral("Arial CE");
    font.pointSize = 10;
    font.bold = true;
    font.charset = 238;
    return font;
}

FontSpec cellFont()
{
    FontSpec font = SharedFont;
    font.pointSize = 10;
    return font;
}

// Each "&" becomes a line break, so a caption with one "&" shows and is measured as two lines.
QString screenCaption(const QString& caption) { return QString(caption).replace(QLatin1Char('&'), QLatin1Char('\n')); }

QString tooltipCaption(const QString& fullCaption, bool joinHyphenated)
{
    QString text = QString(fullCaption).replace(QLatin1Char('&'), QLatin1Char(' '));
    // With joinHyphenated a word split as "lo-&ng" becomes "lo- ng" after the blank replacement
    // and is then joined back to "long".
    if (joinHyphenated)
        text.remove(QStringLiteral("- "));
    return text;
}

HeadingSizes measureHeadings(const CaptionMeasurer& measurer, const FormDef& def, const std::vector<LabelDef>& rows,
                             const std::vector<LabelDef>& cols, const std::vector<LabelDef>& titles)
{
    HeadingSizes sizes;
    const FontSpec font = headingFont();
    for (const LabelDef& d : rows)
        sizes.rows.push_back(measurer.captionSize(screenCaption(d.Caption), font));
    for (const LabelDef& d : cols)
        sizes.cols.push_back(measurer.captionSize(screenCaption(d.Caption), font));
    // Titles are measured only when the definition has a title label; otherwise sizes.titles stays
    // empty.
    if (def.TitleLabel)
        for (const LabelDef& d : titles)
            sizes.titles.push_back(measurer.captionSize(screenCaption(d.Caption), font));
    // The form name is measured as stored, without the "&" replacement the other captions get.
    sizes.formName = measurer.captionSize(def.FormName, titleFont());
    sizes.formCaption = measurer.captionSize(screenCaption(def.Caption), titleFont());
    return sizes;
}

namespace {
template <typename Fn>
void eachPair(const std::vector<SizeT>& sizes, const std::vector<LabelDef>& defs, Fn fn)
{
    // Pairs stop at the shorter list, so a label without a measured size, or a size without a
    // label, is ignored.
    const std::size_t n = std::min(sizes.size(), defs.size());
    for (std::size_t i = 0; i < n; ++i)
        fn(sizes[i], defs[i]);
}
// The measure only ever grows; the value is narrowed to int32.
void raise(int32_t& measure, long long value)
{
    if (value > measure)
        measure = int32_t(value);
}
} // namespace

void MeasureLabelUnits(FormDef& def, const HeadingSizes& sizes, const std::vector<LabelDef>& rows,
                       const std::vector<LabelDef>& cols, const std::vector<LabelDef>& titles)
{
    def.LeftUnitWidth = 0;
    def.RowUnitHeight = 0;
    // Each row heading's size is spread over the units it spans: a 1800-twip caption across DivCol
    // 2 asks for units 900 wide.
    eachPair(sizes.rows, rows, [&](const SizeT& f, const LabelDef& d) {
        raise(def.LeftUnitWidth, wholeDiv(f.width, d.DivCol));
        raise(def.RowUnitHeight, wholeDiv(f.height, d.DivRow));
    });
    // Title labels share the left units' width and the top units' height, so they can widen the
    // left units and heighten the top ones.
    if (def.TitleLabel)
        eachPair(sizes.titles, titles, [&](const SizeT& f, const LabelDef& d) { raise(def.LeftUnitWidth, wholeDiv(f.width, d.DivCol)); });
    def.ColUnitWidth = 0;
    def.TopUnitHeight = 0;
    eachPair(sizes.cols, cols, [&](const SizeT& f, const LabelDef& d) {
        raise(def.ColUnitWidth, wholeDiv(f.width, d.DivCol));
        raise(def.TopUnitHeight, wholeDiv(f.height, d.DivRow));
    });
    if (def.TitleLabel)
        eachPair(sizes.titles, titles, [&](const SizeT& f, const LabelDef& d) { raise(def.TopUnitHeight, wholeDiv(f.height, d.DivRow)); });
    // 150 twips of padding are added after the maximum is found; the 900 above becomes a
    // LeftUnitWidth of 1050.
    def.LeftUnitWidth += 150;
    def.RowUnitHeight += 150;
    def.ColUnitWidth += 150;
    def.TopUnitHeight += 150;
    // Column units are at least 600 twips wide even for very short captions.
    if (def.ColUnitWidth < 600)
        def.ColUnitWidth = 600;
}

void SnapUnitsToPixels(FormDef& def, double twipsPerPixelX, double twipsPerPixelY)
{
    // Pixel sizes are rounded and kept at least 1, so the modulo below never divides by zero.
    const long long px = std::max(1LL, roundHalfEvenWhole(twipsPerPixelX));
    const long long py = std::max(1LL, roundHalfEvenWhole(twipsPerPixelY));
    // Each unit is cut down to a whole number of pixels: with 15 twips per pixel, 1063 becomes
    // 1050; sizes never grow here.
    def.LeftUnitWidth -= int32_t(def.LeftUnitWidth % px);
    def.RowUnitHeight -= int32_t(def.RowUnitHeight % py);
    def.ColUnitWidth -= int32_t(def.ColUnitWidth % px);
    def.TopUnitHeight -= int32_t(def.TopUnitHeight % py);
}

namespace {

// A caption inside its frame: centred vertically, placed across by its alignment.
RectT placeCaption(const RectT& back, const SizeT& front, uint8_t alignment)
{
    // The caption keeps its measured size; only its position is computed.
    RectT rect{back.left, 0, front.width, front.height};
    // With a frame at top 100 and 600 high and a 195-high caption, this gives 100 + 300 - 97 =
    // 303.
    rect.top = back.top + double(wholeDiv(back.height, 2)) - double(wholeDiv(front.height, 2));
    switch (alignment) {
    // Alignment 0 sits 80 twips from the left edge, 1 sits 80 from the right edge and 2 is
    // centred; any other value leaves the caption at the frame's left edge.
    case 0: rect.left = back.left + 80; break;
    case 1: rect.left = back.left + back.width - 80 - front.width; break;
    case 2: rect.left = back.left + double(wholeDiv(back.width, 2)) - double(wholeDiv(front.width, 2)); break;
    default: break;
    }
    return rect;
}

void placeCaptions(const std::vector<RectT>& backs, const std::vector<SizeT>& sizes, const std::vector<LabelDef>& defs,
                   std::vector<RectT>& fronts)
{
    fronts.clear();
    for (std::size_t i = 0; i < backs.size(); ++i)
        fronts.push_back(placeCaption(backs[i], i < sizes.size() ? sizes[i] : SizeT{}, i < defs.size() ? defs[i].Alignment : 0));
}

} // namespace

TableGeometry ArrangeFormControls(FormDef& def, const HeadingSizes& sizes, const std::vector<LabelDef>& rows,
                                  const std::vector<LabelDef>& cols, const std::vector<LabelDef>& titles,
                                  double twipsPerPixelX, double twipsPerPixelY)
{
    TableGeometry g;
    // Title block: a white frame with the table name centred on it and the caption beside it.
    g.formTitle[0] = {0, 0, 1000, 600};
    g.formTitle[1] = {double(wholeDiv(1000, 2) - wholeDiv(sizes.formName.width, 2)),
                      double(wholeDiv(600, 2) - wholeDiv(sizes.formName.height, 2)), sizes.formName.width, sizes.formName.height};
    // The caption starts 100 twips right of the 1000-wide frame.
    g.formTitle[2] = {1000 + 100, 0, sizes.formCaption.width, sizes.formCaption.height};

    def.LeftUnitCols = 0;
    def.LeftUnitRows = 0;
    // The counts are the furthest extent any heading reaches: a heading at StartCol 2 spanning 3
    // makes at least 5 columns.
    for (const LabelDef& d : rows) {
        if (d.StartCol + d.MergeCol > def.LeftUnitCols)
            def.LeftUnitCols = int32_t(roundHalfEvenWhole(d.StartCol + d.MergeCol));
        if (d.StartRow + d.MergeRow > def.LeftUnitRows)
            def.LeftUnitRows = int32_t(roundHalfEvenWhole(d.StartRow + d.MergeRow));
    }
    def.TopUnitCols = 0;
    def.TopUnitRows = 0;
    for (const LabelDef& d : cols) {
        if (d.StartCol + d.MergeCol > def.TopUnitCols)
            def.TopUnitCols = int32_t(roundHalfEvenWhole(d.StartCol + d.MergeCol));
        if (d.StartRow + d.MergeRow > def.TopUnitRows)
            def.TopUnitRows = int32_t(roundHalfEvenWhole(d.StartRow + d.MergeRow));
    }

    // One column of units widens them to at least 1000. With one row of units, any height below
    // 500 becomes 330, so a height between 330 and 500 is lowered.
    if (def.ColUnitWidth < 1000 && def.TopUnitCols == 1)
        def.ColUnitWidth = 1000;
    if (def.RowUnitHeight < 500 && def.LeftUnitRows == 1)
        def.RowUnitHeight = 330;
    // Snapping comes after the one-unit rules so their values land on whole pixels too.
    SnapUnitsToPixels(def, twipsPerPixelX, twipsPerPixelY);

    // The front panes are never less than 500 twips high and 1000 wide, whatever the unit counts.
    g.leftFront.height = std::max(500.0, double(def.RowUnitHeight) * def.LeftUnitRows);
    g.topFront.width = std::max(1000.0, double(def.ColUnitWidth) * def.TopUnitCols);

    // 400 twips beside the row heading units leave room for the row counters.
    g.title.width = double(def.LeftUnitWidth) * def.LeftUnitCols + 400;
    if (def.TitleLabel) {
        const double h = std::max(g.formTitle[0].height, g.formTitle[1].height);
        // With title labels the title block stands above the top heading units, with 400 twips
        // between them and 400 below for the column counters.
        g.title.height = h + 400 + double(def.TopUnitHeight) * def.TopUnitRows + 400;
    } else {
        // Without them the pane is as high as the taller of the heading units plus the counter
        // band, or the title block.
        g.title.height = std::max({double(def.TopUnitHeight) * def.TopUnitRows + 400, g.formTitle[0].height, g.formTitle[1].height});
    }

    // The caption must end 400 twips before the pane's right edge.
    const double captionEnd = g.formTitle[2].right() + 400;
    if (g.title.width < captionEnd) {
        g.title.width = captionEnd;
        // Without row-heading columns there is nothing to widen: the pane
        // simply takes the caption's width.
        if (def.LeftUnitCols > 0) {
            // The units are widened so the columns fill the wider pane, and snapping can take a
            // few twips off. A captionEnd of 5000 over 3 columns gives 4600 / 3 = 1533, snapped at
            // 15 twips per pixel to 1530, so the pane ends at 4990.
            def.LeftUnitWidth = int32_t(wholeDiv(g.title.width - 400, def.LeftUnitCols));
            SnapUnitsToPixels(def, twipsPerPixelX, twipsPerPixelY);
            g.title.width = double(def.LeftUnitWidth) * def.LeftUnitCols + 400;
        }
    }

    // The left pane shares the title's width and the top pane its height; the back panes sit below
    // and right of the title, and the main pane at their corner.
    g.leftFront.width = g.title.width;
    g.topFront.height = g.title.height;
    g.mainFront = {0, 0, g.topFront.width, g.leftFront.height};
    g.leftBack = {g.title.left, g.title.bottom(), g.leftFront.width, g.leftFront.height};
    g.topBack = {g.title.right(), g.title.top, g.topFront.width, g.topFront.height};
    g.mainBack = {g.topBack.left, g.leftBack.top, g.mainFront.width, g.mainFront.height};

    for (std::size_t i = 0; i < rows.size(); ++i) {
        const LabelDef& d = rows[i];
        // Without LeftCounter the counters stand at the left edge, so row headings from index
        // FixedCols on are shifted 400 twips past them.
        const double shift = (!def.LeftCounter && int(i) >= def.FixedCols) ? 400 : 0;
        g.rowBack.push_back({d.StartCol * double(def.LeftUnitWidth) + shift, d.StartRow * double(def.RowUnitHeight),
                             d.MergeCol * double(def.LeftUnitWidth), d.MergeRow * double(def.RowUnitHeight)});
    }
    placeCaptions(g.rowBack, sizes.rows, rows, g.rowFront);

    // Column headings are bottom-aligned on the counter band: with TopUnitRows 2, a heading at
    // StartRow 0 starts two units above the band and one at StartRow 1 starts one unit above it.
    for (const LabelDef& d : cols)
        g.colBack.push_back({d.StartCol * double(def.ColUnitWidth),
                             (g.topFront.height - 400) - (def.TopUnitRows - d.StartRow) * double(def.TopUnitHeight),
                             d.MergeCol * double(def.ColUnitWidth), d.MergeRow * double(def.TopUnitHeight)});
    placeCaptions(g.colBack, sizes.cols, cols, g.colFront);

    if (def.TitleLabel) {
        // Title headings use the left units across and the top units down, bottom-aligned like the
        // column headings, and are shifted 400 when the counters stand at the left.
        for (const LabelDef& d : titles)
            g.titleBack.push_back({d.StartCol * double(def.LeftUnitWidth) + (def.LeftCounter ? 0 : 400),
                                   (g.title.height - 400) - (def.TopUnitRows - d.StartRow) * double(def.TopUnitHeight),
                                   d.MergeCol * double(def.LeftUnitWidth), d.MergeRow * double(def.TopUnitHeight)});
        placeCaptions(g.titleBack, sizes.titles, titles, g.titleFront);
    }

    const double counterW = 300;
    const double counterH = 240;
    for (int i = 0; i < def.Rows; ++i) {
        // A left counter is centred 200 twips from the pane's right edge when LeftCounter is set,
        // otherwise 200 from its left edge, giving left 200 - 150 = 50.
        const double left = def.LeftCounter ? (g.leftFront.width - 200) - double(wholeDiv(counterW, 2)) : 200 - double(wholeDiv(counterW, 2));
        // It is centred on its row and moved down one pixel: with RowUnitHeight 330 and 15 twips
        // per pixel, row 0 gets 0 + 165 - 120 + 15 = 60.
        const double top = double(i) * def.RowUnitHeight + double(wholeDiv(def.RowUnitHeight, 2)) - double(wholeDiv(counterH, 2))
            + double(roundHalfEvenWhole(twipsPerPixelY));
        g.leftCounters.push_back({left, top, counterW, counterH});
    }
    for (int i = 0; i < def.Cols; ++i) {
        // Columns before StartCol are counted into the title pane, so their counters are flagged
        // and get left 0; the 0-based column StartCol - 1 is the pane's first unit.
        const bool inPane = i + 1 >= def.StartCol;
        const double left = inPane ? double(i - def.StartCol + 1) * def.ColUnitWidth + double(wholeDiv(def.ColUnitWidth, 2))
                                         - double(wholeDiv(counterW, 2))
                                   : 0;
        g.topCounters.push_back({left, (g.topFront.height - 200) - double(wholeDiv(counterH, 2)), counterW, counterH});
        g.topCounterInTitle.push_back(!inPane);
    }
    return g;
}

RectT cellRect(const FormDef& def, int row, int col)
{
    // Rows count from 1 and columns from 0: row 1, col 2 sits at left 2 × ColUnitWidth, top 0.
    return {double(col) * def.ColUnitWidth, double(row - 1) * def.RowUnitHeight, double(def.ColUnitWidth), double(def.RowUnitHeight)};
}
