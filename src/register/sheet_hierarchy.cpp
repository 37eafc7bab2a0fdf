#include "register/sheet_hierarchy.h"

#include "core/bookkeeping.h"
#include "core/connection_scope.h"
#include "core/globals.h"
#include "core/new_sheet.h"
#include "core/sheet_tables.h"
#include "platform/database.h"
#include "platform/messages.h"
#include "platform/status.h"

#include <QStringList>

#include <algorithm>
#include <vector>

namespace {

// Rows are moved this far out of the key range and back, so that no unique
// key collides while a shift is half done and every id stays positive.
constexpr qlonglong kShiftOffset = 1000000000;

// The parent's sheet table; empty for the institution sheet and unknown names.
QString parentTableOf(const QString& sheetTable)
{
    for (int level = 2; level <= 5; ++level)
        if (SheetTableOfLevel(level) == sheetTable)
            return SheetTableOfLevel(level - 1);
    return {};
}

QStringList allDataTables()
{
    QStringList tables;
    for (int level = 1; level <= 5; ++level)
        tables += DataTablesOfSheet(SheetTableOfLevel(level));
    return tables;
}

// The work tables hold one institution, so a parent's children are the sheets
// that name its id.
const QString& childCountSql()
{
    static const QString text = QStringLiteral("SELECT count(*) FROM LajstromUnion WHERE kapcs1 = ?");
    return text;
}

// Kapcsolatok of the parent := its live number of children.
bool recountChildren(const QString& parentTable, int32_t parentId)
{
    return ExecuteSql(QStringLiteral("UPDATE %1 SET Kapcsolatok = (%2) WHERE l_id = ?").arg(parentTable, childCountSql()),
                      {parentId, parentId});
}

// The parent's row, or a closed recordset when it is missing (and then said so).
Recordset parentRow(const QString& parentTable, int32_t parentId)
{
    Recordset row = OpenRecordset(QStringLiteral("SELECT * FROM %1 WHERE l_id = ?").arg(parentTable), {parentId});
    if (row.isOpen() && row.eof()) {
        MsgBox(QStringLiteral("A kapcsolódó adatlap (") + QString::number(parentId)
               + QStringLiteral(") nem található, az új lap nem jött létre!"));
        return {};
    }
    return row;
}

bool insertSheetRow(const QString& table, const QStringList& columns, const QVariantList& values)
{
    QStringList marks;
    for (qsizetype i = 0; i < columns.size(); ++i)
        marks << QStringLiteral("?");
    return ExecuteSql(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(table, columns.join(", "), marks.join(", ")),
                      values);
}

bool insertRow(const QString& sheetTable, int32_t newId, int32_t intId, int32_t lapId, int32_t kapcsId)
{
    const QStringList identity{"int_id", "l_id", "kapcs1"};
    const QVariantList ids{intId, newId, lapId};
    const QStringList flags{"Kapcsolatok", "Ellenorizve", "Hiba"};
    const QVariantList zeros{0, 0, 0};
    const QString empty = QStringLiteral("");

    if (sheetTable == QLatin1String("sta1int"))
        return insertSheetRow(sheetTable,
                              identity + QStringList{"a01g02c01", "a01g02c02", "a01g02c03", "a01g02c04", "a01g02c05",
                                                     "a01g02c06"} + flags,
                              QVariantList{0, newId, lapId, empty, 0, empty, empty, empty, empty} + zeros);
    if (sheetTable == QLatin1String("sta2kar"))
        return insertSheetRow(sheetTable,
                              identity + QStringList{"a02g01c01", "a02g02c01", "a02g02c02", "a02g02c03", "a02g02c04",
                                                     "a02g02c05", "a02g02c06", "Kvazi"} + flags,
                              ids + QVariantList{0, empty, 0, empty, empty, empty, empty, 0} + zeros);
    if (sheetTable == QLatin1String("sta3kep")) {
        const Recordset faculty = parentRow(QStringLiteral("sta2kar"), lapId);
        if (!faculty.isOpen())
            return false;
        QStringList columns = identity + QStringList{"a03g01c01", "a03g02c01"};
        QVariantList values = ids + QVariantList{faculty.value("a02g01c01").toLongLong(), 0};
        for (int c = 2; c <= 9; ++c) {
            columns << QStringLiteral("a03g02c%1").arg(c, 2, 10, QLatin1Char('0'));
            values << empty;
        }
        for (int c = 1; c <= 6; ++c) {
            columns << QStringLiteral("a03g03c%1").arg(c, 2, 10, QLatin1Char('0'));
            values << empty;
        }
        return insertSheetRow(sheetTable, columns + QStringList{"Kvazi"} + flags, values + QVariantList{0} + zeros);
    }
    if (sheetTable == QLatin1String("sta4tag")) {
        const Recordset site = parentRow(QStringLiteral("sta3kep"), lapId);
        if (!site.isOpen())
            return false;
        const Recordset faculty = parentRow(QStringLiteral("sta2kar"), kapcsId);
        if (!faculty.isOpen())
            return false;
        return insertSheetRow(sheetTable, identity + QStringList{"a04g01c01", "a04g01c02", "a04g02c01"} + flags,
                              ids + QVariantList{faculty.value("a02g01c01").toLongLong(),
                                                 site.value("a03g02c01").toLongLong(), 0} + zeros);
    }
    const Recordset division = parentRow(QStringLiteral("sta4tag"), lapId);
    if (!division.isOpen())
        return false;
    return insertSheetRow(sheetTable, identity + QStringList{"a04g01c01", "a04g01c02", "a04g02c01", "Ellenorizve", "Hiba"},
                          ids + QVariantList{division.value("a04g01c01").toLongLong(),
                                             division.value("a04g01c02").toLongLong(),
                                             division.value("a04g02c01").toLongLong(), 0, 0});
}

// The rows of the sheet in every data table and its Forms copies. All 29 tables
// are swept, not only the type's own, so no stray row is left to slide onto
// the next sheet when the ids close up.
bool DeleteSheetRows(int32_t lapId)
{
    for (const QString& table : allDataTables() + QStringList{"Forms"})
        if (!ExecuteSql(QStringLiteral("DELETE FROM %1 WHERE l_id = ?").arg(table), {lapId}))
            return false;
    return true;
}

// Parent ids are no key: they follow a deleted sheet id in one statement per table.
bool shiftParentIds(int32_t lapId)
{
    for (int level = 2; level <= 5; ++level)
        if (!ExecuteSql(QStringLiteral("UPDATE %1 SET kapcs1 = kapcs1 - 1 WHERE kapcs1 > ?").arg(SheetTableOfLevel(level)),
                        {lapId}))
            return false;
    return true;
}

// Every table keyed by sheet id: the data tables, Forms (whose templates have
// l_id 0 and are never touched) and the sheet tables below the institution
// sheet, which is always 1 and never renumbered.
QStringList renumberedTables()
{
    QStringList tables = allDataTables() + QStringList{"Forms"};
    for (int level = 2; level <= 5; ++level)
        tables << SheetTableOfLevel(level);
    return tables;
}

// Closes the gaps that the deleted sheet ids (ascending, their rows gone) left
// in one table in a single pass: each row above the lowest of them moves down
// by the number of deleted ids below it, row by row in ascending id order, so
// every row lands in a slot already freed and no unique key ever collides.
bool closeIdGaps(const QString& table, const std::vector<int32_t>& deleted)
{
    std::vector<std::pair<qint64, qint64>> rows; // rowid, l_id
    {
        sql::Cursor above(QStringLiteral("SELECT rowid, l_id FROM %1 WHERE l_id > ? ORDER BY l_id").arg(table),
                          {deleted.front()});
        while (above.next())
            rows.emplace_back(above.integer(0), above.integer(1));
        if (!above.result().ok) {
            ShowExecuteFailure(above.result());
            return false;
        }
    }
    sql::Cursor move(QStringLiteral("UPDATE %1 SET l_id = ? WHERE rowid = ?").arg(table));
    auto below = deleted.begin();
    for (const auto& [rowid, id] : rows) {
        while (below != deleted.end() && *below < id)
            ++below;
        const qint64 newId = id - (below - deleted.begin());
        if (!move.restart({newId, rowid}) || move.next() || !move.result().ok) {
            ShowExecuteFailure(move.result());
            return false;
        }
    }
    return true;
}

bool closeSheetIdGaps(std::vector<int32_t> deleted)
{
    if (deleted.empty())
        return true;
    std::sort(deleted.begin(), deleted.end());
    SlowWorkProgress progress;
    for (const QString& table : renumberedTables()) {
        progress.step(QStringLiteral("A(z) %1 tábla lapazonosítóinak rendezése folyamatban...").arg(table));
        if (!closeIdGaps(table, deleted))
            return false;
    }
    return true;
}

// The refusal of a sheet that still has children, shown; false when it may go.
bool refusedForChildren(int32_t lapId, const QString& sheetTable)
{
    const int32_t count = GetChildCount(lapId, sheetTable);
    if (count == 0)
        return false;
    MsgBox(QStringLiteral("A lap nem törölhető, mert ") + QString::number(count)
           + QStringLiteral(" darab adatlap tartozik hozzá!"));
    return true;
}

// Everything of one sheet but the closing of its id gap: its own row, notes
// and rows, the error list, the parent's child count and the parent ids above
// it. The ids of the other sheets stay valid until closeSheetIdGaps.
bool removeSheet(int32_t lapId, int32_t parentId, const QString& sheetTable)
{
    const QString parentTable = parentTableOf(sheetTable);
    return ExecuteSql(QStringLiteral("DELETE FROM %1 WHERE l_id = ?").arg(sheetTable), {lapId})
        && DeleteMegj(CurrentInstitutionID, lapId)
        && ExecuteSql(QStringLiteral("DELETE FROM hibalista"))
        && (parentTable.isEmpty() || recountChildren(parentTable, parentId))
        && DeleteSheetRows(lapId) && shiftParentIds(lapId);
}

} // namespace

