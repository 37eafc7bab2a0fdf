/*
 * Holds the fixed table of the five sheet types in level order, each with the data tables it owns,
 * and answers lookups against it. SheetTableOfLevel indexes the array directly. DataTablesOfSheet
 * lowers its input before comparing. The Is… tests compare exactly, so they match only lower-case
 * names.
 */
#include "core/sheet_tables.h"

#include <array>

namespace {

// One level's sheet table name and its data tables in creation order.
struct SheetKind {
    QString sheetTable;
    QStringList dataTables;
};

const std::array<SheetKind, 5>& sheetKinds()
{
    // The array index is level - 1, from sta1int at 0 to sta4tagokl at 4.
    static const std::array<SheetKind, 5> kinds{{
        {QStringLiteral("sta1int"), {"a01t24", "a01t25"}},
        {QStringLiteral("sta2kar"), {"a02t22", "a02t23"}},
        {QStringLiteral("sta3kep"),
         {"a03t15", "a03t16", "a03t18", "a03t19", "a03t20", "a03t21", "a03t26", "a03t27"}},
        {QStringLiteral("sta4tag"),
         {"a04t01", "a04t02", "a04t03", "a04t04", "a04t05", "a04t06", "a04t08", "a04t09", "a04t10",
          "a04t11", "a04t12"}},
        {QStringLiteral("sta4tagokl"), {"a04t13", "a04t14", "a04t28", "a04t29", "a04t30", "a04t31"}},
    }};
    return kinds;
}

} // namespace

QString SheetTableOfLevel(int level)
{
    // This guard keeps the index in range; level 0 or 6 gives empty text.
    if (level < 1 || level > static_cast<int>(sheetKinds().size()))
        return {};
    return sheetKinds()[level - 1].sheetTable;
}

QStringList DataTablesOfSheet(const QString& sheetTable)
{
    const QString wanted = sheetTable.toLower();
    for (const SheetKind& kind : sheetKinds())
        if (kind.sheetTable == wanted)
            return kind.dataTables;
    return {};
}

bool IsSheetTable(const QString& name)
{
    for (const SheetKind& kind : sheetKinds())
        if (kind.sheetTable == name)
            return true;
    return false;
}

bool IsDataTable(const QString& name)
{
    for (const SheetKind& kind : sheetKinds())
        if (kind.dataTables.contains(name))
            return true;
    return false;
}

bool IsWorkTable(const QString& name)
{
    // These tables belong to no sheet type but still count as work tables.
    static const QStringList others{"mentve", "megjegyzes", "hibalista", "forms", "intezmenyek"};
    return IsSheetTable(name) || IsDataTable(name) || others.contains(name);
}
