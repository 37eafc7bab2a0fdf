/*
 * Supplies the shared machinery of the benchmarks: a synthetic institution kept across runs, a
 * registry of end actions, a plain SQLite handle whose statements are prepared once, the summary
 * floors built on it, and measures of time and memory. benchInstitution and builtOnce register
 * their teardown through atBenchmarksEnd, and RunBenchmarks runs those teardowns newest first,
 * only after benchmark::Shutdown and while the caller's application still exists. RunAgainstFloor
 * alternates a floor and an operation in each iteration and reports medians as counters.
 */
#include "bench_support.h"

#include "core/globals.h"
#include "platform/database.h"

#include <QFile>

#include <malloc.h>

#include <algorithm>
#include <fstream>
#include <optional>
#include <stdexcept>
#include <string>

BenchInstitution::BenchInstitution(int divisions)
{
    // The message target is set before the institution is generated, so messages from generation
    // reach this member as well.
    setMessages(&messages);
    // GenerateInstitution reads the shape, so the division count must be set before the call.
    shape.divisions = divisions;
    GenerateInstitution(kBenchInstitution, shape);
    QStringList ids;
    // The ids run upward from firstDivision(); with a first division of 200 and 3 divisions the
    // list is "200,201,202".
    for (int k = 0; k < shape.divisions; ++k)
        ids << QString::number(shape.firstDivision() + k);
    divisionList = ids.join(QLatin1Char(','));
    // The count has no filter by institution: it sums the rows of every table listed in tablak,
    // and RunAgainstFloor divides by this total to give us_per_row.
    const Recordset tables = sql::query(QStringLiteral("SELECT tablanev FROM tablak"));
    for (const QVariantList& table : tables.rows())
        rows += sql::scalar(QStringLiteral("SELECT count(*) FROM %1").arg(table.value(0).toString())).toLongLong();
}

BenchInstitution& benchInstitution(int divisions)
{
    static std::unique_ptr<BenchInstitution> current;
    // A request for the same division count reuses the built institution; any other count rebuilds
    // it.
    if (current && current->shape.divisions == divisions)
        return *current;
    // The teardown is registered only on the first build, because the lambda reaches the same
    // static pointer for every later institution.
    if (!current)
        atBenchmarksEnd([] { current.reset(); });
    // Resetting before constructing destroys the previous institution first, so two never exist at
    // once.
    current.reset();
    current = std::make_unique<BenchInstitution>(divisions);
    return *current;
}

namespace {

// The vector is built on first use, so registrations work regardless of when the first one
// happens.
std::vector<std::function<void()>>& benchmarksEnds()
{
    static std::vector<std::function<void()>> ends;
    return ends;
}

} // namespace

void atBenchmarksEnd(std::function<void()> end) { benchmarksEnds().push_back(std::move(end)); }

int RunBenchmarks(int& argc, char** argv)
{
    // Initialize removes the flags it recognises from argc and argv.
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::vector<std::function<void()>>& ends = benchmarksEnds();
    while (!ends.empty()) {
        // Each end is moved out and popped before it runs, so an end that registers further ends
        // cannot invalidate the one being called, and the loop runs those too.
        const std::function<void()> end = std::move(ends.back());
        ends.pop_back();
        end();
    }
    // The result is 0 even when a benchmark was skipped with an error.
    return 0;
}

