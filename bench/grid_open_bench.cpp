#include "bench_support.h"
#include "synthetic_institution.h"

#include "core/connection_scope.h"
#include "core/globals.h"
#include "engine/form_build.h"
#include "engine/table_layout.h"
#include "engine/table_window.h"
#include "grids/grid_engine.h"
#include "grids/grid_store.h"
#include "platform/database.h"
#include "platform/fonts.h"
#include "platform/scripted_messages.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <QLabel>
#include <QLineEdit>

#include <chrono>
#include <functional>
#include <vector>

namespace {

constexpr int32_t kInstitution = 1230000;
// The largest grid window of a division sheet: 31 rows of 8 columns.
const QString kTable = QStringLiteral("a04t12");
constexpr int kRows = 31;
constexpr int kColumns = 8;

struct Institution {
    Institution()
    {
        setMessages(&messages);
        installFontSubstitutions();
        InitSharedFont();
        GenerateInstitution(kInstitution, shape);
        sheet = shape.firstDivision() + shape.divisions / 2;
    }
    ScriptedMessages messages;
    SyntheticFolder folder;
    InstitutionShape shape;
    int32_t sheet = 0;
};

Institution& institution() { return builtOnce<Institution>(); }

// The least any opening must do, on a plain SQLite handle held open as the
// program holds its own, statements prepared once: one transaction rewriting
// the sheet's rows of the table and the save stamp, then the rows read back.
class GridFloor {
public:
    GridFloor()
        : update_(raw_.prepare(QStringLiteral("UPDATE a04t12 SET o01 = o01, o02 = o02, o03 = o03, o04 = o04, "
                                              "o05 = o05, o06 = o06, o07 = o07, o08 = o08 WHERE l_id = ? AND s_id = ?"))),
          read_(raw_.prepare(QStringLiteral("SELECT o01, o02, o03, o04, o05, o06, o07, o08 FROM a04t12 WHERE l_id = ? "
                                            "ORDER BY s_id")))
    {
    }

    // The rows' values, row by row.
    std::vector<double> derive(int32_t sheet)
    {
        raw_.exec("BEGIN");
        for (int r = 1; r <= kRows; ++r) {
            sqlite3_bind_int(update_, 1, sheet);
            sqlite3_bind_int(update_, 2, r);
            sqlite3_step(update_);
            sqlite3_reset(update_);
        }
        // Every opening renews the save stamp, whatever changed.
        raw_.exec("DELETE FROM mentve; INSERT INTO mentve (int_id, ment_dat, beiro, ver, wtb_ver) "
                  "VALUES (1230000, '2026-12-12 12:00:00', 'x', '1.2.7', '1')");
        raw_.exec("COMMIT");
        std::vector<double> values;
        values.reserve(kRows * kColumns);
        sqlite3_bind_int(read_, 1, sheet);
        while (sqlite3_step(read_) == SQLITE_ROW)
            for (int c = 0; c < kColumns; ++c)
                values.push_back(sqlite3_column_double(read_, c));
        sqlite3_reset(read_);
        return values;
    }

    // The same, shown: a form with a text box per cell and a caption per row
    // and column, laid out on a grid.
    void open(int32_t sheet)
    {
        const std::vector<double> values = derive(sheet);
        QWidget form;
        constexpr int kWidth = 80;
        constexpr int kHeight = 20;
        for (int c = 0; c < kColumns; ++c)
            (new QLabel(QString::number(c + 1), &form))->setGeometry(200 + c * kWidth, 0, kWidth, kHeight);
        for (int r = 0; r < kRows; ++r) {
            (new QLabel(QStringLiteral("%1. sor").arg(r + 1), &form))->setGeometry(0, (r + 1) * kHeight, 200, kHeight);
            for (int c = 0; c < kColumns; ++c) {
                auto* cell = new QLineEdit(&form);
                cell->setGeometry(200 + c * kWidth, (r + 1) * kHeight, kWidth, kHeight);
                const std::size_t k = std::size_t(r * kColumns + c);
                cell->setText(k < values.size() ? QString::number(values[k]) : QString());
            }
        }
        benchmark::DoNotOptimize(form.children().size());
    }

private:
    RawDatabase raw_;
    sqlite3_stmt* update_;
    sqlite3_stmt* read_;
};

// Each iteration runs the floor beside the work, so that both meet the same
// machine load; the counters compare their means.
void report(benchmark::State& state, double total, double floorTotal)
{
    state.counters["floor_ms"] = floorTotal / double(state.iterations());
    state.counters["ratio_to_floor"] = total / floorTotal;
}

// Derive (carry-overs, stored formulas with the foreign-student totals) and
// load the sheet's rows, as every opening and reload does.
void DeriveAndLoadLargestGrid(benchmark::State& state)
{
    Institution& data = institution();
    GridFloor raw;
    double floor = 0;
    double total = 0;
    for (auto _ : state) {
        state.PauseTiming();
        floor += timeMs([&] { benchmark::DoNotOptimize(raw.derive(data.sheet)); });
        state.ResumeTiming();
        total += timeMs([&] {
            SharedConnectionScope connection;
            DeriveGridTable(kTable, data.sheet);
            benchmark::DoNotOptimize(ReadGridRows(kTable, data.sheet, kRows, kColumns));
        });
    }
    if (!data.messages.texts().isEmpty())
        state.SkipWithError("a message was shown");
    report(state, total, floor);
}

// The whole opening of the window: build, first layout, derive and load.
void OpenLargestGridWindow(benchmark::State& state)
{
    Institution& data = institution();
    GridFloor raw;
    double floor = 0;
    double total = 0;
    for (auto _ : state) {
        state.PauseTiming();
        floor += timeMs([&] { raw.open(data.sheet); });
        state.ResumeTiming();
        total += timeMs([&] {
            TableWindow window(kTable);
            window.setTag(QString::number(data.sheet));
            window.hooks = &gridEngine();
            if (!BuildTableForm(window)) {
                state.SkipWithError("the window was not built");
                return;
            }
            InitTableFormLayout(window);
            LoadTableFormData(window);
            benchmark::DoNotOptimize(window.cell(kRows, 0)->text());
        });
    }
    report(state, total, floor);
}

BENCHMARK(DeriveAndLoadLargestGrid)->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(OpenLargestGridWindow)->Unit(benchmark::kMillisecond)->Iterations(20);

} // namespace
