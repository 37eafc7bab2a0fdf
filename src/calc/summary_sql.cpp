/*
 * Builds the SQL text that sums one table over a list of sheets. Grid tables get one Sum per value
 * column, grouped by s_id. The list tables each have a fixed shape: two dormitory tables with a
 * total row, a weighted-average row and all their data rows; a graduates table joined to its level
 * names; and four plain lists grouped by their descriptive columns. The shared pieces end with a
 * blank or begin with a comma, so the parts join by plain concatenation.
 */
#include "calc/summary_sql.h"

#include "calc/calc_sql.h"

#include <map>

namespace {

// The sheet table that holds a division table's division code: the graduates'
// tables sort after a04t12.
QString divisionSheetTable(const QString& table)
{
    // The choice rests on string order: a04t13 sorts after a04t12 and takes sta4tagokl, while
    // a04t01 through a04t12 take sta4tag.
    return table > QLatin1String("a04t12") ? QStringLiteral("sta4tagokl") : QStringLiteral("sta4tag");
}

// The rows of the listed sheets of the institution: a sheet id that rows of
// another institution share names none of them here.
QString inSheets(const QString& table, const SummarySheets& sheets)
{
    // The institution id and the list are written into the text rather than bound, so the list
    // must already be the checked, comma-separated ids.
    return QStringLiteral("%1.int_id = %2 AND %1.l_id In (%3)").arg(table).arg(sheets.institution).arg(sheets.list);
}

// "FROM … WHERE …" of a grid or plain list table; ends with a blank.
QString fromWhere(const QString& table, const SummarySheets& sheets, int division)
{
    // Only tables whose third character is 4 are limited by division. With a nonzero division,
    // only sheets whose division sheet row carries that code in a04g02c01 are joined in.
    if (division == 0 || table[2] != QLatin1Char('4'))
        return QStringLiteral("FROM %1 WHERE %2 ").arg(table, inSheets(table, sheets));
    const QString sheetTable = divisionSheetTable(table);
    return QStringLiteral("FROM %1 INNER JOIN %2 ON %1.l_id = %2.l_id and %1.int_id = %2.int_id "
                          "WHERE %3 and %2.a04g02c01 = %4 ")
        .arg(table, sheetTable, inSheets(table, sheets))
        .arg(division);
}

// Each column brings its own leading comma and trailing blank. For columns 2..3 named o02 and o03,
// with prefix a04t13., this gives ,Sum(a04t13.o02) AS So02 ,Sum(a04t13.o03) AS So03 followed by a
// blank.
QString sums(int first, int last, const QString& prefix = QString())
{
    QString text;
    for (int c = first; c <= last; ++c) {
        const QString column = valueColumn(c).mid(1);
        text += QStringLiteral(",Sum(%1o%2) AS So%2 ").arg(prefix, column);
    }
    return text;
}

// The dormitory tables: the summed total row, the weighted-average row over
// the listed sheets' data rows, and every data row of every listed sheet.
struct Dormitory {
    int columns;
    QStringList summed;                          // columns summed in row 1
    std::map<QString, QString> averages;         // value column -> weight column
};

// Row 1 of each listed sheet is grouped by its o01 and o02, so sheets that differ there give
// separate total records. The average row takes s_id 2 and is computed from rows above 2. The data
// rows are copied unsummed, and stored row 2 is never read.
QString dormitorySql(const QString& table, const Dormitory& shape, const SummarySheets& sheets)
{
    QStringList outer{QStringLiteral("tabla.s_id")};
    QStringList totalRow{QStringLiteral("%1.s_id").arg(table)};
    QStringList averageRow{QStringLiteral("2 AS s_id")};
    QStringList dataRow{QStringLiteral("%1.s_id").arg(table)};
    for (int c = 1; c <= shape.columns; ++c) {
        const QString column = valueColumn(c);
        const QString alias = QStringLiteral("So") + column.mid(1);
        outer << QStringLiteral("tabla.") + alias;
        dataRow << QStringLiteral("%1.%2 AS %3").arg(table, column, alias);
        if (c <= 2)
            totalRow << QStringLiteral("%1.%2 AS %3").arg(table, column, alias);
        else if (shape.summed.contains(column))
            totalRow << QStringLiteral("Sum(%1.%2) AS %3").arg(table, column, alias);
        else
            totalRow << QStringLiteral("'' AS %1").arg(alias);
        if (c == 1)
            averageRow << QStringLiteral("'Átlagos térítési díj (súlyozott átlag)' AS So01");
        else if (c == 2)
            averageRow << QStringLiteral("'x' AS So02");
        else if (shape.averages.count(column)) {
            const QString weight = QStringLiteral("%1.%2").arg(table, shape.averages.at(column));
            // This computes Sum(value × weight) / Sum(weight), rounded half-even to a whole
            // number. Values 100 and 200 with weights 1 and 3 give 700 / 4 = 175. A weight sum
            // that is Null or not positive gives 0.
            averageRow << QStringLiteral("CAST(CASE WHEN ifnull(Sum(%1), 0) <= 0 THEN 0 ELSE "
                                         "round_half_even(Sum(%2.%3 * %1) * 1.0 / Sum(%1), 0) END AS INTEGER) AS %4")
                              .arg(weight, table, column, alias);
        } else
            averageRow << QStringLiteral("'' AS %1").arg(alias);
    }
    const QString sep = QStringLiteral(", ");
    return QStringLiteral("SELECT %1 FROM ( "
                          "SELECT %2 FROM %3 WHERE (%3.s_id = 1) AND (%4) "
                          "GROUP BY %3.s_id, %3.o01, %3.o02 "
                          "UNION ALL SELECT %5 FROM %3 WHERE (%3.s_id > 2) AND (%4) "
                          "UNION ALL SELECT %6 FROM %3 WHERE (%3.s_id > 2) AND (%4) "
                          ") AS tabla ORDER BY tabla.s_id;")
        .arg(outer.join(sep), totalRow.join(sep), table, inSheets(table, sheets), averageRow.join(sep),
             dataRow.join(sep));
}

QString graduatesSql(const SummarySheets& sheets, int division)
{
    const QString graduates = QStringLiteral("a04t13");
    // Column o04 is shown as the KepzesSzintek level name, and the inner join drops rows whose o04
    // matches no Azonosito. Columns 7 to 13 are summed per s_id and per descriptive column, so
    // rows that differ in any of those stay apart.
    const QString select = QStringLiteral(
        "SELECT a04t13.s_id, a04t13.o02, a04t13.o03, KepzesSzintek.RovNev AS o04, a04t13.o05, a04t13.o06") +
        sums(7, 13, QStringLiteral("a04t13."));
    const QString from = division == 0
        ? QStringLiteral("FROM a04t13 INNER JOIN KepzesSzintek ON a04t13.o04 = KepzesSzintek.Azonosito "
                         "WHERE %1 ").arg(inSheets(graduates, sheets))
        : QStringLiteral("FROM (a04t13 INNER JOIN sta4tagokl ON a04t13.int_id = sta4tagokl.int_id "
                         "AND a04t13.l_id = sta4tagokl.l_id) INNER JOIN KepzesSzintek ON a04t13.o04 = KepzesSzintek.Azonosito "
                         "WHERE %1 AND sta4tagokl.a04g02c01 = %2 ").arg(inSheets(graduates, sheets)).arg(division);
    return select + from
        + QStringLiteral("GROUP BY a04t13.s_id, a04t13.o02, a04t13.o03, KepzesSzintek.RovNev, a04t13.o05, a04t13.o06 "
                         "ORDER BY a04t13.s_id;");
}

struct PlainList {
    QString heading;  // the ungrouped columns after s_id
    int firstSummed;
    int lastSummed;
    QString groupBy;
};

const std::map<QString, PlainList>& plainLists()
{
    // a04t03 shows constant texts for o01 and o02 and groups by s_id alone, so each row number
    // sums to a single record.
    static const std::map<QString, PlainList> lists{
        {"a04t01", {",o02,o03,o04,o05,o06,o07,o08", 9, 24, "GROUP BY s_id,o02,o03,o04,o05,o06,o07,o08 "}},
        {"a04t02", {",o01,o02", 3, 13, "GROUP BY s_id,o01,o02 "}},
        {"a04t03", {",'x' AS o01,'y' AS o02", 3, 17, "GROUP BY s_id "}},
        {"a04t10", {",o01", 2, 6, "GROUP BY s_id,o01 "}},
    };
    return lists;
}

} // namespace

