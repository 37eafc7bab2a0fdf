/*
 * Builds the abbreviations printout as a list of page layouts. The first pages list each Labels
 * row whose Caption differs from its FullCaption, using two list rows per entry, and the remaining
 * pages hold the rows that codeLines gathers from four code lists. frame computes the geometry
 * once, and every page starts from blankPage, which prints "page/pages oldal", so the total page
 * count must be known before any page is built. PrintAbbreviations asks first, then builds and
 * writes the pages inside runPrintout.
 */
#include "printing/abbreviations_print.h"

#include "core/connection_scope.h"
#include "core/globals.h"
#include "platform/database.h"
#include "platform/status.h"
#include "printing/print_guard.h"
#include "printing/print_output.h"

namespace {

const PrintFont kList{QStringLiteral("Arial"), 8.4, false};
const PrintFont kTitleSmall{QStringLiteral("Times New Roman"), 9.6, true};
const PrintFont kTitleLarge{QStringLiteral("Times New Roman"), 18, true};

// Keeps the list font's face and changes only boldness and size; for example, listFont(true, 2)
// gives 10.4 point bold, and listFont(false, -2) gives 6.4 point.
PrintFont listFont(bool bold, double delta = 0) { return PrintFont{kList.name, kList.pointSize + delta, bold}; }

// Page geometry shared by every page of one printout, in the units measureText returns; mainTop
// and mainHeight bound the area where list rows go.
struct Frame {
    int width;
    int height;
    int mainTop;
    int mainHeight;
    int line; // one text line of the list font
};

Frame frame()
{
    Frame f;
    // Multiplying before dividing truncates only once; at a scale of 90 the width becomes nine
    // tenths of the printable width.
    f.width = printableWidthTwips(false) * PrintScalePercent / 100;
    f.height = printableHeightTwips(false) * PrintScalePercent / 100;
    f.mainTop = 120 + 855;
    f.mainHeight = f.height - 855 - 365;
    // The row height comes from a bold sample, so rows spaced by f.line leave room for the bold
    // list font.
    f.line = int(measureText(QStringLiteral("Táblázat"), listFont(true)).height());
    return f;
}

PrintPage blankPage(const Frame& f, int page, int pages)
{
    PrintPage p;
    p.add({QStringLiteral("felirat(2)"), QRect(120, 120, 8655, 225), ProgramTitle, kTitleSmall});
    p.add({QStringLiteral("felirat(1)"), QRect(120, 480, 8655, 450), QStringLiteral("Rövidítések"), kTitleLarge});
    const QString number = QStringLiteral("%1/%2 oldal").arg(page).arg(pages);
    const PrintFont font{kTitleSmall.name, 8.4, true};
    const int width = int(measureText(number, font).width()) + 2;
    // The box is the measured width plus 2, and its left edge is f.width - 690 - width, so the
    // number's right edge stays at f.width - 690 whatever its digit count.
    p.add({QStringLiteral("labPageNumber"), QRect(f.width - 240 - 300 - 150 - width, 120, width, f.line), number, font});
    return p;
}

void addLine(PrintPage& p, const Frame& f, const QString& name, int x, int line, const QString& text, const PrintFont& font,
             int offset = 0)
{
    p.add({name, QRect(120 + x, f.mainTop + line * f.line + offset, 8655 - x, f.line + 60), text, font});
}

// One row of a code page with its own font for each side; an empty CodeLine prints as a blank row.
struct CodeLine {
    QString left;
    QString right;
    PrintFont leftFont;
    PrintFont rightFont;
};

// Flattens the four lists into rows: for each list with records, a heading two points larger, a
// blank row, a column header, then one row per abbreviation. A list with no records adds no rows
// of its own.
std::vector<CodeLine> codeLines()
{
    struct CodeList {
        const char* sql;
        const char* title;
    };
    const CodeList lists[] = {
        {"SELECT RovNev, Megnevezes FROM Idegennyelvek WHERE Kepzesi = 1 ORDER BY RovNev ASC;", "Képzési nyelvek rövidítései"},
        {"SELECT RovNev, Megnevezes FROM KepzesSzintek WHERE Megnevezes <> '-' ORDER BY RovNev ASC;", "Képzés szintek rövidítései"},
        {"SELECT RovNev, Megnevezes FROM KepzesTipusok WHERE Megnevezes <> '-' ORDER BY RovNev ASC;", "Képzés tipusok rövidítései"},
        {"SELECT RovNev, Megnevezes FROM ProgramTipusok WHERE Megnevezes <> '-' ORDER BY RovNev ASC;", "Program tipusok rövidítései"},
    };
    std::vector<CodeLine> lines;
    for (size_t i = 0; i < std::size(lists); ++i) {
        Recordset rows = OpenRecordset(QString::fromUtf8(lists[i].sql));
        if (rows.recordCount() > 0) {
            lines.push_back({QString::fromUtf8(lists[i].title), {}, listFont(true, 2), listFont(true)});
            lines.push_back({});
            lines.push_back({QStringLiteral("Rövidítés"), QStringLiteral("Teljes név"), listFont(true), listFont(true)});
            for (rows.moveFirst(); !rows.eof(); rows.moveNext()) {
                // A null abbreviation or name goes to failPrint instead of being printed as an
                // empty string.
                if (rows.value(0).isNull() || rows.value(1).isNull())
                    failPrint(QStringLiteral("code list"));
                lines.push_back({rows.value(0).toString(), rows.value(1).toString(), listFont(true), listFont(false)});
            }
        }
        // Separates consecutive lists, even after an empty one, but never follows the last list.
        if (i + 1 < std::size(lists))
            lines.push_back({});
    }
    return lines;
}

} // namespace

