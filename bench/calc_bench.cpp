#include "bench_support.h"

#include "calc/summary.h"
#include "platform/database.h"

namespace {

bool summarize(const BenchInstitution& data)
{
    const SummaryTable summary = BuildSummaryTable(QStringLiteral("a04t06"), data.divisionList, 0);
    return summary.derived && sql::query(summary.sql).recordCount() == 26 && data.messages.texts().isEmpty();
}

// The summary of a04t06 over every division sheet: carry-overs, stored
// formulas and the write-back of each sheet, then the summing query.
void SummaryWithRederivation(benchmark::State& state)
{
    BenchInstitution& data = benchInstitution(int(state.range(0)));
    if (!summarize(data)) { // the first run brings the derived values in
        state.SkipWithError("the summary failed");
        return;
    }
    // Against the floor that runs the query and rewrites every derived row once.
    SummaryFloor floor(QStringLiteral("a04t06"), data.divisionList);
    floor.rewrite();
    RunAgainstFloor(state, [&] { return summarize(data); }, [&] {
        floor.rewrite();
        floor.query();
    }, floor.rows());
}

BENCHMARK(SummaryWithRederivation)->Apply(GrowthSizes)->Iterations(5)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace
