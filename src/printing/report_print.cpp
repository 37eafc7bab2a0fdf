/*
 * Builds the error list and the register from query rows on fixed page templates, and writes each
 * page to its own PDF. A template function draws the fixed captions and headings. The builder then
 * adds one bordered cell per column and row at a fixed row pitch, and each finished page passes
 * through FitTextsToFrames before it is kept. A failing query ends the printout through failPrint.
 * The Print functions run their builders inside runPrintout, with a shared connection scope alive
 * until the lambda returns.
 */
#include "printing/report_print.h"

#include "core/connection_scope.h"
#include "core/globals.h"
#include "core/unit_id.h"
#include "platform/database.h"
#include "platform/messages.h"
#include "platform/status.h"
#include "printing/print_guard.h"
#include "printing/print_output.h"

namespace {

// Rows per page; the register also uses its count to lift the totals on a short last page.
constexpr int kErrorRowsPerPage = 20;
constexpr int kRegisterRowsPerPage = 30;

const PrintFont kDefault{QStringLiteral("MS Sans Serif"), 8.4, false};

// A Null field prints as an empty cell.
QString text(const QVariant& v) { return v.isNull() ? QString() : v.toString(); }

// Any query failure ends the printout, with the database's message as its reason.
Recordset sharedQuery(const QString& statement, const QVariantList& params)
{
    SqlResult status;
    Recordset rows = sql::query(statement, params, &status);
    if (!status.ok)
        failPrint(status.message);
    return rows;
}

struct Column {
    const char* field;
    int left;
    int width;
    const char* heading;
    PrintAlign align;
    // False keeps the column's heading and cells on the page but invisible.
    bool onPaper = true;
};

// The affected cells are filled but kept off the paper: their column is too
// narrow for any text.
const Column kErrorColumns[] = {
    {"hibakod", 195, 690, "Hibakód", PrintAlign::Left},
    {"lap_idk", 885, 1000, "Lapszám(ok)", PrintAlign::Right},
    {"sor_idk", 1885, 15, "Érintett cellák", PrintAlign::Right, false},
    {"tbl_nevek", 1885, 1215, "Táblák neve", PrintAlign::Left},
    {"hiba", 3100, 12500, "Hiba leirás", PrintAlign::Left},
};

PrintPage errorListTemplate(int32_t institutionId, int page, int pages)
{
    PrintPage p;
    p.landscape = true;
    p.add({QStringLiteral("Label1"), QRect(195, 30, 2520, 360), QStringLiteral("Intézmény azonosító:"), kDefault});
    p.add({QStringLiteral("velmar"), QRect(2880, 30, 2205, 390), formatUnitId(institutionId),
           PrintFont{QStringLiteral("Arial"), 12, true}});
    p.add({QStringLiteral("Label2"), QRect(6795, 30, 2610, 345), QStringLiteral("Hibalista"),
           PrintFont{QStringLiteral("Arial"), 9.6, false}, PrintAlign::Centre});
    p.add({QStringLiteral("lbloldal"), QRect(14490, 60, 1290, 330), QStringLiteral("%1/%2. oldal").arg(page).arg(pages),
           kDefault});
    // Only the first heading stays left-aligned; the rest are centred over their columns.
    bool first = true;
    for (const Column& c : kErrorColumns) {
        // Headings are bordered, grey-backed, unwrapped boxes at y 510 and 300 high, so the first
        // row starts right under them at 810. The hidden column's heading is named fej_sor_idk.
        p.add({QStringLiteral("fej_") + QLatin1String(c.field), QRect(c.left, 510, c.width, 300), QString::fromUtf8(c.heading),
               kDefault, first ? PrintAlign::Left : PrintAlign::Centre, true, 0xE0E0E0, false, c.onPaper});
        first = false;
    }
    // The date sits at y 10935, below the last of the 20 rows, which ends at 810 + 480 * 20 =
    // 10410.
    p.add({QStringLiteral("lbldatum"), QRect(14100, 10935, 1800, 480), printDateText(), kDefault});
    return p;
}

PrintPage registerTemplate()
{
    PrintPage p;
    const PrintFont heading{QStringLiteral("Arial"), 6.6, false};
    // The header names the institution, up to 150 characters: it wraps down
    // to the title below it and shrinks where even that is not room enough,
    // always left of the date.
    PrintItem& header = p.add({QStringLiteral("Label6(1)"), QRect(285, 60, 9465, 555), QStringLiteral("STA1INT"),
                               PrintFont{QStringLiteral("MS Sans Serif"), 9.6, true}});
    header.wrap = true;
    header.fitToBox = true;
    p.add({QStringLiteral("lbldatum"), QRect(9825, 75, 1560, 360), printDateText(), PrintFont{QStringLiteral("Arial"), 11.4, true}});
    // The title is unbordered and wraps inside its 1755-wide box.
    p.add({QStringLiteral("Label1"), QRect(465, 645, 1755, 720), QStringLiteral("A kitöltött adatlapok lajstroma"),
           PrintFont{QStringLiteral("Arial"), 7.8, true}, PrintAlign::Left, false, -1, true});
    p.add({QStringLiteral("Label2"), QRect(465, 1425, 1950, 330), QStringLiteral("Az adatlap neve:"),
           PrintFont{QStringLiteral("Arial"), 8.4, false}});
    const char* types[] = {"STA1INT Intézmény", "STA2KAR  Kar", "STA3KEP Képzési hely", "STA4TAG Tagozat",
                           "STA4TAGokl Tagozat (Okleveles)"};
    // Five bordered, wrapping column headings, each 900 wide, from 6225 to 9825; the register
    // cells below start at the same lefts.
    for (int i = 0; i < 5; ++i)
        p.add({QStringLiteral("Label3(%1)").arg(i), QRect(6225 + 900 * i, 675, 900, 1110), QString::fromUtf8(types[i]),
               heading, PrintAlign::Centre, true, -1, true});
    // The row number heading is unbordered, unlike the five beside it.
    p.add({QStringLiteral("Label4"), QRect(10830, 675, 450, 1110), QStringLiteral("Adat- lap sor- szám"), heading,
           PrintAlign::Centre, false, -1, true});
    p.add({QStringLiteral("Label5(1)"), QRect(2100, 1800, 945, 285), QStringLiteral("1"), heading, PrintAlign::Centre});
    const int numberLefts[] = {6240, 7140, 8040, 8940, 9825};
    for (int i = 0; i < 5; ++i)
        p.add({QStringLiteral("Label5(%1)").arg(i + 2), QRect(numberLefts[i], 1785, 900, 285), QString::number(i + 2),
               heading, PrintAlign::Centre});
    return p;
}

struct RegisterCell {
    int element;
    int left;
    int width;
    PrintAlign align;
};
// Cells by recordset field position, in page order from left to right: field 7 stands second, and
// field 6 stands last.
const RegisterCell kRegisterCells[] = {
    {0, 450, 4592, PrintAlign::Left},     {7, 5025, 1215, PrintAlign::Left},    {1, 6225, 900, PrintAlign::Centre},
    {2, 7125, 900, PrintAlign::Centre},   {3, 8025, 900, PrintAlign::Centre},   {4, 8925, 900, PrintAlign::Centre},
    {5, 9825, 900, PrintAlign::Centre},   {6, 10830, 450, PrintAlign::Centre},
};

// Closes a register page: a page that more rows follow gets only the continuation note, and the
// last page gets the totals row.
void finishRegisterPage(PrintPage& page, bool last, int rowsOnPage, const int (&counters)[8])
{
    if (!last) {
        page.add({QStringLiteral("m32"), QRect(8970, 14880, 2595, 330), QStringLiteral("Folytatás következik"),
                  PrintFont{QStringLiteral("Arial"), 8.4, false}});
        return;
    }
    // Lifts the totals by 285 twips for each row the page lacks: with 10 rows, up is (30 - 10) *
    // 285 = 5700, and the totals stand at 14370 - 5700 = 8670.
    const int up = (kRegisterRowsPerPage - rowsOnPage) * 285;
    page.add({QStringLiteral("m31(0)"), QRect(4935, 14370 - up, 1170, 375), QStringLiteral("Összesen db"),
              PrintFont{QStringLiteral("Arial"), 8.4, false}});
    // counters[1] to counters[5] hold the x counts of fields 1 to 5 over every row read so far;
    // counters[0], [6] and [7] are counted too but never printed.
    for (int i = 1; i <= 5; ++i)
        page.add({QStringLiteral("m31(%1)").arg(i), QRect(6210 + 900 * (i - 1), 14370 - up, 900, 285),
                  QString::number(counters[i]), kDefault, PrintAlign::Centre, true, 0xC8D0D4});
}

} // namespace