RawDatabase::RawDatabase()
{
    const QByteArray path = databaseFilePath().toUtf8();
    // The file is opened read-write without the create flag, so a missing database throws instead
    // of creating an empty file.
    if (sqlite3_open_v2(path.constData(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr) != SQLITE_OK)
        throw std::runtime_error("the working database does not open");
    exec("PRAGMA journal_mode=WAL");
}

RawDatabase::~RawDatabase()
{
    // Every prepared statement is finalized before the handle closes, because sqlite3_close
    // refuses to close a connection that still has unfinalized statements.
    for (sqlite3_stmt* stmt : statements_)
        sqlite3_finalize(stmt);
    sqlite3_close(db_);
}

sqlite3_stmt* RawDatabase::prepare(const QString& sql)
{
    sqlite3_stmt* stmt = nullptr;
    const QByteArray text = sql.toUtf8();
    // A length of -1 reads the SQL up to its terminating NUL; on failure the exception carries
    // SQLite's message followed by the SQL text.
    if (sqlite3_prepare_v3(db_, text.constData(), -1, SQLITE_PREPARE_PERSISTENT, &stmt, nullptr) != SQLITE_OK)
        throw std::runtime_error(std::string(sqlite3_errmsg(db_)) + ": " + text.toStdString());
    statements_.push_back(stmt);
    return stmt;
}

void RawDatabase::exec(const char* sql)
{
    char* error = nullptr;
    if (sqlite3_exec(db_, sql, nullptr, nullptr, &error) != SQLITE_OK) {
        // The message is copied before sqlite3_free releases it; a failure that gives no text
        // reports "?".
        const std::string message = error ? error : "?";
        sqlite3_free(error);
        throw std::runtime_error(message);
    }
}

// raw_ is declared before read_ and remove_, so the handle is open before these initializers
// prepare on it.
SummaryFloor::SummaryFloor(const QString& table, const QString& sheetList)
    : read_(raw_.prepare(QStringLiteral("SELECT * FROM %1 WHERE l_id IN (%2) ORDER BY l_id, s_id").arg(table, sheetList))),
      remove_(raw_.prepare(QStringLiteral("DELETE FROM %1 WHERE int_id = ? AND l_id = ?").arg(table)))
{
    columns_ = sqlite3_column_count(read_);
    QStringList marks;
    QStringList sums{QStringLiteral("s_id")};
    for (int c = 0; c < columns_; ++c) {
        marks << QStringLiteral("?");
        // The first three columns are not summed; with five columns a,b,c,d,e the query becomes
        // SELECT s_id,Sum(d),Sum(e).
        if (c >= 3)
            sums << QStringLiteral("Sum(%1)").arg(QString::fromUtf8(sqlite3_column_name(read_, c)));
    }
    // The INSERT names no columns, so it relies on SELECT * returning the table's own column
    // order.
    insert_ = raw_.prepare(QStringLiteral("INSERT INTO %1 VALUES (%2)").arg(table, marks.join(',')));
    sum_ = raw_.prepare(QStringLiteral("SELECT %1 FROM %2 WHERE l_id IN (%3) GROUP BY s_id ORDER BY s_id")
                            .arg(sums.join(','), table, sheetList));
}

void SummaryFloor::query()
{
    double total = 0;
    // Column 0 is s_id and is skipped; every sum of every group is added to one total, and a NULL
    // sum reads as 0.0.
    while (sqlite3_step(sum_) == SQLITE_ROW)
        for (int c = 1; c < sqlite3_column_count(sum_); ++c)
            total += sqlite3_column_double(sum_, c);
    sqlite3_reset(sum_);
    benchmark::DoNotOptimize(total);
}

void SummaryFloor::rewrite()
{
    // All rows are buffered before any delete, so the read never steps over rows this method is
    // removing. A NULL is kept as nullopt, which lets it be written back as NULL.
    std::vector<std::optional<double>> values;
    while (sqlite3_step(read_) == SQLITE_ROW)
        for (int c = 0; c < columns_; ++c)
            values.push_back(sqlite3_column_type(read_, c) == SQLITE_NULL
                                 ? std::nullopt
                                 : std::optional<double>(sqlite3_column_double(read_, c)));
    sqlite3_reset(read_);
    rows_ = qint64(values.size()) / columns_;
    raw_.exec("BEGIN");
    double sheet = -1;
    for (std::size_t first = 0; first < values.size(); first += std::size_t(columns_)) {
        // Rows come ordered by l_id, so each sheet's rows are contiguous; with column 1 values
        // 3,3,7 the sheet's rows are deleted twice, before the first row and before the third.
        if (*values[first + 1] != sheet) {
            sheet = *values[first + 1];
            sqlite3_bind_int64(remove_, 1, qint64(*values[first]));
            sqlite3_bind_int64(remove_, 2, qint64(sheet));
            sqlite3_step(remove_);
            sqlite3_reset(remove_);
        }
        // The first three columns are bound as integers and the rest as doubles.
        for (int c = 0; c < columns_; ++c) {
            const auto& value = values[first + std::size_t(c)];
            if (!value)
                sqlite3_bind_null(insert_, c + 1);
            else if (c < 3)
                sqlite3_bind_int64(insert_, c + 1, qint64(*value));
            else
                sqlite3_bind_double(insert_, c + 1, *value);
        }
        sqlite3_step(insert_);
        sqlite3_reset(insert_);
    }
    // Every delete and insert runs inside one transaction.
    raw_.exec("COMMIT");
}

double timeMs(const std::function<void()>& work)
{
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

namespace {

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    // {3,1,2} gives 2, {4,1,3,2} gives (2+3)/2 = 2.5, and an empty vector gives 0.
    return n == 0 ? 0 : n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

} // namespace

void RunAgainstFloor(benchmark::State& state, const std::function<bool()>& operation,
                     const std::function<void()>& floor, qint64 rows, const std::function<void()>& beforeEach)
{
    std::vector<double> operationMs;
    std::vector<double> floorMs;
    for (auto _ : state) {
        // beforeEach runs before the floor and again before the operation, so both start from the
        // same state.
        if (beforeEach)
            beforeEach();
        floorMs.push_back(timeMs(floor));
        if (beforeEach)
            beforeEach();
        bool done = false;
        operationMs.push_back(timeMs([&] { done = operation(); }));
        if (!done) {
            state.SkipWithError("the operation failed");
            // Returning here leaves the counters unset.
            return;
        }
        // Only the operation's time becomes the iteration time; the floor is kept for the counters
        // alone.
        state.SetIterationTime(operationMs.back() / 1000.0);
    }
    const double floorMedian = median(floorMs);
    state.counters["floor_ms"] = floorMedian;
    // An operation median of 30 ms against a floor median of 12 ms gives 2.5.
    state.counters["ratio_to_floor"] = median(operationMs) / floorMedian;
    // A 30 ms median over 60,000 rows gives 30 × 1000 / 60,000 = 0.5 microseconds per row.
    state.counters["us_per_row"] = median(operationMs) * 1000.0 / double(rows);
}

namespace {

long statusKb(const char* field)
{
    std::ifstream status("/proc/self/status");
    std::string line;
    const std::string prefix = std::string(field) + ":";
    while (std::getline(status, line))
        if (line.rfind(prefix, 0) == 0)
            return std::stol(line.substr(prefix.size()));
    return 0;
}

} // namespace

double PeakMemoryGrowthMb(const std::function<void()>& work)
{
    // Freed memory goes back to the system first, so that the work's own
    // needs show; writing 5 to clear_refs resets the peak to the current
    // resident set.
    malloc_trim(0);
    std::ofstream("/proc/self/clear_refs") << "5";
    const long before = statusKb("VmRSS");
    work();
    // VmHWM is the peak resident set; a growth of 51,200 kB reports 50 MB.
    return double(statusKb("VmHWM") - before) / 1024.0;
}

void GrowthSizes(benchmark::internal::Benchmark* benchmark)
{
    // Each size becomes one run of every benchmark this is applied to, with the division count in
    // range(0).
    for (const int divisions : {250, 1000, 4000})
        benchmark->Arg(divisions);
}
