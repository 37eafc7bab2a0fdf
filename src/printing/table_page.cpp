/*
 * Lays out one printed page of a grid or list table from its heading definitions, in twips. The
 * local array L carries the whole computation in a fixed order: caption sizes at the shared font
 * give the unit measures L[0]…L[3], the heading extents give L[4]…L[7], and these give the
 * unscaled page size L[8] (width) and L[9] (height). One scale is then fitted from that page size,
 * every measure is scaled and snapped, and the title block, footer lines and a common heading font
 * size are settled. Only after that are frames placed and the print items added: title, headings,
 * counters and cells. The model returns the page with the scaled layout, the measured units and
 * the scale that later pages reuse.
 */
#include "printing/table_page.h"

#include "checking/cell_types.h"
#include "platform/program_globals.h"
#include "printing/print_output.h"

#include <QStringList>

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>

namespace {

// The step that snap rounds measures down to.
constexpr int kPixelTwips = 15;
// Floor for every shrinking loop below: captions, counters and the header and footer lines.
constexpr double kSmallestFont = 4;
// Below this printed figures grow hard to read.
constexpr double kReadableFont = 6;

// Rounds to nearest with the default rounding mode, so halves go to even: 2.5 gives 2, 3.5 gives
// 4.
int nearest(double x) { return int(std::nearbyint(x)); }
// Rounds toward zero to a multiple of 15, e.g. 838 gives 825.
int snap(int v) { return v - v % kPixelTwips; }
// Integer division of the rounded operands; a 0 divisor counts as 1.
int unitDiv(double a, double b)
{
    // A divisor that rounds to 0 or below becomes 1, e.g. 0.4 becomes 1.
    const int divisor = std::max(1, nearest(b));
    // Truncating division, e.g. a = 1234.6 and b = 2 give 1235 / 2 = 617.
    return nearest(a) / divisor;
}

// Every '&' becomes a line break; used for the form caption.
QString withBreaks(QString caption) { return caption.replace(QLatin1Char('&'), QLatin1Char('\n')); }

PrintFont sharedFont(double size) { return PrintFont{SharedFont.name, size, SharedFont.bold}; }
PrintFont titleFont(double size) { return PrintFont{QStringLiteral("Arial CE"), size, true}; }

// Alignment code 1 is right, 2 is centre, and any other value is left.
PrintAlign alignOf(int alignment)
{
    return alignment == 1 ? PrintAlign::Right : alignment == 2 ? PrintAlign::Centre : PrintAlign::Left;
}

// Builds item names such as "FormTitle(2)".
QString element(const QString& array, int index) { return QStringLiteral("%1(%2)").arg(array).arg(index); }

// Which title label each column counter left of the data columns stands over.
const std::map<QString, std::vector<std::pair<int, int>>>& counterTitlePairs()
{
    // Each pair is (counter index, index into the title labels); only counters left of the data
    // columns consult it.
    static const std::map<QString, std::vector<std::pair<int, int>>> pairs{
        {"a03t19", {{0, 1}, {1, 2}, {2, 3}, {3, 4}}},
        {"a03t20", {{0, 1}, {1, 2}}},
        {"a04t01", {{0, 0}, {1, 1}, {2, 2}, {3, 3}, {4, 4}, {5, 5}, {6, 6}, {7, 7}}},
        {"a04t02", {{0, 0}, {1, 1}}},
        {"a04t03", {{0, 0}, {1, 1}}},
        {"a04t10", {{0, 0}}},
        {"a04t13", {{0, 0}, {1, 1}, {2, 2}}},
    };
    return pairs;
}

int fixedRowHeadingWidth(const QString& table)
{
    // Fixed row-heading unit widths for the list tables, used in place of the measured row
    // captions.
    static const std::map<QString, int> widths{{"a03t19", 825}, {"a03t20", 825}, {"a04t01", 270},
                                               {"a04t02", 690}, {"a04t03", 540}, {"a04t10", 3240},
                                               {"a04t13", 255}};
    const auto it = widths.find(table);
    return it == widths.end() ? 0 : it->second;
}

// These two tables get no row counters, and their title pane loses the 400-twip counter strip
// (trim).
bool withoutRowNumbers(const QString& table) { return table == QLatin1String("a04t01") || table == QLatin1String("a04t13"); }

// A heading: its frame and the caption drawn over it.
struct Heading {
    LabelDef def;
    QString text;
    QSizeF size; // the caption sized to its text at the shared font, which measures the units
    QRect frame;
    // Set by fitCaption; stays 0 for empty captions, which print at the common heading size
    // instead.
    double fontSize = 0;
    bool wrap = false;
};

std::vector<Heading> headings(const std::vector<LabelDef>& defs, double fontSize)
{
    std::vector<Heading> out;
    for (const LabelDef& def : defs) {
        Heading h{def, def.Caption, {}, {}};
        // Measured at the base size; these sizes alone decide the unit measures L[0]…L[3].
        h.size = measureText(h.text, sharedFont(fontSize));
        out.push_back(h);
    }
    return out;
}

// A caption as it prints: its text in its frame, placed like a value in its cell.
PrintItem captionItem(const Heading& h, double size, bool wrap)
{
    PrintItem item{{}, h.frame, h.text, sharedFont(size), alignOf(h.def.Alignment)};
    item.wrap = wrap;
    item.framed = true;
    return item;
}

// Tests the caption unwrapped; used to pick the page's common heading size.
bool fitsOneLine(const Heading& h, double size) { return textFitsFrame(captionItem(h, size, false)); }

// The caption at the first size, from `from` down, at which it fits its
// frame on its lines or wrapped after its blanks and periods; a caption that
// fits neither way even at the smallest step takes the size at which it fits.
void fitCaption(Heading& h, double from)
{
    // Sizes step down by a tenth, floored at kSmallestFont, e.g. 10, 9, 8.1, 7.29 …; at each size
    // the single line is tried before wrapping.
    for (double size = from;; size = std::max(kSmallestFont, size * 0.9)) {
        h.fontSize = size;
        for (const bool wrap : {false, true}) {
            h.wrap = wrap;
            if (textFitsFrame(captionItem(h, size, wrap)))
                return;
        }
        // Stops after one full pass at the smallest size, so a `from` already at or below it is
        // tried only once.
        if (size <= kSmallestFont)
            break;
    }
    // Neither form fits even at the smallest size: fitTextToFrame picks a size for each form, and
    // the larger one wins.
    PrintItem single = captionItem(h, h.fontSize, false), wrapped = captionItem(h, h.fontSize, true);
    fitTextToFrame(single);
    fitTextToFrame(wrapped);
    // Wrapping is chosen only when it gives a strictly larger size; a tie keeps one line.
    h.wrap = wrapped.font.pointSize > single.font.pointSize;
    h.fontSize = std::max(single.font.pointSize, wrapped.font.pointSize);
}

struct Fitted {
    double scale;
    bool landscape;
};

Fitted fitToPaper(const TablePageSpec& spec, int width, int height)
{
    const bool landscape = spec.orientation == 2;
    // Later pages pass the first page's scale, so every page of a table prints at one scale.
    if (spec.scale)
        return {*spec.scale, landscape};
    const double ph = printableHeightTwips(landscape), pw = printableWidthTwips(landscape);
    // Each ratio is in percent and capped at 100 when the page already fits that way.
    const double h = ph >= height ? 100 : ph / height * 100;
    const double w = pw >= width ? 100 : pw / width * 100;
    const double fit = std::min(1.0, std::min(h, w) / 100);
    // The scale keeps 4 percent below scalePercent even when the page fits: 20000 wide on 10000
    // printable gives fit 0.5 and, at 100 percent, 96 × 0.5 / 100 = 0.48.
    return {(spec.scalePercent - 4) * fit / 100, landscape};
}

// The sizes that captions step down through when they overflow: a fifth
// smaller each step, with the readable size tried before any step below it.
std::vector<double> captionSizes(double base)
{
    std::vector<double> sizes;
    for (double size = base; size > kSmallestFont; size *= 0.8) {
        // With base 10 this gives 10, 8, 6.4, 6, 5.12, 4.096, 4; a base of 6 skips the inserted
        // step because 6 is not above 6.
        if (size < kReadableFont && !sizes.empty() && sizes.back() > kReadableFont)
            sizes.push_back(kReadableFont);
        sizes.push_back(size);
    }
    // The smallest size always closes the list, so it is never empty.
    sizes.push_back(kSmallestFont);
    return sizes;
}

} // namespace

