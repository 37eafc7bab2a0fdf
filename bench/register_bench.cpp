#include "bench_support.h"

#include "core/globals.h"
#include "core/sheet_tables.h"
#include "platform/database.h"
#include "register/sheet_hierarchy.h"

#include <QFile>

#include <optional>
#include <utility>
#include <vector>

namespace {

// The working database as generated, put back before every delete.
class PristineCopy {
public:
    PristineCopy() : path_(databaseFilePath())
    {
        resetDatabaseState(); // the last close folds the log into the file
        QFile::remove(copy());
        QFile::copy(path_, copy());
    }
    ~PristineCopy()
    {
        restore();
        QFile::remove(copy());
    }
    void restore() const
    {
        resetDatabaseState();
        for (const char* suffix : {"", "-wal", "-shm"})
            QFile::remove(path_ + QLatin1String(suffix));
        QFile::copy(copy(), path_);
        KeepDatabaseOpen();
    }

private:
    QString copy() const { return path_ + QStringLiteral(".pristine"); }
    QString path_;
};

QStringList keyedTables()
{
    QStringList tables;
    for (int level = 1; level <= 5; ++level)
        tables += DataTablesOfSheet(SheetTableOfLevel(level));
    tables << QStringLiteral("Forms");
    for (int level = 2; level <= 5; ++level)
        tables << SheetTableOfLevel(level);
    return tables;
}

// The least any delete of the sheets must do: remove their rows from every
// table and close the id gap in one pass per table, rows moved in ascending
// id order (statements prepared once per table, one transaction).
void rawOnePassDelete(const std::vector<int32_t>& sheets)
{
    RawDatabase raw;
    raw.exec("BEGIN");
    QStringList ids;
    for (const int32_t id : sheets)
        ids << QString::number(id);
    for (const QString& table : keyedTables() + QStringList{"megjegyzes"}) {
        sqlite3_stmt* remove = raw.prepare(QStringLiteral("DELETE FROM %1 WHERE l_id IN (%2)").arg(table, ids.join(',')));
        sqlite3_step(remove);
    }
    for (const QString& table : keyedTables()) {
        sqlite3_stmt* above = raw.prepare(QStringLiteral("SELECT rowid, l_id FROM %1 WHERE l_id > ? ORDER BY l_id").arg(table));
        sqlite3_stmt* move = raw.prepare(QStringLiteral("UPDATE %1 SET l_id = ? WHERE rowid = ?").arg(table));
        sqlite3_bind_int64(above, 1, sheets.front());
        std::vector<std::pair<qint64, qint64>> rows;
        while (sqlite3_step(above) == SQLITE_ROW)
            rows.emplace_back(sqlite3_column_int64(above, 0), sqlite3_column_int64(above, 1));
        for (const auto& [rowid, id] : rows) {
            qint64 below = 0;
            for (const int32_t deleted : sheets)
                below += deleted < id;
            sqlite3_bind_int64(move, 1, id - below);
            sqlite3_bind_int64(move, 2, rowid);
            sqlite3_step(move);
            sqlite3_reset(move);
        }
    }
    for (int level = 2; level <= 5; ++level) {
        sqlite3_stmt* parents =
            raw.prepare(QStringLiteral("UPDATE %1 SET kapcs1 = kapcs1 - 1 WHERE kapcs1 > ?").arg(SheetTableOfLevel(level)));
        for (auto id = sheets.rbegin(); id != sheets.rend(); ++id) {
            sqlite3_bind_int64(parents, 1, *id);
            sqlite3_step(parents);
            sqlite3_reset(parents);
        }
    }
    raw.exec("COMMIT");
}

// A division sheet in the middle of the institution goes, with its
// graduates sheet: the branch delete of the register.
void DeleteDivisionInTheMiddle(benchmark::State& state)
{
    BenchInstitution& data = benchInstitution(int(state.range(0)));
    const int32_t division = data.shape.firstDivision() + data.shape.divisions / 2;
    const int32_t graduates = data.shape.firstGraduates() + data.shape.divisions / 2;
    const PristineCopy pristine;
    RunAgainstFloor(
        state,
        [&] {
            CurrentInstitutionID = kBenchInstitution;
            return DeleteBranch(QStringLiteral("%1,%2,").arg(division).arg(graduates)) && data.messages.texts().isEmpty();
        },
        [&] { rawOnePassDelete({division, graduates}); }, data.rows, [&] { pristine.restore(); });
}

BENCHMARK(DeleteDivisionInTheMiddle)->Apply(GrowthSizes)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace
