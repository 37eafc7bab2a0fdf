/*
 * Reads what a list window shows from the database and turns it into plain values: grid texts,
 * per-row flags, the row-pair map, cell types, and the cell formats derived from them. Each loader
 * opens its connection through a scoped object, or explicitly for the cell catalogue, and converts
 * the recordset before it returns. The flag vectors and the pair map each end with one extra false
 * or empty entry. listCellFormats reads flags through a bounds-checked lookup, so a vector that is
 * too short just means no flag.
 */
#include "lists/list_rows.h"

#include "core/connection_scope.h"
#include "core/globals.h"
#include "engine/table_definitions.h"
#include "platform/database.h"
#include "platform/messages.h"
#include "platform/numbers.h"

namespace {

// A null value gives an empty cell. Doubles and floats go through shortestNumberText with a comma
// character, and every other type uses QVariant's own string conversion.
QString cellText(const QVariant& value)
{
    if (value.isNull())
        return {};
    switch (value.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float: return shortestNumberText(value.toDouble(), QLatin1Char(','));
    default: return value.toString();
    }
}

ListGridData gridData(const Recordset& rows)
{
    ListGridData data;
    // The column count comes from the recordset's fields, so a query that returns no records still
    // gives the grid its width.
    data.columns = rows.fieldCount();
    for (const QVariantList& record : rows.rows()) {
        QStringList texts;
        for (const QVariant& value : record)
            texts << cellText(value);
        data.rows.push_back(std::move(texts));
    }
    return data;
}

// Rows out of range, negative ones included, read as false, so callers need not size the flag
// vectors to the grid.
bool flagAt(const std::vector<bool>& flags, int row) { return row >= 0 && row < int(flags.size()) && flags[std::size_t(row)]; }

} // namespace

ListGridData LoadListRows(const ListTableInfo& info, int32_t sheetId)
{
    ModuleConnectionScope connection;
    // bindSelect ends in "WHERE l_id = ", so the placeholder completes that condition with the
    // sheet id.
    return gridData(OpenRecordset(info.bindSelect + QStringLiteral("? ORDER BY s_id ASC;"), {sheetId}));
}

ListGridData LoadSummaryRows(const QString& recordSource)
{
    ModuleConnectionScope connection;
    return gridData(OpenRecordset(recordSource));
}

QString summaryRecordSource(const QString& sql, int fixedRows)
{
    // Only the first GROUP BY is found, in any letter case. For example, "... WHERE l_id = 5 GROUP
    // BY x" with fixedRows 3 becomes "... WHERE l_id = 5 and s_id <= 3 GROUP BY x". Because the
    // inserted text starts with "and", the query needs a WHERE clause before its GROUP BY.
    const int p = int(sql.indexOf(QLatin1String("GROUP BY"), 0, Qt::CaseInsensitive));
    if (p < 0)
        return sql;
    return sql.left(p) + QStringLiteral("and s_id <= %1 ").arg(fixedRows) + sql.mid(p);
}

std::vector<bool> LoadNationalityRows(const QString& table, int32_t sheetId)
{
    std::vector<bool> flags;
    // An unknown table gives an empty vector, and the table name only reaches the SQL after this
    // check.
    if (!listTableInfo(table))
        return flags;
    ModuleConnectionScope connection;
    Recordset rows = OpenRecordset(QStringLiteral("SELECT Nemzetisegi FROM %1 LEFT JOIN Idegennyelvek ON %1.o01 = "
                                                  "Idegennyelvek.Azonosito WHERE l_id = ? ORDER BY s_id ASC;")
                                       .arg(table),
                                   {sheetId});
    for (rows.moveFirst(); !rows.eof(); rows.moveNext())
        flags.push_back(!rows.value(0).isNull() && rows.value(0).toLongLong() != 0);
    flags.push_back(false);
    return flags;
}

std::vector<bool> LoadLevelFourFlags(const QString& table, int32_t sheetId)
{
    std::vector<bool> flags;
    if (!listTableInfo(table))
        return flags;
    ModuleConnectionScope connection;
    Recordset rows = OpenRecordset(QStringLiteral("SELECT o07 FROM %1 WHERE l_id = ? ORDER BY s_id ASC;").arg(table), {sheetId});
    for (rows.moveFirst(); !rows.eof(); rows.moveNext())
        flags.push_back(!rows.value(0).isNull() && rows.value(0).toLongLong() == 4);
    flags.push_back(false);
    return flags;
}