bool isListTable(const QString& table)
{
    static const QStringList lists{"a03t19", "a03t20", "a04t01", "a04t02", "a04t03", "a04t10", "a04t13"};
    return lists.contains(table);
}

// The caption size divided per unit plus the 150 padding, e.g. 1234 over 2 gives 617 + 150 = 767.
int headingUnit(double captionSize, double divisor) { return unitDiv(captionSize, divisor) + 150; }

TablePageModel BuildTablePage(const TablePageSpec& spec)
{
    const FormDef& def = spec.def;
    const bool list = isListTable(spec.table);
    // A shared font without a positive size counts as 10 points.
    const double base = SharedFont.pointSize > 0 ? SharedFont.pointSize : 10;
    std::vector<Heading> rows = headings(spec.rowLabels, base);
    std::vector<Heading> cols = headings(spec.columnLabels, base);
    std::vector<Heading> titles = def.TitleLabel ? headings(spec.titleLabels, base) : std::vector<Heading>{};

    // The unit measures of the headings.
    int L[10] = {};
    // L[0] row-heading column unit, L[1] row unit, L[2] data-column unit, L[3] column-heading row
    // unit; list tables start L[0] from the fixed width and do not measure their row captions.
    L[0] = list ? fixedRowHeadingWidth(spec.table) : 0;
    for (const Heading& h : rows) {
        if (!list)
            L[0] = std::max(L[0], unitDiv(h.size.width(), h.def.DivCol));
        L[1] = std::max(L[1], unitDiv(h.size.height(), h.def.DivRow));
    }
    for (const Heading& h : titles) {
        // Title labels share the row-heading columns, so they can widen L[0] even on list tables.
        L[0] = std::max(L[0], unitDiv(h.size.width(), h.def.DivCol));
        L[3] = std::max(L[3], unitDiv(h.size.height(), h.def.DivRow));
    }
    for (const Heading& h : cols) {
        L[2] = std::max(L[2], unitDiv(h.size.width(), h.def.DivCol));
        L[3] = std::max(L[3], unitDiv(h.size.height(), h.def.DivRow));
    }
    for (int i = 0; i < 4; ++i)
        L[i] += 150;
    // The 600 floor is applied after the padding, so a measured column unit is at least 600.
    L[2] = std::max(L[2], 600);
    TablePageModel model;
    // Recorded after the padding and the 600 floor but before the one-unit minima, the snap and
    // the scale.
    for (int i = 0; i < 4; ++i)
        model.measured[i] = L[i];

    // Extents in units and the minima of one-unit areas.
    for (const Heading& h : rows) {
        // L[4] and L[5] are the row headings' extent in columns and rows, L[7] and L[6] the column
        // headings'.
        L[4] = std::max(L[4], nearest(h.def.StartCol + h.def.MergeCol));
        L[5] = std::max(L[5], nearest(h.def.StartRow + h.def.MergeRow));
    }
    for (const Heading& h : cols) {
        L[7] = std::max(L[7], nearest(h.def.StartCol + h.def.MergeCol));
        L[6] = std::max(L[6], nearest(h.def.StartRow + h.def.MergeRow));
    }
    // The row extent covers at least the printed rows, even when fewer row headings are defined.
    L[5] = std::max(L[5], int(def.Rows));
    // A column heading grid only one unit wide gets a 1000-twip unit.
    if (L[7] == 1 && L[2] < 1000)
        L[2] = 1000;
    if (L[5] == 1 && L[1] < 500)
        L[1] = 330;
    for (int i = 0; i < 4; ++i)
        L[i] = snap(L[i]);

    const int trim = withoutRowNumbers(spec.table) ? 400 : 0;
    double codeSize = 10, footSize = 10;
    QSizeF code = measureText(def.FormName, titleFont(codeSize));
    QSizeF caption = measureText(withBreaks(def.Caption), titleFont(codeSize));
    // How far the table code falls short of the 1000-twip code frame at 10 points; the shrink loop
    // below keeps the scaled code within this margin.
    const double slack = 1000 - code.width();
    int leftFrontH = std::max(L[1] * L[5], 500);
    int topFrontW = std::max(L[2] * L[7], 1000);
    // With title labels the pane stacks the code box (at least 600), 400, the column headings and
    // the 400 counter strip; without them it is the tallest of those parts.
    int titleH = def.TitleLabel ? std::max(600, nearest(code.height())) + 400 + L[3] * L[6] + 400
                                : std::max({L[3] * L[6] + 400, 600, nearest(code.height())});
    int titleW = L[0] * L[4] + 400 - trim;
    // The form caption starts 1100 right of the title origin.
    const int captionRight = 1100 + nearest(caption.width()) + 400 - trim;
    if (titleW < captionRight) {
        titleW = captionRight;
        if (L[4] > 0) {
            // The widened pane is shared out over the row-heading columns, e.g. captionRight 5000,
            // trim 0, L[4] 3: L[0] = snap(4600 / 3) = 1530 and titleW = 4990, a little under
            // captionRight because of the snap.
            L[0] = snap((titleW - 400 + trim) / L[4]);
            titleW = L[0] * L[4] - trim + 400;
        }
    }
    titleH += 50;
    L[9] = 120 + titleH + leftFrontH + 365 + 120 + 300;
    // Page width and height at scale 1 include the margins; these feed the single fit below, so
    // everything before this line is unscaled.
    L[8] = 120 + titleW + topFrontW + 120 + 150;

    // One scale for the whole page.
    const Fitted fitted = fitToPaper(spec, L[8], L[9]);
    const double s = fitted.scale;
    model.scale = s;
    model.page.landscape = fitted.landscape;
    const int trimS = trim ? nearest(s * 400) : 0;
    // The page is at least the printable width, so the footer's right alignment at the end of the
    // page keeps to the paper edge.
    L[8] = std::max(L[8], printableWidthTwips(fitted.landscape));
    L[9] = nearest(L[9] * s);
    L[8] = nearest(L[8] * s);
    titleH = nearest(titleH * s);
    leftFrontH = nearest(leftFrontH * s);
    topFrontW = nearest(topFrontW * s);
    for (int i = 0; i < 4; ++i)
        L[i] = snap(nearest(L[i] * s));
    // Width of the counter strip that holds the row and column numbers.
    const int strip = nearest(s * 400);

    // The title block: frame, table code and caption, shrunk until the code
    // fits, but never below the size the values can print at.
    const double readableFloor = std::min(base, kReadableFont);
    const int slackS = nearest(slack * s);
    const int frameWidthS = nearest(1000 * s);
    // Shrinks the code until its width is within its 10-point width times the scale, in steps of
    // 0.85; the first pass measures at 10 again, and the loop stops once the size reaches the
    // floor even if the code is still too wide.
    for (double factor = 1; frameWidthS - code.width() < slackS && codeSize > readableFloor; factor *= 0.85) {
        codeSize = std::max(readableFloor, 10 * factor);
        code = measureText(def.FormName, titleFont(codeSize));
        caption = measureText(withBreaks(def.Caption), titleFont(codeSize));
    }
    // The code frame is at least 1000 by 600 scaled and grows to hold the code with its padding.
    const QRect frame0(0, 0, std::max(frameWidthS, nearest(code.width()) + 2 * kTextPaddingAcrossTwips),
                       std::max(nearest(600 * s), nearest(code.height()) + 2 * kTextPaddingDownTwips));
    const int captionLeft = frame0.width() + nearest(s * 100);
    QSizeF titleLine = measureText(spec.titleLine, titleFont(footSize));
    QSizeF footerLine = measureText(spec.footerLine, titleFont(footSize));
    // The header line and the footer line must fit across the page, 200 apart, within 270 of its
    // right edge.
    for (double factor = 1; L[8] - 270 < titleLine.width() + 200 + footerLine.width() && footSize > kSmallestFont;
         factor *= 0.85) {
        footSize = std::max(kSmallestFont, 10 * factor);
        titleLine = measureText(spec.titleLine, titleFont(footSize));
        footerLine = measureText(spec.footerLine, titleFont(footSize));
    }
    // A caption wider than the title pane wraps where the pane has the
    // height for it; otherwise the pane widens for it.
    titleW = strip + L[0] * L[4] - trimS;
    const int captionRoom = titleW - strip + trimS - captionLeft;
    // Height left for the caption above the column headings and the counter strip.
    const int captionDepth = titleH - strip - (def.TitleLabel ? L[3] * L[6] : 0) - kTextPaddingDownTwips;
    bool captionWraps = false;
    // Wrapping is taken only when the wrapped text fits both the room and the depth; otherwise the
    // unwrapped width widens the pane below.
    if (caption.width() > captionRoom && captionRoom > 0) {
        const QSizeF wrapped = measureWrappedText(withBreaks(def.Caption), titleFont(codeSize), captionRoom);
        if (wrapped.width() <= captionRoom && wrapped.height() <= captionDepth) {
            caption = QSizeF(captionRoom, wrapped.height());
            captionWraps = true;
        }
    }
    const int captionRightS = captionLeft + nearest(caption.width()) + strip - trimS;
    if (titleW < captionRightS) {
        titleW = captionRightS;
        if (L[4] > 0) {
            L[0] = snap((titleW - strip + trimS) / L[4]);
            titleW = strip + L[0] * L[4] - trimS;
        }
    }

    // Frames of the headings on the unit grid.
    const int rowShift = def.LeftCounter ? 0 : strip - trimS;
    for (Heading& h : rows)
        h.frame = QRect(rowShift + nearest(h.def.StartCol * L[0]), nearest(h.def.StartRow * L[1]),
                        nearest(h.def.MergeCol * L[0]), nearest(h.def.MergeRow * L[1]));
    for (Heading& h : cols)
        h.frame = QRect(nearest(h.def.StartCol * L[2]), titleH - strip - (L[6] - h.def.StartRow) * L[3],
                        nearest(h.def.MergeCol * L[2]), nearest(h.def.MergeRow * L[3]));
    for (Heading& h : titles)
        h.frame = QRect(rowShift + nearest(h.def.StartCol * L[0]), titleH - strip - (L[6] - h.def.StartRow) * L[3],
                        nearest(h.def.MergeCol * L[0]), nearest(h.def.MergeRow * L[3]));

    // The page's common size, at which the values and counters print, is the
    // largest step at which every caption that fits at a readable size fits;
    // a caption too wide even then wraps or shrinks on its own.
    std::vector<Heading*> captions;
    // Empty captions take no part in choosing the common size and are not fitted.
    for (auto* group : {&rows, &cols, &titles})
        for (Heading& h : *group)
            if (!h.text.isEmpty())
                captions.push_back(&h);
    std::vector<const Heading*> readable;
    // Captions that fail even at the readable floor cannot hold the common size down; they shrink
    // or wrap in fitCaption.
    for (const Heading* h : captions)
        if (fitsOneLine(*h, readableFloor))
            readable.push_back(h);
    double headingSize = readableFloor;
    // Takes the largest step at or above the floor at which all readable captions fit; with none
    // readable the first step, the base, wins.
    for (double size : captionSizes(base)) {
        if (size < readableFloor)
            break;
        if (std::all_of(readable.begin(), readable.end(), [&](const Heading* h) { return fitsOneLine(*h, size); })) {
            headingSize = size;
            break;
        }
    }
    // Each caption starts from the common size and may still wrap or shrink on its own.
    for (Heading* h : captions)
        fitCaption(*h, headingSize);

    // Panes on the paper.
    const QPoint title(120, 420);
    const QPoint top(title.x() + titleW, title.y());
    const QPoint left(title.x(), title.y() + titleH);
    const QPoint main(top.x(), left.y());
    // Both values are scaled positions on the paper.
    model.titleHeight = titleH;
    model.firstRowTop = left.y();

    PrintPage& page = model.page;
    // The text rect is one twip wider than the rounded text width; the added item is returned so
    // callers can adjust it.
    auto addText = [&page](const QString& name, const QPoint& at, const QSizeF& size, const QString& text,
                           const PrintFont& font, PrintAlign align = PrintAlign::Left) -> PrintItem& {
        return page.add(PrintItem{name, QRect(at, QSize(nearest(size.width()) + 1, nearest(size.height()))), text,
                                  font, align});
    };
    page.add(PrintItem{element("FormTitle", 0), frame0.translated(title), {}, titleFont(codeSize), PrintAlign::Left,
                       true, kPrintWhite});
    addText(element("FormTitle", 1),
            title + QPoint(frame0.width() / 2 - nearest(code.width()) / 2, frame0.height() / 2 - nearest(code.height()) / 2),
            code, def.FormName, titleFont(codeSize), PrintAlign::Centre);
    // The caption is placed top-aligned right of the code frame and wraps only when the caption
    // wrap check above allowed it.
    addText(element("FormTitle", 2), title + QPoint(captionLeft, 0), caption, withBreaks(def.Caption), titleFont(codeSize))
        .wrap = captionWraps;
    addText(element("FormTitle", 3), QPoint(120, 0), titleLine, spec.titleLine, titleFont(footSize));
    addText(element("FormTitle", 4), QPoint(L[8] - nearest(footerLine.width()) - 270, 0), footerLine, spec.footerLine,
            titleFont(footSize));

    // Adds every box of a pane before any of its captions; a box is grey when its StartRow marks a
    // total row in greyRows.
    auto addHeadings = [&](const std::vector<Heading>& list, const QString& array, const QPoint& pane,
                           const std::vector<bool>& greyRows) {
        for (size_t i = 0; i < list.size(); ++i) {
            const Heading& h = list[i];
            const int row = h.def.StartRow;
            const bool grey = !greyRows.empty() && row >= 0 && size_t(row) < greyRows.size() && greyRows[row];
            page.add(PrintItem{element(array + QStringLiteral("Back"), int(i)), h.frame.translated(pane), {},
                               sharedFont(headingSize), PrintAlign::Left, true, grey ? kPrintGrey : kPrintWhite});
        }
        for (size_t i = 0; i < list.size(); ++i) {
            // Empty captions were never fitted, so they take the common size.
            PrintItem caption = captionItem(list[i], list[i].text.isEmpty() ? headingSize : list[i].fontSize, list[i].wrap);
            caption.name = element(array + QStringLiteral("Front"), int(i));
            caption.rect.translate(pane);
            page.add(caption);
        }
    };
    std::vector<bool> greyRows;
    // Only list tables on their first page shade total rows.
    if (list && spec.firstPage)
        greyRows = spec.totalRows;
    if (def.TitleLabel)
        addHeadings(titles, QStringLiteral("TitleLabel"), title, {});
    addHeadings(rows, QStringLiteral("LeftLabel"), left, greyRows);
    addHeadings(cols, QStringLiteral("TopLabel"), top, {});

    // Row and column numbers. The row numbers stand in their strip between
    // two frame lines: as far from the line beside them as a value from its
    // cell's where the strip has the room, else centred in it, and smaller
    // where even that would bring them onto a line.
    if (!withoutRowNumbers(spec.table) && def.Rows > 0) {
        // The last row number is fitted into the strip less three frame lines, with height
        // unbounded, and every counter takes that size.
        PrintItem widest{{}, QRect(0, 0, strip - 3 * kFrameLineTwips, std::numeric_limits<int>::max() / 2),
                         QString::number(spec.firstRowNumber + def.Rows - 1), sharedFont(headingSize)};
        fitTextToFrame(widest);
        const double counterSize = widest.font.pointSize;
        const int line = def.LeftCounter ? titleW : strip;
        for (int i = 0; i < def.Rows; ++i) {
            const QString text = QString::number(spec.firstRowNumber + i);
            const QSizeF size = measureText(text, sharedFont(counterSize));
            // The gap from the line is the usual text padding, or half the strip's spare width
            // when that is less, which centres the number.
            const int padding = std::min(kTextPaddingAcrossTwips, (strip - nearest(size.width())) / 2);
            const int x = line - nearest(size.width()) - padding;
            const int y = i * L[1] + L[1] / 2 - nearest(size.height()) / 2 + kPixelTwips;
            addText(element("LeftCounter", i), left + QPoint(x, y), size, text, sharedFont(counterSize), PrintAlign::Right);
        }
    }
    const auto pairs = counterTitlePairs().find(spec.table);
    for (int i = 0; i < def.Cols; ++i) {
        const QString text = QString::number(i + 1);
        const QSizeF size = measureText(text, sharedFont(headingSize));
        const int y = titleH - strip / 2 - nearest(size.height()) / 2;
        // Counters from StartCol on sit over the data columns: with StartCol 3, counter 3 (i = 2)
        // centres over the top pane's first column.
        if (i + 1 >= def.StartCol) {
            const int x = (i - def.StartCol + 1) * L[2] + L[2] / 2 - nearest(size.width()) / 2;
            addText(element("TopCounter", i), top + QPoint(x, y), size, text, sharedFont(headingSize), PrintAlign::Centre);
            continue;
        }
        int x = 0;
        // Earlier counters centre over their paired title label; without a pair they stay at the
        // title pane's left edge.
        if (pairs != counterTitlePairs().end())
            for (const auto& [counter, label] : pairs->second)
                if (counter == i && size_t(label) < titles.size())
                    x = titles[label].frame.left() + titles[label].frame.width() / 2 - nearest(size.width()) / 2;
        addText(element("TopCounter", i), title + QPoint(x, y), size, text, sharedFont(headingSize), PrintAlign::Centre);
    }

    // What the list tables do not print.
    if (spec.firstPage && (spec.table == QLatin1String("a03t19") || spec.table == QLatin1String("a03t20")))
        for (int row = 0; row < 2; ++row)
            if (def.FixedCols >= 2)
                if (PrintItem* item = page.find(element("LeftLabelFront", row * def.FixedCols + 1)))
                    item->visible = false;
    if (spec.table == QLatin1String("a04t10"))
        for (const char* name : {"TitleLabelBack(0)", "TitleLabelFront(0)"})
            if (PrintItem* item = page.find(QString::fromLatin1(name)))
                item->visible = false;

    // The cells, styled by their type.
    const int cells = def.Cols - def.FixedCols;
    // Rows are numbered from 1; cells cover only the data columns, right of the fixed ones.
    for (int i = std::max<int>(1, def.StartRow); i <= def.Rows; ++i) {
        const bool total = list && size_t(i - 1) < spec.totalRows.size() && spec.totalRows[i - 1];
        for (int e = 0; e < cells; ++e) {
            int k = (i - 1) * def.Cols + e;
            if (list)
                k = (total && spec.firstPage ? (i - 1) * def.Cols : def.FixedRows * def.Cols) + def.FixedCols + e;
            // Names pad the row to two digits: row 7, cell 3 gives "m07(3)".
            PrintItem cell{QStringLiteral("m%1(%2)").arg(i, 2, 10, QLatin1Char('0')).arg(e),
                           QRect(main + QPoint(e * L[2], (i - 1) * L[1]), QSize(L[2], L[1])), {},
                           sharedFont(headingSize), PrintAlign::Right, true, kPrintWhite};
            // A type index outside the catalogue leaves the cell right-aligned and white.
            if (k >= 0 && size_t(k) < spec.cellTypes.size()) {
                const PrintCellStyle style = printCellStyleFor(spec.cellTypes[k]);
                if (style.align)
                    cell.align = *style.align == CellAlign::Left ? PrintAlign::Left
                        : *style.align == CellAlign::Centre  ? PrintAlign::Centre
                                                             : PrintAlign::Right;
                if (style.backColor)
                    cell.backColor = *style.backColor;
            }
            page.add(cell);
        }
    }
    for (int i = 0; i < 10; ++i)
        model.layout[i] = L[i];
    return model;
}
