#pragma once

#include "core/form_def.h"
#include "core/globals.h"
#include "engine/table_definitions.h"
#include "platform/twips.h"

#include <QString>

#include <vector>

// The geometry of a grid table window as plain numbers in twips: heading
// units measured from the captions, snapped to whole pixels, and every pane,
// heading, counter and cell placed on the unit grid. Windows only apply it.

struct SizeT {
    double width = 0;
    double height = 0;
};
struct RectT {
    double left = 0;
    double top = 0;
    double width = 0;
    double height = 0;
    double right() const { return left + width; }
    double bottom() const { return top + height; }
};

// A number rounded to the nearest whole, an exact half to the even neighbour.
long long roundHalfEvenWhole(double x);
// The whole-number division of sizes: both operands rounded (halves to even),
// the quotient cut toward zero. A divisor that rounds to 0 counts as 1, so a
// blank heading or a spread below one unit never divides by zero.
long long wholeDiv(double a, double b);

// Measures the size a caption takes on screen, in twips.
class CaptionMeasurer {
public:
    virtual ~CaptionMeasurer() = default;
    virtual SizeT captionSize(const QString& caption, const FontSpec& font) const = 0;
};

// The fonts of the table windows' titles, headings, counters and cells.
FontSpec headingFont();
FontSpec titleFont();
FontSpec cellFont();
// "&" as shown on screen (a line break) and in tool tips (a blank).
QString screenCaption(const QString& caption);
QString tooltipCaption(const QString& fullCaption, bool joinHyphenated);

// The measured sizes of the auto-sized captions of one window.
struct HeadingSizes {
    std::vector<SizeT> rows, cols, titles;
    SizeT formName, formCaption; // FormTitle(1) and FormTitle(2) in the title font
};
HeadingSizes measureHeadings(const CaptionMeasurer& measurer, const FormDef& def, const std::vector<LabelDef>& rows,
                             const std::vector<LabelDef>& cols, const std::vector<LabelDef>& titles);

void MeasureLabelUnits(FormDef& def, const HeadingSizes& sizes, const std::vector<LabelDef>& rows,
                       const std::vector<LabelDef>& cols, const std::vector<LabelDef>& titles);
void SnapUnitsToPixels(FormDef& def, double twipsPerPixelX = double(kTwipsPerPixel), double twipsPerPixelY = double(kTwipsPerPixel));

struct TableGeometry {
    RectT formTitle[3];
    RectT title; // pbxTitle
    RectT leftBack, leftFront, topBack, topFront, mainBack, mainFront;
    std::vector<RectT> rowBack, rowFront, colBack, colFront, titleBack, titleFront;
    std::vector<RectT> leftCounters, topCounters;
    std::vector<bool> topCounterInTitle;
};

// Counts the heading grids, applies the one-unit rules, snaps, sizes the
// panes and places titles, headings and counters. Writes the unit counts and
// corrected unit sizes into def.
TableGeometry ArrangeFormControls(FormDef& def, const HeadingSizes& sizes, const std::vector<LabelDef>& rows,
                                  const std::vector<LabelDef>& cols, const std::vector<LabelDef>& titles,
                                  double twipsPerPixelX = double(kTwipsPerPixel), double twipsPerPixelY = double(kTwipsPerPixel));

// The place of the cell of table row `row` (from 1) and element index `col`
// on the main page.
RectT cellRect(const FormDef& def, int row, int col);
