#include "synthetic_institution.h"

#include "core/globals.h"
#include "exchange/data_file_writer.h"
#include "platform/database.h"
#include "platform/scripted_messages.h"

#include <benchmark/benchmark.h>

#include <QDir>
#include <QFile>

namespace {

constexpr int32_t kInstitution = 1230000;

// The default shape (1,000 divisions), built once for every benchmark.
struct Institution {
    Institution()
    {
        setMessages(&messages);
        GenerateInstitution(kInstitution, InstitutionShape{});
    }
    ScriptedMessages messages;
    SyntheticFolder folder;
    QString backupPath = QDir(AppFolder).filePath(QStringLiteral("sysd/s1230000.sav"));
};

Institution& institution()
{
    static Institution built;
    return built;
}

bool writeBackup() { return WriteDataFile(kInstitution, QStringLiteral("bench"), false, false, 0, QString(), 0); }

void BackupOfTheInstitution(benchmark::State& state)
{
    Institution& data = institution();
    for (auto _ : state) {
        if (!writeBackup() || !data.messages.texts().isEmpty()) {
            state.SkipWithError("the backup failed");
            break;
        }
    }
    state.SetBytesProcessed(state.iterations() * QFile(data.backupPath).size());
}

// The floor: every row of the institution read table by table in section
// order, and the backup's bytes, encoded beforehand, written to a file.
void ReadRowsAndWriteBytesFloor(benchmark::State& state)
{
    Institution& data = institution();
    if (!writeBackup()) {
        state.SkipWithError("the backup failed");
        return;
    }
    QFile backup(data.backupPath);
    backup.open(QIODevice::ReadOnly);
    const QByteArray bytes = backup.readAll();
    backup.close();
    const Recordset tables = sql::query(QStringLiteral("SELECT tablanev FROM tablak ORDER BY poz"));
    for (auto _ : state) {
        qsizetype rows = 0;
        for (const QVariantList& table : tables.rows())
            rows += sql::query(QStringLiteral("SELECT * FROM %1 WHERE int_id = ?").arg(table.value(0).toString()),
                               {kInstitution})
                        .recordCount();
        benchmark::DoNotOptimize(rows);
        QFile file(QDir(AppFolder).filePath(QStringLiteral("sysd/floor.sav")));
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) {
            state.SkipWithError("writing the bytes failed");
            break;
        }
    }
    state.SetBytesProcessed(state.iterations() * bytes.size());
}

BENCHMARK(BackupOfTheInstitution)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(ReadRowsAndWriteBytesFloor)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace
