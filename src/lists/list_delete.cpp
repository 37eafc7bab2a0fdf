/*
 * Deletes records of one sheet's list table and renumbers the rest so s_id stays 1, 2, 3 … without
 * gaps. It then lowers the sheet's Forms row count by the number deleted, all in one transaction.
 * Both public functions first read the sheet's records in s_id order, then walk them counting a
 * new position for each survivor, updating only records whose numbers change. Any refused
 * statement returns a result with committed false. An empty sheet shows a message and deletes
 * nothing, yet still requires the sheet's Forms row.
 */
#include "lists/list_delete.h"

#include "core/connection_scope.h"
#include "lists/list_tables.h"
#include "platform/database.h"
#include "platform/messages.h"

#include <vector>

namespace {

// One stored record; the pair fields stay 0 when read for a simple list.
struct StoredRecord {
    int32_t s_id = 0;
    int32_t o01 = 0;
    int32_t o02 = 0;
    int32_t SorparID = 0;
};

std::vector<StoredRecord> readRecords(const QString& table, int32_t sheetId, bool pairs)
{
    // Pair records sort by s_id and then by o02.
    const QString sql = pairs ? QStringLiteral("SELECT s_id, o01, o02, SorparID FROM %1 WHERE l_id = ? ORDER BY s_id ASC, o02 ASC;")
                              : QStringLiteral("SELECT s_id FROM %1 WHERE l_id = ? ORDER BY s_id ASC;");
    ModuleConnectionScope connection;
    Recordset rows = OpenRecordset(sql.arg(table), {sheetId});
    std::vector<StoredRecord> records;
    records.reserve(std::size_t(rows.recordCount()));
    for (const QVariantList& row : rows.rows()) {
        StoredRecord record;
        record.s_id = int32_t(row.value(0).toLongLong());
        if (pairs) {
            record.o01 = int32_t(row.value(1).toLongLong());
            record.o02 = int32_t(row.value(2).toLongLong());
            record.SorparID = int32_t(row.value(3).toLongLong());
        }
        records.push_back(record);
    }
    return records;
}

bool reportMissingRows(const QString& table, const std::vector<StoredRecord>& records)
{
    // Answers true, after its message, only for an empty record list; the caller then skips the
    // delete.
    if (!records.empty())
        return false;
    MsgBox(QStringLiteral("Az %1 tábla adatai hiányoznak az adatbázisból !").arg(table));
    return true;
}

// Lowers the sheet's Forms row count by `deleted`; false after its message.
bool lowerFormsRows(const QString& table, int32_t sheetId, int deleted)
{
    const QVariant rows = sql::scalar(QStringLiteral("SELECT \"Rows\" FROM Forms WHERE l_id = ? and FormName = ?;"), {sheetId, table});
    // The Forms row is required even when nothing was deleted, so a sheet without one fails the
    // whole delete.
    if (!rows.isValid()) {
        MsgBox(QStringLiteral("Az %1 form tulajdonságai hiányoznak az adatbázisból !").arg(table));
        return false;
    }
    // With deleted 0 no update runs and the answer is true.
    return deleted == 0
        || ExecuteSql(QStringLiteral("UPDATE Forms SET \"Rows\" = \"Rows\" - ? WHERE l_id = ? and FormName = ?;"),
                      {deleted, sheetId, table});
}

} // namespace

ListDeleteResult DeleteListRecord(const QString& table, int32_t sheetId, int sId)
{
    ListDeleteResult result;
    const ListTableInfo* info = listTableInfo(table);
    if (!info)
        return result;
    const QString name = info->table;
    Transaction transaction;
    if (!transaction.active())
        return result;
    const std::vector<StoredRecord> records = readRecords(name, sheetId, false);
    int deleted = 0;
    if (!reportMissingRows(name, records)) {
        int position = 0;
        for (const StoredRecord& record : records) {
            // Only the first record with s_id sId is deleted; if none matches, the walk still
            // closes any gaps.
            if (record.s_id == sId && deleted == 0) {
                if (!ExecuteSql(QStringLiteral("DELETE FROM %1 WHERE l_id = ? and s_id = ?;").arg(name), {sheetId, sId}))
                    return result;
                deleted = 1;
                continue;
            }
            // position counts survivors in ascending order: with s_id 1–4 and sId 2, 1 stays, 3
            // becomes 2 and 4 becomes 3. Each new number is already vacated when its update runs.
            ++position;
            if (record.s_id != position
                && !ExecuteSql(QStringLiteral("UPDATE %1 SET s_id = ? WHERE l_id = ? and s_id = ?;").arg(name),
                               {position, sheetId, record.s_id}))
                return result;
        }
    }
    if (!lowerFormsRows(name, sheetId, deleted) || !transaction.commit())
        return result;
    return {true, deleted};
}

ListDeleteResult DeleteRowPair(const QString& table, int32_t sheetId, int32_t sorparId, int fixedRows)
{
    ListDeleteResult result;
    const ListTableInfo* info = listTableInfo(table);
    if (!info || !info->pairs)
        return result;
    const QString name = info->table;
    Transaction transaction;
    if (!transaction.active())
        return result;
    const std::vector<StoredRecord> records = readRecords(name, sheetId, true);
    int deleted = 0;
    if (!reportMissingRows(name, records)) {
        // One statement removes every data record of the unit; fixed rows (s_id ≤ fixedRows) stay
        // even if their SorparID matches. The walk below skips and counts the same records.
        if (!ExecuteSql(QStringLiteral("DELETE FROM %1 WHERE l_id = ? and SorparID = ? and s_id > ?;").arg(name),
                        {sheetId, sorparId, fixedRows}))
            return result;
        int position = 0;
        for (const StoredRecord& record : records) {
            if (record.s_id > fixedRows && record.SorparID == sorparId) {
                ++deleted;
                continue;
            }
            ++position;
            // Fixed rows keep their place but still count toward position.
            if (position <= fixedRows)
                continue;
            // o01 numbers the data records from 1; a record with o02 1 becomes its own SorparID,
            // and any other takes the position before it. With fixedRows 2, records 3–4 (pair 3)
            // and 5 (o02 1), deleting pair 3 makes record 5 s_id 3, o01 1, SorparID 3.
            const int32_t o01 = position - fixedRows;
            const int32_t pairId = record.o02 == 1 ? position : position - 1;
            if ((record.s_id != position || record.o01 != o01 || record.SorparID != pairId)
                && !ExecuteSql(QStringLiteral("UPDATE %1 SET s_id = ?, o01 = ?, SorparID = ? WHERE l_id = ? and s_id = ?;").arg(name),
                               {position, o01, pairId, sheetId, record.s_id}))
                return result;
        }
    }
    if (!lowerFormsRows(name, sheetId, deleted) || !transaction.commit())
        return result;
    return {true, deleted};
}
