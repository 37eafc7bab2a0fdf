/*
 * Database steps shared by the row editors, each keyed by CurrentInstitutionID together with the
 * sheet id and the s_id. WriteOneRecord turns any statement that does not touch exactly one record
 * into a shown failure. The list record writes build on it inside a Transaction, so a failed step
 * leaves nothing committed. The remaining helpers read code lists and column limits for the
 * editors' controls, and keep the discipline sort keys in step with their numbers.
 */
#include "editor_records.h"

#include "core/connection_scope.h"
#include "core/globals.h"
#include "core/values.h"
#include "platform/database.h"
#include "platform/messages.h"

#include <QRegularExpression>

#include <sqlite3.h>

bool WriteOneRecord(const QString& statement, const QVariantList& params)
{
    SqlResult result = sql::exec(statement, params);
    // A statement that ran but changed no row, or several rows, becomes a failure here, so callers
    // report a missing record like any refused statement.
    if (result.ok && result.changes != 1)
        result = SqlResult{false, SQLITE_NOTFOUND, QStringLiteral("a rekord nem található"), 0};
    if (!result.ok)
        ShowExecuteFailure(result);
    return result.ok;
}

bool RaiseFormsRows(const QString& table, int32_t sheetId, int count)
{
    const QVariantList formKey{table, sheetId, CurrentInstitutionID};
    // Zero matching Forms rows and several matching rows are both refused, since the update below
    // must touch exactly one.
    if (sql::scalar(QStringLiteral("SELECT count(*) FROM Forms WHERE FormName = ? AND l_id = ? AND int_id = ?"), formKey)
            .toInt()
        != 1) {
        MsgBox(QStringLiteral("Az ") + table + QStringLiteral(" form tulajdonságai hiányoznak az adatbázisból !"));
        return false;
    }
    return WriteOneRecord(QStringLiteral("UPDATE Forms SET Rows = Rows + ? WHERE FormName = ? AND l_id = ? AND int_id = ?"),
                          QVariantList{count} + formKey);
}

bool InsertListRecord(const QString& table, int32_t sheetId, int sId, const QStringList& columns,
                      const QVariantList& values)
{
    // There are three more placeholders than columns, covering int_id, l_id and s_id; with columns
    // o01 and o02 the VALUES list holds five.
    const QString insert = QStringLiteral("INSERT INTO %1 (int_id, l_id, s_id, %2) VALUES (%3)")
                               .arg(table, columns.join(QStringLiteral(", ")),
                                    QStringList(columns.size() + 3, QStringLiteral("?")).join(QStringLiteral(", ")));
    Transaction tx;
    // The && chain stops at the first failing step, so commit is reached only after both the
    // record and its Forms count were written.
    return tx.active() && WriteOneRecord(insert, QVariantList{CurrentInstitutionID, sheetId, sId} + values)
        && RaiseFormsRows(table, sheetId, 1) && tx.commit();
}

bool ModifyListRecord(const QString& table, int32_t sheetId, int sId, const QStringList& columns,
                      const QVariantList& values)
{
    QStringList assignments;
    for (const QString& column : columns)
        assignments << column + QStringLiteral(" = ?");
    const QString update = QStringLiteral("UPDATE %1 SET %2 WHERE int_id = ? AND l_id = ? AND s_id = ?")
                               .arg(table, assignments.join(QStringLiteral(", ")));
    Transaction tx;
    // The values come first because the SET placeholders precede the three key placeholders of the
    // WHERE clause.
    return tx.active() && WriteOneRecord(update, values + QVariantList{CurrentInstitutionID, sheetId, sId})
        && tx.commit();
}

Recordset LoadListRecord(const QString& table, int32_t sheetId, int sId)
{
    ModuleConnectionScope connection;
    Recordset rows = OpenRecordset(QStringLiteral("SELECT * FROM %1 WHERE int_id = ? AND l_id = ? AND s_id = ?").arg(table),
                                   {CurrentInstitutionID, sheetId, sId});
    rows.moveFirst();
    return rows;
}

std::vector<QVariantList> ReadCodeList(const QString& query)
{
    ModuleConnectionScope connection;
    const Recordset rows = OpenRecordset(query);
    // A query that did not open yields an empty list, which the combo loader treats as nothing to
    // fill.
    return rows.isOpen() ? rows.rows() : std::vector<QVariantList>{};
}

int DeclaredTextLength(const QString& table, const QString& column)
{
    // Only a whole declared type such as "varchar ( 40 )" matches, giving 40; TEXT, or VARCHAR
    // without a length, gives 0.
    static const QRegularExpression varchar(QStringLiteral("^\\s*VARCHAR\\s*\\(\\s*(\\d+)\\s*\\)\\s*$"),
                                            QRegularExpression::CaseInsensitiveOption);
    const QString type =
        sql::scalar(QStringLiteral("SELECT type FROM pragma_table_info(?) WHERE name = ?"), {table, column}).toString();
    const QRegularExpressionMatch match = varchar.match(type);
    return match.hasMatch() ? match.captured(1).toInt() : 0;
}

QString DisciplineSortKey(const QString& sorszam)
{
    const QString number = sorszam.trimmed();
    const qsizetype dot = number.indexOf(QLatin1Char('.'));
    // "12" gives "012000"; "3.1.2" has the minor part "12" once its dot is removed, and the key
    // "003012".
    if (dot < 0)
        return ZeroPad(number, QStringLiteral("0"), 3) + QStringLiteral("000");
    QString minor = number.mid(dot + 1);
    minor.remove(QLatin1Char('.'));
    return ZeroPad(number.left(dot), QStringLiteral("0"), 3) + ZeroPad(minor, QStringLiteral("0"), 3);
}

bool RewriteDisciplineSortKeys()
{
    Transaction tx;
    if (!tx.active())
        return false;
    SqlResult read;
    const Recordset rows = sql::query(QStringLiteral("SELECT Azonosito, Sorszam, Sorrend FROM Tudomanyagak"), {}, &read);
    if (!read.ok) {
        ShowExecuteFailure(read);
        return false;
    }
    for (const QVariantList& row : rows.rows()) {
        const QString key = DisciplineSortKey(row.value(1).toString());
        // Only keys that differ are written, and the first failed write returns before the commit.
        if (key != row.value(2).toString()
            && !WriteOneRecord(QStringLiteral("UPDATE Tudomanyagak SET Sorrend = ? WHERE Azonosito = ?"), {key, row.value(0)}))
            return false;
    }
    return tx.commit();
}
