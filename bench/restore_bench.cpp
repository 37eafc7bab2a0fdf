#include "synthetic_institution.h"

#include "core/globals.h"
#include "exchange/data_file.h"
#include "exchange/data_file_loader.h"
#include "exchange/data_file_writer.h"
#include "platform/database.h"
#include "platform/scripted_messages.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>

#include <vector>

namespace {

constexpr int32_t kInstitution = 1230000;

// The 1,000-division institution and its backup, made once.
struct Institution {
    Institution()
    {
        setMessages(&messages);
        GenerateInstitution(kInstitution, InstitutionShape{});
        EnteringParty = QStringLiteral("bench");
        written = WriteDataFile(kInstitution, EnteringParty, false, false, 0, QString(), 0);
    }
    ScriptedMessages messages;
    SyntheticFolder folder;
    QString backupPath = QDir(AppFolder).filePath(QStringLiteral("sysd/s1230000.sav"));
    bool written = false;
};

Institution& institution()
{
    static Institution built;
    return built;
}

// The least any restore must do, in plain SQLite: in one transaction empty
// the listed tables, read the file, and insert its rows through one prepared
// statement per section with the values bound.
bool restoreFloor(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QStringList lines = DataFileLines(file.readAll());
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(databaseFilePath().toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK)
        return false;
    bool ok = sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr) == SQLITE_OK;
    sqlite3_stmt* insert = nullptr;
    std::vector<ColumnKind> kinds;
    for (const QString& line : lines) {
        if (!ok)
            break;
        if (line.startsWith(QLatin1String("@")))
            continue;
        if (line.startsWith(QLatin1String("***"))) {
            sqlite3_finalize(insert);
            insert = nullptr;
            const QByteArray table = line.mid(3).toUtf8();
            if (table == "intezmenyek")
                continue;
            const QByteArray empty = table == "forms" ? "DELETE FROM forms WHERE int_id <> 0" : "DELETE FROM " + table;
            sqlite3_stmt* shape = nullptr;
            ok = sqlite3_exec(db, empty.constData(), nullptr, nullptr, nullptr) == SQLITE_OK
                && sqlite3_prepare_v2(db, ("SELECT * FROM " + table).constData(), -1, &shape, nullptr) == SQLITE_OK;
            const int columns = shape ? sqlite3_column_count(shape) : 0;
            kinds.clear();
            QByteArray sql = "INSERT INTO " + table + " VALUES (?";
            for (int c = 0; c < columns; ++c) {
                const char* type = sqlite3_column_decltype(shape, c);
                kinds.push_back(ColumnKindOf(QString::fromUtf8(type ? type : "")));
                if (c > 0)
                    sql += ",?";
            }
            sqlite3_finalize(shape);
            ok = ok && sqlite3_prepare_v2(db, (sql + ")").constData(), -1, &insert, nullptr) == SQLITE_OK;
            continue;
        }
        if (!insert)
            continue;
        const QStringList fields = line.split(QLatin1Char('\t'));
        for (int c = 0; c < int(kinds.size()); ++c) {
            QVariant value;
            DataFileFieldValue(fields.value(c), kinds[size_t(c)], value);
            if (value.isNull())
                sqlite3_bind_null(insert, c + 1);
            else if (value.typeId() == QMetaType::LongLong)
                sqlite3_bind_int64(insert, c + 1, value.toLongLong());
            else if (value.typeId() == QMetaType::Double)
                sqlite3_bind_double(insert, c + 1, value.toDouble());
            else
                sqlite3_bind_text16(insert, c + 1, value.toString().utf16(), -1, SQLITE_TRANSIENT);
        }
        ok = sqlite3_step(insert) == SQLITE_DONE && sqlite3_reset(insert) == SQLITE_OK;
    }
    sqlite3_finalize(insert);
    ok = ok && sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK;
    if (!ok)
        sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(db);
    return ok;
}

void RestoreOfTheInstitution(benchmark::State& state)
{
    Institution& data = institution();
    if (!data.written) {
        state.SkipWithError("the backup failed");
        return;
    }
    double restoreMs = 0;
    double floorMs = 0;
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        if (!RestoreInstitution(kInstitution, data.backupPath) || !data.messages.texts().isEmpty()) {
            state.SkipWithError(data.messages.texts().join(QLatin1Char('|')).toStdString().c_str());
            return;
        }
        restoreMs += double(timer.nsecsElapsed()) / 1e6;
        state.PauseTiming();
        timer.restart();
        if (!restoreFloor(data.backupPath)) {
            state.SkipWithError("the floor failed");
            return;
        }
        floorMs += double(timer.nsecsElapsed()) / 1e6;
        state.ResumeTiming();
    }
    state.counters["floor_ms"] = floorMs / double(state.iterations());
    state.counters["ratio_to_floor"] = restoreMs / floorMs;
}

BENCHMARK(RestoreOfTheInstitution)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
