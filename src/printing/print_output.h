#pragma once

#include "platform/print_folder.h"
#include "printing/print_page.h"

#include <QSizeF>
#include <QString>

// The printer: every printer document is one A4 PDF in the folder
// "nyomtatas" beside the program, under a new name ("000012-a03t15.pdf",
// numbered on from the highest number there), never over an existing file.

// Paints one page into a new PDF named after `document`; the file appears
// only when it was written whole. Answers its path; fails the print otherwise.
QString WritePrintDocument(const PrintPage& page, const QString& document);

// The size in twips that a label sized to its text takes: the widest line and
// the height of all lines.
QSizeF measureText(const QString& text, const PrintFont& font);
// The size in twips that a label of that width takes when it wraps its text at blanks.
QSizeF measureWrappedText(const QString& text, const PrintFont& font, int width);

// Where the text of a box goes: inside the frame line of a bordered or framed
// box, the same padding on every printout; the whole box for a plain label.
QRect frameTextArea(const PrintItem& item);
// What a framed text needs: the widest line's advance and the height of its
// glyphs from the highest to the lowest, so that figures need no room for
// accents or descenders and accented capitals get theirs. A wrapping text
// breaks after blanks and periods to `width`, never inside a word.
QSizeF framedTextNeed(const QString& text, const PrintFont& font, int width, bool wrap);
// Whether the text of a box, at its own font, lies whole inside its text area.
bool textFitsFrame(const PrintItem& item);
// A box whose text does not fit takes the largest size at which it does.
void fitTextToFrame(PrintItem& item);
// Every bordered box, and every box that asks to fit, whose text does not
// fit shrinks its own font until it does; the other boxes keep theirs.
void FitTextsToFrames(PrintPage& page);
