/*
 * Checks data sheets against the global and table rules and records the results. Three runs are
 * offered: one sheet, the tables of a window after a save, and every unchecked or faulty sheet of
 * the current institution. Each run first clears the institution's error list, then checks, then
 * writes the sheets' ellenorizve/hiba flags, all inside one transaction. Only when that
 * transaction commits is the error list shown ("go") or sent ("send"). The runs share
 * CurrentInstitutionID, the checkingHooks callbacks and the RegisterReloadNeeded flag, which a run
 * sets once its flags are written.
 */
#include "checking/check_runs.h"

#include "checking/checking_hooks.h"
#include "checking/error_list.h"
#include "checking/global_rules.h"
#include "checking/hourglass.h"
#include "checking/table_rules.h"
#include "core/connection_scope.h"
#include "core/globals.h"
#include "core/sheet_ids.h"
#include "core/sheet_tables.h"
#include "platform/database.h"
#include "platform/status.h"

#include <QSet>

#include <array>
#include <functional>
#include <initializer_list>
#include <map>

namespace {

// tables lists the tables checked for a sheet of sheetTable; the first one is always the sheet
// table itself.
struct SheetCheckOrder {
    const char* sheetTable;
    QStringList tables;
};

// CheckSheetsTableRules drops each list's first entry, so the sheet table gets no table-rule pass
// there.
const std::array<SheetCheckOrder, 5>& checkOrder()
{
    static const std::array<SheetCheckOrder, 5> order{{
        {"sta1int", {"sta1int", "a01t24", "a01t25"}},
        {"sta2kar", {"sta2kar", "a02t22", "a02t23"}},
        {"sta3kep", {"sta3kep", "a03t26", "a03t27", "a03t15", "a03t16", "a03t18", "a03t19", "a03t20", "a03t21"}},
        {"sta4tag",
         {"sta4tag", "a04t01", "a04t02", "a04t03", "a04t04", "a04t05", "a04t06", "a04t08", "a04t09", "a04t10",
          "a04t11", "a04t12"}},
        {"sta4tagokl", {"sta4tagokl", "a04t13", "a04t14", "a04t28", "a04t29", "a04t30", "a04t31"}},
    }};
    return order;
}

// A hook left empty is skipped.
void call(const std::function<void()>& hook)
{
    if (hook)
        hook();
}

// The id lists are built with a comma after each id: "3,5," becomes "3,5".
QString withoutFinalComma(QString list)
{
    if (list.endsWith(QLatin1Char(',')))
        list.chop(1);
    return list;
}

// The sheets' flags: checked, and faulty when listed.
bool writeSheetFlags(const QString& sheetTable, int32_t institutionId, const QList<int32_t>& sheets, bool faulty)
{
    // An empty list writes nothing and counts as success, so no "IN ()" ever reaches the SQL.
    if (sheets.isEmpty())
        return true;
    QStringList ids;
    for (int32_t id : sheets)
        ids << QString::number(id);
    // Example: sheets {3, 5} give "l_id IN (3,5)". Every listed sheet becomes checked, and hiba is
    // 1 only when faulty.
    return ExecuteSql(QStringLiteral("UPDATE %1 SET ellenorizve=1, hiba=? WHERE int_id=? AND l_id IN (%2)")
                          .arg(sheetTable, ids.join(QLatin1Char(','))),
                      {faulty ? 1 : 0, institutionId});
}

// Runs a check's steps in one transaction: the emptied error list, the new
// errors, the flags and the save stamp are stored whole. The first failure
// ends the run (no later step starts) and is shown once, by the commit when
// no one has shown it yet; then false, and the run reports nothing.
bool storedWhole(std::initializer_list<std::function<void()>> steps)
{
    Transaction transaction;
    for (const auto& step : steps) {
        // The loop tests only whether the transaction is still active, so a step makes its failure
        // known through the transaction.
        if (!transaction.active())
            break;
        step();
    }
    return transaction.commit();
}

} // namespace

QStringList TablesToCheckOfSheet(const QString& sheetTable)
{
    // An unknown sheet table gets an empty list, so none of its tables is checked.
    for (const SheetCheckOrder& entry : checkOrder())
        if (sheetTable == QLatin1String(entry.sheetTable))
            return entry.tables;
    return {};
}

bool IsCheckedAfterSave(const QString& table)
{
    static const QStringList tables = QStringLiteral("a03t15,a03t16,a03t18,a04t05,a04t08,a04t12,a04t04,a04t06,a04t09,"
                                                     "a04t11,a04t14,a04t28,a04t29,a04t30,a04t31")
                                          .split(QLatin1Char(','));
    // The match is exact and case-sensitive, on the window name without its "f_".
    return tables.contains(table);
}

void RecalculateBeforeCheck(int32_t sheetId)
{
    const Hourglass hourglass;
    call(checkingHooks().showWaitBox);
    // Sheet id 0 means every sheet of the current institution's subtree. If that list is empty,
    // nothing is recalculated, but the wait box still closes.
    const QString list = sheetId != 0
        ? QString::number(sheetId)
        : withoutFinalComma(ListSubtreeSheetIds(CurrentInstitutionID, 1, 1, true));
    if (!list.isEmpty() && checkingHooks().recalculateDerivedTables)
        checkingHooks().recalculateDerivedTables(list);
    call(checkingHooks().closeWaitBox);
}

bool CheckDataSheet(const QString& name, int32_t sheetId)
{
    // A nonpositive id does no work and reports no errors.
    if (sheetId <= 0)
        return false;
    bool found = false;
    // Example: window "f_sta1int" is checked as sheet table "sta1int".
    const QString sheetTable = name.startsWith(QLatin1String("f_")) ? name.mid(2) : name;
    {
        const Hourglass hourglass;
        const bool stored = storedWhole({
            [&] { RecalculateBeforeCheck(sheetId); },
            [&] { ExecErrorListCommand(CurrentInstitutionID, QStringLiteral("clear")); },
            [&] {
                for (const QString& table : TablesToCheckOfSheet(sheetTable)) {
                    ShowStatusText(table + QStringLiteral(" ellenőrzése folyamatban..."));
                    // The rule check sits left of "||", so it runs even after earlier errors were
                    // found.
                    found = CheckGlobalRules(table, sheetId) || found;
                    found = CheckTableRules(CurrentInstitutionID, sheetId, table) || found;
                }
            },
            [&] {
                // Flags are written only for sheet tables, and they record whether any table of
                // this sheet had errors.
                if (IsSheetTable(sheetTable))
                    writeSheetFlags(sheetTable, CurrentInstitutionID, {sheetId}, found);
            },
        });
        // On failure, the run clears the status line and returns false. It neither shows the error
        // list nor marks the register for reload.
        if (!stored) {
            ShowStatusText(QString());
            return false;
        }
    }
    RegisterReloadNeeded = true;
    ExecErrorListCommand(CurrentInstitutionID, QStringLiteral("go"));
    ShowStatusText(QString());
    return found;
}

void CheckTableAfterSave(const QString& windowName, int32_t institutionId, int32_t sheetId)
{
    const QString table = windowName.startsWith(QLatin1String("f_")) ? windowName.mid(2) : windowName;
    // CheckAfterSave turns these checks off entirely. This run recalculates nothing and writes no
    // flags; table rules run before the global ones.
    if (!CheckAfterSave || !IsCheckedAfterSave(table))
        return;
    const bool stored = storedWhole({
        [&] { ExecErrorListCommand(institutionId, QStringLiteral("clear")); },
        [&] { CheckTableRules(institutionId, sheetId, table); },
        [&] { CheckGlobalRules(table, sheetId); },
    });
    if (stored)
        ExecErrorListCommand(institutionId, QStringLiteral("go"));
}

void RunFullCheck(const QString& mode)
{
    // Set once the recalculation step has started, which tells this code who closes the wait box.
    bool recalculated = false;
    // Order of steps: clear the list, recalculate everything, check the table rules of the sheets
    // still to check, check the global rules of every table, then set each sheet's flags from the
    // resulting error list.
    const bool stored = storedWhole({
        [] { call(checkingHooks().showWaitBox); },
        [] { ExecErrorListCommand(CurrentInstitutionID, QStringLiteral("clear")); },
        [&] {
            RecalculateBeforeCheck(0);
            recalculated = true;
        },
        [] { CheckSheetsTableRules(CurrentInstitutionID, ListSheetsToCheck(CurrentInstitutionID)); },
        [] { CheckGlobalRules(QString(), 0); },
        [] { UpdateSheetCheckFlags(); },
    });
    // The recalculation closes the wait box; a run that ended before it does so itself.
    if (!recalculated)
        call(checkingHooks().closeWaitBox);
    if (stored)
        ExecErrorListCommand(CurrentInstitutionID, mode == QLatin1String("send") ? QStringLiteral("send") : QStringLiteral("go"));
}

