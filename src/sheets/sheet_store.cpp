/*
 * Reads and writes the header row of one sheet, taking the table from sheetKindInfo for the kind,
 * and looks up register, division and caption texts. Single-value queries return an empty value
 * for a missing row, and that empty value converts to 0 or to an empty string. SaveSheetHeader
 * runs every write of a save inside one Transaction. It creates or moves the institution's rows
 * first, then writes the header columns, then does the bookkeeping; only full success commits and
 * asks for a register reload.
 */
#include "sheets/sheet_store.h"

#include "core/bookkeeping.h"
#include "core/connection_scope.h"
#include "core/globals.h"
#include "core/new_sheet.h"
#include "core/values.h"
#include "platform/database.h"
#include "sheets/unit_lock.h"

#include <QRegularExpression>

namespace {

// Column names go into the SQL text, not into parameters. Each name must be a letter followed by
// letters, digits or underscores: "a01g02" passes, "a01 g02" does not.
bool isColumnName(const QString& name)
{
    static const QRegularExpression pattern(QStringLiteral("^[A-Za-z][A-Za-z0-9_]*$"));
    return pattern.match(name).hasMatch();
}

// The first pair with the column wins. A missing column gives an invalid QVariant, which
// toLongLong turns into 0.
QVariant valueOf(const HeaderValues& values, const QString& column)
{
    for (const auto& [name, value] : values)
        if (name == column)
            return value;
    return {};
}

// A saved institution sheet that is given another institution keeps its
// tables and notes: they move to the new institution with it.
bool moveInstitution(int32_t from, int32_t to, int32_t lapId)
{
    // Each table's rows move only for this sheet's l_id. The first failing update returns false
    // and leaves the transaction uncommitted.
    for (const QString& table : {QStringLiteral("a01t24"), QStringLiteral("a01t25")})
        if (!ExecuteSql(QStringLiteral("UPDATE %1 SET int_id = ? WHERE int_id = ? AND l_id = ?").arg(table),
                        {to, from, lapId}))
            return false;
    // Notes are matched by institution alone, without l_id.
    return ExecuteSql(QStringLiteral("UPDATE megjegyzes SET int_id = ? WHERE int_id = ?"), {to, from});
}

// Builds one UPDATE in the pairs' order: {("a",x),("b",5)} gives "SET a = ?, b = ?" with the
// parameters x, 5, lapId. A bad name returns false before anything runs.
bool writeColumns(const QString& table, int32_t lapId, const HeaderValues& values)
{
    QStringList assignments;
    QVariantList params;
    for (const auto& [column, value] : values) {
        if (!isColumnName(column))
            return false;
        assignments << column + QStringLiteral(" = ?");
        params << value;
    }
    // The sheet id goes last, to fill the WHERE placeholder.
    params << lapId;
    return ExecuteSql(QStringLiteral("UPDATE %1 SET %2 WHERE l_id = ?").arg(table, assignments.join(QStringLiteral(", "))),
                      params);
}

} // namespace

Recordset ReadSheetRow(SheetKind kind, int32_t lapId)
{
    ModuleConnectionScope connection;
    Recordset row =
        OpenRecordset(QStringLiteral("SELECT * FROM %1 WHERE l_id = ?").arg(sheetKindInfo(kind).sheetTable), {lapId});
    row.moveFirst();
    return row;
}

int DeclaredTextSize(const Recordset& row, const QString& column)
{
    static const QRegularExpression varchar(QStringLiteral("^VARCHAR\\s*\\((\\d+)\\)"),
                                            QRegularExpression::CaseInsensitiveOption);
    // The pattern must match at the start of the trimmed type, in any case: "varchar (40)" gives
    // 40, while "TEXT" or a VARCHAR without a size gives 0.
    const QRegularExpressionMatch match = varchar.match(row.declaredType(row.fieldIndex(column)).trimmed());
    return match.hasMatch() ? match.captured(1).toInt() : 0;
}

