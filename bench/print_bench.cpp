#include "bench_support.h"
#include "synthetic_institution.h"

#include "calc/summary.h"
#include "core/globals.h"
#include "core/sheet_ids.h"
#include "platform/database.h"
#include "platform/fonts.h"
#include "platform/scripted_messages.h"
#include "printing/print_output.h"
#include "printing/table_print.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>

#include <chrono>

namespace {

constexpr int32_t kInstitution = 1230000;
const QString kTable = QStringLiteral("a04t06");

struct Institution {
    Institution()
    {
        setMessages(&messages);
        installFontSubstitutions();
        InitSharedFont();
        PrintScalePercent = 100;
        GenerateInstitution(kInstitution, InstitutionShape{});
        sheets = ListDescendantSheetIds(kInstitution, 1, 1);
    }
    ScriptedMessages messages;
    SyntheticFolder folder;
    QString sheets;
};

Institution& institution()
{
    static Institution built;
    return built;
}

// The least any printout of the summary must do: derive and sum the table
// over the sheets, read the summed rows, and write one A4 page.
void floorWork(const Institution& data, const QString& pdf)
{
    const SummaryTable summary = BuildSummaryTable(kTable, data.sheets, 0);
    sqlite3* db = nullptr;
    sqlite3_open_v2(databaseFilePath().toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v2(db, summary.sql.toUtf8().constData(), -1, &statement, nullptr);
    int rows = 0;
    while (sqlite3_step(statement) == SQLITE_ROW)
        ++rows;
    sqlite3_finalize(statement);
    sqlite3_close(db);
    benchmark::DoNotOptimize(rows);
    QPdfWriter writer(pdf);
    writer.setResolution(1440);
    writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Landscape, QMarginsF()));
    QPainter painter(&writer);
}

void PrintInstitutionSummaryOfDivisionTable(benchmark::State& state)
{
    Institution& data = institution();
    QTemporaryDir scratch;
    double floor = 1e300;
    for (int i = 0; i < 3; ++i)
        floor = std::min(floor, timeMs([&] { floorWork(data, scratch.filePath(QStringLiteral("floor.pdf"))); }));
    double total = 0;
    for (auto _ : state) {
        total += timeMs([&] {
            const auto pages = BuildTablePrintout(TablePrintRequest{kTable, 1, 0, 1, 1, 1});
            if (pages.size() != 1) {
                state.SkipWithError("no page");
                return;
            }
            WritePrintDocument(pages[0].page, kTable);
        });
    }
    const double mean = total / double(state.iterations());
    state.counters["floor_ms"] = floor;
    state.counters["ratio_to_floor"] = mean / floor;
}

BENCHMARK(PrintInstitutionSummaryOfDivisionTable)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
