#include "synthetic_institution.h"

#include "calc/rollups.h"
#include "calc/summary.h"
#include "core/globals.h"
#include "platform/database.h"
#include "platform/scripted_messages.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

constexpr int32_t kInstitution = 1230000;

// One institution of 30 faculties, 150 sites and 1,000 divisions with their
// graduates sheets, built once for every benchmark.
struct Institution {
    Institution()
    {
        setMessages(&messages);
        GenerateInstitution(kInstitution, shape);
        QStringList ids;
        for (int k = 0; k < shape.divisions; ++k)
            ids << QString::number(shape.firstDivision() + k);
        divisions = ids.join(QLatin1Char(','));
    }
    ScriptedMessages messages;
    SyntheticFolder folder;
    InstitutionShape shape;
    QString divisions;
};

Institution& institution()
{
    static Institution built;
    return built;
}

// The summary of a04t06 over every division sheet: carry-overs, stored
// formulas and the write-back of each sheet, then the summing query.
void SummaryWithRederivation(benchmark::State& state)
{
    Institution& data = institution();
    for (auto _ : state) {
        const SummaryTable summary = BuildSummaryTable(QStringLiteral("a04t06"), data.divisions, 0);
        if (!summary.derived || sql::query(summary.sql).recordCount() != 26 || !data.messages.texts().isEmpty()) {
            state.SkipWithError("the summary failed");
            break;
        }
    }
}

// The floor: the same rows read once and written back once, sheet by sheet,
// in one transaction.
void ReadAndRewriteFloor(benchmark::State& state)
{
    Institution& data = institution();
    for (auto _ : state) {
        Recordset rows = sql::query(QStringLiteral("SELECT * FROM a04t06 WHERE l_id IN (%1) ORDER BY l_id, s_id")
                                        .arg(data.divisions));
        Transaction transaction;
        int first = 0;
        const auto& all = rows.rows();
        while (first < static_cast<int>(all.size())) {
            const QVariant sheet = all[first][1];
            int last = first;
            QStringList tuples;
            QVariantList params;
            while (last < static_cast<int>(all.size()) && all[last][1] == sheet) {
                tuples << QStringLiteral("(%1)").arg(QStringList(rows.fieldCount(), QStringLiteral("?")).join(','));
                params << all[last];
                ++last;
            }
            sql::exec(QStringLiteral("DELETE FROM a04t06 WHERE int_id = ? AND l_id = ?"), {kInstitution, sheet});
            sql::exec(QStringLiteral("INSERT INTO a04t06 VALUES %1").arg(tuples.join(',')), params);
            first = last;
        }
        transaction.commit();
    }
}

void RollUpOfTheInstitution(benchmark::State& state)
{
    institution();
    for (auto _ : state)
        benchmark::DoNotOptimize(RollUpChildSheets(QStringLiteral("a01t24"), 1));
}

BENCHMARK(SummaryWithRederivation)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(ReadAndRewriteFloor)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(RollUpOfTheInstitution)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace
