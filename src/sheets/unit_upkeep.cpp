/*
 * Adds, renames and deletes faculties and training sites in Intezmenyek. Each operation opens a
 * module connection scope and a Transaction. It checks for a same-named sibling inside the
 * parent's id range, makes its changes, and ends with finish. Every early return skips the commit,
 * so the transaction's changes are not committed. KindRules supply each kind's Tipus, id span and
 * number step, and the sheet table and column that name the unit. Unit numbers are derived from
 * ids by integer arithmetic. unitAddress reads one unit's address columns.
 */
#include "sheets/unit_upkeep.h"

#include "core/bookkeeping.h"
#include "core/connection_scope.h"
#include "core/globals.h"
#include "core/values.h"
#include "platform/database.h"

#include <algorithm>
#include <map>

namespace {

struct KindRules {
    const char* tipus;
    // A faculty uses span 10000 and step 100; a site uses span 100 and step 1.
    int span; // the parent's id range (parent, parent + span)
    int step; // id distance of consecutive numbers
    const char* sheetTable;
    const char* sheetColumn;
};

const KindRules& rulesOf(UnitKind kind)
{
    static const KindRules faculty{"K", 10000, 100, "sta2kar", "a02g01c01"};
    static const KindRules site{"H", 100, 1, "sta3kep", "a03g02c01"};
    // Any kind other than Faculty gets the site rules.
    return kind == UnitKind::Faculty ? faculty : site;
}

// Faculty id 1234500 gives (1234500 / 100) % 100 = 45; site id 1234567 with step 1 gives 67.
int numberOf(const KindRules& rules, int32_t id) { return (id / rules.step) % 100; }

// exceptId leaves the unit being renamed out of the check; add passes 0. ok tells whether the
// query ran, and a false result means "no namesake" only when ok is true. Names are compared with
// the HU collation.
bool hasNamesake(const KindRules& rules, int32_t parentId, const QString& name, int32_t exceptId, bool& ok)
{
    Recordset rows = OpenRecordset(
        QStringLiteral("SELECT 1 FROM Intezmenyek WHERE Tipus = ? AND Azonosito > ? AND Azonosito < ? "
                       "AND Azonosito <> ? AND Nev = ? COLLATE HU LIMIT 1"),
        {QString::fromLatin1(rules.tipus), parentId, parentId + rules.span, exceptId, name});
    ok = rows.isOpen();
    return ok && !rows.eof();
}

// Inserts a copy of the parent's row with its id, kind, name and the
// user-added flag replaced; every other column is carried over whole.
bool insertCopy(int32_t parentId, int32_t id, const QString& tipus, const QString& name)
{
    Recordset parent = OpenRecordset(QStringLiteral("SELECT 1 FROM Intezmenyek WHERE Azonosito = ?"), {parentId});
    // The column list comes from SQLite's table_info, so every column the table has is copied,
    // including ones added later to the schema.
    Recordset columns = OpenRecordset(QStringLiteral("PRAGMA table_info(Intezmenyek)"));
    if (!parent.isOpen() || parent.eof() || !columns.isOpen())
        return false;
    const std::map<QString, QVariant> replaced{
        {QStringLiteral("azonosito"), id}, {QStringLiteral("tipus"), tipus},
        {QStringLiteral("nev"), name}, {QStringLiteral("utolagfelvett"), 1}};
    QStringList names;
    QStringList picks;
    QVariantList params;
    for (; !columns.eof(); columns.moveNext()) {
        const QString column = columns.value(QStringLiteral("name")).toString();
        const QString quoted = QLatin1Char('"') + column + QLatin1Char('"');
        names << quoted;
        // Columns are matched by their lowercased name, so the letter case used in the schema does
        // not matter.
        const auto it = replaced.find(column.toLower());
        if (it == replaced.end()) {
            picks << quoted;
        } else {
            picks << QStringLiteral("?");
            params << it->second;
        }
    }
    // Replacement values were appended in column order, matching the ? marks in picks. The parent
    // id comes last, for the WHERE placeholder.
    params << parentId;
    // For columns Azonosito, Nev and Irsz this builds INSERT INTO Intezmenyek
    // ("Azonosito","Nev","Irsz") SELECT ?,?,"Irsz" FROM Intezmenyek WHERE Azonosito = ?.
    return ExecuteSql(QStringLiteral("INSERT INTO Intezmenyek (%1) SELECT %2 FROM Intezmenyek WHERE Azonosito = ?")
                          .arg(names.join(QLatin1Char(',')), picks.join(QLatin1Char(','))),
                      params);
}

// The bookkeeping of a unit change, then the commit; the register reloads
// only when the change stood.
bool finish(Transaction& tx, const UnitSheet& sheet)
{
    // If any step fails, false is returned before the commit, the change does not stand, and no
    // register reload is requested.
    if (!ClearCheckedFlag(sheet.windowName, sheet.sheetId) || !RecordSaveStamp() || !tx.commit())
        return false;
    RequestRegisterReload();
    return true;
}

} // namespace

int nextUnitNumber(std::vector<int> existing)
{
    if (existing.empty())
        return 1;
    // Worked example: {3,1,2,5} sorts to {1,2,3,5}, the run from 1 ends at 3, so 4 is returned.
    // {2,3} returns 4, because the run starts at the lowest number, not at 1.
    std::sort(existing.begin(), existing.end());
    int n = existing.front();
    // The n < 100 condition stops the run at 100, so a parent with numbers 1 through 99 yields
    // 100.
    for (std::size_t i = 1; i < existing.size() && n < 100 && existing[i] == n + 1; ++i)
        n = existing[i];
    return n + 1;
}

