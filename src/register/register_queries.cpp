/*
 * Reads LajstromUnion for the register grid, the new-sheet choices, the structure tree and the
 * summary windows. Each public function holds its own connection scope for its whole run;
 * SheetTreeNodes alone takes the shared one and reports through `ok` when it cannot get it.
 * InsertableSheetTypes and ParentsForType both go through parentCondition, so a type is offered
 * only while a sheet exists that ParentsForType will list for it. LoadRegisterRows and
 * LoadSummaryOffer show a failed cursor read themselves and hand back an empty result.
 */
#include "register/register_queries.h"

#include "core/connection_scope.h"
#include "core/sheet_ids.h"
#include "core/unit_id.h"
#include "platform/database.h"
#include "platform/messages.h"

#include <QSet>

#include <algorithm>

namespace {

QString text(const QVariant& value) { return value.isNull() ? QString() : value.toString(); }

// A division sheet with a unit reads as "Nev_01, Nev_02 tagozat", and one without (unitId 0) as
// just Nev_02. A graduates sheet always gets both names and " tagozat (okleveles)". Every other
// type keeps Nev_01, so Nev_01 "A" and Nev_02 "B" give "A, B tagozat" for a STA4TAG with unit 7.
QString registerName(const QString& typeCode, int32_t unitId, const QString& nev01, const QString& nev02)
{
    if (typeCode == QLatin1String("STA4TAG"))
        return unitId != 0 ? nev01 + QStringLiteral(", ") + nev02 + QStringLiteral(" tagozat") : nev02;
    if (typeCode == QLatin1String("STA4TAGokl"))
        return nev01 + QStringLiteral(", ") + nev02 + QStringLiteral(" tagozat (okleveles)");
    return nev01;
}

// True only when the query opened and returned a row; a query that fails to open counts as no
// sheet, so that type is simply not offered.
bool hasSheet(const QString& condition)
{
    const Recordset rows = OpenRecordset(QStringLiteral("SELECT l_id FROM LajstromUnion WHERE ") + condition);
    return rows.isOpen() && !rows.eof();
}

// The parent condition of each insertable type; the offered types and the
// parent lists use the same ones, so an offered type always has a parent.
QString parentCondition(const QString& typeCode)
{
    // Matched upper-cased, so "STA4TAGokl" and any other spelling find their rule. Every parent
    // needs a unit (Azonosito <> 0). A division's parent must also have Kapcsolatok below 4, and a
    // graduates sheet's parent must have none.
    const QString upper = typeCode.toUpper();
    if (upper == QLatin1String("STA2KAR"))
        return QStringLiteral("lap_tip = 'STA1INT' AND Azonosito <> 0");
    if (upper == QLatin1String("STA3KEP"))
        return QStringLiteral("lap_tip = 'STA2KAR' AND Azonosito <> 0");
    if (upper == QLatin1String("STA4TAG"))
        return QStringLiteral("lap_tip = 'STA3KEP' AND Azonosito <> 0 AND Kapcsolatok < 4");
    if (upper == QLatin1String("STA4TAGOKL"))
        return QStringLiteral("lap_tip = 'STA4TAG' AND Azonosito <> 0 AND Kapcsolatok = 0");
    return {};
}

} // namespace

QString SheetTypeCode(const QString& lapTip)
{
    const QString upper = lapTip.toUpper();
    return upper == QLatin1String("STA4TAGOKL") ? QStringLiteral("STA4TAGokl") : upper;
}

std::vector<RegisterRow> LoadRegisterRows(bool* ok)
{
    ModuleConnectionScope connection;
    // Streamed: a large institution's register is read once, each value
    // taken straight in its own type.
    sql::Cursor rows(QStringLiteral("SELECT l_id, lap_tip, Azonosito, Nev_01, Nev_02, rovid_nev, kapcs1, Kapcsolatok, "
                                    "Ellenorizve, Hiba FROM LajstromUnion ORDER BY l_id"));
    std::vector<RegisterRow> result;
    while (rows.next()) {
        RegisterRow row;
        row.lapId = static_cast<int32_t>(rows.integer(0));
        // The type code must be set before the name, because registerName builds the name from it.
        row.typeCode = SheetTypeCode(rows.text(1).toString());
        row.unitId = static_cast<int32_t>(rows.integer(2));
        row.unitName = rows.text(3).toString();
        row.name = registerName(row.typeCode, row.unitId, row.unitName, rows.text(4).toString());
        row.shortName = rows.text(5).toString();
        row.kapcs1 = static_cast<int32_t>(rows.integer(6));
        row.children = static_cast<int32_t>(rows.integer(7));
        row.checked = rows.integer(8) != 0;
        row.hasErrors = rows.integer(9) != 0;
        result.push_back(std::move(row));
    }
    // Rows already read are dropped, so a failed read never shows a partial register.
    if (!rows.result().ok) {
        ShowRecordsetFailure(rows.result());
        result.clear();
    }
    if (ok)
        *ok = rows.result().ok;
    return result;
}

QStringList InsertableSheetTypes()
{
    ModuleConnectionScope connection;
    const Recordset root = OpenRecordset(QStringLiteral("SELECT Azonosito FROM LajstromUnion WHERE lap_tip = 'STA1INT'"));
    if (!root.isOpen())
        return {};
    // No institution sheet yet: it is the only type that can be added, and once one exists it is
    // never offered again.
    if (root.eof())
        return {QStringLiteral("STA1INT")};
    QStringList types;
    for (const QString& type : {QStringLiteral("STA2KAR"), QStringLiteral("STA3KEP"), QStringLiteral("STA4TAG"),
                                QStringLiteral("STA4TAGokl")})
        if (hasSheet(parentCondition(type)))
            types << type;
    return types;
}

std::vector<ParentChoice> ParentsForType(const QString& typeCode)
{
    const QString condition = parentCondition(typeCode);
    // STA1INT and unknown types have no parent rule, so no query runs.
    if (condition.isEmpty())
        return {};
    ModuleConnectionScope connection;
    Recordset rows = OpenRecordset(
        QStringLiteral("SELECT l_id, kapcs1, Nev_01, Nev_02 FROM LajstromUnion WHERE %1 ORDER BY l_id").arg(condition));
    // Graduates sheets hang under divisions, whose label also names the division: "12 - A, B
    // tagozat" for l_id 12.
    const bool division = typeCode.toUpper() == QLatin1String("STA4TAGOKL");
    std::vector<ParentChoice> parents;
    for (; !rows.eof(); rows.moveNext()) {
        ParentChoice parent;
        parent.lapId = rows.value(0).toInt();
        parent.kapcs1 = rows.value(1).toInt();
        parent.label = QString::number(parent.lapId) + QStringLiteral(" - ") + text(rows.value(2));
        if (division)
            parent.label += QStringLiteral(", ") + text(rows.value(3)) + QStringLiteral(" tagozat");
        parents.push_back(parent);
    }
    return parents;
}

std::vector<TreeNode> SheetTreeNodes(int32_t institutionId, bool withNames, bool* ok)
{
    SharedConnectionScope connection;
    *ok = connection.held();
    if (!*ok)
        return {};
    SqlResult status;
    Recordset rows = sql::query(
        QStringLiteral("SELECT l_id, kapcs1, lap_tip, Nev_01 FROM LajstromUnion WHERE int_id = ? ORDER BY l_id"),
        {institutionId}, &status);
    *ok = status.ok;
    if (!*ok)
        return {};
    std::vector<TreeNode> nodes;
    QSet<QString> placed;
    for (; !rows.eof(); rows.moveNext()) {
        TreeNode node;
        node.key = QStringLiteral("lap") + rows.value(0).toString();
        node.text = QStringLiteral("(") + rows.value(0).toString() + QStringLiteral(") - ")
            + SheetTypeCode(rows.value(2).toString());
        if (withNames)
            node.text += QStringLiteral(" - ") + text(rows.value(3));
        // The parent key is used only if that node was already placed, that is, it came earlier in
        // l_id order; otherwise the node stays at the root.
        const QString parentKey = QStringLiteral("lap") + rows.value(1).toString();
        if (!nodes.empty() && placed.contains(parentKey))
            node.parentKey = parentKey;
        // The first node is keyed "lap1" whatever its l_id, and placed under that key. If the
        // first row has l_id 3, a later row with kapcs1 1 hangs under it, while one with kapcs1 3
        // goes to the root.
        if (nodes.empty())
            node.key = QStringLiteral("lap1");
        placed.insert(node.key);
        nodes.push_back(node);
    }
    return nodes;
}

namespace {

const QString& levelText(int level)
{
    static const QString texts[] = {QStringLiteral("Intézmény szintű összesítés"),
                                    QStringLiteral("Kar szintű összesítés"),
                                    QStringLiteral("Képzési hely szintű összesítés")};
    static const QString none;
    // Only levels 1 to 3 have a text; 4, 5 and anything else give an empty string, so the caption
    // then carries no level text.
    return level >= 1 && level <= 3 ? texts[level - 1] : none;
}

} // namespace