std::vector<RowPairEntry> LoadRowPairMap(const QString& table, int32_t sheetId, int fixedRows)
{
    std::vector<RowPairEntry> map;
    // An unknown table gets a single empty entry rather than an empty vector, which matches the
    // entry that closes a real map.
    if (!listTableInfo(table))
        return std::vector<RowPairEntry>(1);
    Recordset rows;
    {
        ModuleConnectionScope connection;
        rows = OpenRecordset(QStringLiteral("SELECT s_id, SorparID FROM %1 WHERE l_id = ? ORDER BY s_id ASC, o02 ASC;").arg(table),
                             {sheetId});
    }
    // After the message the function carries on and returns only the closing empty entry.
    if (rows.recordCount() == 0)
        MsgBox(QStringLiteral("Az %1 tábla adatai hiányoznak az adatbázisból !").arg(table));
    for (rows.moveFirst(); !rows.eof(); rows.moveNext()) {
        map.push_back({int32_t(rows.value(0).toLongLong()), int32_t(rows.value(1).toLongLong()), false});
        const std::size_t p = map.size();
        // p is the 1-based position of the new record. It is compared with the record before it
        // only when p exceeds fixedRows + 1, so that earlier record is itself a data record. For
        // example, with fixedRows 2 the first comparison is between records 3 and 4, and equal
        // SorparID values mark both as InPair.
        if (int(p) > fixedRows + 1 && map[p - 2].SorparID == map[p - 1].SorparID)
            map[p - 2].InPair = map[p - 1].InPair = true;
    }
    map.push_back({});
    return map;
}

std::optional<std::vector<uint8_t>> LoadListCellTypes(const QString& table, const FormDef& def)
{
    const QString sheet = cellCatalogueSheet(table);
    Recordset rows;
    // The catalogue is queried only when isTableName accepts the table; otherwise the recordset
    // stays empty and the message below is shown.
    if (isTableName(table)) {
        OpenConnection();
        // Catalogue rows whose Nev starts with the table name followed by "s" are read in Nev
        // order, and that order decides which cell each row fills.
        rows = OpenRecordset(QStringLiteral("SELECT Tipus FROM tip_%1 WHERE Nev like ? ORDER BY Nev ASC;").arg(sheet),
                             {table + QStringLiteral("s%")});
        CloseConnection();
    }
    if (rows.recordCount() == 0) {
        MsgBox(QStringLiteral("Ennek az adattáblának nincs adata a TIP_%1 táblában !").arg(sheet));
        return std::nullopt;
    }
    // Negative definition sizes clamp to zero, so the vector size and the loop bounds never go
    // negative.
    const int cols = std::max<int>(def.Cols, 0);
    const int totalCells = cols * std::max<int>(def.FixedRows, 0);
    const int dataRows = std::max(0, def.Rows - def.FixedRows);
    // Every entry starts as type 0, which covers a catalogue that runs out of rows.
    std::vector<uint8_t> types(std::size_t(cols * std::max<int>(def.Rows, 0)), 0);
    int p = 0;
    // The first totalCells catalogue rows fill the fixed rows one cell at a time. The next cols
    // rows form the template data row, copied down into every data row. For example, with Cols 3,
    // FixedRows 2 and Rows 5, catalogue rows 0–5 fill entries 0–5, and catalogue row 6 goes to
    // entries 6, 9 and 12.
    for (rows.moveFirst(); !rows.eof() && p < totalCells + cols; rows.moveNext(), ++p) {
        const auto type = uint8_t(rows.value(0).toLongLong());
        if (p < totalCells) {
            // This check keeps fixed-row entries inside the vector when FixedRows exceeds Rows.
            if (std::size_t(p) < types.size())
                types[std::size_t(p)] = type;
            continue;
        }
        for (int i = 0; i < dataRows; ++i)
            types[std::size_t(p + i * cols)] = type;
    }
    return types;
}

std::vector<ListCellFormat> listCellFormats(const ListTableInfo& info, const FormDef& def, int gridRows,
                                            const std::vector<uint8_t>& types, const std::vector<bool>& nationalityRows,
                                            const std::vector<bool>& levelFourRows, int32_t windowBackColor)
{
    std::vector<ListCellFormat> formats;
    const bool languages = info.table == QLatin1String("a04t10");
    const bool students = info.table == QLatin1String("a04t01");
    // Rows beyond either the definition or the grid get no formats.
    const int rows = std::min<int>(def.Rows, gridRows);
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < def.Cols; ++c) {
            // Grid column 0 of each row gets the window colour once per row, before the type rules
            // run.
            if (c == 0)
                formats.push_back({r, 0, windowBackColor, false});
            const std::size_t entry = std::size_t(r * def.Cols + c);
            if (entry >= types.size())
                continue;
            // A type column maps to the same grid column in pair tables and to the one on its
            // right in the others.
            const int column = info.gridColumnOfType(c);
            switch (types[entry]) {
            // Type 1 is coloured but not blanked. Type 2 is blanked and coloured unless the table
            // is a04t10 and its row is flagged. Type 0 is formatted only in a04t01's type column
            // 15 on flagged rows, and then in grid column 15.
            case 1: formats.push_back({r, column, defSumCellBColor, false}); break;
            case 2:
                if (!languages || !flagAt(nationalityRows, r))
                    formats.push_back({r, column, defDisCellBColor, true});
                break;
            case 0:
                if (students && c == 15 && flagAt(levelFourRows, r))
                    formats.push_back({r, 15, defDisCellBColor, true});
                break;
            default: break;
            }
        }
    }
    return formats;
}
