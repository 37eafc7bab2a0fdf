/*
 * Maps sheet types to the tables printed with them, and prints a sheet and its tables as one
 * numbered set. The offered map is the single list of known types: OfferedTables, SheetPrintForm
 * and SheetTypeTables all answer empty for a type that is not in it. PrintAllDataSheets repeats
 * the set for each sheet of the current institution inside one PrintRun, so only the whole batch
 * reports its first file.
 */
#include "printing/print_batches.h"

#include "core/connection_scope.h"
#include "core/globals.h"
#include "platform/database.h"
#include "printing/print_guard.h"
#include "printing/report_print.h"
#include "printing/sheet_print.h"
#include "printing/table_print.h"

#include <map>

namespace {

const std::map<QString, QStringList>& offered()
{
    // Built once, on the first call; its keys are lowercase. OfferedTables looks up the type
    // exactly as passed, while the other two lowercase it first.
    static const std::map<QString, QStringList> tables{
        {"sta1int", {"a01t24", "a01t25"}},
        {"sta2kar", {"a02t22", "a02t23"}},
        {"sta3kep", {"a03t15", "a03t16", "a03t18", "a03t19", "a03t20", "a03t21", "a03t26", "a03t27"}},
        {"sta4tag", {"a04t01", "a04t02", "a04t03", "a04t04", "a04t05", "a04t06", "a04t08", "a04t09", "a04t10",
                     "a04t11", "a04t12"}},
        {"sta4tagokl", {"a04t13", "a04t14", "a04t28", "a04t29", "a04t30", "a04t31"}},
    };
    return tables;
}

} // namespace

QStringList OfferedTables(const QString& sheetType)
{
    const auto it = offered().find(sheetType);
    return it == offered().end() ? QStringList{} : it->second;
}

QString SheetPrintForm(const QString& sheetType)
{
    const QString type = sheetType.toLower();
    // Lowercasing first means "STA3KEP" also gives "p_sta3kep".
    return offered().count(type) ? QStringLiteral("p_") + type : QString();
}

QStringList SheetTypeTables(const QString& sheetType)
{
    const QString type = sheetType.toLower();
    if (!offered().count(type))
        return {};
    // type.mid(3, 1) is the type's fourth character, so "sta3kep" selects forms with a 3 as the
    // third character of their name. The two types whose fourth character is 4 are told apart by
    // the number at positions 5–6: "a04t13" goes to sta4tagokl and "a04t12" to sta4tag.
    QString condition = QStringLiteral("substr(Forms.FormName, 3, 1) = ?");
    if (type == QLatin1String("sta4tag"))
        condition += QStringLiteral(" AND CAST(substr(Forms.FormName, 5, 2) AS INTEGER) <= 12");
    else if (type == QLatin1String("sta4tagokl"))
        condition += QStringLiteral(" AND CAST(substr(Forms.FormName, 5, 2) AS INTEGER) >= 13");
    ModuleConnectionScope connection;
    Recordset rows = OpenRecordset(QStringLiteral("SELECT DISTINCT lower(Forms.FormName), tablak.poz FROM Forms "
                                                  "INNER JOIN tablak ON Forms.FormName = tablak.tablanev "
                                                  "WHERE %1 ORDER BY tablak.poz;").arg(condition),
                                   {type.mid(3, 1)});
    QStringList tables;
    for (; !rows.eof(); rows.moveNext())
        tables << rows.value(0).toString();
    return tables;
}

void PrintDataSheetWithTables(int32_t sheetId, int32_t kapcsId, const QString& sheetType, bool NoConfirm)
{
    if (!NoConfirm && !confirmPrint(QStringLiteral("Biztos benne, hogy kinyomtatja az adatlapot és táblázatait ?")))
        return;
    PrintRun run;
    const QStringList tables = SheetTypeTables(sheetType);
    // The sheet is page 1 and table k is page k + 2; with 8 tables the set has 9 pages.
    const int pages = int(tables.size()) + 1;
    const QString form = SheetPrintForm(sheetType);
    // The form is empty only for an unknown type, and then the table list is empty as well, so
    // nothing prints.
    if (!form.isEmpty())
        PrintDataSheet(form, sheetId, kapcsId, pages, true);
    for (int k = 0; k < tables.size(); ++k)
        PrintTable(tables[k], sheetId, 0, 0, k + 2, pages, true);
}

void PrintAllDataSheets()
{
    if (!confirmPrint(QStringLiteral("Biztos benne, hogy kinyomtatja az összes adatlapot és táblázataikat ?")))
        return;
    PrintRun run;
    PrintRegisterPrintout();
    struct Sheet {
        int32_t id;
        int32_t parent;
        QString type;
    };
    // The rows are read inside their own block, so the connection scope ends before any printing
    // starts.
    std::vector<Sheet> sheets;
    {
        ModuleConnectionScope connection;
        Recordset rows = OpenRecordset(QStringLiteral("SELECT l_id, kapcs1, lap_tip FROM LajstromUnion WHERE int_id = ? "
                                                      "ORDER BY l_id ASC;"),
                                       {CurrentInstitutionID});
        for (; !rows.eof(); rows.moveNext())
            sheets.push_back({rows.value(0).toInt(), rows.value(1).toInt(), rows.value(2).toString()});
    }
    for (const Sheet& sheet : sheets)
        PrintDataSheetWithTables(sheet.id, sheet.parent, sheet.type, true);
}
