#pragma once

#include "platform/recordset.h"
#include "sheets/sheet_kinds.h"

#include <QString>
#include <QVariant>

#include <cstdint>
#include <utility>
#include <vector>

// Reading and writing the header row of one sheet.

// The sheet's row ("SELECT * FROM <sheet table> WHERE l_id = ?"); positioned
// on it, or at EOF when the sheet has no row.
Recordset ReadSheetRow(SheetKind kind, int32_t lapId);

// The declared size n of a VARCHAR(n) column of the row; 0 for other columns.
int DeclaredTextSize(const Recordset& row, const QString& column);

// The sheet's name and unit id in the register (LajstromUnion).
struct RegisterEntry {
    QString name;
    int32_t unitId = 0;
};
RegisterEntry ReadRegisterEntry(int32_t lapId);

// kapcs1 of a sheet of the kind; 0 when there is no such sheet.
int32_t ParentSheetOf(SheetKind kind, int32_t lapId);

// The name of a division code in Tagozatok; empty when there is none.
QString DivisionName(int32_t code);

using HeaderValues = std::vector<std::pair<QString, QVariant>>;

// Whether other sheets hang under the sheet (its Kapcsolatok).
bool HasChildSheets(SheetKind kind, int32_t lapId);

// Writes the header columns of the sheet and does the save bookkeeping
// (RegisterReloadNeeded, ClearCheckedFlag, RecordSaveStamp), all in one
// transaction. The institution sheet's int_id makes its institution the
// current one; its first save creates the rows of its tables, and a change of
// institution takes its table rows and notes along. A sheet with sheets under
// it keeps its unit: a save that changes it is refused with a message. False
// when nothing was written (the failure has been shown).
bool SaveSheetHeader(SheetKind kind, int32_t lapId, const HeaderValues& values);

// The caption of a table's definition (Forms, template row), on one line.
QString TableCaption(const QString& table);

// The caption of a division or graduates window: the prefix and the site's
// name, cut to 60 characters with "..." when longer, then " - ", the
// division's name and the ending (" tagozat").
QString DivisionCaption(const QString& prefix, const QString& siteName, const QString& division, const QString& ending);
