#include "register/register_queries.h"

#include "core/connection_scope.h"
#include "core/sheet_ids.h"
#include "core/unit_id.h"
#include "platform/database.h"
#include "platform/messages.h"

#include <QRegularExpression>
#include <QSet>

namespace {

QString text(const QVariant& value) { return value.isNull() ? QString() : value.toString(); }

QString registerName(const QString& typeCode, int32_t unitId, const QString& nev01, const QString& nev02)
{
    if (typeCode == QLatin1String("STA4TAG"))
        return unitId != 0 ? nev01 + QStringLiteral(", ") + nev02 + QStringLiteral(" tagozat") : nev02;
    if (typeCode == QLatin1String("STA4TAGokl"))
        return nev01 + QStringLiteral(", ") + nev02 + QStringLiteral(" tagozat (okleveles)");
    return nev01;
}

bool hasSheet(const QString& condition)
{
    const Recordset rows = OpenRecordset(QStringLiteral("SELECT l_id FROM LajstromUnion WHERE ") + condition);
    return rows.isOpen() && !rows.eof();
}

// The parent condition of each insertable type; the offered types and the
// parent lists use the same ones, so an offered type always has a parent.
QString parentCondition(const QString& typeCode)
{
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
    Recordset rows = OpenRecordset(QStringLiteral("SELECT * FROM LajstromUnion ORDER BY l_id"));
    if (ok)
        *ok = rows.isOpen();
    std::vector<RegisterRow> result;
    for (; !rows.eof(); rows.moveNext()) {
        RegisterRow row;
        row.lapId = rows.value("l_id").toInt();
        row.typeCode = SheetTypeCode(rows.value("lap_tip").toString());
        row.unitId = rows.value("Azonosito").toInt();
        row.unitName = text(rows.value("Nev_01"));
        row.name = registerName(row.typeCode, row.unitId, row.unitName, text(rows.value("Nev_02")));
        row.shortName = text(rows.value("rovid_nev"));
        row.kapcs1 = rows.value("kapcs1").toInt();
        row.children = rows.value("Kapcsolatok").toInt();
        row.checked = rows.value("Ellenorizve").toInt() != 0;
        row.hasErrors = rows.value("Hiba").toInt() != 0;
        result.push_back(row);
    }
    return result;
}

QStringList InsertableSheetTypes()
{
    ModuleConnectionScope connection;
    const Recordset root = OpenRecordset(QStringLiteral("SELECT Azonosito FROM LajstromUnion WHERE lap_tip = 'STA1INT'"));
    if (!root.isOpen())
        return {};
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
    if (condition.isEmpty())
        return {};
    ModuleConnectionScope connection;
    Recordset rows = OpenRecordset(
        QStringLiteral("SELECT l_id, kapcs1, Nev_01, Nev_02 FROM LajstromUnion WHERE %1 ORDER BY l_id").arg(condition));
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
        const QString parentKey = QStringLiteral("lap") + rows.value(1).toString();
        if (!nodes.empty() && placed.contains(parentKey))
            node.parentKey = parentKey;
        if (nodes.empty())
            node.key = QStringLiteral("lap1");
        placed.insert(node.key);
        nodes.push_back(node);
    }
    return nodes;
}

namespace {

// A list of sheet ids as the id services build it; anything else never
// reaches an SQL text.
bool isIdList(const QString& ids)
{
    static const QRegularExpression pattern(QStringLiteral("^[0-9]+(,[0-9]+)*$"));
    return pattern.match(ids).hasMatch();
}

const QString& levelText(int level)
{
    static const QString texts[] = {QStringLiteral("Intézmény szintű összesítés"),
                                    QStringLiteral("Kar szintű összesítés"),
                                    QStringLiteral("Képzési hely szintű összesítés")};
    static const QString none;
    return level >= 1 && level <= 3 ? texts[level - 1] : none;
}

} // namespace

SummaryOffer LoadSummaryOffer(int32_t institutionId, int level, int32_t lapId)
{
    SummaryOffer offer;
    ModuleConnectionScope connection;
    const QString ids = ListDescendantSheetIds(institutionId, level, lapId);
    if (!isIdList(ids))
        return offer;
    // The ids travel as one bound array: a literal list of a large
    // institution's sheets costs more to parse than the queries take to run.
    const QVariantList idArray{QStringLiteral("[") + ids + QStringLiteral("]")};
    Recordset types = OpenRecordset(QStringLiteral("SELECT DISTINCT lap_tip FROM LajstromUnion WHERE Azonosito <> 0 "
                                                   "AND l_id IN (SELECT value FROM json_each(?)) ORDER BY lap_tip ASC"),
                                    idArray);
    QStringList levels;
    for (bool first = true; !types.eof(); types.moveNext(), first = false)
        if (!first)
            levels << types.value(0).toString().mid(3, 1);
    if (levels.isEmpty())
        return offer;
    const QString levelList = levels.join(QLatin1Char(','));
    // The graduates tables only when division and graduates sheets both lie below.
    const QString graduatesLimit =
        levelList.contains(QLatin1String("4,4")) ? QString() : QStringLiteral(" AND FormName <= 'a04t12'");
    Recordset tables = OpenRecordset(QStringLiteral("SELECT FormName FROM Forms WHERE CAST(substr(FormName, 3, 1) AS "
                                                    "INTEGER) IN (%1) AND l_id = 0%2 ORDER BY FormName ASC")
                                         .arg(levelList, graduatesLimit));
    for (; !tables.eof(); tables.moveNext())
        offer.tables << tables.value(0).toString();
    Recordset divisions = OpenRecordset(
        QStringLiteral("SELECT DISTINCT Tagozatok.Azonosito, Tagozatok.Megnevezes FROM sta4tag INNER JOIN Tagozatok "
                       "ON sta4tag.a04g02c01 = Tagozatok.Azonosito WHERE l_id IN (SELECT value FROM json_each(?)) "
                       "ORDER BY Tagozatok.Azonosito"),
        idArray);
    for (; !divisions.eof(); divisions.moveNext())
        offer.divisions.push_back({divisions.value(0).toInt(), text(divisions.value(1))});
    return offer;
}

QString SummaryCaption(int32_t lapId, int level, const QString& table, int division)
{
    ModuleConnectionScope connection;
    const QVariant unit = sql::scalar(QStringLiteral("SELECT Azonosito FROM LajstromUnion WHERE l_id = ?"), {lapId});
    QString caption = QStringLiteral("[") + formatUnitId(unit.toInt()) + QStringLiteral("] ") + levelText(level);
    if (!table.startsWith(QLatin1String("a04")))
        return caption;
    if (division <= 0)
        return caption + QStringLiteral(" - Minden tagozatra");
    const QVariant name =
        sql::scalar(QStringLiteral("SELECT Megnevezes FROM Tagozatok WHERE Azonosito = ?"), {division});
    return caption + QStringLiteral(" - ") + text(name) + QStringLiteral(" tagozatra");
}