QString ListSheetsToCheck(int32_t institutionId)
{
    // An institution id of 0 means the current institution.
    if (institutionId == 0)
        institutionId = CurrentInstitutionID;
    // Picks every sheet that is not both checked and error-free; ifnull makes a NULL flag count as
    // 0. The result is a list like "3,7,", or an empty string when no sheet qualifies.
    const Recordset rows = sql::query(QStringLiteral("SELECT l_id FROM lajstromunion WHERE int_id=? AND "
                                                     "NOT (ifnull(ellenorizve,0)<>0 AND ifnull(hiba,0)=0) ORDER BY l_id"),
                                      {institutionId});
    QString list;
    for (const QVariantList& row : rows.rows())
        list += row[0].toString() + QLatin1Char(',');
    return list;
}

void CheckSheetsTableRules(int32_t institutionId, const QString& sheetIds)
{
    if (institutionId == 0)
        institutionId = CurrentInstitutionID;
    QStringList ids;
    // Members that are not integers are dropped, so only numbers are joined into the IN list. A
    // list with no numbers returns early without touching the status line.
    for (const QString& id : withoutFinalComma(sheetIds).split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        bool number = false;
        id.trimmed().toInt(&number);
        if (number)
            ids << id.trimmed();
    }
    if (ids.isEmpty())
        return;
    const Hourglass hourglass;
    const Recordset sheets = sql::query(QStringLiteral("SELECT l_id, lap_tip FROM lajstromunion WHERE int_id=? AND l_id IN (%1)")
                                            .arg(ids.join(QLatin1Char(','))),
                                        {institutionId});
    // The rules and rows of one table are read once for all its sheets.
    std::map<QString, QList<int32_t>> sheetsOfTable;
    for (const QVariantList& row : sheets.rows())
        for (const QString& table : TablesToCheckOfSheet(row[1].toString().toLower()).mid(1))
            sheetsOfTable[table] << row[0].toInt();
    for (const auto& [table, sheetList] : sheetsOfTable) {
        // The lambda captures this named reference; before C++20 a lambda could not capture a
        // structured binding.
        const QString& name = table;
        CheckTableRulesOfSheets(institutionId, sheetList, table, [&](int32_t sheetId) {
            ShowStatusText(QStringLiteral("%1. lapszámú %2 tábla ellenőrzése folyamatban...").arg(sheetId).arg(name));
        });
    }
    ShowStatusText(QString());
}

QList<int32_t> SheetIdsOfErrorRow(const QString& lapIdk)
{
    QList<int32_t> ids;
    // Example: "3, 5,x" gives {3, 5}.
    for (const QString& member : lapIdk.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        bool number = false;
        const int32_t id = member.trimmed().toInt(&number);
        if (number)
            ids << id;
    }
    return ids;
}

bool UpdateSheetCheckFlags()
{
    const Hourglass hourglass;
    ShowStatusText(QStringLiteral("Hibanapló frissítése folyamatban..."));
    // A sheet counts as faulty when any error row of the institution names it in lap_idk.
    QSet<int32_t> faulty;
    const Recordset errors = sql::query(QStringLiteral("SELECT lap_idk FROM hibalista WHERE int_id=?"), {CurrentInstitutionID});
    for (const QVariantList& row : errors.rows())
        for (int32_t id : SheetIdsOfErrorRow(row[0].toString()))
            faulty.insert(id);
    const Recordset sheets = sql::query(QStringLiteral("SELECT l_id, lap_tip FROM lajstromunion WHERE int_id=? ORDER BY l_id"),
                                        {CurrentInstitutionID});
    std::map<QString, std::pair<QList<int32_t>, QList<int32_t>>> flags; // sheet table: clean, faulty
    for (const QVariantList& row : sheets.rows()) {
        const QString sheetTable = row[1].toString().toLower();
        // Sheets whose type is not a sheet table get no flags.
        if (!IsSheetTable(sheetTable))
            continue;
        auto& [clean, bad] = flags[sheetTable];
        (faulty.contains(row[0].toInt()) ? bad : clean) << row[0].toInt();
    }
    Transaction transaction;
    bool written = transaction.active();
    for (const auto& [sheetTable, lists] : flags) {
        // Writes each table's clean sheets, then its faulty ones. The "&&" chain stops writing at
        // the first failure.
        written = written && writeSheetFlags(sheetTable, CurrentInstitutionID, lists.first, false)
            && writeSheetFlags(sheetTable, CurrentInstitutionID, lists.second, true);
    }
    written = written && transaction.commit();
    // The reload mark and the cleared status line happen whether or not the writes succeeded; the
    // return value says which.
    RegisterReloadNeeded = true;
    ShowStatusText(QString());
    return written;
}
