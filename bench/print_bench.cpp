/*
 * Times building and writing the one-page printout of the a04t06 institution summary and compares
 * it with two floors taken from SummaryFloor. The Institution fixture is built once. It generates
 * a synthetic institution and keeps the list of its descendant sheets. Each round times three
 * things: SummaryFloor's rewrite, its query plus one blank PDF page, and the real printout. The
 * medians of the rounds give the counters.
 */
#include "bench_support.h"
#include "synthetic_institution.h"

#include "core/globals.h"
#include "core/sheet_ids.h"
#include "platform/database.h"
#include "platform/fonts.h"
#include "platform/scripted_messages.h"
#include "printing/print_output.h"
#include "printing/table_print.h"

#include <benchmark/benchmark.h>

#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>

#include <algorithm>
#include <vector>

namespace {

constexpr int32_t kInstitution = 1230000;
const QString kTable = QStringLiteral("a04t06");

struct Institution {
    Institution()
    {
        setMessages(&messages);
        installFontSubstitutions();
        InitSharedFont();
        // The print scale is set to 100 before any printout is built.
        PrintScalePercent = 100;
        GenerateInstitution(kInstitution, InstitutionShape{});
        // Kept as one string and passed to SummaryFloor.
        sheets = ListDescendantSheetIds(kInstitution, 1, 1);
    }
    ScriptedMessages messages;
    SyntheticFolder folder;
    QString sheets;
};

Institution& institution() { return builtOnce<Institution>(); }

// One blank A4 page, the least a printout writes.
void blankPage(const QString& pdf)
{
    QPdfWriter writer(pdf);
    // 1,440 dots per inch on landscape A4 with no margins.
    writer.setResolution(1440);
    writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Landscape, QMarginsF()));
    // Opening the painter starts the first page and its destruction at scope end finishes the PDF,
    // so the file is written with nothing drawn.
    QPainter painter(&writer);
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    // An even count averages the two middle values, e.g. 4.0, 5.0, 6.0, 7.0 gives 5.5; an empty
    // vector gives 0.
    return n == 0 ? 0 : n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

// Against two floors, each with one blank page: the summary's query and
// every derived row rewritten once, and the query alone.
void PrintInstitutionSummaryOfDivisionTable(benchmark::State& state)
{
    Institution& data = institution();
    QTemporaryDir scratch;
    const QString floorPdf = scratch.filePath(QStringLiteral("floor.pdf"));
    SummaryFloor floor(kTable, data.sheets);
    std::vector<double> queryMs;
    std::vector<double> floorMs;
    std::vector<double> printMs;
    for (auto _ : state) {
        // The rewrite is timed alone and added to the query time, so floorMs holds query plus
        // rewrite and queryMs the query with its blank page.
        const double rewriteMs = timeMs([&] { floor.rewrite(); });
        queryMs.push_back(timeMs([&] {
            floor.query();
            blankPage(floorPdf);
        }));
        floorMs.push_back(queryMs.back() + rewriteMs);
        printMs.push_back(timeMs([&] {
            // Anything but exactly one page marks the benchmark as failed; the return only leaves
            // the lambda, so the round's time is still recorded.
            const auto pages = BuildTablePrintout(TablePrintRequest{kTable, 1, 0, 1, 1, 1});
            if (pages.size() != 1) {
                state.SkipWithError("no page");
                return;
            }
            WritePrintDocument(pages[0].page, kTable);
        }));
    }
    state.counters["floor_ms"] = median(floorMs);
    state.counters["ratio_to_floor"] = median(printMs) / median(floorMs);
    state.counters["query_floor_ms"] = median(queryMs);
    state.counters["ratio_to_query"] = median(printMs) / median(queryMs);
}

BENCHMARK(PrintInstitutionSummaryOfDivisionTable)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace
