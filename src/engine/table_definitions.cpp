/*
 * Reads a table window's definition from the database into the shared arrays and the
 * TableDescriptors slot of the table. LoadFormDefinition fills the slot. LoadFormLabels then reads
 * FixedCols from that slot to size the row headings and fills the heading and button arrays, and
 * LoadCellTypes fills CellTypeDefs. Each array starts as one blank element, the shape releaseDefs
 * restores after the build consumes it. The name helpers tie a table name such as "a03t15" to its
 * slot and cell catalogue.
 */
#include "engine/table_definitions.h"

#include "core/connection_scope.h"
#include "core/globals.h"
#include "platform/database.h"
#include "platform/messages.h"
#include "platform/numbers.h"
#include "platform/status.h"

#include <QRegularExpression>

// Every array starts with one blank element, the shape releaseDefs restores.
std::vector<LabelDef> RowHeadingDefs(1);
std::vector<LabelDef> ColumnHeadingDefs(1);
std::vector<LabelDef> TitleLabelDefs(1);
std::vector<ButtonDef> ButtonDefs(1);
std::vector<CellTypeDef> CellTypeDefs(1);

QString headingText(const QVariant& value)
{
    const QString text = value.isNull() ? QString() : value.toString();
    return text.toLower() == QLatin1String("x") ? QString() : text;
}

LabelDef labelFrom(const Recordset& row, uint8_t container)
{
    LabelDef def;
    def.Container = container;
    // The narrowing casts keep only the low bits of out-of-range database values.
    def.Alignment = uint8_t(row.value("Alignment").toLongLong());
    def.Caption = headingText(row.value("Caption"));
    def.FullCaption = headingText(row.value("FullCaption"));
    def.StartCol = int16_t(row.value("StartCol").toLongLong());
    def.StartRow = int16_t(row.value("StartRow").toLongLong());
    def.MergeCol = row.value("MergeCol").toFloat();
    def.MergeRow = row.value("MergeRow").toFloat();
    def.DivCol = row.value("DivCol").toFloat();
    def.DivRow = row.value("DivRow").toFloat();
    return def;
}

namespace {

// When the container has no rows, defs keep their previous contents. Otherwise defs get one entry
// per row, and the last `unread` entries stay blank. With 10 rows and unread 3, entries 0..6 are
// read and 7..9 are blank. A negative unread counts as 0, and an unread of n or more leaves every
// entry blank.
void loadHeadings(const QString& table, int container, int unread, std::vector<LabelDef>& defs)
{
    Recordset rows = OpenRecordset(
        QStringLiteral("SELECT * FROM Labels WHERE FormName = ? and Container = ? ORDER BY StartRow ASC,StartCol ASC;"),
        {table, container});
    const int n = rows.recordCount();
    if (n == 0)
        return;
    defs.assign(n, LabelDef{});
    const int filled = std::max(0, n - std::max(0, unread));
    rows.moveFirst();
    for (int i = 0; i < filled; ++i, rows.moveNext())
        defs[i] = labelFrom(rows, uint8_t(container));
}

} // namespace

int tableNumberOfTable(const QString& tableName)
{
    bool ok = false;
    // The two characters after the fourth: "a03t15" gives "15", so 15. Non-digits, or a number
    // outside the descriptor slots, give -1.
    const int number = tableName.mid(4, 2).toInt(&ok);
    return ok && number >= 0 && number < kTableDescriptorSlots ? number : -1;
}

bool isTableName(const QString& name)
{
    // "a0", a digit 1 to 4, "t", then two digits from 00 to 39, in any letter case.
    static const QRegularExpression pattern(QStringLiteral("^a0[1-4]t[0-3][0-9]$"), QRegularExpression::CaseInsensitiveOption);
    return pattern.match(name).hasMatch();
}

QString cellCatalogueSheet(const QString& tableName)
{
    // The third character chooses the catalogue. Kind 4 and anything unrecognised fall to the
    // default, which splits on the table number. "a04t15" gives sta4tagokl, while "a04t05" and any
    // name without a number give sta4tag.
    switch (tableName.mid(2, 1).toInt()) {
    case 1: return QStringLiteral("sta1int");
    case 2: return QStringLiteral("sta2kar");
    case 3: return QStringLiteral("sta3kep");
    default: return tableNumberOfTable(tableName) < 13 ? QStringLiteral("sta4tag") : QStringLiteral("sta4tagokl");
    }
}

QString loadingText(const QString& caption)
{
    // Ampersands become spaces, so the text shows the caption without its access-key marks.
    return QLatin1Char('\'') + QString(caption).replace(QLatin1Char('&'), QLatin1Char(' '))
        + QStringLiteral("' betöltése folyamatban...");
}

