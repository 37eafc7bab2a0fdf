/*
 * Reads, checks, stores and deletes the notes of table megjegyzes through the sql helpers.
 * CheckNoteReference sorts a reference by its prefix, fourth character and length into sheet,
 * group, header field, table or table cell, and looks up the cell type in the sheet type's type
 * table. List-table cells go through listTableCell, which also needs the row on the chosen sheet.
 * CheckNoteFields then applies the value and text rules using that type. StoreNote and DeleteNote
 * each run in one transaction and keep the ids dense from 1.
 */
#include "sheets/notes_store.h"

#include "checking/cell_types.h"
#include "core/values.h"
#include "platform/database.h"

#include <QRegularExpression>
#include <QStringList>

namespace {

// Renumbering moves the higher ids out of the key range first and then back
// one lower, so the unique id never meets itself half-way.
constexpr qlonglong kIdShift = 1000000000;

// True when the statement opened and gave at least one row; a failed query counts as no row.
bool anyRow(const QString& statement, const QVariantList& params)
{
    Recordset rows = sql::query(statement, params);
    return rows.isOpen() && !rows.eof();
}

// The first column of the first row as an int. A failed query and an empty result both give
// nullopt, which callers read as "not found".
std::optional<int> firstType(const QString& statement, const QVariantList& params)
{
    Recordset rows = sql::query(statement, params);
    if (!rows.isOpen() || rows.eof())
        return std::nullopt;
    return int(rows.value(0).toLongLong());
}

bool isTwoDigits(const QString& text)
{
    static const QRegularExpression digits(QStringLiteral("^[0-9]{2}$"));
    return digits.match(text).hasMatch();
}

// A list-table cell: the chosen sheet must have the row, and every data row
// takes its type from the first data row after the sum rows.
NoteReference listTableCell(const QString& reference, const QString& typeTable, int32_t institutionId,
                            int32_t sheetId)
{
    // A reference here is 12 characters. The first six are the table name: a0, a digit 1–4, t and
    // two digits. Characters 7–8 are the row and the last three the column; character 6 is not
    // checked.
    static const QRegularExpression tableName(QStringLiteral("^a0[1-4]t[0-9]{2}$"));
    const QString table = reference.left(6);
    const QString rowText = reference.mid(7, 2);
    // The table must also be listed in tablak, compared byte for byte.
    if (!tableName.match(table).hasMatch() || !isTwoDigits(rowText)
        || !anyRow(QStringLiteral("SELECT 1 FROM tablak WHERE tablanev = ? COLLATE BINARY"), {table}))
        return {};
    const int row = rowText.toInt();
    // The chosen sheet of the institution must have this row (s_id) in the table itself.
    if (!anyRow(QStringLiteral("SELECT 1 FROM %1 WHERE s_id = ? AND int_id = ? AND l_id = ?").arg(table),
                {row, institutionId, sheetId}))
        return {};
    // FixedRows counts the sum rows. A form row of this institution and sheet and one with l_id 0
    // may both match; l_id DESC puts the sheet's own first when its id is positive. No form row
    // means no cell.
    const std::optional<int> sumRows = firstType(
        QStringLiteral("SELECT FixedRows FROM Forms WHERE FormName = ? AND ((int_id = ? AND l_id = ?) OR l_id = 0) "
                       "ORDER BY l_id DESC LIMIT 1"),
        {table, institutionId, sheetId});
    if (!sumRows)
        return {};
    // Sum rows keep their own type, and every data row takes the type of the first data row. With
    // 3 sum rows, row 2 looks up row 2 and row 7 looks up row 4.
    const int typeRow = row <= *sumRows ? row : *sumRows + 1;
    // Rebuilds the reference with that row padded to two digits, so 4 becomes "04", to match the
    // type table's names.
    const QString cell = reference.left(7) + QStringLiteral("%1").arg(typeRow, 2, 10, QLatin1Char('0')) + reference.right(3);
    const std::optional<int> type =
        firstType(QStringLiteral("SELECT Tipus FROM %1 WHERE Nev = ? COLLATE BINARY").arg(typeTable), {cell});
    // The cell exists only when the type table names it, and then it carries that type.
    return {type.has_value(), type};
}

} // namespace

// Clears `rows` before looking at the result, so a failed query leaves it empty; null columns
// become empty text.
bool LoadNoteRows(int32_t institutionId, std::vector<NoteRow>& rows)
{
    SqlResult result;
    Recordset notes = sql::query(QStringLiteral("SELECT id, l_id, cella, ertek, kieg FROM megjegyzes "
                                                "WHERE int_id = ? ORDER BY id"),
                                 {institutionId}, &result);
    rows.clear();
    if (!result.ok)
        return false;
    for (; notes.isOpen() && !notes.eof(); notes.moveNext())
        rows.push_back({notes.value(0).toLongLong(), notes.value(1).toLongLong(), NullToEmptyText(notes.value(2)),
                        NullToEmptyText(notes.value(3)), NullToEmptyText(notes.value(4))});
    return true;
}

// Gives the institution's sheets from LajstromUnion in l_id order, with Nev_01 as the name; the
// list is empty and the result false when the query failed.
bool LoadNoteSheets(int32_t institutionId, std::vector<NoteSheet>& sheets)
{
    SqlResult result;
    Recordset rows = sql::query(
        QStringLiteral("SELECT l_id, Nev_01 FROM LajstromUnion WHERE int_id = ? ORDER BY l_id"), {institutionId}, &result);
    sheets.clear();
    if (!result.ok)
        return false;
    for (; rows.isOpen() && !rows.eof(); rows.moveNext())
        sheets.push_back({int32_t(rows.value(0).toLongLong()), NullToEmptyText(rows.value(1))});
    return true;
}

NoteReference CheckNoteReference(const QString& reference, const QString& sheetType, int32_t institutionId,
                                 int32_t sheetId)
{
    static const QStringList sheetTypes{"STA1INT", "STA2KAR", "STA3KEP", "STA4TAG", "STA4TAGokl"};
    static const QStringList listTables{"t19", "t20", "t01", "t02", "t03", "t10", "t13"};
    // Only these sheet types have references; any other type, an empty one included, makes every
    // reference unknown.
    if (!sheetTypes.contains(sheetType))
        return {};
    // The fourth character of the type is the sheet's digit: STA1INT gives the prefix "a01" and
    // STA4TAGokl gives "a04".
    const QString prefix = QStringLiteral("a0") + sheetType.at(3);
    if (reference.left(3) != prefix)
        return {};
    // The cell types of the sheet type, e.g. tip_sta1int for STA1INT.
    const QString typeTable = QStringLiteral("tip_") + sheetType.toLower();
    const int length = int(reference.size());
    // The character after the prefix chooses the kind; a reference of three or fewer characters
    // has none.
    const QChar kind = length > 3 ? reference.at(3) : QChar();
    if (kind == QLatin1Char('t')) {
        if (length == 12 && listTables.contains(reference.mid(3, 3)))
            return listTableCell(reference, typeTable, institutionId, sheetId);
        // A table (6 characters) exists when some cell name starts with it; a cell (12) must match
        // a whole name. Only a cell gets a cell type.
        if (length != 6 && length != 12)
            return {};
        const std::optional<int> type = firstType(
            QStringLiteral("SELECT Tipus FROM %1 WHERE substr(Nev, 1, ?) = ? COLLATE BINARY ORDER BY Nev LIMIT 1")
                .arg(typeTable),
            {length, reference});
        return {type.has_value(), length == 12 ? type : std::nullopt};
    }
    if (kind == QLatin1Char('g')) {
        // A group (6) or header field (9) is looked up by prefix in valodinev of tip_STAmezok;
        // only a field gets a type.
        if (length != 6 && length != 9)
            return {};
        const std::optional<int> type =
            firstType(QStringLiteral("SELECT Tipus FROM tip_STAmezok WHERE substr(valodinev, 1, ?) = ? COLLATE BINARY "
                                     "ORDER BY Nev LIMIT 1"),
                      {length, reference});
        return {type.has_value(), length == 9 ? type : std::nullopt};
    }
    // The sheet itself: exactly the prefix, with no type.
    return {reference == prefix, std::nullopt};
}

NoteFieldsVerdict CheckNoteFields(const QString& reference, std::optional<int> cellType, QString& value,
                                  const QString& text)
{
    // More than six characters means a header field or table cell, the only kinds that take an
    // exact value.
    if (reference.size() > 6) {
        if (!value.isEmpty()) {
            // For decimal cells the separator is detected before the check that uses it.
            if (cellType == celltype::Decimal)
                DetectDecimalSeparator();
            // An unknown type goes to the check as -1, and the check may rewrite `value`.
            return checkCellText(cellType.value_or(-1), false, value, DecimalSeparator) ? NoteFieldsVerdict::Ok
                                                                                         : NoteFieldsVerdict::BadValue;
        }
        return text.isEmpty() ? NoteFieldsVerdict::NeitherValueNorText : NoteFieldsVerdict::Ok;
    }
    // A sheet, group or table note must have text and may not have a value.
    if (text.isEmpty())
        return NoteFieldsVerdict::NoText;
    return value.isEmpty() ? NoteFieldsVerdict::Ok : NoteFieldsVerdict::ValueNotAllowed;
}

QString noteText(const QString& typed)
{
    const QString trimmed = typed.trimmed();
    return trimmed.isEmpty() ? QStringLiteral("-") : trimmed;
}

std::optional<qlonglong> StoreNote(int32_t institutionId, int32_t sheetId, const QString& cella,
                                   const QString& ertek, const QString& kieg)
{
    Transaction tx;
    if (!tx.active())
        return std::nullopt;
    // The id is read inside the transaction, so the new note follows the highest id; an empty
    // table gives 1.
    const qlonglong id = sql::scalar(QStringLiteral("SELECT COALESCE(MAX(id), 0) + 1 FROM megjegyzes")).toLongLong();
    // The reference is stored trimmed, and value and text go through noteText, so blanks become
    // "-".
    if (!ExecuteSql(QStringLiteral("INSERT INTO megjegyzes (id, int_id, l_id, cella, ertek, kieg) VALUES (?, ?, ?, ?, ?, ?)"),
                    {id, institutionId, sheetId, cella.trimmed(), noteText(ertek), noteText(kieg)})
        || !tx.commit())
        return std::nullopt;
    return id;
}

bool DeleteNote(qlonglong id)
{
    Transaction tx;
    // Each step runs only when the one before it succeeded. Deleting 3 of ids 1–5 first moves 4
    // and 5 to 1000000004 and 1000000005, then subtracts 1000000001 from each, giving 3 and 4.
    return tx.active() && ExecuteSql(QStringLiteral("DELETE FROM megjegyzes WHERE id = ?"), {id})
           && ExecuteSql(QStringLiteral("UPDATE megjegyzes SET id = id + ? WHERE id > ?"), {kIdShift, id})
           && ExecuteSql(QStringLiteral("UPDATE megjegyzes SET id = id - ? WHERE id > ?"), {kIdShift + 1, kIdShift})
           && tx.commit();
}