int32_t InsertSTA(const QString& strLapTipus, int32_t lngIntID, int32_t lngLapID, int32_t lngKapcsID)
{
    const QString sheetTable = strLapTipus.toLower();
    if (!IsSheetTable(sheetTable))
        return 0;
    ModuleConnectionScope connection;
    Transaction tx;
    if (!tx.active())
        return 0;

    const Recordset last = OpenRecordset(QStringLiteral("SELECT ifnull(max(l_id), 0) + 1 FROM LajstromUnion"));
    if (!last.isOpen())
        return 0;
    const int32_t newId = static_cast<int32_t>(last.value(0).toLongLong());

    if (!insertRow(sheetTable, newId, lngIntID, lngLapID, lngKapcsID))
        return 0;
    const QString parentTable = parentTableOf(sheetTable);
    if (!parentTable.isEmpty() && !recountChildren(parentTable, lngLapID))
        return 0;
    // The institution sheet gets its table rows when its window first saves it.
    if (sheetTable != QLatin1String("sta1int") && !CreateSheetTables(sheetTable, newId))
        return 0;
    return RecordSaveStamp() && tx.commit() ? newId : 0;
}

int32_t GetChildCount(int32_t lapId, const QString& sheetTable)
{
    if (sheetTable.toLower() == QLatin1String("sta4tagokl"))
        return 0;
    ModuleConnectionScope connection;
    const Recordset children = OpenRecordset(childCountSql(), {lapId});
    return children.isOpen() ? static_cast<int32_t>(children.value(0).toLongLong()) : 0;
}

DeleteOutcome DeleteSTA(int32_t lngLapID, int32_t lngKapcsID, const QString& strLapTipus)
{
    const QString sheetTable = strLapTipus.toLower();
    if (!IsSheetTable(sheetTable) || refusedForChildren(lngLapID, sheetTable))
        return DeleteOutcome::Refused;
    Transaction tx;
    if (!tx.active())
        return DeleteOutcome::Failed;
    const bool done = removeSheet(lngLapID, lngKapcsID, sheetTable) && closeSheetIdGaps({lngLapID});
    return done && RecordSaveStamp() && tx.commit() ? DeleteOutcome::Deleted : DeleteOutcome::Failed;
}

bool DeleteMegj(int32_t intkod, int32_t lapkod)
{
    Transaction tx;
    if (!tx.active()) {
        MsgBox(QStringLiteral("Hiba történt a megjegyzések frissítése során!"));
        return false;
    }
    const bool done =
        ExecuteSql(QStringLiteral("DELETE FROM megjegyzes WHERE int_id = ? AND l_id = ?"), {intkod, lapkod})
        && ExecuteSql(QStringLiteral("UPDATE megjegyzes SET l_id = l_id - 1 WHERE int_id = ? AND l_id > ?"),
                      {intkod, lapkod})
        && ExecuteSql(QStringLiteral("UPDATE megjegyzes SET id = id + ?"), {kShiftOffset})
        && ExecuteSql(QStringLiteral("WITH r AS (SELECT rowid AS rid, row_number() OVER "
                                     "(ORDER BY int_id, l_id, cella, id) AS rn FROM megjegyzes) "
                                     "UPDATE megjegyzes SET id = r.rn FROM r WHERE r.rid = megjegyzes.rowid"));
    return done && tx.commit();
}

bool DeleteBranch(const QString& list)
{
    std::vector<int32_t> ids;
    for (const QString& part : list.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        bool ok = false;
        const int32_t id = part.trimmed().toInt(&ok);
        if (ok && id > 0)
            ids.push_back(id);
    }
    if (ids.empty())
        return true;
    std::sort(ids.begin(), ids.end());
    ids.erase(std::unique(ids.begin(), ids.end()), ids.end());

    ModuleConnectionScope connection;
    Transaction tx;
    if (!tx.active())
        return false;
    RecountSheetLinks(CurrentInstitutionID);
    // Highest first, children before their parents. The ids close up once at
    // the end, so every listed id stays valid meanwhile.
    std::vector<int32_t> deleted;
    for (auto id = ids.rbegin(); id != ids.rend(); ++id) {
        const Recordset sheet =
            OpenRecordset(QStringLiteral("SELECT lap_tip, kapcs1 FROM LajstromUnion WHERE l_id = ?"), {*id});
        if (!sheet.isOpen())
            return false;
        if (sheet.eof())
            continue;
        const QString sheetTable = sheet.value(0).toString().toLower();
        if (!IsSheetTable(sheetTable) || refusedForChildren(*id, sheetTable))
            continue;
        if (!removeSheet(*id, static_cast<int32_t>(sheet.value(1).toLongLong()), sheetTable))
            return false;
        deleted.push_back(*id);
    }
    if (!deleted.empty() && !(closeSheetIdGaps(deleted) && RecordSaveStamp()))
        return false;
    return tx.commit();
}