QString seatSiteName(const QString& facultyName)
{
    return facultyName + QStringLiteral(", képzési hely székhelyen");
}

UnitAddResult addUnit(UnitKind kind, int32_t parentId, const QString& name, const UnitSheet& sheet)
{
    const KindRules& rules = rulesOf(kind);
    const QString newName = name.trimmed();
    ModuleConnectionScope connection;
    Transaction tx;
    if (!tx.active())
        return {};
    bool ok = false;
    // When the query fails, hasNamesake returns false, and the ok test below turns that into
    // Failed.
    if (hasNamesake(rules, parentId, newName, 0, ok))
        return {UnitOutcome::Duplicate};
    Recordset siblings = OpenRecordset(QStringLiteral("SELECT Azonosito FROM Intezmenyek WHERE Tipus = ? "
                                                      "AND Azonosito > ? AND Azonosito < ? ORDER BY Azonosito"),
                                       {QString::fromLatin1(rules.tipus), parentId, parentId + rules.span});
    if (!ok || !siblings.isOpen())
        return {};
    std::vector<int> numbers;
    for (; !siblings.eof(); siblings.moveNext())
        numbers.push_back(numberOf(rules, int32_t(siblings.value(0).toLongLong())));
    const int number = nextUnitNumber(numbers);
    // Numbers of 100 or more would spill into the next parent's id range, so they are refused.
    if (number >= 100)
        return {UnitOutcome::LimitReached};
    // Institution 1230000 with number 4 gives faculty 1230400; site number 2 under that faculty
    // gives 1230402.
    const int32_t newId = parentId + number * rules.step;
    if (!insertCopy(parentId, newId, QString::fromLatin1(rules.tipus), newName))
        return {};
    // A new faculty also gets its seat site at newId + 1, which is site number 1. The site is
    // copied from the parent's row with Tipus "H". Both inserts share the transaction, so if the
    // second fails the first does not stand either.
    if (kind == UnitKind::Faculty && !insertCopy(parentId, newId + 1, QStringLiteral("H"), seatSiteName(newName)))
        return {};
    if (!finish(tx, sheet))
        return {};
    return {UnitOutcome::Done, newId};
}

UnitOutcome renameUnit(UnitKind kind, int32_t parentId, int32_t unitId, const QString& name, const UnitSheet& sheet)
{
    const KindRules& rules = rulesOf(kind);
    const QString newName = name.trimmed();
    ModuleConnectionScope connection;
    Transaction tx;
    if (!tx.active())
        return UnitOutcome::Failed;
    bool ok = false;
    // The unit itself is excluded, so keeping the current name is not reported as a duplicate.
    if (hasNamesake(rules, parentId, newName, unitId, ok))
        return UnitOutcome::Duplicate;
    if (!ok
        || !ExecuteSql(QStringLiteral("UPDATE Intezmenyek SET Nev = ? WHERE Tipus = ? AND Azonosito = ?"),
                       {newName, QString::fromLatin1(rules.tipus), unitId})
        || !finish(tx, sheet))
        return UnitOutcome::Failed;
    return UnitOutcome::Done;
}

UnitOutcome deleteUnit(UnitKind kind, int32_t unitId, const UnitSheet& sheet)
{
    const KindRules& rules = rulesOf(kind);
    ModuleConnectionScope connection;
    Transaction tx;
    if (!tx.active())
        return UnitOutcome::Failed;
    // The range [unitId, unitId + 100) covers the faculty's own row and all its sites. A count
    // above 1 means at least one site remains, the seat site included.
    if (kind == UnitKind::Faculty) {
        // The faculty's own row and any training site of it, the seat site included.
        Recordset family = OpenRecordset(
            QStringLiteral("SELECT count(*) FROM Intezmenyek WHERE Azonosito >= ? AND Azonosito < ?"),
            {unitId, unitId + 100});
        if (!family.isOpen())
            return UnitOutcome::Failed;
        if (family.value(0).toLongLong() > 1)
            return UnitOutcome::HasSites;
    }
    // The sheet column is set to 0 only on the current institution's row for this sheet, and only
    // while it still holds the deleted id.
    const QString clearSheet = QStringLiteral("UPDATE %1 SET %2 = 0 WHERE int_id = ? AND l_id = ? AND %2 = ?")
                                   .arg(QLatin1String(rules.sheetTable), QLatin1String(rules.sheetColumn));
    if (!ExecuteSql(QStringLiteral("DELETE FROM Intezmenyek WHERE Azonosito = ?"), {unitId})
        || !ExecuteSql(clearSheet, {CurrentInstitutionID, sheet.sheetId, unitId}) || !finish(tx, sheet))
        return UnitOutcome::Failed;
    return UnitOutcome::Done;
}

QStringList unitAddress(int32_t unitId)
{
    static const QStringList columns{"Irsz", "Szekhely", "Kozterulet", "Hazszam",
                                     "Telefon_01", "Telefon_02", "Telefon_03", "Fax"};
    ModuleConnectionScope connection;
    Recordset row = OpenRecordset(
        QStringLiteral("SELECT %1 FROM Intezmenyek WHERE Azonosito = ?").arg(columns.join(QLatin1Char(','))), {unitId});
    QStringList address;
    for (const QString& column : columns)
        address << (row.isOpen() && !row.eof() ? NullToEmpty(row.value(column)) : QString());
    return address;
}