std::vector<PrintPage> BuildAbbreviationPages()
{
    const Frame f = frame();
    ModuleConnectionScope connection;
    Recordset glossary = OpenRecordset(QStringLiteral("SELECT FormName, StartCol, Caption, FullCaption FROM Labels "
                                                      "WHERE Caption <> FullCaption ORDER BY FormName ASC, StartCol ASC, Caption ASC;"));
    const std::vector<CodeLine> codes = codeLines();
    const int perPage = std::max(1, f.mainHeight / (2 * f.line) - 4);
    // With the same numbers, 50 - 7 = 43 code rows fit on a page.
    const int linesPerCodePage = std::max(1, f.mainHeight / f.line - 8 + 1);
    const int entries = glossary.recordCount();
    // A ceiling division, so 45 entries at 21 per page take 3 pages; no entries take none. The
    // code pages are never fewer than one.
    const int glossaryPages = (entries + perPage - 1) / perPage;
    const int codePages = std::max<int>(1, (int(codes.size()) + linesPerCodePage - 1) / linesPerCodePage);
    const int pages = glossaryPages + codePages;

    std::vector<PrintPage> out;
    // The cursor is shared by every glossary page, so each page continues from the entry where the
    // previous one stopped.
    glossary.moveFirst();
    for (int page = 1; page <= glossaryPages; ++page) {
        PrintPage p = blankPage(f, page, pages);
        addLine(p, f, QStringLiteral("labTableName(0)"), 0, 0, QStringLiteral("Táblázat"), listFont(true));
        addLine(p, f, QStringLiteral("labFullCaption(0)"), 900, 0, QStringLiteral("Felirat"), listFont(true));
        // Entry s takes rows 2s and 2s+1: the form name and the bold caption on the first row, and
        // the full caption two points smaller below it.
        for (int s = 1; s <= perPage && !glossary.eof(); ++s, glossary.moveNext()) {
            if (glossary.value("FormName").isNull())
                failPrint(QStringLiteral("FormName"));
            addLine(p, f, QStringLiteral("labTableName(%1)").arg(s), 0, 2 * s, glossary.value("FormName").toString(),
                    listFont(false));
            addLine(p, f, QStringLiteral("labCaption(%1)").arg(s), 900, 2 * s,
                    joinedCaption(glossary.value("Caption").toString()), listFont(true));
            addLine(p, f, QStringLiteral("labFullCaption(%1)").arg(s), 900, 2 * s + 1,
                    joinedCaption(glossary.value("FullCaption").toString()), listFont(false, -2));
        }
        out.push_back(std::move(p));
    }
    for (int page = 0; page < codePages; ++page) {
        PrintPage p = blankPage(f, glossaryPages + page + 1, pages);
        for (int line = 0; line < linesPerCodePage; ++line) {
            // The rows are one flat list cut into pages; with 43 rows per page, page 1 starts at
            // index 43, and the last page stops at the list's end.
            const size_t index = size_t(page) * linesPerCodePage + line;
            if (index >= codes.size())
                break;
            const CodeLine& code = codes[index];
            addLine(p, f, QStringLiteral("labTableName(%1)").arg(line), 0, line, code.left, code.leftFont);
            addLine(p, f, QStringLiteral("labColumn(%1)").arg(line), 900, line, code.right, code.rightFont);
        }
        out.push_back(std::move(p));
    }
    return out;
}

void PrintAbbreviations()
{
    if (!confirmPrint(QStringLiteral("Biztos benne, hogy kinyomtatja a táblázatok rövidítéseinek magyarázatát ?")))
        return;
    // Each page becomes its own document; notePrintedFile keeps only the first path, for the
    // message at the end of the run.
    runPrintout([] {
        ShowStatusText(QStringLiteral("A rövidítések nyomtatásának előkészítése..."));
        for (const PrintPage& page : BuildAbbreviationPages())
            notePrintedFile(WritePrintDocument(page, QStringLiteral("roviditesek")));
        ShowStatusText(QString());
    });
}
