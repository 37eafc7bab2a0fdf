#include "bench_support.h"

#include "app/program.h"
#include "core/globals.h"
#include "core/main_hooks.h"
#include "platform/database.h"
#include "register/f_lajstrom.h"
#include "shell/main_window.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <QAbstractTableModel>
#include <QApplication>
#include <QTableView>

#include <algorithm>
#include <vector>

namespace {

constexpr int kRegisterColumns = 11;

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n == 0 ? 0 : n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

// The rows as read, shown as text: the least a view of them needs.
class PlainRows : public QAbstractTableModel {
public:
    std::vector<QStringList> rows;

    int rowCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : int(rows.size()); }
    int columnCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : kRegisterColumns; }
    QVariant data(const QModelIndex& index, int role) const override
    {
        if (role != Qt::DisplayRole || !index.isValid())
            return {};
        return rows[std::size_t(index.row())].value(index.column());
    }
};

// The least any start-up must do: open the working database, read the
// register's rows and show them in a plain model-based table view.
int registerFloor(const QString& databasePath)
{
    sqlite3* db = nullptr;
    sqlite3_open_v2(databasePath.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
    sqlite3_stmt* read = nullptr;
    sqlite3_prepare_v2(db, "SELECT * FROM LajstromUnion ORDER BY l_id", -1, &read, nullptr);
    const int columns = std::min(sqlite3_column_count(read), kRegisterColumns);
    PlainRows model;
    while (sqlite3_step(read) == SQLITE_ROW) {
        QStringList row;
        row.reserve(columns);
        for (int c = 0; c < columns; ++c)
            row << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(read, c)));
        model.rows.push_back(std::move(row));
    }
    sqlite3_finalize(read);
    sqlite3_close(db);
    QTableView view;
    view.setModel(&model);
    view.resize(1200, 800);
    view.show();
    QApplication::processEvents();
    return model.rowCount();
}

// From the start of the program to its main window with the register of
// every sheet of a large institution filled.
void StartUpToTheRegister(benchmark::State& state)
{
    BenchInstitution& data = benchInstitution(int(state.range(0)));
    const int sheets = 1 + data.shape.faculties + data.shape.sites + 2 * data.shape.divisions;
    std::vector<double> floorMs;
    std::vector<double> startMs;
    for (auto _ : state) {
        int floorRows = 0;
        floorMs.push_back(timeMs([&] { floorRows = registerFloor(databaseFilePath()); }));
        MainWindow* window = nullptr;
        startMs.push_back(timeMs([&] { window = StartProgram(data.folder.path(), &data.messages); }));
        state.SetIterationTime(startMs.back() / 1000.0);
        auto* reg = window ? window->findChild<f_lajstrom*>(QStringLiteral("f_lajstrom")) : nullptr;
        const bool filled = reg && reg->fxgLajstrom->model()->rowCount() == sheets && floorRows == sheets;
        delete window;
        // The program closes its connection on the way out; left open, the
        // next start-up would pay this run's checkpoint.
        resetDatabaseState();
        mainWindowHooks() = MainWindowHooks();
        QApplication::processEvents();
        if (!filled || !data.messages.texts().isEmpty()) {
            state.SkipWithError("the register was not filled");
            return;
        }
    }
    state.counters["floor_ms"] = median(floorMs);
    state.counters["ratio_to_floor"] = median(startMs) / median(floorMs);
    state.counters["us_per_row"] = median(startMs) * 1000.0 / double(data.rows);
}

BENCHMARK(StartUpToTheRegister)->Apply(GrowthSizes)->Iterations(5)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace
