/*
 * Fills the database with a synthetic institution: its sheet hierarchy, every table of the form
 * catalogue, the header fields and the site list totals, all in one transaction. Rows are
 * generated in SQL with recursive counters, one INSERT per table. The column values come from
 * columnValue, so figures are zero and codes are valid. SyntheticFolder sets up a temporary
 * application folder with a writable copy of the database file and keeps one connection open; the
 * fixtures construct it before calling GenerateInstitution.
 */
#include "synthetic_institution.h"

#include "calc/list_totals.h"
#include "core/globals.h"
#include "core/sheet_tables.h"
#include "platform/database.h"

#include <QDir>
#include <QFile>

#include <stdexcept>

namespace {

void run(const QString& statement, const QVariantList& params = {})
{
    // The thrown message carries the failing statement's text after the database's message.
    const SqlResult result = sql::exec(statement, params);
    if (!result.ok)
        throw std::runtime_error((result.message + QStringLiteral("\n") + statement).toStdString());
}

// "WITH RECURSIVE n(k) AS (…)": k = 0 .. count - 1.
QString counter(const QString& name, int first, int count)
{
    // The limit is first + count, e.g. first 1 and count 3 give k = 1, 2, 3.
    return QStringLiteral("%1(k) AS (SELECT %2 UNION ALL SELECT k + 1 FROM %1 WHERE k + 1 < %3)")
        .arg(name)
        .arg(first)
        .arg(first + count);
}

void generateSheets(int32_t id, const InstitutionShape& s)
{
    // One level-1 sheet with l_id 1 and no parent.
    run(QStringLiteral("INSERT INTO sta1int (int_id, l_id, kapcs1) VALUES (?, 1, 0)"), {id});
    // Faculties take l_id 2 onward, all under sheet 1.
    run(QStringLiteral("WITH RECURSIVE %1 INSERT INTO sta2kar (int_id, l_id, kapcs1) SELECT ?, 2 + k, 1 FROM n")
            .arg(counter("n", 0, s.faculties)),
        {id});
    // Sites take l_id from firstSite onward, and their parents go round-robin over the faculties,
    // e.g. with 3 faculties, sites k = 0..5 go to 2, 3, 4, 2, 3, 4.
    run(QStringLiteral("WITH RECURSIVE %1 INSERT INTO sta3kep (int_id, l_id, kapcs1) SELECT ?, ? + k, 2 + k % ? FROM n")
            .arg(counter("n", 0, s.sites)),
        {id, s.firstSite(), s.faculties});
    // The division code steps through 1..4 once per block of sites divisions, e.g. with 10 sites,
    // k 0..9 give 1 and k 10..19 give 2.
    const QString division = QStringLiteral("(k / %1) % 4 + 1").arg(s.sites);
    run(QStringLiteral("WITH RECURSIVE %1 INSERT INTO sta4tag (int_id, l_id, kapcs1, a04g02c01, Kapcsolatok) "
                       "SELECT ?, ? + k, ? + k % ?, %2, 1 FROM n")
            .arg(counter("n", 0, s.divisions), division),
        {id, s.firstDivision(), s.firstSite(), s.sites});
    // Each graduates sheet points at the division with the same k and copies its code.
    run(QStringLiteral("WITH RECURSIVE %1 INSERT INTO sta4tagokl (int_id, l_id, kapcs1, a04g02c01) "
                       "SELECT ?, ? + k, ? + k, %2 FROM n")
            .arg(counter("n", 0, s.divisions), division),
        {id, s.firstGraduates(), s.firstDivision()});
    // Kapcsolatok is then set to each parent's child count, one level at a time.
    run(QStringLiteral("UPDATE sta1int SET Kapcsolatok = (SELECT count(*) FROM sta2kar c WHERE c.int_id = sta1int.int_id)"));
    for (const auto& [parent, child] : {std::pair{"sta2kar", "sta3kep"}, std::pair{"sta3kep", "sta4tag"}})
        run(QStringLiteral("UPDATE %1 SET Kapcsolatok = (SELECT count(*) FROM %2 c WHERE c.int_id = %1.int_id "
                           "AND c.kapcs1 = %1.l_id)")
                .arg(parent, child));
}

// The value written into one column of a generated row. Figures are 0, so
// every total agrees with its parts and the shipped rules hold; codes that
// totals and rules read get valid codes, texts a placeholder, and the
// dormitories of a03t19 their places.
QString columnValue(const QString& table, const QString& column, const QString& type)
{
    if (column == QLatin1String("o02") && (table == QLatin1String("a04t01") || table == QLatin1String("a04t13")))
        return QStringLiteral("1");
    if (table == QLatin1String("a04t01") && column == QLatin1String("o07"))
        return QStringLiteral("1 + r.k % 4");
    if (table == QLatin1String("a04t01") && column == QLatin1String("o08"))
        return QStringLiteral("(SELECT min(Azonosito) FROM IdegenNyelvek)");
    if (table == QLatin1String("a04t13") && column == QLatin1String("o04"))
        return QStringLiteral("1 + r.k % 6");
    if (table == QLatin1String("a04t02") && column == QLatin1String("o02"))
        return QStringLiteral("1 + r.k % 3");
    if (table == QLatin1String("a03t19") && column == QLatin1String("o03"))
        return QStringLiteral("40");
    if (type.startsWith(QLatin1String("VARCHAR")))
        return QStringLiteral("'-'");
    if (type == QLatin1String("REAL"))
        return QStringLiteral("0.0");
    return QStringLiteral("0");
}

// The header fields the shipped rules ask for.
void fillHeaders(int32_t id)
{
    run(QStringLiteral("UPDATE sta1int SET a01g02c01 = 'Minta Vezető' WHERE int_id = ?"), {id});
    run(QStringLiteral("UPDATE sta2kar SET a02g01c01 = int_id + 100 * (l_id - 1) WHERE int_id = ?"), {id});
    run(QStringLiteral("UPDATE sta3kep SET a03g02c06 = '(1) 234-5678' WHERE int_id = ?"), {id});
}

void generateTable(int32_t id, const QString& table, int rows)
{
    // Tables above a04t12 in string order go on level-5 sheets; others take the level from their
    // third character, e.g. a03t19 goes to level 3.
    const QString sheets = SheetTableOfLevel(table > QLatin1String("a04t12") ? 5 : table.mid(2, 1).toInt());
    QStringList columns;
    QStringList values;
    Recordset info = sql::query(QStringLiteral("SELECT name, type FROM pragma_table_info(?)"), {table});
    for (info.moveFirst(); !info.eof(); info.moveNext()) {
        const QString column = info.value(0).toString();
        // Only three-character columns starting with o are filled, e.g. o01.
        if (column.size() == 3 && column.startsWith(QLatin1Char('o'))) {
            columns << column;
            values << columnValue(table, column, info.value(1).toString());
        }
    }
    // The join with r gives every sheet of that level the rows s_id 1..rows.
    run(QStringLiteral("WITH RECURSIVE %1 INSERT INTO %2 (int_id, l_id, s_id, %3) "
                       "SELECT ?, s.l_id, r.k, %4 FROM %5 AS s, r WHERE s.int_id = ?")
            .arg(counter("r", 1, rows), table, columns.join(", "), values.join(", "), sheets),
        {id, id});
}

} // namespace

SyntheticFolder::SyntheticFolder()
{
    // The database file is copied into the temporary folder and made owner read-write, since a
    // copy keeps the source file's permissions.
    QFile::copy(QStringLiteral(VORKELA_BENCH_WTB), dir_.filePath(QStringLiteral("vorkela.wtb")));
    QFile(dir_.filePath(QStringLiteral("vorkela.wtb"))).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    QDir(dir_.path()).mkpath(QStringLiteral("data"));
    QDir(dir_.path()).mkpath(QStringLiteral("sysd"));
    // AppFolder points at the temporary folder before the database state is reset and the
    // connection opened.
    AppFolder = dir_.path();
    resetDatabaseState();
    // As in the running program, one connection stays open from start-up on.
    KeepDatabaseOpen();
}

SyntheticFolder::~SyntheticFolder()
{
    resetDatabaseState();
    AppFolder.clear();
}

void GenerateInstitution(int32_t institutionId, const InstitutionShape& shape)
{
    CurrentInstitutionID = institutionId;
    // Everything up to commit is one transaction; an exception from run leaves it uncommitted.
    Transaction transaction;
    generateSheets(institutionId, shape);
    // Tables are filled in catalogue order; each gets its fixed row count plus listRecords when
    // its form is appendable.
    Recordset tables = sql::query(QStringLiteral(
        "SELECT t.tablanev, t.sor, f.Appendable FROM tablak AS t JOIN Forms AS f ON f.FormName = t.tablanev "
        "AND f.l_id = 0 ORDER BY t.poz"));
    for (tables.moveFirst(); !tables.eof(); tables.moveNext()) {
        const bool list = tables.value(2).toInt() != 0;
        generateTable(institutionId, tables.value(0).toString(),
                      tables.value(1).toInt() + (list ? shape.listRecords : 0));
    }
    fillHeaders(institutionId);
    // The list totals of a03t19 are recalculated for each site sheet after all rows exist.
    for (int k = 0; k < shape.sites; ++k)
        RecalcListTotals(QStringLiteral("a03t19"), shape.firstSite() + k);
    transaction.commit();
}