QString gridSummarySql(const QString& table, int columns, const SummarySheets& sheets, int division)
{
    return QStringLiteral("SELECT s_id") + sums(1, columns) + fromWhere(table, sheets, division)
        + QStringLiteral("GROUP BY s_id ORDER BY s_id ASC;");
}

QString listSummarySql(const QString& table, const SummarySheets& sheets, int division)
{
    if (table == QLatin1String("a03t19"))
        return dormitorySql(table, {12, QStringList{"o03", "o04", "o05", "o06", "o07", "o09", "o10", "o11"},
                                    {{"o08", "o05"}, {"o12", "o09"}}},
                            sheets);
    if (table == QLatin1String("a03t20"))
        return dormitorySql(table, {6, QStringList{"o03", "o04", "o05"}, {{"o06", "o03"}}}, sheets);
    if (table == QLatin1String("a04t13"))
        return graduatesSql(sheets, division);
    const auto plain = plainLists().find(table);
    if (plain == plainLists().end())
        return QString();
    const PlainList& shape = plain->second;
    return QStringLiteral("SELECT s_id") + shape.heading + QLatin1Char(' ') + sums(shape.firstSummed, shape.lastSummed)
        + fromWhere(table, sheets, division) + shape.groupBy + QStringLiteral("ORDER BY s_id ASC;");
}
