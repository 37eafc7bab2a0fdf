/*
 * Builds the printed pages of one table, either for a single sheet or as a summary over a sheet
 * and the sheets below it. BuildTablePrintout first loads the table's layout from Forms, Labels
 * and the tip_ catalogue, then the page title from LajstromUnion, then the summary rows from
 * BuildSummaryTable narrowed to the current institution. Grid tables then print on one page, with
 * each row's cells placed by s_id. List tables are cut into pages whose row count comes from a
 * measuring page, and every row gets its headings and cells on the fly. PrintTable wraps the build
 * in a confirmation and runPrintout and writes one document per page. Any table that cannot be
 * built is reported through failPrint.
 */
#include "printing/table_print.h"

#include "calc/summary.h"
#include "core/connection_scope.h"
#include "core/globals.h"
#include "core/sheet_ids.h"
#include "core/unit_id.h"
#include "engine/child_window.h"
#include "platform/database.h"
#include "platform/numbers.h"
#include "platform/status.h"
#include "printing/print_guard.h"
#include "printing/print_output.h"

#include <cmath>
#include <map>

namespace {

struct TableDefinition {
    FormDef def;
    // 1 unless the Forms row's PrintOrientation is exactly 2; any other value falls back to 1.
    int orientation = 1;
    // Indexed by the Labels Container value 0 to 2. baseSpec takes 1 as the column labels and 2 as
    // the title labels. 0 holds the row headings: total-row headings above FixedRows and the
    // data-row template at FixedRows.
    std::vector<LabelDef> labels[3];
    // The Tipus of every catalogue entry whose Nev starts with the table name followed by "s", in
    // Nev order.
    std::vector<int> cellTypes;
};

LabelDef labelFrom(const Recordset& row)
{
    // A null caption and a caption that is just "x" in either case both print as nothing.
    const auto caption = [](const QVariant& v) {
        const QString text = v.isNull() ? QString() : v.toString();
        return text.compare(QLatin1String("x"), Qt::CaseInsensitive) == 0 ? QString() : text;
    };
    LabelDef def;
    def.Container = uint8_t(row.value("Container").toInt());
    def.Alignment = uint8_t(row.value("Alignment").toInt());
    // In a definition's caption "&" breaks the line; data prints as it is.
    def.Caption = caption(row.value("Caption")).replace(QLatin1Char('&'), QLatin1Char('\n'));
    // FullCaption keeps any "&" as it stands.
    def.FullCaption = caption(row.value("FullCaption"));
    def.StartCol = int16_t(row.value("StartCol").toInt());
    def.StartRow = int16_t(row.value("StartRow").toInt());
    def.MergeCol = row.value("MergeCol").toFloat();
    def.MergeRow = row.value("MergeRow").toFloat();
    def.DivCol = row.value("DivCol").toFloat();
    def.DivRow = row.value("DivRow").toFloat();
    return def;
}

// The labels of each container come in StartRow, then StartCol order. totalRowLabels and
// dataRowTemplate keep that order, so a data-row label's position in the template is its column
// number less one.
TableDefinition loadDefinition(const QString& table)
{
    TableDefinition out;
    ModuleConnectionScope connection;
    Recordset form = OpenRecordset(
        QStringLiteral("SELECT * FROM Forms WHERE FormName = ? AND l_id = 0 AND int_id = 0;"), {table});
    // Only the definition row, the one with l_id 0 and int_id 0, counts; sheet rows of the same
    // form are not read.
    if (form.recordCount() == 0)
        failPrint(QStringLiteral("Forms"));
    form.moveFirst();
    ReadFormDefinition(form, out.def);
    out.orientation = form.value("PrintOrientation").toInt() == 2 ? 2 : 1;
    for (int container = 0; container < 3; ++container) {
        Recordset rows = OpenRecordset(QStringLiteral("SELECT * FROM Labels WHERE FormName = ? AND Container = ? "
                                                      "ORDER BY StartRow ASC, StartCol ASC;"),
                                       {table, container});
        for (; !rows.eof(); rows.moveNext())
            out.labels[container].push_back(labelFrom(rows));
    }
    // The catalogue sheet's name is taken from cellCatalogueSheet. The pattern is the table name
    // plus "s%", so "a04t01" matches names such as "a04t01s…".
    Recordset types = OpenRecordset(QStringLiteral("SELECT Tipus FROM tip_%1 WHERE Nev LIKE ? ORDER BY Nev ASC;")
                                        .arg(cellCatalogueSheet(table)),
                                    {table + QStringLiteral("s%")});
    for (; !types.eof(); types.moveNext())
        out.cellTypes.push_back(types.value(0).toInt());
    return out;
}

// The text begins with "]" because pageTitle puts "[" and the unit id in front of it. Levels other
// than 1 to 3 give an empty text, and pageTitle then leaves the title empty.
QString levelTitle(int startLevel)
{
    switch (startLevel) {
    case 1: return QStringLiteral("] Intézmény szintű összesítés");
    case 2: return QStringLiteral("] Kar szintű összesítés");
    case 3: return QStringLiteral("] Képzési hely szintű összesítés");
    default: return {};
    }
}

// Level 0 titles name the sheet itself. Levels 1 to 3 name the unit whose summary is printed. Only
// a04 tables at a level above 0 get a division suffix.
QString pageTitle(const TablePrintRequest& request)
{
    ModuleConnectionScope connection;
    Recordset sheet = OpenRecordset(QStringLiteral("SELECT * FROM LajstromUnion WHERE int_id = ? AND l_id = ?;"),
                                    {CurrentInstitutionID, request.sheetId});
    if (sheet.recordCount() == 0)
        failPrint(QStringLiteral("LajstromUnion"));
    sheet.moveFirst();
    QString title;
    if (request.startLevel == 0) {
        QString type = sheet.value("lap_tip").toString().toUpper();
        // The type is shown in upper case except for STA4TAGOKL: its left seven characters plus
        // its lowered last three give "STA4TAGokl".
        if (type == QLatin1String("STA4TAGOKL"))
            type = type.left(7) + type.right(3).toLower();
        // The two-argument arg fills %1 and %2 together; the later calls fill %3 and %4.
        title = QStringLiteral("[%1] %2 (lapszám : %3) - %4")
                    .arg(formatUnitId(sheet.value("int_id").toInt()), type)
                    .arg(request.sheetId)
                    .arg(sheet.value("Nev_01").toString().trimmed());
    } else if (!levelTitle(request.startLevel).isEmpty()) {
        title = QLatin1Char('[') + formatUnitId(sheet.value("Azonosito").toInt()) + levelTitle(request.startLevel);
    }
    if (request.startLevel > 0 && request.table.startsWith(QLatin1String("a04"))) {
        // A division below 1 means every division, and no lookup is made.
        if (request.division < 1)
            return title + QStringLiteral(" - Minden tagozatra");
        Recordset division = OpenRecordset(QStringLiteral("SELECT Megnevezes FROM Tagozatok WHERE Azonosito = ?;"),
                                           {request.division});
        if (division.recordCount() == 0)
            failPrint(QStringLiteral("Tagozatok"));
        division.moveFirst();
        title += QStringLiteral(" - ") + division.value(0).toString() + QStringLiteral(" tagozatra");
    }
    return title;
}

// With pageCount below 2 the table is printed on its own, e.g. "2/3 oldal - date". Otherwise the
// table is page pageNo of a larger printout. When the table also spans several pages of its own,
// both counts show: pageNo 3, pageCount 5, page 2 of 4 gives "3/5 (2/4) oldal date".
QString pageFooter(const TablePrintRequest& request, int page, int pages)
{
    const QString date = printDateText();
    if (request.pageCount < 2)
        return QStringLiteral("%1/%2 oldal - %3").arg(page).arg(pages).arg(date);
    if (pages > 1)
        return QStringLiteral("%1/%2 (%3/%4) oldal %5").arg(request.pageNo).arg(request.pageCount).arg(page).arg(pages).arg(date);
    return QStringLiteral("%1/%2 oldal - %3").arg(request.pageNo).arg(request.pageCount).arg(date);
}

// The text is used inside an SQL "IN (…)" list. At level 0 it holds only the sheet's own id; at
// levels 1 to 3 it holds the ids that ListDescendantSheetIds lists.
QString sheetList(const TablePrintRequest& request)
{
    return request.startLevel != 0 ? ListDescendantSheetIds(CurrentInstitutionID, request.startLevel, request.sheetId)
                                    : QString::number(request.sheetId);
}

// Pads to at least two digits: 5 gives "05", 12 stays "12", 123 stays "123".
QString two(int n) { return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')); }

QString text(const QVariant& value) { return value.isNull() ? QString() : value.toString(); }

QString lookup(const QString& table, const QString& key, const QVariant& value, const QString& result)
{
    return text(LookupField(table, key, value, result));
}

// The caption of fixed column j of a data row of a list table, from the row
// of the summary that the page prints.
QString rowHeadingCaption(const QString& table, int j, const Recordset& row, const QString& list)
{
    // o(3) reads the field "o03" of the summary row.
    const auto o = [&row](int n) { return row.value(QLatin1Char('o') + two(n)); };
    // In a04t01, column 1 shows the row's s_id. The coded columns show the name that their lookup
    // table holds for the code, and column 5 shows "(code) name" through cutTo25.
    if (table == QLatin1String("a04t01")) {
        switch (j) {
        case 1: return text(row.value("s_id"));
        case 3: return lookup("KepzesTipusok", "Azonosito", o(3), "RovNev");
        case 4: return lookup("ProgramTipusok", "Azonosito", o(4), "RovNev");
        case 5: return cutTo25(QStringLiteral("(%1) ").arg(text(o(5))) + lookup("Szakok", "Sorszam", o(5), "Szak"));
        case 7: return lookup("KepzesSzintek", "Azonosito", o(7), "RovNev");
        case 8: return lookup("Idegennyelvek", "Azonosito", o(8), "RovNev");
        default: return text(o(j));
        }
    }
    if (table == QLatin1String("a04t02")) {
        if (j == 1)
            return cutTo25(lookup("Tudomanyagak", "Azonosito", o(1), "Megnevezes"));
        return j == 2 ? lookup("PHDfinanszirozasModok", "Azonosito", o(2), "Megnevezes") : QString();
    }
    if (table == QLatin1String("a04t03")) {
        // The summary groups by row only; the country of the row is read from the rows summed.
        Recordset country = OpenRecordset(QStringLiteral("SELECT o01, o02 FROM a04t03 WHERE int_id = ? AND s_id = ? "
                                                         "AND l_id IN (%1) ORDER BY l_id LIMIT 1;").arg(list),
                                          {CurrentInstitutionID, row.value("s_id")});
        // No matching source row leaves every fixed column of the row empty.
        if (country.recordCount() == 0)
            return {};
        country.moveFirst();
        if (j == 1)
            return text(country.value(0));
        return j == 2 ? cutTo25(lookup("Orszagok", "OECDkod", country.value(1), "OrszagNev")) : QString();
    }
    if (table == QLatin1String("a04t10"))
        return j == 1 ? lookup("Idegennyelvek", "Azonosito", o(1), "Megnevezes") : QString();
    if (table == QLatin1String("a04t13")) {
        if (j == 1)
            return text(row.value("s_id"));
        if (j == 3)
            return cutTo25(QStringLiteral("(%1) ").arg(text(o(3))) + lookup("Szakok", "Sorszam", o(3), "Vegzettseg"));
        return text(o(j));
    }
    // Every other list table shows its So fields as they are; only the first two columns go
    // through cutTo25.
    const QString value = text(row.value(QStringLiteral("So") + two(j)));
    return j <= 2 ? cutTo25(value) : value;
}

// The cell texts of one printed row.
void fillRow(PrintPage& page, const QString& table, int printedRow, int cells, int fixedCols, const Recordset& row)
{
    for (int e = 0; e < cells; ++e) {
        // Cell names pair the two-digit printed row with the cell index, e.g. row 3 cell 0 is
        // "m03(0)". A missing cell fails the whole print.
        PrintItem* cell = page.find(QStringLiteral("m%1(%2)").arg(two(printedRow)).arg(e));
        if (!cell)
            failPrint(QStringLiteral("cell"));
        const bool plain = table == QLatin1String("a04t13") && e < 3;
        // Cell e reads field e + fixedCols + 1, so with two fixed columns cell 0 reads So03. In
        // a04t13 the first three cells read the o fields instead and are centred.
        const QString field = (plain ? QStringLiteral("o") : QStringLiteral("So")) + two(e + fixedCols + 1);
        cell->text = printedCellText(row.value(field));
        if (plain)
            cell->align = PrintAlign::Centre;
    }
}

} // namespace

void FillRatioColumn(PrintPage& page)
{
    // Only rows that show both operands get a ratio. A zero divisor, such as "0.4" rounding to 0,
    // leaves the ratio cell as it was. A text that does not parse counts as 0.
    for (int r = 15; r <= 31; ++r) {
        const auto cell = [&](int e) { return page.find(QStringLiteral("m%1(%2)").arg(two(r)).arg(e)); };
        PrintItem *a = cell(6), *b = cell(0), *ratio = cell(7);
        if (!a || !b || !ratio || a->text.isEmpty() || b->text.isEmpty())
            continue;
        const double divisor = roundHalfEven(parseNumber(b->text).value_or(0));
        if (divisor == 0)
            continue;
        // Both operands are rounded before dividing and the quotient is rounded half-even to two
        // places: 7 over 3 gives 2.33.
        ratio->text = printedCellText(roundHalfEven(roundHalfEven(parseNumber(a->text).value_or(0)) / divisor, 2));
    }
}

namespace {

QString printingText(const QString& table) { return QStringLiteral("A(z) ") + table + QStringLiteral(" nyomtatásának előkészítése..."); }

// The summary sums by sheet ids, which every institution numbers from 1:
// the rows summed are narrowed to the current institution's.
QString limitedToInstitution(QString sql, const QString& table)
{
    const QString institution = QStringLiteral("%1.int_id = %2").arg(table).arg(CurrentInstitutionID);
    // For these two tables the institution condition goes in front of the "(table.l_id IN ("
    // clause, e.g. "(a03t19.int_id = 7) AND (a03t19.l_id IN (". If that text is absent, nothing is
    // replaced.
    if (table == QLatin1String("a03t19") || table == QLatin1String("a03t20"))
        return sql.replace(QStringLiteral("(%1.l_id IN (").arg(table), QStringLiteral("(%1) AND (%2.l_id IN (").arg(institution, table));
    const int grouping = sql.indexOf(QLatin1String("GROUP BY"));
    if (grouping < 0)
        failPrint(QStringLiteral("summary"));
    // The inserted text starts with "and", so it extends whatever conditions stand before the
    // first GROUP BY. A query without GROUP BY fails the print.
    return sql.insert(grouping, QStringLiteral("and %1 ").arg(institution));
}

Recordset summaryRows(const QString& table, const QString& list, int division)
{
    const SummaryTable summary = BuildSummaryTable(table, list, division);
    if (summary.sql.isEmpty())
        failPrint(QStringLiteral("summary"));
    ModuleConnectionScope connection;
    SqlResult status;
    // Failures show the database's message as the print failure.
    Recordset rows = sql::query(limitedToInstitution(summary.sql, table), {}, &status);
    if (!status.ok)
        failPrint(status.message);
    return rows;
}

// Holds the settings that the measuring page, the grid page and the list pages share. Rows, row
// labels, footer and scale are left to each caller.
TablePageSpec baseSpec(const QString& table, const TableDefinition& definition, const QString& title)
{
    TablePageSpec spec;
    spec.table = table;
    spec.def = definition.def;
    spec.orientation = definition.orientation;
    spec.columnLabels = definition.labels[1];
    spec.titleLabels = definition.labels[2];
    spec.cellTypes = definition.cellTypes;
    spec.titleLine = title;
    spec.scalePercent = PrintScalePercent;
    return spec;
}

// The total-row headings that Labels holds, by the row they head.
std::map<int, std::vector<LabelDef>> totalRowLabels(const TableDefinition& definition)
{
    std::map<int, std::vector<LabelDef>> rows;
    for (const LabelDef& label : definition.labels[0])
        if (label.StartRow < definition.def.FixedRows)
            rows[label.StartRow].push_back(label);
    return rows;
}

// The headings that the definition draws for the first data row, at row FixedRows. listPrintout
// repeats them on every data row with that row's captions.
std::vector<LabelDef> dataRowTemplate(const TableDefinition& definition)
{
    std::vector<LabelDef> columns;
    for (const LabelDef& label : definition.labels[0])
        if (label.StartRow == definition.def.FixedRows)
            columns.push_back(label);
    return columns;
}

// A page with only the fixed rows and their total-row headings and no title, built only to measure
// where the first data row starts and how tall a row is.
TablePageModel measuringPage(const QString& table, const TableDefinition& definition)
{
    TablePageSpec spec = baseSpec(table, definition, QString());
    spec.def.Rows = definition.def.FixedRows;
    for (const auto& [row, labels] : totalRowLabels(definition))
        for (const LabelDef& label : labels) {
            spec.rowLabels.push_back(label);
            // The flag list grows so that it reaches the highest row that has a heading; rows
            // without a heading stay false.
            spec.totalRows.resize(std::max<size_t>(spec.totalRows.size(), row + 1));
            spec.totalRows[row] = true;
        }
    return BuildTablePage(spec);
}

// layout[1] is taken as the row height. 120 twips are kept free below the last row. Example:
// printable height 15000, first row top 3000 and row height 300 give (15000-3000-120)/300 = 39
// rows. A zero row height or no room fails the print.
int rowsPerPage(const TablePageModel& measured)
{
    const int rowHeight = measured.layout[1];
    const int free = printableHeightTwips(measured.page.landscape) - measured.firstRowTop - 120;
    const int rows = rowHeight > 0 ? free / rowHeight : 0;
    if (rows < 1)
        failPrint(QStringLiteral("rows per page"));
    return rows;
}

// Summary rows land on the printed row named by their s_id. Rows below StartRow (at least 1) or
// above Rows are dropped. All container-0 labels serve as row headings.
std::vector<TablePageModel> gridPrintout(const TablePrintRequest& request, const TableDefinition& definition,
                                         const QString& title, Recordset& values)
{
    TablePageSpec spec = baseSpec(request.table, definition, title);
    spec.rowLabels = definition.labels[0];
    spec.footerLine = pageFooter(request, 1, 1);
    TablePageModel model = BuildTablePage(spec);
    const int cells = spec.def.Cols - spec.def.FixedCols;
    for (values.moveFirst(); !values.eof(); values.moveNext()) {
        const int row = values.value("s_id").toInt();
        if (row >= std::max<int>(1, spec.def.StartRow) && row <= spec.def.Rows)
            fillRow(model.page, request.table, row, cells, spec.def.FixedCols, values);
    }
    // a04t12 computes its ratio column only after all cells are filled, since it reads the printed
    // texts.
    if (request.table == QLatin1String("a04t12"))
        FillRatioColumn(model.page);
    // Texts are fitted after every cell, including the ratios, has its text.
    FitTextsToFrames(model.page);
    return {model};
}

std::vector<TablePageModel> listPrintout(const TablePrintRequest& request, const TableDefinition& definition,
                                         const QString& title, Recordset& values, const QString& list)
{
    const int total = values.recordCount();
    // An empty summary yields no pages and so no printed files.
    if (total == 0)
        return {};
    const int perPage = rowsPerPage(measuringPage(request.table, definition));
    // Rounds up: 95 rows at 40 per page make 3 pages, the last holding 15.
    const int pages = (total + perPage - 1) / perPage;
    const FormDef& def = definition.def;
    const auto totals = totalRowLabels(definition);
    const std::vector<LabelDef> dataRow = dataRowTemplate(definition);
    const bool dormitory = request.table == QLatin1String("a03t19");
    std::vector<TablePageModel> out;
    // Empty for the first page. After that it carries the first page's scale, so every later page
    // prints at the same scale.
    std::optional<double> scale;
    for (int page = 1; page <= pages; ++page) {
        ShowStatusText(printingText(request.table));
        TablePageSpec spec = baseSpec(request.table, definition, title);
        const int first = (page - 1) * perPage;
        const int rows = std::min(perPage, total - first);
        spec.def.Rows = int16_t(rows);
        spec.firstPage = page == 1;
        spec.firstRowNumber = first + 1;
        spec.scale = scale;
        spec.footerLine = pageFooter(request, page, pages);
        spec.totalRows.assign(rows, false);
        // The rows of the page are read twice, once for headings and once for cell values, so the
        // position is set back to the page's first row each time.
        values.setAbsolutePosition(first + 1);
        for (int r = 0; r < rows; ++r, values.moveNext()) {
            const int sId = values.value("s_id").toInt();
            // s_id 1 to FixedRows marks a total row. Its Labels headings are keyed by 0-based
            // StartRow, hence the lookup of sId - 1.
            const bool isTotal = sId >= 1 && sId <= def.FixedRows;
            spec.totalRows[r] = isTotal;
            const auto labels = totals.find(sId - 1);
            if (isTotal && !dormitory && labels != totals.end()) {
                for (LabelDef label : labels->second) {
                    label.StartRow = int16_t(r);
                    spec.rowLabels.push_back(label);
                }
                // continue still runs the loop's increment, so moveNext keeps the recordset in
                // step with r.
                continue;
            }
            for (size_t j = 0; j < dataRow.size(); ++j) {
                LabelDef label = dataRow[j];
                label.StartRow = int16_t(r);
                label.Caption = rowHeadingCaption(request.table, int(j) + 1, values, list);
                // a03t19 total rows never use Labels headings. They take their captions from the
                // So fields, and the row with s_id 2 shows only its first two.
                if (dormitory && isTotal)
                    label.Caption = j >= 2 && sId == 2 ? QString() : text(values.value(QStringLiteral("So") + two(int(j) + 1)));
                spec.rowLabels.push_back(label);
            }
        }
        TablePageModel model = BuildTablePage(spec);
        scale = model.scale;
        values.setAbsolutePosition(first + 1);
        // Cell names count the page's rows from 1, while heading StartRow counts from 0.
        for (int r = 1; r <= rows; ++r, values.moveNext())
            fillRow(model.page, request.table, r, def.Cols - def.FixedCols, def.FixedCols, values);
        FitTextsToFrames(model.page);
        out.push_back(std::move(model));
    }
    return out;
}

} // namespace

// The order matters: the definition and title are read before the summary query. The list pages'
// own lookups run inside the connection scope opened at the end.
std::vector<TablePageModel> BuildTablePrintout(const TablePrintRequest& request)
{
    if (!isTableName(request.table))
        failPrint(QStringLiteral("table"));
    ShowStatusText(printingText(request.table));
    const TableDefinition definition = loadDefinition(request.table);
    // Shows the form's caption with each "&" line break turned into a space.
    ShowStatusText(QLatin1Char('\'') + QString(definition.def.Caption).replace(QLatin1Char('&'), QLatin1Char(' '))
                   + QStringLiteral("' nyomtatásának előkészítése folyamatban..."));
    const QString title = pageTitle(request);
    const QString list = sheetList(request);
    Recordset values = summaryRows(request.table, list, request.division);
    ShowStatusText(printingText(request.table));
    ModuleConnectionScope connection;
    return isListTable(request.table) ? listPrintout(request, definition, title, values, list)
                                      : gridPrintout(request, definition, title, values);
}

// Measures the same page that listPrintout uses, without reading any summary rows.
int ListRowsPerPage(const QString& table) { return rowsPerPage(measuringPage(table, loadDefinition(table))); }

void PrintTable(const QString& TableName, int32_t SheetID, int DivisionMode, int StartLevel, int PageNo,
                int PageCount, bool NoConfirm)
{
    if (!NoConfirm && !confirmPrint(QStringLiteral("Biztos benne, hogy kinyomtatja a táblázatot ?")))
        return;
    runPrintout([&] {
        // The table name is trimmed and lower-cased, so "A04T01 " prints a04t01. Each page becomes
        // a document, and the resulting file is noted.
        const TablePrintRequest request{TableName.trimmed().toLower(), SheetID, DivisionMode, StartLevel, PageNo, PageCount};
        for (const TablePageModel& page : BuildTablePrintout(request))
            notePrintedFile(WritePrintDocument(page.page, request.table));
        ShowStatusText(QString());
    });
}

// The window name's first two characters are dropped ("f_a03t15" gives a03t15). A Tag of 0 prints
// the summary described by the Summary globals, which f_lajstrom::LoadSummary sets. Any other Tag
// prints that sheet alone, at level 0 and with division 0.
void PrintTableForm(ChildWindow& window)
{
    const QString table = window.objectName().mid(2);
    const int32_t sheet = window.Tag().toInt();
    if (sheet != 0)
        PrintTable(table, sheet, 0, 0, 1, 1, false);
    else
        PrintTable(table, SummaryLapID, SummaryTagozatID, SummaryStartLevel, 1, 1, false);
}
