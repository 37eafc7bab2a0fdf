/*
 * Measures opening the students list of one sheet and deleting its middle record through the
 * window's delete button, then compares the median round with a floor measured in plain SQLite.
 * The sheet holds 2,000 records after its five total rows. A StudentList fixture fills the sheet
 * once and installs the list tables. After every delete, restore appends one record, so each floor
 * run and each timed round starts from the same count. The floor runs seven times before the timed
 * loop, and the median of each side is reported through the counters.
 */
#include "bench_support.h"
#include "synthetic_institution.h"

#include "core/globals.h"
#include "core/new_sheet.h"
#include "lists/list_install.h"
#include "lists/list_window.h"
#include "engine/table_routes.h"
#include "platform/database.h"
#include "platform/scripted_messages.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>


#include <algorithm>
#include <chrono>
#include <stdexcept>
#include <vector>

namespace {

constexpr int32_t kInstitution = 1230000;
constexpr int kSheet = 5;
constexpr int kRecords = 2000;
// The generated s_id values start after these rows, so record k gets s_id 5 + k and o01 = k; with
// 2,000 records the sheet holds s_id 6 to 2,005.
constexpr int kFixedRows = 5; // a04t01's total rows

void run(const QString& statement)
{
    // A failed statement throws with the database's message, which ends fixture setup at that
    // statement.
    const SqlResult result = sql::exec(statement);
    if (!result.ok)
        throw std::runtime_error(result.message.toStdString());
}

// One division sheet whose students table holds 2,000 single records after
// its total rows.
struct StudentList {
    StudentList()
    {
        // Shown texts go to the scripted sink, so the delete can later be checked through
        // messages.texts().
        setMessages(&messages);
        CurrentInstitutionID = kInstitution;
        // The records below come from a recursive counter k = 1..2,000, and the codes are derived
        // from k modulo 50, 4, 30, 25, 20 and 90, e.g. o05 runs 1..50 and o07 runs 1..4.
        CreateTableRows(QStringLiteral("a04t01"), kSheet);
        run(QStringLiteral("WITH RECURSIVE n(k) AS (SELECT 1 UNION ALL SELECT k + 1 FROM n WHERE k < %1) "
                           "INSERT INTO a04t01 (int_id, l_id, s_id, o01, o02, o05, o07, o09, o10, o11, o15, SorparID) "
                           "SELECT %2, %3, %4 + k, k, 1, 1 + k % 50, 1 + k % 4, k % 30, k % 25, k % 20, k % 90, %4 + k FROM n")
                .arg(kRecords)
                .arg(kInstitution)
                .arg(kSheet)
                .arg(kFixedRows));
        // Keeps Forms.Rows at 5 + 2,000 = 2,005 to match the rows now in a04t01 for this sheet.
        run(QStringLiteral("UPDATE Forms SET \"Rows\" = %1 WHERE l_id = %2 AND FormName = 'a04t01'").arg(kFixedRows + kRecords).arg(kSheet));
        InstallListTables();
    }
    // Appends one record at the end again, so every round starts from 2,000.
    void restore() const
    {
        // The new record takes max(s_id) + 1, which after one delete and the renumbering is 2,005
        // again, with o01 = 2,005 − 5 = 2,000, so the sheet's records stay numbered without gaps.
        run(QStringLiteral("INSERT INTO a04t01 (int_id, l_id, s_id, o01, o02, o05, SorparID) "
                           "SELECT %1, %2, max(s_id) + 1, max(s_id) + 1 - %3, 1, 7, max(s_id) + 1 FROM a04t01 WHERE l_id = %2")
                .arg(kInstitution)
                .arg(kSheet)
                .arg(kFixedRows));
        // Adds back the one row the delete took off, returning Forms.Rows to 2,005.
        run(QStringLiteral("UPDATE Forms SET \"Rows\" = \"Rows\" + 1 WHERE l_id = %1 AND FormName = 'a04t01'").arg(kSheet));
    }
    // Collects the texts the program shows; the timed loop clears it after each round.
    ScriptedMessages messages;
    // Its construction prepares the application folder and the open connection before the
    // constructor body runs its SQL.
    SyntheticFolder folder;
};

StudentList& students() { return builtOnce<StudentList>(); }

double millisecondsSince(std::chrono::steady_clock::time_point start)
{
    // Converts elapsed steady_clock time to fractional milliseconds, e.g. 1,500 µs gives 1.5.
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// The least any program must do: read the sheet's records once, then in one
// transaction delete the middle one, give each later record its new s_id
// once and lower the row count. Plain SQLite C API on the same file.
double floorOnce(const QString& path, int middle)
{
    sqlite3* db = nullptr;
    // The connection is opened before the clock starts, so opening the file is not part of the
    // floor.
    sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr);
    const auto start = std::chrono::steady_clock::now();
    sqlite3_stmt* read = nullptr;
    sqlite3_prepare_v2(db, "SELECT * FROM a04t01 WHERE l_id = ? ORDER BY s_id", -1, &read, nullptr);
    sqlite3_bind_int(read, 1, kSheet);
    std::vector<int> sIds;
    // Every column of every row is fetched as text, so the floor pays for reading whole records
    // and not only s_id; DoNotOptimize keeps the reads from being dropped.
    while (sqlite3_step(read) == SQLITE_ROW) {
        for (int c = 0; c < sqlite3_column_count(read); ++c)
            benchmark::DoNotOptimize(sqlite3_column_text(read, c));
        // Column index 2 is read as the s_id, and the collected ids drive the renumbering below.
        sIds.push_back(sqlite3_column_int(read, 2));
    }
    sqlite3_finalize(read);
    // The delete, the renumbering and the row-count update commit together as one transaction.
    sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
    sqlite3_stmt* remove = nullptr;
    sqlite3_prepare_v2(db, "DELETE FROM a04t01 WHERE l_id = ? AND s_id = ?", -1, &remove, nullptr);
    sqlite3_bind_int(remove, 1, kSheet);
    sqlite3_bind_int(remove, 2, middle);
    sqlite3_step(remove);
    sqlite3_finalize(remove);
    sqlite3_stmt* renumber = nullptr;
    sqlite3_prepare_v2(db, "UPDATE a04t01 SET s_id = ?, o01 = ?, SorparID = ? WHERE l_id = ? AND s_id = ?", -1, &renumber, nullptr);
    // Ids come in ascending order, so 1,006 moves into the freed 1,005 before 1,007 moves into
    // 1,006, and no two rows share an s_id at any step; with middle 1,005 that is 1,000 updates.
    for (int sId : sIds) {
        if (sId <= middle)
            continue;
        sqlite3_bind_int(renumber, 1, sId - 1);
        // o01 stays s_id minus the five total rows, e.g. s_id 1,006 becomes 1,005 with o01 1,000.
        sqlite3_bind_int(renumber, 2, sId - 1 - kFixedRows);
        sqlite3_bind_int(renumber, 3, sId - 1);
        sqlite3_bind_int(renumber, 4, kSheet);
        sqlite3_bind_int(renumber, 5, sId);
        sqlite3_step(renumber);
        // Reset reuses the one prepared statement for every record instead of preparing it per
        // row.
        sqlite3_reset(renumber);
    }
    sqlite3_finalize(renumber);
    sqlite3_exec(db, "UPDATE Forms SET \"Rows\" = \"Rows\" - 1 WHERE l_id = 5 AND FormName = 'a04t01'", nullptr, nullptr, nullptr);
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    // Timing stops after the commit and before the connection closes.
    const double ms = millisecondsSince(start);
    sqlite3_close(db);
    return ms;
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    // For an even count this takes the upper of the two middle values; an empty vector yields 0.
    return values.empty() ? 0 : values[values.size() / 2];
}

// Opening the students list of 2,000 records and deleting a middle one
// through its delete button's work, the window's refresh included.
void OpenListAndDeleteMiddleRecord(benchmark::State& state)
{
    StudentList& data = students();
    // 5 + 2,000 / 2 = 1,005, the s_id of the 1,000th record.
    const int middle = kFixedRows + kRecords / 2;
    std::vector<double> floors;
    // Each floor run is followed by restore, so the next one again deletes from 2,000 records; all
    // seven run outside the timed loop.
    for (int i = 0; i < 7; ++i) {
        floors.push_back(floorOnce(databaseFilePath(), middle));
        data.restore();
    }
    std::vector<double> rounds;
    const TableRoute& route = tableRoutes().at(QStringLiteral("f_a04t01"));
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        // A fresh window is created, built and shown in every round, so opening the list is timed
        // along with the delete.
        auto* window = qobject_cast<ListWindow*>(route.create(QStringLiteral("f_a04t01")));
        window->setTag(QString::number(kSheet));
        route.build(*window);
        window->showWindow();
        // Zero-based row 1,004 is the 1,005th grid row, the number the expected message text
        // names.
        window->fxgMain->setCurrentCell(middle - 1, 0);
        // Invokes the button's click slot by name on this thread, so the delete has finished
        // before the checks below.
        QMetaObject::invokeMethod(window->cmdbutton(1), "click");
        // A round counts only if the grid lost exactly one row, 2,005 − 1 = 2,004, and the
        // scripted texts contain the one naming row 1,005; otherwise the benchmark stops with an
        // error.
        if (window->gridRowCount() != kFixedRows + kRecords - 1 || !data.messages.texts().contains(
                QStringLiteral("Biztos benne, hogy törli a %1. sort ?").arg(middle))) {
            state.SkipWithError("the delete failed");
            break;
        }
        // Deleting the window is still inside the timed span.
        delete window;
        rounds.push_back(millisecondsSince(start));
        // Clearing the messages and restoring the record are kept out of the benchmark's own
        // timing.
        state.PauseTiming();
        data.messages.clear();
        data.restore();
        state.ResumeTiming();
    }
    const double floor = median(floors);
    state.counters["floor_ms"] = floor;
    // A zero floor leaves the ratio at 0 instead of dividing by zero.
    state.counters["ratio_to_floor"] = floor > 0 ? median(rounds) / floor : 0;
}

BENCHMARK(OpenListAndDeleteMiddleRecord)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

// The list window needs widgets; they run offscreen.