SummaryOffer LoadSummaryOffer(int32_t institutionId, int level, int32_t lapId)
{
    constexpr int kLowestLevel = 5;
    constexpr int kDivisionLevel = 4;
    SummaryOffer offer;
    // Levels outside 1..5 get an empty offer without touching the database.
    if (level < 1 || level > kLowestLevel)
        return offer;
    ModuleConnectionScope connection;
    // A failed cursor read is shown and turns the whole answer into an empty offer.
    const auto failed = [](const SqlResult& result) {
        ShowRecordsetFailure(result);
        return SummaryOffer{};
    };
    // One walk down the levels, reading each level's sheets of the
    // institution once in index order and keeping those whose parent was
    // kept: far cheaper than probing for the children of thousands of
    // parents. It finds the sheet types with a unit (by level digit, the
    // graduates sheets a second 4, the sheet's own type first) and the
    // division sheets below.
    QStringList types;
    QSet<qint64> kept{lapId};
    QSet<qint64> divisionSheets;
    for (int at = level; at <= kLowestLevel; ++at) {
        sql::Cursor rows(QStringLiteral("SELECT l_id, kapcs1, Azonosito FROM lajstrom%1 WHERE int_id = ?").arg(at),
                         {institutionId});
        QSet<qint64> found;
        bool withUnit = false;
        while (rows.next()) {
            const qint64 sheet = rows.integer(0);
            // On the starting level only the sheet itself counts; on each level below, a row
            // counts when its parent was kept on an earlier level.
            if (at == level ? sheet != lapId : !kept.contains(rows.integer(1)))
                continue;
            found.insert(sheet);
            withUnit = withUnit || rows.integer(2) != 0;
        }
        if (!rows.result().ok)
            return failed(rows.result());
        // Levels 4 and 5 both add "4": a level 2 sheet with units on every level below gives
        // "2,3,4,4".
        if (withUnit)
            types << QString::number(std::min(at, kDivisionLevel));
        if (at == kDivisionLevel)
            divisionSheets = found;
        if (at > level)
            kept.unite(found);
    }
    // With fewer than two levels that have a unit, there is nothing below to summarise.
    if (types.size() < 2)
        return offer;
    // The levels after the first, e.g. "3,4,4"; because that contains "4,4", the limit on table
    // names is lifted.
    const QString levelList = types.mid(1).join(QLatin1Char(','));
    // The graduates tables only when division and graduates sheets both lie below.
    const QString graduatesLimit =
        levelList.contains(QLatin1String("4,4")) ? QString() : QStringLiteral(" AND FormName <= 'a04t12'");
    // Only templates (l_id 0) whose FormName has one of those digits as its third character are
    // offered, in name order.
    Recordset tables = OpenRecordset(QStringLiteral("SELECT FormName FROM Forms WHERE CAST(substr(FormName, 3, 1) AS "
                                                    "INTEGER) IN (%1) AND l_id = 0%2 ORDER BY FormName ASC")
                                         .arg(levelList, graduatesLimit));
    for (; !tables.eof(); tables.moveNext())
        offer.tables << tables.value(0).toString();
    if (divisionSheets.isEmpty())
        return offer;
    QSet<qint64> codes;
    {
        // The division codes (a04g02c01) of the kept division sheets; the cursor is scoped so that
        // it closes before Tagozatok is read.
        sql::Cursor rows(QStringLiteral("SELECT l_id, a04g02c01 FROM sta4tag WHERE int_id = ?"), {institutionId});
        while (rows.next())
            if (divisionSheets.contains(rows.integer(0)))
                codes.insert(rows.integer(1));
        if (!rows.result().ok)
            return failed(rows.result());
    }
    Recordset divisions =
        OpenRecordset(QStringLiteral("SELECT Azonosito, Megnevezes FROM Tagozatok ORDER BY Azonosito"));
    // Only divisions whose code occurs among those sheets are listed, in Azonosito order.
    for (; !divisions.eof(); divisions.moveNext())
        if (codes.contains(divisions.value(0).toLongLong()))
            offer.divisions.push_back({divisions.value(0).toInt(), text(divisions.value(1))});
    return offer;
}

QString SummaryCaption(int32_t lapId, int level, const QString& table, int division)
{
    ModuleConnectionScope connection;
    // The sheet's formatted unit in brackets opens the caption, followed by its level's text.
    const QVariant unit = sql::scalar(QStringLiteral("SELECT Azonosito FROM LajstromUnion WHERE l_id = ?"), {lapId});
    QString caption = QStringLiteral("[") + formatUnitId(unit.toInt()) + QStringLiteral("] ") + levelText(level);
    // Only tables whose name starts with "a04" name a division. Division 0 or below gives " -
    // Minden tagozatra"; otherwise the division's Megnevezes is named.
    if (!table.startsWith(QLatin1String("a04")))
        return caption;
    if (division <= 0)
        return caption + QStringLiteral(" - Minden tagozatra");
    const QVariant name =
        sql::scalar(QStringLiteral("SELECT Megnevezes FROM Tagozatok WHERE Azonosito = ?"), {division});
    return caption + QStringLiteral(" - ") + text(name) + QStringLiteral(" tagozatra");
}
