/*
 * Searches the Szakok code table for majors (column Szak) or qualifications (column Vegzettseg)
 * and fills the lists a code search offers. codeKindInfo picks the settings for the kind: the name
 * column, the condition a usable row must meet, and texts. SearchCodeTable lists the distinct
 * name, level and duration triples that pass up to three optional filters. FindCodeRows then
 * counts the Szakok rows of one chosen triple and gives the lowest Sorszam. The other functions
 * read the level, duration, name, training type and language lists, each inside a
 * ModuleConnectionScope.
 */
#include "editors/code_search.h"

#include "core/connection_scope.h"
#include "core/values.h"
#include "platform/database.h"

namespace {

// A usable major needs SzakHiv and KepzesSzint, a level other than 'P', and an OECD duration that
// is neither null nor 0.
const CodeKindInfo kMajors{
    QStringLiteral("Szak"),
    QStringLiteral("Szak neve"),
    QStringLiteral("SzakHiv IS NOT NULL AND KepzesSzint IS NOT NULL AND KepzesSzint <> 'P' "
                   "AND KepzesIdoOECD <> 0 AND KepzesIdoOECD IS NOT NULL"),
    QStringLiteral("Több szakot is találtam a megadott feltételekkel a szaklistában !"),
    QStringLiteral("Egytelen szakot sem találtam a megadott feltételekkel a szaklistában !"),
    QStringLiteral("Csak akkor mentheti az adatokat, ha az eredménylistá(ko)n pontosan egy sor (a kiválasztott szak) "
                   "látható !"),
};

// A usable qualification needs VegzHiv, a level and a duration; level 'P' and a zero duration are
// not excluded.
const CodeKindInfo kQualifications{
    QStringLiteral("Vegzettseg"),
    QStringLiteral("Végzettség neve"),
    QStringLiteral("VegzHiv IS NOT NULL AND KepzesSzint IS NOT NULL AND KepzesIdoOECD IS NOT NULL"),
    QStringLiteral("Több végzettséget is találtam a megadott feltételekkel a szaklistában !"),
    QStringLiteral("Egyetlen végzettséget sem találtam a megadott feltételekkel a szaklistában !"),
    QStringLiteral("Csak akkor mentheti az adatokat, ha az eredménylistá(ko)n pontosan egy sor (a kiválasztott "
                   "végzettség) látható !"),
};

// The three filters as optional parameters: a NULL parameter filters nothing.
const QString kFilterTerms = QStringLiteral("(?1 IS NULL OR trim(%1) = ?1) AND (?2 IS NULL OR KepzesSzint = ?2) "
                                            "AND (?3 IS NULL OR KepzesIdoOECD = ?3)");

// An empty optional binds NULL, so its filter term passes every row. The numbered ?1 … ?3 let each
// value be bound once yet tested twice.
QVariant optionalParam(const std::optional<QString>& value) { return value ? QVariant(*value) : QVariant(); }

} // namespace

// Any kind other than Majors gets the qualification settings.
const CodeKindInfo& codeKindInfo(CodeKind kind) { return kind == CodeKind::Majors ? kMajors : kQualifications; }

std::vector<CodeTriple> SearchCodeTable(CodeKind kind, const CodeFilters& filters, bool* ok)
{
    const CodeKindInfo& info = codeKindInfo(kind);
    // The name column fills three places: the selected name, the name filter and, through the
    // filter terms, the trimmed comparison. Results are sorted by name under the HU collation,
    // then by level and duration.
    const QString statement = QStringLiteral("SELECT DISTINCT trim(%1), KepzesSzint, KepzesIdoOECD FROM Szakok WHERE ")
                                  .arg(info.nameColumn)
        + kFilterTerms.arg(info.nameColumn) + QStringLiteral(" AND ") + info.validTerms
        + QStringLiteral(" ORDER BY 1 COLLATE HU, 2, 3");
    ModuleConnectionScope connection;
    Recordset rows = OpenRecordset(statement, {optionalParam(filters.name), optionalParam(filters.level),
                                               filters.duration ? QVariant(*filters.duration) : QVariant()});
    // ok reports only whether the query opened; a query that opens with no rows still sets it
    // true.
    if (ok)
        *ok = rows.isOpen();
    std::vector<CodeTriple> triples;
    for (rows.moveFirst(); !rows.eof(); rows.moveNext())
        triples.push_back({NullToEmpty(rows.value(0)), NullToEmpty(rows.value(1)), rows.value(2)});
    return triples;
}

CodeRowsFound FindCodeRows(CodeKind kind, const CodeTriple& triple)
{
    const CodeKindInfo& info = codeKindInfo(kind);
    ModuleConnectionScope connection;
    // The validity condition is added so that only usable rows are counted, and the three triple
    // values are bound.
    Recordset rows = OpenRecordset(QStringLiteral("SELECT Sorszam FROM Szakok WHERE trim(%1) = ? AND KepzesSzint = ? "
                                                  "AND KepzesIdoOECD = ? AND %2 ORDER BY Sorszam")
                                       .arg(info.nameColumn, info.validTerms),
                                   {triple.name, triple.level, triple.duration});
    CodeRowsFound found;
    // A count of -1 means the query did not open and 0 means no row. Above 1, several rows share
    // the triple, and sorszam is then the lowest, because of ORDER BY Sorszam.
    found.count = rows.isOpen() ? rows.recordCount() : -1;
    if (found.count > 0) {
        rows.moveFirst();
        found.sorszam = int32_t(rows.value(0).toLongLong());
    }
    return found;
}

std::vector<CodeListEntry> TrainingLevels(CodeKind kind)
{
    ModuleConnectionScope connection;
    Recordset rows = OpenRecordset(QStringLiteral("SELECT Azonosito, Megnevezes FROM KepzesSzintek ORDER BY Azonosito"));
    std::vector<CodeListEntry> levels;
    for (rows.moveFirst(); !rows.eof(); rows.moveNext()) {
        const QString name = NullToEmpty(rows.value(1));
        const int code = rows.value(0).toInt();
        // Empty names and "-" are skipped; for majors, level codes 5 and above are skipped too.
        if (name.isEmpty() || name == QLatin1String("-") || (kind == CodeKind::Majors && code >= 5))
            continue;
        levels.push_back({name, code});
    }
    return levels;
}

std::vector<int> TrainingDurations(CodeKind kind)
{
    // Majors exclude a zero duration here but, unlike the search condition, do not exclude level
    // 'P'.
    const QString terms = kind == CodeKind::Majors
        ? QStringLiteral("KepzesIdoOECD <> 0 AND SzakHiv IS NOT NULL AND KepzesSzint IS NOT NULL")
        : QStringLiteral("VegzHiv IS NOT NULL AND KepzesSzint IS NOT NULL");
    ModuleConnectionScope connection;
    Recordset rows = OpenRecordset(
        QStringLiteral("SELECT DISTINCT KepzesIdoOECD FROM Szakok WHERE KepzesIdoOECD IS NOT NULL AND %1 ORDER BY 1")
            .arg(terms));
    std::vector<int> durations;
    for (rows.moveFirst(); !rows.eof(); rows.moveNext())
        durations.push_back(rows.value(0).toInt());
    return durations;
}

std::vector<QString> CodeNames(CodeKind kind)
{
    const QString column = codeKindInfo(kind).nameColumn;
    // The majors name list excludes level 'P' but, unlike the search condition, accepts a zero
    // duration.
    const QString terms = kind == CodeKind::Majors
        ? QStringLiteral("SzakHiv IS NOT NULL AND KepzesSzint IS NOT NULL AND KepzesSzint <> 'P' AND KepzesIdoOECD IS NOT NULL")
        : QStringLiteral("VegzHiv IS NOT NULL AND KepzesSzint IS NOT NULL AND KepzesIdoOECD IS NOT NULL");
    ModuleConnectionScope connection;
    Recordset rows = OpenRecordset(QStringLiteral("SELECT DISTINCT trim(%1) FROM Szakok WHERE %1 IS NOT NULL AND %2 "
                                                  "ORDER BY 1 COLLATE HU")
                                       .arg(column, terms));
    std::vector<QString> names;
    for (rows.moveFirst(); !rows.eof(); rows.moveNext())
        names.push_back(NullToEmpty(rows.value(0)));
    return names;
}

namespace {

// Column 0 is read as the code and column 1 as the trimmed name, so each statement must select the
// code first.
std::vector<CodeListEntry> entriesOf(const QString& statement)
{
    ModuleConnectionScope connection;
    Recordset rows = OpenRecordset(statement);
    std::vector<CodeListEntry> entries;
    for (rows.moveFirst(); !rows.eof(); rows.moveNext())
        entries.push_back({NullToEmpty(rows.value(1)).trimmed(), rows.value(0)});
    return entries;
}

} // namespace

std::vector<CodeListEntry> TrainingTypes()
{
    // Sorted by name under the HU collation, with the code breaking ties.
    return entriesOf(QStringLiteral("SELECT Azonosito, Megnevezes FROM KepzesTipusok ORDER BY Megnevezes COLLATE HU, Azonosito"));
}

std::vector<CodeListEntry> TrainingLanguages()
{
    // Only languages flagged Kepzesi = 1 are listed.
    return entriesOf(QStringLiteral(
        "SELECT Azonosito, Megnevezes FROM IdegenNyelvek WHERE Kepzesi = 1 ORDER BY Megnevezes COLLATE HU, Azonosito"));
}