std::vector<PrintPage> BuildErrorListPages(int32_t institutionId)
{
    Recordset rows = sharedQuery(QStringLiteral("SELECT * FROM hibalista WHERE int_id = ? ORDER BY tbl_nevek"),
                                 {institutionId});
    const int count = rows.recordCount();
    // The page count is rounded up: 45 rows give 2 + 1 = 3 pages, and no rows give 0 pages and an
    // empty result.
    const int pages = count / kErrorRowsPerPage + (count % kErrorRowsPerPage ? 1 : 0);
    std::vector<PrintPage> out;
    for (int first = 0; first < count; first += kErrorRowsPerPage) {
        PrintPage page = errorListTemplate(institutionId, first / kErrorRowsPerPage + 1, pages);
        rows.setAbsolutePosition(first + 1);
        // Fills at most 20 rows and stops early on the last page. k both names the cells
        // ("hibakod(3)") and sets their top at 810 + 480 * k.
        for (int k = 0; k < kErrorRowsPerPage && !rows.eof(); ++k, rows.moveNext())
            for (const Column& c : kErrorColumns)
                page.add({QStringLiteral("%1(%2)").arg(QLatin1String(c.field)).arg(k),
                          QRect(c.left, 810 + 480 * k, c.width, 480), text(rows.value(QLatin1String(c.field))), kDefault,
                          c.align, true, -1, true, c.onPaper});
        // Shrinks the texts of the bordered cells that would overflow their 480-high boxes.
        FitTextsToFrames(page);
        out.push_back(std::move(page));
    }
    return out;
}

