/*
 * Benchmarks writing an institution's backup file against a floor that writes the same bytes
 * directly through SQLite. BackupFloor prepares one statement per table listed in tablak when it
 * is built; run then streams every row as UTF-16 text, with a byte order mark, a header per table,
 * tab-separated fields and a closing marker, written out in chunks and synced. The benchmark first
 * requires the floor's file to match the real backup byte for byte, then times both in each
 * iteration, and finally records the peak memory growth of one more backup and the bytes
 * processed.
 */
#include "bench_support.h"

#include "core/globals.h"
#include "exchange/data_file_writer.h"
#include "platform/database.h"

#include <QDir>
#include <QFile>

#include <charconv>
#include <cstdio>
#include <unistd.h>
#include <string>
#include <vector>

namespace {

bool writeBackup() { return WriteDataFile(kBenchInstitution, QStringLiteral("bench"), false, false, 0, QString(), 0); }

QString backupPath() { return QDir(AppFolder).filePath(QStringLiteral("sysd/s1230000.sav")); }

// The least any backup must do: read every row of the institution once,
// table by table in section order (statements prepared once), format the
// fields and write the same bytes in chunks, synced to the disk.
class BackupFloor {
public:
    BackupFloor()
    {
        // ORDER BY poz fixes the order of the sections in the file.
        sqlite3_stmt* tables = raw_.prepare(QStringLiteral("SELECT tablanev, szerk FROM tablak ORDER BY poz"));
        while (sqlite3_step(tables) == SQLITE_ROW) {
            const QString name = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(tables, 0)));
            // Tables with szerk 6 take the rows whose Rnint matches that of the row with Azonosito
            // equal to the bound id and whose UtolagFelvett is 1. The statements of both forms
            // have one parameter, which run binds to the institution id.
            const QString sql = sqlite3_column_int(tables, 1) == 6
                ? QStringLiteral("SELECT * FROM %1 WHERE Rnint = (SELECT Rnint FROM %1 WHERE Azonosito = ?) "
                                 "AND UtolagFelvett = 1").arg(name)
                : QStringLiteral("SELECT * FROM %1 WHERE int_id = ?").arg(name);
            Section section{(QStringLiteral("***") + name + QStringLiteral("\r\n")).toStdU16String(), raw_.prepare(sql), {}};
            for (int c = 0; c < sqlite3_column_count(section.rows); ++c) {
                // sqlite3_column_decltype gives null for a column that has no declared type, so it
                // counts as Plain. The match is by prefix, so any type beginning with BOOLEAN or
                // DATETIME gets that kind.
                const char* type = sqlite3_column_decltype(section.rows, c);
                const std::string declared = type ? type : "";
                section.kinds.push_back(declared.rfind("BOOLEAN", 0) == 0 ? Kind::Boolean
                                        : declared.rfind("DATETIME", 0) == 0 ? Kind::DateTime
                                                                             : Kind::Plain);
            }
            sections_.push_back(std::move(section));
        }
    }

    void run(const QString& path)
    {
        FILE* file = std::fopen(path.toLocal8Bit().constData(), "wb");
        chunk_.clear();
        // The byte order mark is the first unit, written in the host's byte order like everything
        // fwrite writes.
        chunk_ += u'\xFEFF';
        for (Section& section : sections_) {
            chunk_ += section.header;
            sqlite3_bind_int64(section.rows, 1, kBenchInstitution);
            while (sqlite3_step(section.rows) == SQLITE_ROW) {
                for (std::size_t c = 0; c < section.kinds.size(); ++c) {
                    // A NULL field appends nothing, so it shows as nothing between two tabs.
                    if (c > 0)
                        chunk_ += u'\t';
                    appendField(section.rows, int(c), section.kinds[c]);
                }
                chunk_ += u"\r\n";
                // The threshold counts UTF-16 units, so a chunk is written out at about 64K units,
                // or 128 KiB.
                if (chunk_.size() >= 64 * 1024)
                    flush(file);
            }
            sqlite3_reset(section.rows);
        }
        chunk_ += u"@#@1\r\n";
        flush(file);
        // A backup that replaces the previous one must be on the disk.
        std::fflush(file);
        // fflush only passes stdio's buffer to the kernel; fsync waits until the data is on the
        // disk.
        fsync(fileno(file));
        std::fclose(file);
    }

private:
    enum class Kind { Plain, Boolean, DateTime };
    struct Section {
        std::u16string header;
        sqlite3_stmt* rows;
        std::vector<Kind> kinds;
    };

    void flush(FILE* file)
    {
        std::fwrite(chunk_.data(), sizeof(char16_t), chunk_.size(), file);
        chunk_.clear();
    }

    void appendAscii(const char* first, const char* last)
    {
        for (; first != last; ++first)
            chunk_ += char16_t(*first);
    }

    void appendField(sqlite3_stmt* row, int c, Kind kind)
    {
        const int type = sqlite3_column_type(row, c);
        if (type == SQLITE_NULL)
            return;
        if (kind == Kind::Boolean) {
            chunk_ += sqlite3_column_double(row, c) != 0 ? u"True" : u"False";
            return;
        }
        // A double in fixed notation needs at most 309 integer digits plus its fraction, which
        // fits in 512 characters.
        char buffer[512];
        if (type == SQLITE_INTEGER) {
            appendAscii(buffer, std::to_chars(buffer, buffer + sizeof buffer, sqlite3_column_int64(row, c)).ptr);
            return;
        }
        if (type == SQLITE_FLOAT) {
            const double x = sqlite3_column_double(row, c);
            // Zero is written as "0", which also keeps -0.0 from printing with a sign.
            if (x == 0)
                chunk_ += u'0';
            else
                appendAscii(buffer, std::to_chars(buffer, buffer + sizeof buffer, x, std::chars_format::fixed).ptr);
            return;
        }
        const auto* text = static_cast<const char16_t*>(sqlite3_column_text16(row, c));
        // sqlite3_column_bytes16 counts bytes, so halving it gives UTF-16 units.
        const int length = sqlite3_column_bytes16(row, c) / 2;
        if (kind == Kind::DateTime && length == 19) { // yyyy-MM-dd HH:mm:ss -> yyyy.MM.d HH:mm
            chunk_.append(text, 4).append(u".").append(text + 5, 2).append(u".");
            // A day of "05" is written as "5", while "15" stays "15"; the six units from index 10
            // keep the space and HH:mm and drop the seconds.
            chunk_.append(text + 8 + (text[8] == u'0'), text[8] == u'0' ? 1 : 2).append(text + 10, 6);
            return;
        }
        // Tabs and line breaks inside text become spaces, so they cannot be read as field or row
        // separators.
        for (int k = 0; k < length; ++k)
            chunk_ += text[k] == u'\t' || text[k] == u'\r' || text[k] == u'\n' ? u' ' : text[k];
    }

    RawDatabase raw_;
    std::vector<Section> sections_;
    std::u16string chunk_;
};

QByteArray contents(const QString& path)
{
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    return file.readAll();
}

void BackupOfTheInstitution(benchmark::State& state)
{
    BenchInstitution& data = benchInstitution(int(state.range(0)));
    // A backup counts as done only if the write succeeds and no message was shown.
    const auto backup = [&] { return writeBackup() && data.messages.texts().isEmpty(); };
    const QString floorPath = QDir(AppFolder).filePath(QStringLiteral("sysd/floor.sav"));
    BackupFloor floor;
    floor.run(floorPath);
    // The floor is only a fair lower bound if it writes exactly the backup's bytes, so any
    // difference stops the benchmark before timing begins.
    if (!backup() || contents(backupPath()) != contents(floorPath)) {
        state.SkipWithError("the floor does not write the backup's bytes");
        return;
    }
    RunAgainstFloor(state, backup, [&] { floor.run(floorPath); }, data.rows);
    // One more backup, outside the timed loop, measures peak memory growth.
    state.counters["peak_rss_growth_mb"] = PeakMemoryGrowthMb([&] { writeBackup(); });
    // The byte count uses the size of the last backup file for every iteration.
    state.SetBytesProcessed(state.iterations() * QFile(backupPath()).size());
}

BENCHMARK(BackupOfTheInstitution)->Apply(GrowthSizes)->Iterations(5)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace
