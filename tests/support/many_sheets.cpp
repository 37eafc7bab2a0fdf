/*
 * Fills a program folder's database with one institution, faculty and site and a run of division
 * sheets, each with rows 1 to 26 of a04t06, all in one SQL script. A test can then spoil row 24 of
 * chosen sheets and ask for every sheet whose derived rows 24 and 26 no longer match its figures.
 */
#include "support/many_sheets.h"

#include "platform/database.h"

namespace {

// o01 .. o09 of a04t06, each as `each` gives it, joined by `separator`.
template <typename Each>
QString columns(Each each, const QString& separator = QStringLiteral(", "))
{
    QStringList list;
    for (int c = 1; c <= 9; ++c)
        list << each(QStringLiteral("o%1").arg(c, 2, 10, QLatin1Char('0')), c);
    return list.join(separator);
}

} // namespace

ManyDivisions::ManyDivisions(const ProgramFolder& folder, int32_t institutionId, int divisions)
    : folder_(folder), institutionId_(institutionId)
{
    const QString names = columns([](const QString& name, int) { return name; });
    // Rows 1-22 hold figures that differ by sheet, row and column; 23 and 25
    // hold zeros.
    const QString figures = columns([](const QString&, int c) {
        // Example: sheet i = 0, row s = 1, column c = 1 gives (0 + 1 + 1) % 50 = 2. Rows 23 and 25
        // get 0.
        return QStringLiteral("CASE WHEN s <= 22 THEN (i * 7 + s + %1) % 50 ELSE 0 END").arg(c);
    });
    const QString sums = columns([](const QString& name, int) { return QStringLiteral("sum(%1)").arg(name); });
    // Order matters: rows 1-25 except 24 come first, then row 24 as the sum of rows 1-22 of each
    // sheet, then row 26 as a copy of row 24, which holds because row 25 is zero. n counts i from
    // 0 to divisions-1, giving sheets kFirstDivision onward, and a04g02c01 cycles through 1 to 4.
    folder_.sql(QStringLiteral(
        "INSERT INTO sta1int (int_id, l_id, kapcs1, Kapcsolatok) VALUES (%1, 1, 0, 1);"
        "INSERT INTO sta2kar (int_id, l_id, kapcs1, Kapcsolatok) VALUES (%1, 2, 1, 1);"
        "INSERT INTO sta3kep (int_id, l_id, kapcs1, Kapcsolatok) VALUES (%1, 3, 2, %2);"
        "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i + 1 < %2) "
        "INSERT INTO sta4tag (int_id, l_id, kapcs1, a04g02c01) SELECT %1, %3 + i, 3, 1 + i % 4 FROM n;"
        "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i + 1 < %2), "
        "r(s) AS (SELECT 1 UNION ALL SELECT s + 1 FROM r WHERE s < 25) "
        "INSERT INTO a04t06 (int_id, l_id, s_id, %4) SELECT %1, %3 + i, s, %5 FROM n, r WHERE s <> 24;"
        "INSERT INTO a04t06 (int_id, l_id, s_id, %4) "
        "SELECT int_id, l_id, 24, %6 FROM a04t06 WHERE int_id = %1 AND s_id <= 22 GROUP BY l_id;"
        "INSERT INTO a04t06 (int_id, l_id, s_id, %4) SELECT int_id, l_id, 26, %4 FROM a04t06 "
        "WHERE int_id = %1 AND s_id = 24;")
                    .arg(institutionId)
                    .arg(divisions)
                    .arg(kFirstDivision)
                    .arg(names, figures, sums));
}

void ManyDivisions::makeStale(int firstPosition, int lastPosition) const
{
    // Position 1 is sheet kFirstDivision (4): makeStale(2, 3) spoils sheets 5 and 6. The figures
    // are never negative, so -1 always differs from their sum.
    folder_.sql(QStringLiteral("UPDATE a04t06 SET o01 = -1, o09 = -1 WHERE int_id = %1 AND s_id = 24 "
                               "AND l_id BETWEEN %2 AND %3;")
                    .arg(institutionId_)
                    .arg(kFirstDivision + firstPosition - 1)
                    .arg(kFirstDivision + lastPosition - 1));
}

QList<int32_t> ManyDivisions::staleSheets() const
{
    // A sheet is stale when any column of row 24 differs from the sum of rows 1-22, or row 26
    // differs from row 24 less row 25 (a missing row 25 counts as 0). IS NOT also treats a NULL
    // against a number as a difference.
    const QString differs = columns([](const QString& name, int) {
        return QStringLiteral("t.%1 IS NOT (SELECT sum(%1) FROM a04t06 AS s WHERE s.int_id = t.int_id "
                              "AND s.l_id = t.l_id AND s.s_id <= 22) OR d.%1 IS NOT t.%1 - ifnull(k.%1, 0)")
            .arg(name);
    }, QStringLiteral(" OR "));
    const Recordset rows = sql::query(
        QStringLiteral("SELECT t.l_id FROM a04t06 AS t "
                       "LEFT JOIN a04t06 AS k ON k.int_id = t.int_id AND k.l_id = t.l_id AND k.s_id = 25 "
                       "LEFT JOIN a04t06 AS d ON d.int_id = t.int_id AND d.l_id = t.l_id AND d.s_id = 26 "
                       "WHERE t.int_id = ? AND t.s_id = 24 AND (%1) ORDER BY t.l_id")
            .arg(differs),
        {institutionId_});
    QList<int32_t> sheets;
    for (const QVariantList& row : rows.rows())
        sheets << row[0].toInt();
    return sheets;
}
