#pragma once

#include <QRect>
#include <QString>
#include <QVariant>

#include <algorithm>
#include <cstdint>
#include <vector>

// One printed page as a list of boxes, in twips from the top left corner of
// the printer's printable area, which real printers keep some millimetres
// inside the sheet. Builders fill it; the PDF writer paints it. Tests read it
// back by the names of the template controls ("m01(3)", "LeftLabelBack(4)").

enum class PrintAlign { Left, Right, Centre };

struct PrintFont {
    QString name = QStringLiteral("Arial CE");
    double pointSize = 10;
    bool bold = false;
};

struct PrintItem {
    QString name;
    QRect rect;               // twips
    QString text;             // "\n" breaks lines
    PrintFont font;
    PrintAlign align = PrintAlign::Left;
    bool border = false;
    int32_t backColor = -1;   // &H00BBGGRR; -1 transparent
    bool wrap = false;        // wraps at blanks inside the box, cut at its bottom
    bool visible = true;
    // The text stands in the frame of the box beneath it: placed like the
    // text of a bordered box, without drawing the frame again.
    bool framed = false;
    // An unbordered text that shrinks until it fits its box.
    bool fitToBox = false;

    // Placed by its glyphs inside a frame, clear of the frame line.
    bool inFrame() const { return border || framed; }
};

constexpr int32_t kPrintGrey = 0xC0C0C0;
constexpr int32_t kPrintWhite = 0xFFFFFF;

// A bordered box's frame line, centred on its edge.
constexpr int kFrameLineTwips = 15;
// How far a text keeps from its frame's edge across and down: the captions of
// a table page stand as far inside their frames as a value inside its cell.
// Across, a narrow frame keeps an eighth of its width, and never less than
// two frame lines, so that its text is not shrunk for the sake of the margin.
// Down, the padding holds the text's glyphs themselves, which keep half a
// frame line clear of the line.
constexpr int kTextPaddingAcrossTwips = 80;
constexpr int kTextPaddingDownTwips = kFrameLineTwips;
inline int textPaddingAcross(int frameWidth)
{
    return std::clamp(frameWidth / 8, 2 * kFrameLineTwips, kTextPaddingAcrossTwips);
}

struct PrintPage {
    bool landscape = false;
    std::vector<PrintItem> items;

    PrintItem& add(PrintItem item);
    // The item of that name; null when the page has none.
    const PrintItem* find(const QString& name) const;
    PrintItem* find(const QString& name);
    // The visible texts, top to bottom, left to right.
    QStringList texts() const;
};

// A4 in twips.
constexpr int kA4ShortTwips = 11906;
constexpr int kA4LongTwips = 16838;
inline int pageWidthTwips(bool landscape) { return landscape ? kA4LongTwips : kA4ShortTwips; }
inline int pageHeightTwips(bool landscape) { return landscape ? kA4ShortTwips : kA4LongTwips; }

// The printable area: 6.35 mm inside every edge of the sheet. The page
// builders measure the page from it, as the platform's printer reports it.
constexpr int kPrintableMarginTwips = 360;
inline int printableWidthTwips(bool landscape) { return pageWidthTwips(landscape) - 2 * kPrintableMarginTwips; }
inline int printableHeightTwips(bool landscape) { return pageHeightTwips(landscape) - 2 * kPrintableMarginTwips; }
// The factor that brings a page into the printable area: 1 when its boxes
// already lie inside it, smaller for a fixed template drawn for the whole sheet.
double printableAreaFit(const PrintPage& page);

// How a value of a summary query prints in a cell: 0, Null, "-" and "x"
// give an empty cell, numbers are rounded to two decimals with a decimal
// comma ("2,46"), other texts print unchanged.
QString printedCellText(const QVariant& value);
// Longer than 25 characters: the first 25 and "...".
QString cutTo25(const QString& text);
// A definition caption on paper: "-&" joins a hyphenated word, every other
// "&" becomes a blank.
QString joinedCaption(const QString& caption);
// The short name of a faculty: RNINT-RNKAR, or RNINT alone without a faculty code.
QString facultyShortName(const QVariant& rnint, const QVariant& rnkar);
// Today as "yyyy.mm.dd.".
QString printDateText();

// A failure inside a printout; the printout's guard shows the one message.
struct PrintFailure {
    QString reason;
    // Why a page file could not be written, told to the user with the message.
    QString fileReason;
};
[[noreturn]] void failPrint(const QString& reason);
[[noreturn]] void failPrintWrite(const QString& fileReason);
