#pragma once

#include "printing/table_page.h"

#include <QString>

#include <cstdint>
#include <vector>

class ChildWindow;

// What one table printout prints: a table of one sheet, or the summary over
// a sheet and the sheets below it (startLevel 1 to 3).
struct TablePrintRequest {
    QString table;
    int32_t sheetId = 0;
    int division = 0;
    int startLevel = 0;
    int pageNo = 1;    // inside a sheet printed with its tables
    int pageCount = 1;
};

// The printed pages of a table, values filled from BuildSummaryTable: a grid
// table on one page, a list table on as many as its rows need. Fails the print
// on a table that cannot be printed.
std::vector<TablePageModel> BuildTablePrintout(const TablePrintRequest& request);
// a04t12: in rows 15 to 31 the last cell shows the ratio of the seventh to
// the first, where both show a value.
void FillRatioColumn(PrintPage& page);
// The rows of a list table that fit on one page.
int ListRowsPerPage(const QString& table);

void PrintTable(const QString& TableName, int32_t SheetID, int DivisionMode, int StartLevel, int PageNo,
                int PageCount, bool NoConfirm);
// The print button of a grid, list or summary window ("f_a03t15", Tag the
// sheet id or "0" for a summary).
void PrintTableForm(ChildWindow& window);