RegisterEntry ReadRegisterEntry(int32_t lapId)
{
    ModuleConnectionScope connection;
    Recordset row = OpenRecordset(QStringLiteral("SELECT * FROM LajstromUnion WHERE l_id = ?"), {lapId});
    row.moveFirst();
    // A sheet missing from the register gives an empty name and unit id 0.
    if (row.eof())
        return {};
    return {NullToEmpty(row.value("Nev_01")), int32_t(row.value("Azonosito").toLongLong())};
}

int32_t ParentSheetOf(SheetKind kind, int32_t lapId)
{
    return int32_t(
        sql::scalar(QStringLiteral("SELECT kapcs1 FROM %1 WHERE l_id = ?").arg(sheetKindInfo(kind).sheetTable), {lapId})
            .toLongLong());
}

QString DivisionName(int32_t code)
{
    return NullToEmpty(sql::scalar(QStringLiteral("SELECT Megnevezes FROM Tagozatok WHERE Azonosito = ?"), {code}));
}

bool HasChildSheets(SheetKind kind, int32_t lapId)
{
    return sql::scalar(QStringLiteral("SELECT Kapcsolatok FROM %1 WHERE l_id = ?").arg(sheetKindInfo(kind).sheetTable),
                       {lapId})
               .toLongLong()
        > 0;
}

bool SaveSheetHeader(SheetKind kind, int32_t lapId, const HeaderValues& values)
{
    const SheetKindInfo& info = sheetKindInfo(kind);
    // Both refusals come before the transaction opens, so nothing has begun when they return.
    if (!info.editable)
        return false;
    // A window that stood open while a sheet was inserted under its sheet may
    // still offer another unit; the sheets below keep the one they copied.
    if (UnitChangeRefused(kind, lapId, values))
        return false;
    // Kept so that a failed save can undo the change of the global below.
    const int32_t previousInstitution = CurrentInstitutionID;
    Transaction tx;
    if (!tx.active())
        return false;
    bool written = true;
    if (kind == SheetKind::Institution) {
        // The tables' rows and the save stamp carry the chosen institution.
        CurrentInstitutionID = int32_t(valueOf(values, QStringLiteral("int_id")).toLongLong());
        const int32_t stored = int32_t(
            sql::scalar(QStringLiteral("SELECT int_id FROM sta1int WHERE l_id = ?"), {lapId}).toLongLong());
        // A stored int_id of 0 means the sheet was never saved with an institution, so its table
        // rows are created. A different nonzero id moves them and the notes instead.
        if (stored == 0)
            written = CreateSheetTables(info.sheetTable, lapId);
        else if (stored != CurrentInstitutionID)
            written = moveInstitution(stored, CurrentInstitutionID, lapId);
    }
    written = written && writeColumns(info.sheetTable, lapId, values);
    // The && chain stops at the first failing step, so commit runs only when every write and
    // bookkeeping call has succeeded.
    written = written && ClearCheckedFlag(info.windowName, lapId) && RecordSaveStamp() && tx.commit();
    if (!written) {
        CurrentInstitutionID = previousInstitution;
        return false;
    }
    RequestRegisterReload();
    return true;
}

QString TableCaption(const QString& table)
{
    // Reads the template row (l_id 0) and turns each '&' into a space: "A&dat" becomes "A dat".
    return NullToEmpty(sql::scalar(QStringLiteral("SELECT Caption FROM Forms WHERE FormName = ? AND l_id = 0"), {table}))
        .replace(QLatin1Char('&'), QLatin1Char(' '));
}

QString DivisionCaption(const QString& prefix, const QString& siteName, const QString& division, const QString& ending)
{
    QString caption = prefix + siteName;
    // The cut counts prefix and site name together. For example, 5 + 70 = 75 characters keep the
    // first 60 plus "...", 63 in all, before " - " and the division.
    if (caption.size() > 60)
        caption = caption.left(60) + QStringLiteral("...");
    return caption + QStringLiteral(" - ") + division + ending;
}
