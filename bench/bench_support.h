#pragma once

#include "synthetic_institution.h"

#include "platform/scripted_messages.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <QString>

#include <chrono>
#include <functional>
#include <memory>
#include <vector>

constexpr int32_t kBenchInstitution = 1230000;

// One synthetic institution of the given number of divisions (30 faculties,
// 150 sites, one graduates sheet per division), built on first use. Only one
// lives at a time: asking for another shape drops the previous one.
struct BenchInstitution {
    explicit BenchInstitution(int divisions);
    ScriptedMessages messages;
    SyntheticFolder folder;
    InstitutionShape shape;
    QString divisionList; // "first,…,last" of the division sheets
    qint64 rows = 0;      // data rows of the institution
};
BenchInstitution& benchInstitution(int divisions);

// What the benchmarks build once and keep for all their runs holds windows,
// fonts and the working database, which must not outlive the application:
// every such holder ends when the benchmarks have run, the last built first.
void atBenchmarksEnd(std::function<void()> end);

// The one fixture of its type, built on first use and ended with the benchmarks.
template <class Fixture>
Fixture& builtOnce()
{
    static Fixture* built = nullptr;
    if (!built) {
        built = new Fixture;
        atBenchmarksEnd([] {
            delete built;
            built = nullptr;
        });
    }
    return *built;
}

// The benchmarks' main after it made its application: runs the benchmarks
// the arguments ask for, then ends what they kept.
int RunBenchmarks(int& argc, char** argv);


// A plain SQLite handle on the working database, for the floors.
class RawDatabase {
public:
    RawDatabase();
    ~RawDatabase();
    sqlite3* db() const { return db_; }
    // Prepares once; finalized with the handle.
    sqlite3_stmt* prepare(const QString& sql);
    void exec(const char* sql);

private:
    sqlite3* db_ = nullptr;
    std::vector<sqlite3_stmt*> statements_;
};

// The two floors of a summary of a table over a set of sheets ("3,7,12"), on
// a plain handle with statements prepared once: the summing query alone
// (every row of the sheets summed per s_id), and every row of the sheets read
// and written back once (sheet by sheet, in one transaction), the least a
// re-derivation of the sheets' rows can write.
class SummaryFloor {
public:
    SummaryFloor(const QString& table, const QString& sheetList);
    void query();
    void rewrite();
    qint64 rows() const { return rows_; }

private:
    RawDatabase raw_;
    sqlite3_stmt* read_;
    sqlite3_stmt* remove_;
    sqlite3_stmt* sum_ = nullptr;
    sqlite3_stmt* insert_ = nullptr;
    int columns_ = 0;
    qint64 rows_ = 0;
};

// Times one call in milliseconds.
double timeMs(const std::function<void()>& work);

// Runs the operation once per benchmark iteration, each time right after its
// floor, and reports the operation's time as the iteration time (the
// benchmark must use UseManualTime) with the medians as user counters
// floor_ms and ratio_to_floor. `rows` gives us_per_row for the growth runs.
// An operation that answers false stops the benchmark with an error.
void RunAgainstFloor(benchmark::State& state, const std::function<bool()>& operation,
                     const std::function<void()>& floor, qint64 rows,
                     const std::function<void()>& beforeEach = {});

// The growth of the resident set's peak while the work runs, in megabytes.
double PeakMemoryGrowthMb(const std::function<void()>& work);

// The three sizes of the growth runs.
void GrowthSizes(benchmark::internal::Benchmark* benchmark);
