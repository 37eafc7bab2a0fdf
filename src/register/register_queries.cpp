#include "register/register_queries.h"

#include "core/connection_scope.h"
#include "platform/database.h"
#include "platform/messages.h"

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