std::vector<PrintPage> BuildRegisterPages(int32_t institutionId)
{
    Recordset rows = sharedQuery(QStringLiteral("SELECT * FROM lajstrom_report WHERE int_id = ? ORDER BY l_id"),
                                 {institutionId});
    std::vector<PrintPage> out;
    // Counts of "x" per field, kept across pages so that the last page shows totals for the whole
    // register.
    int counters[8] = {};
    PrintPage page = registerTemplate();
    int r = 0;
    for (rows.moveFirst(); !rows.eof(); rows.moveNext()) {
        // The row with l_id 1 renames the header of the page being filled, using field 0 of that
        // row.
        if (rows.value("l_id").toInt() == 1)
            page.find(QStringLiteral("Label6(1)"))->text =
                QStringLiteral("[%1] STA1INT (lapszám : 1) - %2").arg(formatUnitId(institutionId), text(rows.value(0)));
        ++r;
        for (const RegisterCell& c : kRegisterCells) {
            const QString value = text(rows.value(c.element));
            // Case-insensitive, so "X" counts as well.
            if (value.toLower() == QLatin1String("x"))
                ++counters[c.element];
            // Cell names pad the row number to two digits, as in "m03(2)"; rows stand 405 twips
            // apart, starting at 2055, and only the field 6 cell is unbordered.
            page.add({QStringLiteral("m%1(%2)").arg(r, 2, 10, QLatin1Char('0')).arg(c.element),
                      QRect(c.left, 2055 + 405 * (r - 1), c.width, 405), value, kDefault, c.align, c.element != 6, -1, true});
        }
        // A full page peeks one row ahead to learn whether it is the last one, then steps back so
        // that the loop's own moveNext reaches the next row. When the 30th row was the last, r is
        // reset to 0 and no extra page follows.
        if (r == kRegisterRowsPerPage) {
            rows.moveNext();
            const bool last = rows.eof();
            rows.movePrevious();
            finishRegisterPage(page, last, r, counters);
            FitTextsToFrames(page);
            out.push_back(std::move(page));
            page = registerTemplate();
            r = 0;
        }
    }
    // A partly filled last page; with no rows at all, r stays 0 and the result is empty.
    if (r > 0) {
        finishRegisterPage(page, true, r, counters);
        FitTextsToFrames(page);
        out.push_back(std::move(page));
    }
    return out;
}

void PrintErrorList(int32_t institutionId)
{
    runPrintout([&] {
        SharedConnectionScope connection;
        ShowStatusText(QStringLiteral("Hibalista nyomtatása folyamatban.."));
        const std::vector<PrintPage> pages = BuildErrorListPages(institutionId);
        // An empty list writes no file and only tells the user.
        if (pages.empty()) {
            MsgBox(QStringLiteral("A hibalista üres!"));
            ShowStatusText(QString());
            return;
        }
        // Each page becomes its own PDF under the name hibalista.
        for (const PrintPage& page : pages)
            notePrintedFile(WritePrintDocument(page, QStringLiteral("hibalista")));
        ShowStatusText(QString());
    });
}

void PrintRegisterPrintout()
{
    runPrintout([] {
        SharedConnectionScope connection;
        ShowStatusText(QStringLiteral("Lajstrom nyomtatása folyamatban... (int.kód:%1)")
                           .arg(CurrentInstitutionID, 6, 10, QLatin1Char('0')));
        // An institution with no register rows writes no file and shows no message.
        for (const PrintPage& page : BuildRegisterPages(CurrentInstitutionID))
            notePrintedFile(WritePrintDocument(page, QStringLiteral("lajstrom")));
        ShowStatusText(QString());
    });
}
