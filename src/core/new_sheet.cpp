/*
 * Creates the stored rows of a sheet's data tables inside one transaction. For each table,
 * createRows leaves a table alone when the sheet already has a row in it, reads the template
 * definition from Forms into scratch slot 0, and then either inserts Rows blank rows for a grid
 * table or, for an appendable list table, copies the template's Forms row for the sheet and
 * inserts its FixedRows total rows. Any failed statement stops the work before the commit.
 */
#include "core/new_sheet.h"

#include "core/connection_scope.h"
#include "core/globals.h"
#include "core/sheet_tables.h"
#include "platform/database.h"
#include "platform/messages.h"

#include <QStringList>

namespace {

// Present: the sheet had the rows already; Missing: no rows and none could
// be made (not a data table, or no definition).
enum class Outcome { Created, Present, Missing, Failed };

// The real and numeric flags stay false for a column the schema does not list, which is then
// filled as text.
struct Column {
    QString name;
    bool real = false;
    bool numeric = false;
};

// Numeric or text is decided by the declared type, never by stored values.
QList<Column> valueColumns(const QString& table, int count)
{
    // Names run o01 to oNN for Cols columns, each looked up from the first schema row; a declared
    // type other than REAL or INTEGER, such as NUMERIC, counts as text.
    Recordset info = OpenRecordset(QStringLiteral("SELECT name, type FROM pragma_table_info(?)"), {table});
    QList<Column> columns;
    for (int c = 1; c <= count; ++c) {
        Column column{QStringLiteral("o%1").arg(c, 2, 10, QLatin1Char('0'))};
        info.moveFirst();
        if (info.find(QStringLiteral("name"), column.name)) {
            const QString type = info.value(1).toString().toUpper();
            column.real = type == QLatin1String("REAL");
            column.numeric = column.real || type == QLatin1String("INTEGER");
        }
        columns << column;
    }
    return columns;
}

QVariant zeroFor(const Column& column)
{
    return column.real ? QVariant(0.0) : QVariant(qlonglong(0));
}

QVariant captionFor(const Column& column, const QString& caption)
{
    if (!column.numeric)
        return caption;
    // A numeric column takes the caption only when it is a whole number: " 12" becomes 12, "1a" or
    // an empty caption becomes 0; a text column keeps the caption as written.
    bool whole = false;
    const int number = caption.trimmed().toInt(&whole);
    return whole ? QVariant(qlonglong(number)) : zeroFor(column);
}

bool insertRow(const QString& table, const QList<Column>& columns, int32_t sheetId, int row, const QVariantList& values)
{
    // The values must follow the order of `columns`, after the three key columns.
    QStringList names{"int_id", "l_id", "s_id"};
    QStringList marks{"?", "?", "?"};
    for (const Column& column : columns) {
        names << column.name;
        marks << QStringLiteral("?");
    }
    QVariantList params{CurrentInstitutionID, sheetId, row};
    params << values;
    return ExecuteSql(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(table, names.join(", "), marks.join(", ")),
                      params);
}

bool createGridRows(const QString& table, int32_t sheetId, const FormDef& def)
{
    // Every grid row starts the same, 0 in numeric columns and an empty text otherwise; rows are
    // numbered 1 to Rows, and with Rows 0 none is inserted and the call succeeds.
    const QList<Column> columns = valueColumns(table, def.Cols);
    QVariantList values;
    for (const Column& column : columns)
        values << (column.numeric ? zeroFor(column) : QVariant(QString()));
    for (int row = 1; row <= def.Rows; ++row)
        if (!insertRow(table, columns, sheetId, row, values))
            return false;
    return true;
}

// A list table's own copy of its definition, taken from the template column
// by column; an existing copy is kept.
bool createFormsCopy(const QString& table, int32_t sheetId)
{
    const Recordset copy = OpenRecordset(
        QStringLiteral("SELECT 1 FROM Forms WHERE FormName = ? AND l_id = ? AND int_id = ?"),
        {table, sheetId, CurrentInstitutionID});
    if (!copy.isOpen())
        return false;
    if (!copy.eof())
        return true;
    // Every other Forms column is copied by its quoted name, so the copy follows the schema as it
    // is.
    Recordset info = OpenRecordset(QStringLiteral("SELECT name FROM pragma_table_info('Forms')"));
    QStringList inherited;
    for (; !info.eof(); info.moveNext()) {
        const QString name = info.value(0).toString();
        if (name.compare(QLatin1String("int_id"), Qt::CaseInsensitive) != 0
            && name.compare(QLatin1String("l_id"), Qt::CaseInsensitive) != 0)
            inherited << QLatin1Char('"') + name + QLatin1Char('"');
    }
    const QString columns = inherited.join(QStringLiteral(", "));
    return ExecuteSql(QStringLiteral("INSERT INTO Forms (int_id, l_id, %1) SELECT ?, ?, %1 FROM Forms "
                                     "WHERE FormName = ? AND l_id = 0 AND int_id = 0")
                          .arg(columns),
                      {CurrentInstitutionID, sheetId, table});
}

// The total rows: heading columns take the row-heading captions in
// (StartRow, StartCol) order, the value columns 0 or "-".
bool createTotalRows(const QString& table, int32_t sheetId, const FormDef& def)
{
    const QList<Column> columns = valueColumns(table, def.Cols);
    Recordset captions = OpenRecordset(
        QStringLiteral("SELECT Caption FROM Labels WHERE FormName = ? AND Container = 0 AND StartRow < ? "
                       "ORDER BY StartRow, StartCol"),
        {table, def.FixedRows});
    for (int row = 1; row <= def.FixedRows; ++row) {
        QVariantList values;
        for (int c = 0; c < columns.size(); ++c) {
            const Column& column = columns[c];
            // Columns before StartCol take the next caption from one stream over all total rows:
            // with StartCol 3, row 1 takes captions one and two into o01 and o02, row 2 the next
            // two. Once captions run out, text columns get an empty text and numeric ones 0.
            if (c + 1 < def.StartCol) {
                const QString caption = captions.eof() ? QString() : captions.value(0).toString();
                captions.moveNext();
                values << captionFor(column, caption);
            } else {
                values << (column.numeric ? zeroFor(column) : QVariant(QStringLiteral("-")));
            }
        }
        if (!insertRow(table, columns, sheetId, row, values))
            return false;
    }
    return true;
}

Outcome createRows(const QString& tableName, int32_t sheetId)
{
    // Lower-casing first lets the caller pass the table name in any case.
    const QString table = tableName.toLower();
    if (!IsDataTable(table))
        return Outcome::Missing;
    const Recordset existing = OpenRecordset(
        QStringLiteral("SELECT 1 FROM %1 WHERE l_id = ? AND int_id = ? LIMIT 1").arg(table),
        {sheetId, CurrentInstitutionID});
    if (!existing.isOpen())
        return Outcome::Failed;
    // A single stored row counts as present; missing rows are not added.
    if (!existing.eof())
        return Outcome::Present;

    const Recordset form =
        OpenRecordset(QStringLiteral("SELECT * FROM Forms WHERE FormName = ? AND l_id = 0 AND int_id = 0"), {table});
    if (!form.isOpen())
        return Outcome::Failed;
    if (form.eof()) {
        MsgBox(QStringLiteral("A(z) ") + table
                   + QStringLiteral(" táblázat definíciója hiányzik, ezért a táblázat sorai nem jöttek létre."),
               MsgButtons::Ok, MsgIcon::Critical, QStringLiteral("Hiba"));
        return Outcome::Missing;
    }
    // Slot 0 of TableDescriptors is the scratch slot for a template.
    ReadFormDefinition(form, TableDescriptors[0]);
    // A copy, so later use of the scratch slot does not change this definition.
    const FormDef def = TableDescriptors[0];

    // For a list table the total rows are written only after its Forms copy exists.
    const bool created = def.Appendable
        ? createFormsCopy(table, sheetId) && createTotalRows(table, sheetId, def)
        : createGridRows(table, sheetId, def);
    return created ? Outcome::Created : Outcome::Failed;
}

} // namespace

bool CreateTableRows(const QString& tableName, int32_t sheetId)
{
    ModuleConnectionScope connection;
    Transaction tx;
    // A table that is no data table or has no definition still returns true here; only a database
    // failure returns false.
    return tx.active() && createRows(tableName, sheetId) != Outcome::Failed && tx.commit();
}

bool CreateSheetTables(const QString& sheetType, int32_t sheetId)
{
    const QStringList tables = DataTablesOfSheet(sheetType);
    // A sheet type with no data tables returns false before any connection is opened.
    if (tables.isEmpty())
        return false;
    ModuleConnectionScope connection;
    Transaction tx;
    if (!tx.active())
        return false;
    bool complete = true;
    for (const QString& table : tables) {
        const Outcome outcome = createRows(table, sheetId);
        if (outcome == Outcome::Failed)
            return false;
        // A table without a definition does not stop the others: the rows made are committed, and
        // false is returned.
        complete = complete && outcome != Outcome::Missing;
    }
    return tx.commit() && complete;
}
