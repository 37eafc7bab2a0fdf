#include "bench_support.h"
#include "synthetic_institution.h"

#include "calc/summary.h"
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
#include <sqlite3.h>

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
        setMdiHost(&host);
    }
    ScriptedMessages messages;
    SyntheticFolder folder;
    QString sheets;
    QMdiArea host;
};

Institution& institution()
{
    static Institution built;
    return built;
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n == 0 ? 0 : n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

// The least any summary must do: derive and sum the table over the sheets,
// then read the summed rows once on a plain SQLite handle.
void floorWork(const Institution& data)
{
    const SummaryTable summary = BuildSummaryTable(kTable, data.sheets, 0);
    sqlite3* db = nullptr;
    sqlite3_open_v2(databaseFilePath().toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v2(db, summary.sql.toUtf8().constData(), -1, &statement, nullptr);
    double sum = 0;
    while (sqlite3_step(statement) == SQLITE_ROW)
        for (int c = 0; c < sqlite3_column_count(statement); ++c)
            sum += sqlite3_column_double(statement, c);
    sqlite3_finalize(statement);
    sqlite3_close(db);
    benchmark::DoNotOptimize(sum);
}

// The register's summary of the institution: derive, the window, its fill.
void OpenInstitutionSummaryOfDivisionTable(benchmark::State& state)
{
    Institution& data = institution();
    f_lajstrom reg;
    const QString name = QStringLiteral("f_") + kTable;
    std::vector<double> floorMs;
    std::vector<double> openMs;
    for (auto _ : state) {
        floorMs.push_back(timeMs([&] { floorWork(data); }));
        openMs.push_back(timeMs([&] { reg.LoadSummary(kTable, 1, 1); }));
        state.SetIterationTime(openMs.back() / 1000.0);
        ChildWindow* window = reg.frmChildCollection.find(name);
        if (!window) {
            state.SkipWithError("no summary window");
            return;
        }
        window->closeWindow();
        QApplication::processEvents();
    }
    if (!data.messages.texts().isEmpty())
        state.SkipWithError("a message was shown");
    state.counters["floor_ms"] = median(floorMs);
    state.counters["ratio_to_floor"] = median(openMs) / median(floorMs);
}

BENCHMARK(OpenInstitutionSummaryOfDivisionTable)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);

} // namespace