// A matching row is ignored when the name has no valid number: nothing is written and the answer
// is false.
bool LoadFormDefinition(const QString& tableName)
{
    const int number = tableNumberOfTable(tableName);
    bool found = false;
    {
        ModuleConnectionScope connection;
        Recordset rows = OpenRecordset(QStringLiteral("SELECT * FROM Forms WHERE FormName = ? AND l_id = 0 AND int_id = 0;"),
                                       {tableName});
        if (number >= 0 && rows.recordCount() > 0) {
            found = true;
            rows.moveFirst();
            FormDef& def = TableDescriptors[number];
            ReadFormDefinition(rows, def);
            // The scroll flags are forced off whatever the template row holds.
            def.ShowVScroll = false;
            def.ShowHScroll = false;
        }
    }
    // The loading text is shown even when nothing was found; with no valid number it carries an
    // empty caption.
    ShowStatusText(loadingText(number >= 0 ? TableDescriptors[number].Caption : QString()));
    return found;
}

void LoadFormLabels(const QString& windowName)
{
    const QString table = windowName.mid(2);
    const int number = tableNumberOfTable(table);
    // The last FixedCols row-heading entries are sized but left blank by loadHeadings.
    const int fixedCols = number >= 0 ? TableDescriptors[number].FixedCols : 0;
    OpenConnection();
    loadHeadings(table, 0, fixedCols, RowHeadingDefs);
    loadHeadings(table, 1, 0, ColumnHeadingDefs);
    loadHeadings(table, 2, 0, TitleLabelDefs);
    Recordset buttons = OpenRecordset(QStringLiteral("SELECT * FROM Buttons WHERE FormName = ? ORDER BY ButtonIndex ASC;"), {table});
    CloseConnection();
    // With no button rows, ButtonDefs keep their previous contents.
    if (buttons.recordCount() > 0) {
        ButtonDefs.clear();
        for (buttons.moveFirst(); !buttons.eof(); buttons.moveNext())
            ButtonDefs.push_back(ButtonDef{uint8_t(buttons.value("ButtonIndex").toLongLong()),
                                           buttons.value("ButtonCaption").toString(), buttons.value("ToolTipText").toString()});
    }
}

bool LoadCellTypes(const QString& tableName)
{
    const QString sheet = cellCatalogueSheet(tableName);
    Recordset rows;
    OpenConnection();
    // Only the table name reaches the statement as text, and only after it
    // proved to be one; the catalogue name is one of five fixed names.
    if (isTableName(tableName))
        rows = OpenRecordset(QStringLiteral("SELECT * FROM tip_%1 LEFT JOIN tip_cella ON tip_%1.Tipus = tip_cella.Azonosito "
                                            "WHERE Nev like ? ORDER BY Nev ASC;")
                                 .arg(sheet),
                             {tableName + QStringLiteral("s%")});
    CloseConnection();
    if (rows.recordCount() == 0) {
        MsgBox(QStringLiteral("Ennek az adattáblának nincs adata a TIP_%1 táblában !").arg(sheet));
        return false;
    }
    CellTypeDefs.clear();
    for (rows.moveFirst(); !rows.eof(); rows.moveNext())
        CellTypeDefs.push_back(CellTypeDef{rows.value("Nev").toString().leftJustified(12, QLatin1Char(' '), true),
                                           uint8_t(rows.value("Tipus").toLongLong()), rows.value("Megnevezes").toString()});
    return true;
}

QVariant LookupField(const QString& table, const QString& keyColumn, const QVariant& keyValue, const QString& resultColumn)
{
    // Table and column names are put into the statement as text, so each must be a plain
    // identifier; otherwise the answer is invalid without a query.
    static const QRegularExpression identifier(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    for (const QString& name : {table, keyColumn, resultColumn})
        if (!identifier.match(name).hasMatch())
            return {};
    QVariant key = keyValue;
    if (keyValue.typeId() == QMetaType::QString) {
        // A string key that parseNumber reads as a number is bound as that number.
        if (const auto number = parseNumber(keyValue.toString()))
            key = *number;
    }
    ModuleConnectionScope connection;
    Recordset rows = OpenRecordset(QStringLiteral("SELECT * FROM %1 WHERE %2 = ?;").arg(table, keyColumn), {key});
    if (rows.recordCount() == 0)
        return {};
    rows.moveFirst();
    const QVariant value = rows.value(resultColumn);
    // A matched row with a Null result answers an empty string, unlike the invalid value for no
    // match.
    return value.isNull() ? QVariant(QString()) : value;
}
