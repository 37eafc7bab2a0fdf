/*
 * Runs the cross-table rules of hdef_glob as read-only queries and writes each violation to the
 * error list as a "d" row. CheckGlobalRules picks the rules of one owner or all of them, and can
 * narrow each query to one sheet through NarrowRuleToSheet. Every rule it cannot run is named as
 * skipped instead of stopping the run. The status line shows the rule being tested and is cleared
 * at the end.
 */
#include "checking/global_rules.h"

#include "checking/error_list.h"
#include "checking/hourglass.h"
#include "core/connection_scope.h"
#include "core/globals.h"
#include "core/sheet_tables.h"
#include "platform/database.h"
#include "platform/status.h"

namespace {

// Rule number for the status line: "12" stays as it is, while "12b" loses its last character and
// becomes "12".
QString ruleNumber(const QString& id)
{
    bool number = false;
    id.toDouble(&number);
    return number ? id : id.left(id.size() - 1);
}

} // namespace

std::optional<QString> NarrowRuleToSheet(const QString& query, int32_t sheetId)
{
    const qsizetype dot = query.indexOf(QLatin1Char('.'));
    if (dot < 0 || query.count(QStringLiteral("WHERE ")) != 1)
        return std::nullopt;
    // The first column's table is the text before the first dot, with SELECT, DISTINCT, spaces and
    // brackets removed. Upper-casing first makes those words match in any case, so "SELECT
    // DISTINCT [a03t15].o01" gives "a03t15".
    QString table = query.left(dot).toUpper();
    for (const char* word : {"SELECT", "DISTINCT", " ", "[", "]"})
        table.remove(QLatin1String(word));
    table = table.toLower();
    if (!IsSheetTable(table) && !IsDataTable(table))
        return std::nullopt;
    QString narrowed = query;
    // Example: for sheet 5, "... WHERE x=1 OR y=2" becomes "... WHERE (x=1 OR y=2) AND
    // (a03t15.l_id=5)".
    narrowed.replace(QStringLiteral("WHERE "), QStringLiteral("WHERE ("));
    return narrowed + QStringLiteral(") AND (%1.l_id=%2)").arg(table).arg(sheetId);
}

bool CheckGlobalRules(const QString& name, int32_t sheetId)
{
    const Hourglass hourglass;
    SharedConnectionScope shared;
    QString owner = name.trimmed();
    // Owners are matched in lower case, after a window's "f_" prefix is removed in any case.
    if (owner.startsWith(QLatin1String("f_"), Qt::CaseInsensitive))
        owner = owner.mid(2);
    owner = owner.toLower();
    const Recordset rules = owner.isEmpty()
        ? sql::query(QStringLiteral("SELECT id, allitas, hibaleiras, tabla, sql_utas FROM hdef_glob ORDER BY id"))
        : sql::query(QStringLiteral("SELECT id, allitas, hibaleiras, tabla, sql_utas FROM hdef_glob "
                                    "WHERE lapnev = ? ORDER BY id"),
                     {owner});
    // Only sheet tables ("sta...") and data tables ("a...") are narrowed, and only for a sheet id
    // above 0.
    const bool narrow = sheetId > 0 && (owner.startsWith(QLatin1String("sta")) || owner.startsWith(QLatin1Char('a')));
    bool written = false;
    for (const QVariantList& rule : rules.rows()) {
        const QString id = rule[0].toString();
        if (rule[1].isNull() || rule[4].isNull()) {
            NoteSkippedRule(id);
            continue;
        }
        QString query = rule[4].toString();
        // A trailing ";" is dropped so that the narrowing text lands inside the statement.
        if (query.endsWith(QLatin1Char(';')))
            query.chop(1);
        if (narrow) {
            const auto narrowed = NarrowRuleToSheet(query, sheetId);
            if (!narrowed) {
                NoteSkippedRule(id);
                continue;
            }
            query = *narrowed;
        }
        ShowStatusText(ruleNumber(id) + QStringLiteral(". sorszámú feltétel vizsgálata... "));
        SqlResult result;
        const Recordset found = sql::readOnlyQuery(query, &result);
        // The second column names the violating sheets, so a result with fewer columns cannot be
        // written.
        if (!result.ok || found.fieldCount() < 2) {
            NoteSkippedRule(id);
            continue;
        }
        const QString tables = rule[3].toString();
        const QString description = rule[2].toString();
        if (rule[1].toBool()) {
            if (found.recordCount() == 0) {
                // A failed assertion has no row to name sheets or cells, so it is written with
                // sheet ids "1" and references "0".
                QString references = QStringLiteral("0");
                ExecErrorListCommand(CurrentInstitutionID, QStringLiteral("1"), id, QStringLiteral("d"), tables,
                                     description, references);
                written = true;
            }
            continue;
        }
        const int cells = found.fieldIndex(QStringLiteral("soridk"));
        for (const QVariantList& row : found.rows()) {
            // Without a soridk column the references are empty. The error list turns them into "-"
            // and stores ";;;".
            QString references = cells >= 0 ? row[cells].toString() : QString();
            ExecErrorListCommand(CurrentInstitutionID, row[1].toString(), id, QStringLiteral("d"), tables, description,
                                 references);
            written = true;
        }
    }
    ShowStatusText(QString());
    return written;
}
