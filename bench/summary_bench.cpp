/*
 * Times opening the register's summary of table a04t06 over the whole synthetic institution and
 * compares it with the floors SummaryFloor offers. The Institution fixture is built once. It
 * generates the institution, lists its descendant sheets, installs the grid tables and hosts child
 * windows in a QMdiArea. Each round times the floor's query, then the query plus rewrite, then
 * LoadSummary on an f_lajstrom. The LoadSummary time is reported as the iteration time, and the
 * summary window is closed before the next round.
 */
#include "bench_support.h"
#include "synthetic_institution.h"

#include "core/globals.h"
#include "core/sheet_ids.h"
#include "engine/child_registry.h"
#include "engine/child_window.h"
#include "grids/grid_install.h"
#include "platform/database.h"
#include "platform/fonts.h"
#include "platform/scripted_messages.h"
#include "register/f_lajstrom.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QMdiArea>

#include <algorithm>
#include <chrono>
#include <functional>
#include <vector>

namespace {

constexpr int32_t kInstitution = 1230000;
// A division table summed over the whole institution.
const QString kTable = QStringLiteral("a04t06");

struct Institution {
    Institution()
    {
        setMessages(&messages);
        installFontSubstitutions();
        InitSharedFont();
        GenerateInstitution(kInstitution, InstitutionShape{});
        sheets = ListDescendantSheetIds(kInstitution, 1, 1);
        InstallGridTables();
        // Child windows open inside this area, which lives as long as the fixture.
        setMdiHost(&host);
    }
    ScriptedMessages messages;
    SyntheticFolder folder;
    QString sheets;
    QMdiArea host;
};

Institution& institution() { return builtOnce<Institution>(); }

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n == 0 ? 0 : n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

// The register's summary of the institution: derive, the window, its fill.
void OpenInstitutionSummaryOfDivisionTable(benchmark::State& state)
{
    Institution& data = institution();
    f_lajstrom reg;
    // The summary window is looked up by the table name with the f_ prefix, here f_a04t06.
    const QString name = QStringLiteral("f_") + kTable;
    SummaryFloor floor(kTable, data.sheets);
    std::vector<double> queryMs;
    std::vector<double> floorMs;
    std::vector<double> openMs;
    for (auto _ : state) {
        queryMs.push_back(timeMs([&] { floor.query(); }));
        floorMs.push_back(queryMs.back() + timeMs([&] { floor.rewrite(); }));
        openMs.push_back(timeMs([&] { reg.LoadSummary(kTable, 1, 1); }));
        // Only LoadSummary's time counts as the iteration time, because the benchmark uses manual
        // timing.
        state.SetIterationTime(openMs.back() / 1000.0);
        ChildWindow* window = reg.frmChildCollection.find(name);
        if (!window) {
            state.SkipWithError("no summary window");
            return;
        }
        // Closes the window and processes pending events before the next round.
        window->closeWindow();
        QApplication::processEvents();
    }
    // A text shown in any round marks the run failed after the loop.
    if (!data.messages.texts().isEmpty())
        state.SkipWithError("a message was shown");
    // The floor rewrites every derived row once besides the query; the query
    // alone shows what is left when nothing needs deriving.
    state.counters["floor_ms"] = median(floorMs);
    state.counters["ratio_to_floor"] = median(openMs) / median(floorMs);
    state.counters["query_floor_ms"] = median(queryMs);
    state.counters["ratio_to_query"] = median(openMs) / median(queryMs);
}

BENCHMARK(OpenInstitutionSummaryOfDivisionTable)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);

} // namespace
