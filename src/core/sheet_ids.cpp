/*
 * Builds comma-separated id lists over one institution's sheet tree, looks up a sheet's type and
 * the sheets of a level, and guards related table windows. Downward walks query lajstrom(level+1)
 * … lajstrom5 through childrenQuery and childrenParams, binding the institution and the parent ids
 * as one JSON array. The upward walk follows kapcs1 through LajstromUnion. CanOpenRelatedTable
 * builds its branch from ListDescendantSheetIds. Database errors in the subtree and ancestor walks
 * show one shared message and give empty text.
 */
#include "core/sheet_ids.h"

#include "core/connection_scope.h"
#include "core/globals.h"
#include "platform/database.h"
#include "platform/messages.h"

#include <QStringList>

namespace {

// This is the bottom level, the division graduates sheets; both downward walks end after querying
// it.
constexpr int kLowestLevel = 5;

// A function-local static, built on the first call and shared by every error path.
const QString& registerErrorText()
{
    static const QString text = QStringLiteral("Hiba történt a lajstrom vizsgálata során!");
    return text;
}

// Level-L sheets of the institution whose parent is in the bound list. The
// ids go in as one array: a large institution's literal list costs more to
// parse than the query takes to run, and the statement is prepared once.
QString childrenQuery(int level, const QString& columns)
{
    // For example, level 3 with columns "l_id" gives SELECT l_id FROM lajstrom3 WHERE int_id = ?
    // AND kapcs1 IN (SELECT value FROM json_each(?)).
    return QStringLiteral("SELECT %1 FROM lajstrom%2 WHERE int_id = ? AND kapcs1 IN (SELECT value FROM json_each(?))")
        .arg(columns)
        .arg(level);
}

QVariantList childrenParams(int32_t institutionId, const QString& parents)
{
    // The list "1,2,5" becomes the JSON array "[1,2,5]", which json_each unpacks into one row per
    // id.
    return {institutionId, QStringLiteral("[") + parents + QStringLiteral("]")};
}

// The level a LajstromUnion.lap_tip names: 5 for the graduates sheet, else
// its fourth character ("sta3kep" gives 3); 0 when it names no level.
int levelOfSheetType(const QString& sheetType)
{
    // This test comes first because "sta4tagokl" would otherwise give 4 from its fourth character.
    if (sheetType.endsWith(QLatin1String("okl"), Qt::CaseInsensitive))
        return kLowestLevel;
    // toInt gives 0 when the fourth character is not a digit.
    return sheetType.size() >= 4 ? sheetType.mid(3, 1).toInt() : 0;
}

} // namespace

QString ListDescendantSheetIds(int32_t institutionId, int32_t level, int32_t sheetId)
{
    // The start id is in the list from the outset, so the result is never empty.
    QString list = QString::number(sheetId);
    ModuleConnectionScope connection;
    // Each level is queried with the whole list built so far, not only the previous level's ids. A
    // sheet whose kapcs1 points straight at the start sheet, or at any id already found, is
    // therefore listed too. For example, start 1 at level 2 finds 2 at level 3, and level 4 is
    // then asked for the parents "1,2".
    for (int lower = level + 1; lower <= kLowestLevel; ++lower) {
        Recordset rows = OpenRecordset(childrenQuery(lower, QStringLiteral("l_id")), childrenParams(institutionId, list));
        for (; !rows.eof(); rows.moveNext())
            list += QLatin1Char(',') + QString::number(rows.value(0).toLongLong());
    }
    return list;
}

QString ListSubtreeSheetIds(int32_t institutionId, int16_t level, int32_t sheetId, bool uncheckedOnly)
{
    SharedConnectionScope connection;
    if (!connection.held())
        return {};
    const auto failed = [] {
        MsgBox(registerErrorText());
        return QString();
    };

    QString result;
    // With uncheckedOnly, the start sheet is listed only when LajstromUnion has it with
    // Ellenorizve 0. A failed lookup shows the error and gives empty text.
    if (uncheckedOnly) {
        SqlResult status;
        const Recordset start = sql::query(
            QStringLiteral("SELECT l_id FROM LajstromUnion WHERE int_id = ? AND l_id = ? AND Ellenorizve = 0"),
            {institutionId, sheetId}, &status);
        if (!status.ok)
            return failed();
        if (!start.eof())
            result = QString::number(sheetId) + QLatin1Char(',');
    } else {
        result = QString::number(sheetId) + QLatin1Char(',');
    }

    // Every level is walked in full; the check flag filters only what is
    // listed, so an unchecked sheet below a checked one is still found.
    QString parents = QString::number(sheetId);
    // Unlike ListDescendantSheetIds, each level here gets only the previous level's ids as
    // parents.
    for (int lower = level + 1; lower <= kLowestLevel; ++lower) {
        SqlResult status;
        Recordset rows = sql::query(childrenQuery(lower, QStringLiteral("l_id, ellenorizve")),
                                    childrenParams(institutionId, parents), &status);
        if (!status.ok)
            return failed();
        QStringList found;
        for (; !rows.eof(); rows.moveNext()) {
            const QString id = QString::number(rows.value(0).toLongLong());
            found << id;
            const QVariant checked = rows.value(1);
            // A null check flag counts as checked, so under uncheckedOnly that sheet is not
            // listed, though it is still walked.
            if (!uncheckedOnly || (!checked.isNull() && checked.toLongLong() == 0))
                result += id + QLatin1Char(',');
        }
        // An empty level ends the walk early. For example, level-3 sheet 7 with children 8 and 9
        // at level 4 and none at level 5 gives "7,8,9,".
        if (found.isEmpty())
            break;
        parents = found.join(QLatin1Char(','));
    }
    return result;
}

QString ListAncestorSheetIds(int32_t institutionId, int32_t sheetId)
{
    SharedConnectionScope connection;
    if (!connection.held())
        return {};
    const QString parentQuery =
        QStringLiteral("SELECT kapcs1, lap_tip FROM LajstromUnion WHERE int_id = ? AND l_id = ?");

    SqlResult status;
    Recordset sheet = sql::query(parentQuery, {institutionId, sheetId}, &status);
    if (!status.ok) {
        MsgBox(registerErrorText());
        return {};
    }
    if (sheet.eof())
        return {};

    // An unknown type gives level 0 and a level-1 sheet gives 1; in both cases the loop below does
    // not run and the result is the sheet id alone.
    const int level = levelOfSheetType(sheet.value(1).toString());
    QString result = QString::number(sheetId);
    qlonglong parent = sheet.value(0).toLongLong();
    // Each pass appends the current parent, then fetches that parent's own parent, and stops once
    // the level-1 sheet is added. For example, sheet 30 at level 3, with parent 20 whose parent is
    // 10, gives "30,20,10" after one extra query.
    for (int upper = level - 1; upper >= 1; --upper) {
        result += QLatin1Char(',') + QString::number(parent);
        if (upper == 1)
            break;
        Recordset next = sql::query(parentQuery, {institutionId, parent}, &status);
        // A parent that is missing means a broken tree: a partial list would
        // leave flags set above the gap, so it counts as an error too.
        if (!status.ok || next.eof()) {
            MsgBox(registerErrorText());
            return {};
        }
        parent = next.value(0).toLongLong();
    }
    return result;
}

QString GetSheetType(int32_t sheetId)
{
    SharedConnectionScope connection;
    if (!connection.held())
        return {};
    // Upper-casing makes a stored type match in any letter case.
    const QString type = sql::scalar(QStringLiteral("SELECT lap_tip FROM LajstromUnion WHERE int_id = ? AND l_id = ?"),
                                     {CurrentInstitutionID, sheetId})
                             .toString()
                             .toUpper();
    // The graduates type keeps its lower-case suffix; every other type is returned fully
    // upper-case.
    if (type == QLatin1String("STA4TAGOKL"))
        return QStringLiteral("STA4TAGokl");
    return type;
}

bool CanOpenRelatedTable(const QString& tableName, int32_t sheetId, const QList<OpenWindowRef>& openWindows)
{
    // The table's level is its third character, so "a03t15" gives 3.
    const int level = tableName.mid(2, 1).toInt();
    // These are the sheet and every sheet below it; a window whose tag is one of these ids belongs
    // to the same branch.
    const QStringList branch = ListDescendantSheetIds(CurrentInstitutionID, level, sheetId).split(QLatin1Char(','));

    ModuleConnectionScope connection;
    Recordset relations = OpenRecordset(
        QStringLiteral("SELECT Table_01, Table_02 FROM TableRelations WHERE Table_01 = ? OR Table_02 = ?"),
        {tableName, tableName});
    for (; !relations.eof(); relations.moveNext()) {
        const QString first = relations.value(0).toString();
        const QString second = relations.value(1).toString();
        for (const OpenWindowRef& window : openWindows) {
            // Dropping the two-character prefix turns "f_a03t15" into "a03t15".
            const QString windowTable = window.name.mid(2);
            // A window of the same table never blocks.
            if (windowTable.compare(tableName, Qt::CaseInsensitive) == 0)
                continue;
            const bool isFirst = windowTable.compare(first, Qt::CaseInsensitive) == 0;
            const bool isSecond = windowTable.compare(second, Qt::CaseInsensitive) == 0;
            // Tags are compared as text with the branch ids, and only windows of a table related
            // to this one count.
            if ((!isFirst && !isSecond) || !branch.contains(window.tag))
                continue;
            // The message names the related table as TableRelations spells it; the first matching
            // window ends the search.
            MsgBox(QStringLiteral("Az ") + tableName
                   + QStringLiteral(" táblázatot nem nyithatja meg, mert kapcsolódik a már megnyitott ")
                   + (isFirst ? first : second) + QStringLiteral(" táblázathoz."));
            return false;
        }
    }
    return true;
}

std::vector<LevelSheet> SheetsOfLevel(int level)
{
    // Outside 1..5 no table is queried and the list is empty.
    if (level < 1 || level > 5)
        return {};
    ModuleConnectionScope connection;
    Recordset rows = OpenRecordset(QStringLiteral("SELECT l_id, nev_01 FROM lajstrom%1 ORDER BY l_id").arg(level));
    std::vector<LevelSheet> sheets;
    for (; !rows.eof(); rows.moveNext())
        sheets.push_back({rows.value(0).toInt(), rows.value(1).isNull() ? QString() : rows.value(1).toString()});
    return sheets;
}
