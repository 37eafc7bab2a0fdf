#include "bench_support.h"
#include "synthetic_institution.h"

#include "core/connection_scope.h"
#include "core/globals.h"
#include "engine/form_build.h"
#include "engine/table_layout.h"
#include "engine/table_window.h"
#include "grids/grid_engine.h"
#include "grids/grid_store.h"
#include "platform/database.h"
#include "platform/fonts.h"
#include "platform/scripted_messages.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>


#include <chrono>
#include <functional>

namespace {

constexpr int32_t kInstitution = 1230000;
// The largest grid window of a division sheet: 31 rows of 8 columns.
const QString kTable = QStringLiteral("a04t12");
constexpr int kRows = 31;
constexpr int kColumns = 8;

struct Institution {
    Institution()
    {
        setMessages(&messages);
        installFontSubstitutions();
        InitSharedFont();
        GenerateInstitution(kInstitution, shape);
        sheet = shape.firstDivision() + shape.divisions / 2;
    }
    ScriptedMessages messages;
    SyntheticFolder folder;
    InstitutionShape shape;
    int32_t sheet = 0;
};

Institution& institution()
{
    static Institution built;
    return built;
}

// The least any opening must do: one transaction rewriting the sheet's rows
// of the table and the save stamp, then the rows read back, on a plain
// SQLite handle.
void floorWork(int32_t sheet)
{
    sqlite3* db = nullptr;
    sqlite3_open_v2(databaseFilePath().toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr);
    sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
    sqlite3_stmt* update = nullptr;
    sqlite3_prepare_v2(db,
                       "UPDATE a04t12 SET o01 = o01, o02 = o02, o03 = o03, o04 = o04, o05 = o05, o06 = o06, "
                       "o07 = o07, o08 = o08 WHERE l_id = ? AND s_id = ?",
                       -1, &update, nullptr);
    for (int r = 1; r <= kRows; ++r) {
        sqlite3_bind_int(update, 1, sheet);
        sqlite3_bind_int(update, 2, r);
        sqlite3_step(update);
        sqlite3_reset(update);
    }
    sqlite3_finalize(update);
    // Every opening renews the save stamp, whatever changed.
    sqlite3_exec(db,
                 "DELETE FROM mentve; INSERT INTO mentve (int_id, ment_dat, beiro, ver, wtb_ver) "
                 "VALUES (1230000, '2026-12-12 12:00:00', 'x', '1.2.7', '1')",
                 nullptr, nullptr, nullptr);
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_stmt* read = nullptr;
    sqlite3_prepare_v2(db, "SELECT o01, o02, o03, o04, o05, o06, o07, o08 FROM a04t12 WHERE l_id = ? ORDER BY s_id",
                       -1, &read, nullptr);
    sqlite3_bind_int(read, 1, sheet);
    double sum = 0;
    while (sqlite3_step(read) == SQLITE_ROW)
        for (int c = 0; c < kColumns; ++c)
            sum += sqlite3_column_double(read, c);
    sqlite3_finalize(read);
    sqlite3_close(db);
    benchmark::DoNotOptimize(sum);
}

// Each iteration runs the floor beside the work, so that both meet the same
// machine load; the counters compare their means.
void report(benchmark::State& state, double total, double floorTotal)
{
    state.counters["floor_ms"] = floorTotal / double(state.iterations());
    state.counters["ratio_to_floor"] = total / floorTotal;
}

// Derive (carry-overs, stored formulas with the foreign-student totals) and
// load the sheet's rows, as every opening and reload does.
void DeriveAndLoadLargestGrid(benchmark::State& state)
{
    Institution& data = institution();
    double floor = 0;
    double total = 0;
    for (auto _ : state) {
        state.PauseTiming();
        floor += timeMs([&] { floorWork(data.sheet); });
        state.ResumeTiming();
        total += timeMs([&] {
            SharedConnectionScope connection;
            DeriveGridTable(kTable, data.sheet);
            benchmark::DoNotOptimize(ReadGridRows(kTable, data.sheet, kRows, kColumns));
        });
    }
    if (!data.messages.texts().isEmpty())
        state.SkipWithError("a message was shown");
    report(state, total, floor);
}

// The whole opening of the window: build, first layout, derive and load.
void OpenLargestGridWindow(benchmark::State& state)
{
    Institution& data = institution();
    double floor = 0;
    double total = 0;
    for (auto _ : state) {
        state.PauseTiming();
        floor += timeMs([&] { floorWork(data.sheet); });
        state.ResumeTiming();
        total += timeMs([&] {
            TableWindow window(kTable);
            window.setTag(QString::number(data.sheet));
            window.hooks = &gridEngine();
            if (!BuildTableForm(window)) {
                state.SkipWithError("the window was not built");
                return;
            }
            InitTableFormLayout(window);
            LoadTableFormData(window);
            benchmark::DoNotOptimize(window.cell(kRows, 0)->text());
        });
    }
    report(state, total, floor);
}

BENCHMARK(DeriveAndLoadLargestGrid)->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(OpenLargestGridWindow)->Unit(benchmark::kMillisecond)->Iterations(20);

} // namespace
