#include "bench_support.h"

#include "calc/summary.h"
#include "platform/database.h"

#include <optional>
#include <vector>

namespace {

bool summarize(const BenchInstitution& data)
{
    const SummaryTable summary = BuildSummaryTable(QStringLiteral("a04t06"), data.divisionList, 0);
    return summary.derived && sql::query(summary.sql).recordCount() == 26 && data.messages.texts().isEmpty();
}

// The least any summary of a04t06 must do: read the division sheets' rows
// once, write them back once (sheet by sheet, in one transaction, statements
// prepared once) and run the summing query.
class SummaryFloor {
public:
    explicit SummaryFloor(const BenchInstitution& data)
        : read_(raw_.prepare(QStringLiteral("SELECT * FROM a04t06 WHERE l_id IN (%1) ORDER BY l_id, s_id")
                                 .arg(data.divisionList))),
          remove_(raw_.prepare(QStringLiteral("DELETE FROM a04t06 WHERE int_id = ? AND l_id = ?"))),
          sum_(raw_.prepare(BuildSummaryTable(QStringLiteral("a04t06"), data.divisionList, 0).sql))
    {
        columns_ = sqlite3_column_count(read_);
        QStringList marks;
        for (int c = 0; c < columns_; ++c)
            marks << QStringLiteral("?");
        insert_ = raw_.prepare(QStringLiteral("INSERT INTO a04t06 VALUES (%1)").arg(marks.join(',')));
    }

    qint64 rows() const { return rows_; }

    void run()
    {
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
        for (std::size_t first = 0; first < values.size(); first += columns_) {
            if (*values[first + 1] != sheet) {
                sheet = *values[first + 1];
                sqlite3_bind_int64(remove_, 1, qint64(*values[first]));
                sqlite3_bind_int64(remove_, 2, qint64(sheet));
                sqlite3_step(remove_);
                sqlite3_reset(remove_);
            }
            for (int c = 0; c < columns_; ++c) {
                const auto& value = values[first + c];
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
        raw_.exec("COMMIT");
        while (sqlite3_step(sum_) == SQLITE_ROW)
            benchmark::DoNotOptimize(sqlite3_column_double(sum_, 1));
        sqlite3_reset(sum_);
    }

private:
    RawDatabase raw_;
    sqlite3_stmt* read_;
    sqlite3_stmt* remove_;
    sqlite3_stmt* sum_;
    sqlite3_stmt* insert_ = nullptr;
    int columns_ = 0;
    qint64 rows_ = 0;
};

// The summary of a04t06 over every division sheet: carry-overs, stored
// formulas and the write-back of each sheet, then the summing query.
void SummaryWithRederivation(benchmark::State& state)
{
    BenchInstitution& data = benchInstitution(int(state.range(0)));
    if (!summarize(data)) { // the first run brings the derived values in
        state.SkipWithError("the summary failed");
        return;
    }
    SummaryFloor floor(data);
    floor.run();
    RunAgainstFloor(state, [&] { return summarize(data); }, [&] { floor.run(); }, floor.rows());
}

BENCHMARK(SummaryWithRederivation)->Apply(GrowthSizes)->Iterations(5)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace
