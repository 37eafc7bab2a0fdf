/*
 * Writes and reads the records of the row-pair tables through parameterized SQL. InsertPairRecords
 * and ModifyPairRecords each build one statement from pairValueColumns and run it once per half
 * inside a Transaction, returning false before the commit on the first failed step. LoadPairRecord
 * reads one record joined to its code-table row.
 */
#include "editors/pair_rows.h"

#include "core/connection_scope.h"
#include "core/globals.h"
#include "core/values.h"
#include "editors/editor_records.h"
#include "platform/database.h"

namespace {

QString columnName(int number) { return QLatin1Char('o') + ZeroPad(QString::number(number)); }

} // namespace

QStringList pairValueColumns(const PairTableInfo& info)
{
    QStringList columns;
    // valueColumns 3 gives o03, o04, o05; 0 gives an empty list.
    for (int k = 0; k < info.valueColumns; ++k)
        columns << columnName(3 + k);
    return columns;
}

bool InsertPairRecords(const PairTableInfo& info, int32_t sheetId, int firstSid, int fixedRows,
                       const std::vector<QVariantList>& halves)
{
    const QStringList values = pairValueColumns(info);
    // There is one placeholder for each of int_id, l_id, s_id, o01, o02 and SorparID, plus one per
    // value column: 3 value columns give 9.
    const QString insert = QStringLiteral("INSERT INTO %1 (int_id, l_id, s_id, o01, o02, %2, SorparID) VALUES (%3)")
                               .arg(info.table, values.join(QStringLiteral(", ")),
                                    QStringList(values.size() + 6, QStringLiteral("?")).join(QStringLiteral(", ")));
    Transaction tx;
    if (!tx.active())
        return false;
    for (std::size_t k = 0; k < halves.size(); ++k) {
        const int sId = firstSid + int(k);
        // The parameters follow the column list. With firstSid 12 and fixedRows 10, the halves get
        // s_id 12 and 13, o01 2 and 3, o02 1 and 2, and both get SorparID 12.
        QVariantList params{CurrentInstitutionID, sheetId, sId, sId - fixedRows, int(k) + 1};
        params << halves[k] << firstSid;
        if (!WriteOneRecord(insert, params))
            return false;
    }
    // The Forms row is raised by the number of halves written, and the commit runs only if that
    // succeeds.
    return RaiseFormsRows(info.table, sheetId, int(halves.size())) && tx.commit();
}

bool ModifyPairRecords(const PairTableInfo& info, int32_t sheetId, int sorparId, const std::vector<QVariantList>& halves)
{
    QStringList assignments;
    for (const QString& column : pairValueColumns(info))
        assignments << column + QStringLiteral(" = ?");
    // The SET values come first and the WHERE values after them, so each half's parameter list is
    // its values followed by the key.
    const QString update = QStringLiteral("UPDATE %1 SET %2 WHERE int_id = ? AND l_id = ? AND SorparID = ? AND o02 = ?")
                               .arg(info.table, assignments.join(QStringLiteral(", ")));
    Transaction tx;
    if (!tx.active())
        return false;
    for (std::size_t k = 0; k < halves.size(); ++k) {
        QVariantList params = halves[k];
        // o02 = k + 1 picks the record of each half; with a single half, only the o02 = 1 record
        // is rewritten.
        params << CurrentInstitutionID << sheetId << sorparId << int(k) + 1;
        if (!WriteOneRecord(update, params))
            return false;
    }
    return tx.commit();
}

Recordset LoadPairRecord(const PairTableInfo& info, const QString& nameColumn, int32_t sheetId, int sId, int sorparId)
{
    ModuleConnectionScope connection;
    // The LEFT JOIN keeps a record whose code has no Szakok row, and then leaves Nev, Szint and
    // Ido Null. nameColumn picks which Szakok name column becomes Nev.
    Recordset rows = OpenRecordset(
        QStringLiteral("SELECT t.*, trim(k.%2) AS Nev, k.KepzesSzint AS Szint, k.KepzesIdoOECD AS Ido FROM %1 AS t "
                       "LEFT JOIN Szakok AS k ON t.%3 = k.Sorszam "
                       "WHERE t.int_id = ? AND t.l_id = ? AND t.s_id = ? AND t.SorparID = ?")
            .arg(info.table, nameColumn, info.codeColumn),
        {CurrentInstitutionID, sheetId, sId, sorparId});
    rows.moveFirst();
    return rows;
}
