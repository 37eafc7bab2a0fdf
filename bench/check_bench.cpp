#include "bench_support.h"
#include "synthetic_institution.h"

#include "calc/derived_tables.h"
#include "checking/check_runs.h"
#include "checking/checking_hooks.h"
#include "checking/error_list.h"
#include "checking/global_rules.h"
#include "core/globals.h"
#include "core/sheet_tables.h"
#include "platform/database.h"
#include "platform/scripted_messages.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <chrono>
#include <string>
#include <vector>

namespace {

// The full check of one institution of 30 faculties, 150 sites and 1,000
// divisions with their graduates sheets, filled so that the shipped rules
// hold, with every sheet unchecked.
struct Institution {
    Institution()
    {
        setMessages(&messages);
        GenerateInstitution(kBenchInstitution, shape);
        checkingHooks().recalculateDerivedTables = RecalculateDerivedTables;
    }
    ScriptedMessages messages;
    SyntheticFolder folder;
    InstitutionShape shape;
};

Institution& institution() { return builtOnce<Institution>(); }

void markEverySheetUnchecked()
{
    for (int level = 1; level <= 5; ++level)
        sql::exec(QStringLiteral("UPDATE %1 SET ellenorizve = 0, hiba = 0").arg(SheetTableOfLevel(level)));
}

double millisecondsSince(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// The names of the tables tablak lists under the condition, in its order.
std::vector<std::string> tableNames(const RawDatabase& raw, const char* where)
{
    std::vector<std::string> names;
    sqlite3_stmt* stmt = nullptr;
    sqlite3_prepare_v2(raw.db(), (std::string("SELECT tablanev FROM tablak WHERE ") + where + " ORDER BY poz").c_str(),
                       -1, &stmt, nullptr);
    while (sqlite3_step(stmt) == SQLITE_ROW)
        names.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)));
    sqlite3_finalize(stmt);
    return names;
}

// Floor of the recalculation: every row of the derived tables of every sheet
// read and written back once, in one transaction.
double rewriteDerivedRowsFloor(const RawDatabase& raw)
{
    const auto start = std::chrono::steady_clock::now();
    sqlite3* db = raw.db();
    sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
    for (const std::string& table : tableNames(raw, "szerk = 2")) {
        sqlite3_stmt* read = nullptr;
        sqlite3_prepare_v2(db, ("SELECT * FROM " + table + " WHERE int_id = ?").c_str(), -1, &read, nullptr);
        sqlite3_bind_int(read, 1, kBenchInstitution);
        const int columns = sqlite3_column_count(read);
        std::vector<std::vector<sqlite3_value*>> rows;
        while (sqlite3_step(read) == SQLITE_ROW) {
            std::vector<sqlite3_value*> row(columns);
            for (int c = 0; c < columns; ++c)
                row[c] = sqlite3_value_dup(sqlite3_column_value(read, c));
            rows.push_back(std::move(row));
        }
        sqlite3_finalize(read);
        sqlite3_stmt* erase = nullptr;
        sqlite3_prepare_v2(db, ("DELETE FROM " + table + " WHERE int_id = ?").c_str(), -1, &erase, nullptr);
        sqlite3_bind_int(erase, 1, kBenchInstitution);
        sqlite3_step(erase);
        sqlite3_finalize(erase);
        std::string marks = "?";
        for (int c = 1; c < columns; ++c)
            marks += ",?";
        sqlite3_stmt* insert = nullptr;
        sqlite3_prepare_v2(db, ("INSERT INTO " + table + " VALUES (" + marks + ")").c_str(), -1, &insert, nullptr);
        for (auto& row : rows) {
            for (int c = 0; c < columns; ++c) {
                sqlite3_bind_value(insert, c + 1, row[c]);
                sqlite3_value_free(row[c]);
            }
            sqlite3_step(insert);
            sqlite3_reset(insert);
        }
        sqlite3_finalize(insert);
    }
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    return millisecondsSince(start);
}

// Floor of the rules: every row of the data tables read once.
double readDataRowsFloor(const RawDatabase& raw)
{
    const auto start = std::chrono::steady_clock::now();
    double sum = 0;
    for (const std::string& table : tableNames(raw, "tablanev GLOB 'a0[1-4]t[0-9][0-9]'")) {
        sqlite3_stmt* read = nullptr;
        sqlite3_prepare_v2(raw.db(), ("SELECT * FROM " + table + " WHERE int_id = ?").c_str(), -1, &read, nullptr);
        sqlite3_bind_int(read, 1, kBenchInstitution);
        const int columns = sqlite3_column_count(read);
        while (sqlite3_step(read) == SQLITE_ROW)
            for (int c = 0; c < columns; ++c)
                sum += sqlite3_column_double(read, c);
        sqlite3_finalize(read);
    }
    benchmark::DoNotOptimize(sum);
    return millisecondsSince(start);
}

// Times `work` after `prepare` (untimed) in every iteration and its floor in
// the same run, and reports the floor and the ratio to it. `work` answers
// false when its result is wrong.
template <typename Prepare, typename Work, typename Floor>
void measureAgainstFloor(benchmark::State& state, Prepare prepare, Work work, Floor floor)
{
    institution();
    const RawDatabase raw;
    double workMs = 0;
    double floorMs = 0;
    for (auto _ : state) {
        state.PauseTiming();
        prepare();
        state.ResumeTiming();
        const auto start = std::chrono::steady_clock::now();
        const bool right = work();
        workMs += millisecondsSince(start);
        state.PauseTiming();
        floorMs += floor(raw);
        state.ResumeTiming();
        if (!right) {
            state.SkipWithError("the consistent institution breaks a rule");
            break;
        }
    }
    state.counters["floor_ms"] = floorMs / static_cast<double>(state.iterations());
    state.counters["ratio_to_floor"] = workMs / floorMs;
}

// Part one of the full check: the derived tables of every unchecked sheet.
void FullCheckRecalculation(benchmark::State& state)
{
    measureAgainstFloor(
        state, markEverySheetUnchecked,
        [] {
            RecalculateBeforeCheck(0);
            return true;
        },
        rewriteDerivedRowsFloor);
}

// Part two: the table rules of every sheet, every cross-table rule, the
// sheets' flags.
void FullCheckRules(benchmark::State& state)
{
    measureAgainstFloor(
        state,
        [] {
            markEverySheetUnchecked();
            ExecErrorListCommand(kBenchInstitution, QStringLiteral("clear"));
        },
        [] {
            Transaction transaction;
            CheckSheetsTableRules(kBenchInstitution, ListSheetsToCheck(kBenchInstitution));
            CheckGlobalRules(QString(), 0);
            UpdateSheetCheckFlags();
            transaction.commit();
            return sql::scalar(QStringLiteral("SELECT count(*) FROM hibalista")).toInt() == 0 && SkippedRules().isEmpty()
                && institution().messages.texts().isEmpty();
        },
        readDataRowsFloor);
}

BENCHMARK(FullCheckRecalculation)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(FullCheckRules)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace
