/*
 * Reads the entries the sheet windows' unit boxes offer, from the Intezmenyek, Tagozatok and
 * head-position tables. Each list opens a module connection scope, runs one query and maps its
 * rows: unit rows go through unitEntry into UnitEntry, code rows go into CodeEntry. Unit lists
 * show a progress text during the load, and ListProgress clears it when it goes out of scope.
 * Faculty and site lists go through freeUnits, which keeps the units in the parent's id range that
 * no sheet names yet, plus the asking sheet's own unit. ReadUnit reads a single row by id.
 */
#include "sheets/unit_lists.h"

#include "core/connection_scope.h"
#include "core/values.h"
#include "platform/database.h"
#include "platform/status.h"

namespace {

// What column 0 of a unit box shows.
enum class ShortCode { Institution, Faculty, Site };

// Shows the list's progress text while it loads.
class ListProgress {
public:
    // The text is shown on construction and cleared on destruction, so it disappears on every
    // return path of the list function, including early ones.
    explicit ListProgress(const QString& text) { ShowStatusText(text); }
    ~ListProgress() { ShowStatusText(QString()); }
};

// Column 0 depends on the kind: institutions show Rnint in capitals, faculties show
// FacultyShortCode, and sites show Rovid_nev in capitals. Null columns become empty strings.
UnitEntry unitEntry(const Recordset& rows, ShortCode code)
{
    UnitEntry entry;
    const QString rnint = NullToEmpty(rows.value("Rnint"));
    switch (code) {
    case ShortCode::Institution: entry.shortCode = rnint.toUpper(); break;
    case ShortCode::Faculty: entry.shortCode = FacultyShortCode(rnint, NullToEmpty(rows.value("Rnkar"))); break;
    case ShortCode::Site: entry.shortCode = NullToEmpty(rows.value("Rovid_nev")).toUpper(); break;
    }
    entry.name = NullToEmpty(rows.value("Nev"));
    // The id is read as a 64-bit value and then cut to 32 bits.
    entry.id = int32_t(rows.value("Azonosito").toLongLong());
    entry.head = NullToEmpty(rows.value("Vezeto"));
    // Any nonzero UtolagFelvett marks the unit as user-added.
    entry.userAdded = rows.value("UtolagFelvett").toLongLong() != 0;
    return entry;
}

std::vector<UnitEntry> readUnits(const QString& sql, const QVariantList& params, ShortCode code)
{
    ModuleConnectionScope connection;
    Recordset rows = OpenRecordset(sql, params);
    std::vector<UnitEntry> units;
    for (rows.moveFirst(); !rows.eof(); rows.moveNext())
        units.push_back(unitEntry(rows, code));
    return units;
}

// The units of a kind strictly between the parent's id and its upper bound
// that no sheet names yet, and the sheet's own unit whatever it is.
std::vector<UnitEntry> freeUnits(const QString& sheetTable, const QString& column, const QString& kind, int32_t lapId,
                                 int32_t parentId, int32_t span, ShortCode code)
{
    // The id range excludes both ends: with parent 1230000 and span 10000, ids 1230001 to 1239999
    // qualify. The count subquery drops units that some sheet row already names. The OR branch
    // adds back the unit named by the sheet whose l_id is lapId. Rows are ordered by name with HU
    // collation, and by id among equal names.
    return readUnits(
        QStringLiteral("SELECT * FROM Intezmenyek WHERE ((SELECT Count(*) FROM %1 WHERE %1.%2 = Intezmenyek.Azonosito) = 0"
                       " AND Tipus = ? AND Azonosito > ? AND Azonosito < ?)"
                       " OR Azonosito = (SELECT %2 FROM %1 WHERE l_id = ?)"
                       " ORDER BY Nev COLLATE HU, Azonosito")
            .arg(sheetTable, column),
        {kind, parentId, qlonglong(parentId) + span, lapId}, code);
}

std::vector<CodeEntry> readCodes(const QString& sql, const QVariantList& params, bool lowerCase)
{
    ModuleConnectionScope connection;
    Recordset rows = OpenRecordset(sql, params);
    std::vector<CodeEntry> codes;
    for (rows.moveFirst(); !rows.eof(); rows.moveNext()) {
        const QString name = NullToEmpty(rows.value("Megnevezes"));
        // Names are lowercased only for head-position lists; divisions keep their case.
        codes.push_back({lowerCase ? name.toLower() : name, int32_t(rows.value("Azonosito").toLongLong())});
    }
    return codes;
}

} // namespace

QString FacultyShortCode(const QString& rnint, const QString& rnkar)
{
    const QString faculty = rnkar.toUpper();
    // Only the faculty code is tested for emptiness. An empty rnint with faculty code "x" still
    // gives "-X".
    return faculty.isEmpty() ? rnint.toUpper() : rnint.toUpper() + QLatin1Char('-') + faculty;
}

std::vector<UnitEntry> ListInstitutions()
{
    ListProgress progress(QStringLiteral("Intézmények betöltése folyamatban..."));
    // Institutions are never filtered by sheet; every row of Tipus 'I' is listed.
    return readUnits(QStringLiteral("SELECT * FROM Intezmenyek WHERE Tipus = 'I' ORDER BY Nev COLLATE HU, Azonosito"), {},
                     ShortCode::Institution);
}

std::vector<UnitEntry> ListFaculties(int32_t lapId, int32_t institutionId)
{
    ListProgress progress(QStringLiteral("Karok betöltése folyamatban..."));
    return freeUnits(QStringLiteral("sta2kar"), QStringLiteral("a02g01c01"), QStringLiteral("K"), lapId, institutionId,
                     10000, ShortCode::Faculty);
}

std::vector<UnitEntry> ListSites(int32_t lapId, int32_t facultyId)
{
    ListProgress progress(QStringLiteral("Képzési helyek betöltése folyamatban..."));
    return freeUnits(QStringLiteral("sta3kep"), QStringLiteral("a03g02c01"), QStringLiteral("H"), lapId, facultyId, 100,
                     ShortCode::Site);
}

std::vector<CodeEntry> ListDivisions(int32_t kapcsId, int32_t ownCode)
{
    // Code 0 is never offered, and ownCode always is. Any other division is left out when an
    // sta4tag row uses it with kapcs1 equal to kapcsId or with kapcs1 Null, so rows with Null
    // kapcs1 block that division for every sheet. Parameters follow the placeholder order: ownCode
    // first, kapcsId second.
    return readCodes(QStringLiteral("SELECT * FROM Tagozatok WHERE Azonosito <> 0 AND (Azonosito = ? OR NOT EXISTS"
                                    " (SELECT 1 FROM sta4tag WHERE (kapcs1 = ? OR kapcs1 IS NULL)"
                                    " AND sta4tag.a04g02c01 = Tagozatok.Azonosito)) ORDER BY Azonosito"),
                     {ownCode, kapcsId}, false);
}

std::vector<CodeEntry> ListHeadPositions(const QString& positionTable)
{
    // Any name other than KariVezBeosztasok, compared without regard to case, reads
    // IntVezBeosztasok. Only these two table names can reach the query text.
    const QString table = positionTable.compare(QLatin1String("KariVezBeosztasok"), Qt::CaseInsensitive) == 0
                              ? QStringLiteral("KariVezBeosztasok")
                              : QStringLiteral("IntVezBeosztasok");
    return readCodes(QStringLiteral("SELECT * FROM %1 ORDER BY Megnevezes COLLATE HU, Azonosito").arg(table), {}, true);
}

std::optional<UnitRow> ReadUnit(int32_t id)
{
    ModuleConnectionScope connection;
    Recordset row = OpenRecordset(QStringLiteral("SELECT * FROM Intezmenyek WHERE Azonosito = ?"), {id});
    row.moveFirst();
    // An id with no row gives nullopt; missing columns in a found row give empty strings.
    if (row.eof())
        return std::nullopt;
    return UnitRow{id,
                   NullToEmpty(row.value("Nev")),
                   NullToEmpty(row.value("Rnint")),
                   NullToEmpty(row.value("Rnkar")),
                   NullToEmpty(row.value("Rovid_nev")),
                   NullToEmpty(row.value("Vezeto")),
                   row.value("UtolagFelvett").toLongLong() != 0};
}
