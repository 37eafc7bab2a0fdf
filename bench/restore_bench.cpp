/*
 * Times restoring a synthetic institution from its backup file against a floor written in plain
 * SQLite. It also records the peak memory growth of one restore and of one probe of the same file,
 * and the file's size. The backup is written once per benchmark call, and RunAgainstFloor drives
 * both the program's restore and RestoreFloor over it. RestoreFloor streams the file in UTF-16
 * chunks and splits it into lines at CR LF. It starts a new insert statement at each section
 * header line and binds each tab-separated field by its column's declared type. A failed floor
 * run, or a probe that does not return level 1, marks the benchmark as failed.
 */
#include "bench_support.h"

#include "core/globals.h"
#include "exchange/data_file_loader.h"
#include "exchange/data_file_probe.h"
#include "exchange/data_file_writer.h"
#include "platform/database.h"

#include <QDir>
#include <QFileInfo>

#include <charconv>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

namespace {

// The file name under the sysd folder of AppFolder is the same one later handed to the probe.
QString backupPath() { return QDir(AppFolder).filePath(QStringLiteral("sysd/s1230000.sav")); }

// The least any restore must do, in plain SQLite: in one transaction empty
// each listed table, read the file a chunk at a time, and insert its rows
// through one prepared statement per section, every field converted to its
// column's type and bound.
class RestoreFloor {
public:
    // Returns false when the file cannot be opened or any line fails; in the second case the whole
    // transaction is rolled back.
    bool run(const QString& path)
    {
        FILE* file = std::fopen(path.toLocal8Bit().constData(), "rb");
        if (!file)
            return false;
        raw_.exec("BEGIN");
        buffer_.clear();
        std::size_t start = 0;
        bool ok = true;
        // Reads 32,768 UTF-16 units per chunk, taking the bytes as host-order char16_t with no
        // byte swapping.
        char16_t chunk[32 * 1024];
        for (;;) {
            const std::size_t read = std::fread(chunk, sizeof(char16_t), std::size(chunk), file);
            // Drops the lines already handled before appending, so the buffer holds only the
            // unfinished tail plus the new chunk; a line split across chunks is completed on the
            // next pass.
            buffer_.erase(0, start);
            start = 0;
            buffer_.append(chunk, read);
            std::size_t end = 0;
            // Each CR LF ends a line, and start moves past its two units.
            while (ok && (end = buffer_.find(u"\r\n", start)) != std::u16string::npos) {
                ok = line(std::u16string_view(buffer_).substr(start, end - start));
                start = end + 2;
            }
            // The loop ends at end of file or on the first failed line.
            if (read == 0 || !ok)
                break;
        }
        std::fclose(file);
        // Finalizes the last section's insert before committing or rolling back.
        finishSection();
        raw_.exec(ok ? "COMMIT" : "ROLLBACK");
        return ok;
    }

private:
    enum class Kind { Text, Integer, Real, Boolean, DateTime };

    // Maps the declared type by its prefix, e.g. INTEGER gives Integer and VARCHAR(50) gives Text;
    // a null or unknown declaration falls back to Text.
    static Kind kindOf(const char* declared)
    {
        const std::string_view type = declared ? declared : "";
        if (type.starts_with("INTEGER"))
            return Kind::Integer;
        if (type.starts_with("REAL"))
            return Kind::Real;
        if (type.starts_with("BOOLEAN"))
            return Kind::Boolean;
        if (type.starts_with("DATETIME"))
            return Kind::DateTime;
        return Kind::Text;
    }

    void finishSection()
    {
        sqlite3_finalize(insert_);
        insert_ = nullptr;
    }

    // Each section header empties its table and prepares one INSERT with a placeholder per column,
    // recording each column's Kind in the same order.
    bool header(std::u16string_view name)
    {
        finishSection();
        const QByteArray table = QString::fromStdU16String(std::u16string(name)).toUtf8();
        // The intezmenyek section is skipped: no statement is prepared, so line ignores its rows
        // until the next header.
        if (table == "intezmenyek")
            return true;
        // For forms, only rows with a nonzero int_id are removed, keeping those with int_id 0.
        const QByteArray empty = table == "forms" ? "DELETE FROM forms WHERE int_id <> 0" : "DELETE FROM " + table;
        sqlite3_stmt* shape = nullptr;
        // SELECT * is prepared but never stepped, only to read the column count and declared
        // types.
        if (sqlite3_exec(raw_.db(), empty.constData(), nullptr, nullptr, nullptr) != SQLITE_OK
            || sqlite3_prepare_v2(raw_.db(), ("SELECT * FROM " + table).constData(), -1, &shape, nullptr) != SQLITE_OK)
            return false;
        kinds_.clear();
        // A placeholder is appended per column after the first, e.g. three columns give VALUES
        // (?,?,?).
        QByteArray sql = "INSERT INTO " + table + " VALUES (?";
        for (int c = 0; c < sqlite3_column_count(shape); ++c) {
            kinds_.push_back(kindOf(sqlite3_column_decltype(shape, c)));
            if (c > 0)
                sql += ",?";
        }
        sqlite3_finalize(shape);
        return sqlite3_prepare_v2(raw_.db(), (sql + ")").constData(), -1, &insert_, nullptr) == SQLITE_OK;
    }

    // Trims spaces on both ends, and an empty field binds NULL. Text binds the UTF-16 view in
    // place with SQLITE_STATIC, which holds because buffer_ is only changed between chunks, after
    // every line in it has been stepped.
    bool bind(int parameter, std::u16string_view field, Kind kind)
    {
        while (!field.empty() && field.front() == u' ')
            field.remove_prefix(1);
        while (!field.empty() && field.back() == u' ')
            field.remove_suffix(1);
        if (field.empty())
            return sqlite3_bind_null(insert_, parameter) == SQLITE_OK;
        if (kind == Kind::Text)
            return sqlite3_bind_text16(insert_, parameter, field.data(), int(field.size() * 2), SQLITE_STATIC) == SQLITE_OK;
        // Non-text fields are narrowed unit by unit to 8-bit characters, cut to 63 and
        // zero-terminated.
        char ascii[64];
        const std::size_t size = std::min(field.size(), sizeof ascii - 1);
        for (std::size_t i = 0; i < size; ++i)
            ascii[i] = char(field[i]);
        ascii[size] = 0;
        switch (kind) {
        case Kind::Integer: {
            qint64 number = 0;
            // from_chars leaves 0 in place when the field does not start with a number.
            std::from_chars(ascii, ascii + size, number);
            return sqlite3_bind_int64(insert_, parameter, number) == SQLITE_OK;
        }
        case Kind::Real: {
            double number = 0;
            std::from_chars(ascii, ascii + size, number);
            return sqlite3_bind_double(insert_, parameter, number) == SQLITE_OK;
        }
        case Kind::Boolean:
            // Only a leading T, t or 1 binds 1; anything else binds 0.
            return sqlite3_bind_int(insert_, parameter, ascii[0] == 'T' || ascii[0] == 't' || ascii[0] == '1') == SQLITE_OK;
        case Kind::DateTime: {
            int year = 0, month = 0, day = 0, hour = 0, minute = 0;
            // Reads year.month.day hour:minute and always writes seconds as 00; parts not matched
            // stay 0, so a value with no time part becomes 00:00:00.
            std::sscanf(ascii, "%d.%d.%d %d:%d", &year, &month, &day, &hour, &minute);
            char iso[32];
            const int length = std::snprintf(iso, sizeof iso, "%04d-%02d-%02d %02d:%02d:00", year, month, day, hour, minute);
            // SQLITE_TRANSIENT makes SQLite copy the text, because iso is a local buffer.
            return sqlite3_bind_text(insert_, parameter, iso, length, SQLITE_TRANSIENT) == SQLITE_OK;
        }
        case Kind::Text:
            break;
        }
        return false;
    }

    bool line(std::u16string_view text)
    {
        // A leading byte order mark is dropped before the line is looked at.
        if (!text.empty() && text.front() == u'\xFEFF')
            text.remove_prefix(1);
        // A line starting with *** opens a section whose table name follows the three stars.
        if (text.starts_with(u"***"))
            return header(text.substr(3));
        // Lines before any section, inside a skipped section, or starting with @ are ignored.
        if (!insert_ || text.starts_with(u"@"))
            return true;
        std::size_t from = 0;
        // Fields are split at tabs by column position; since from is clamped to the line's end,
        // missing trailing fields bind as empty, that is NULL.
        for (std::size_t c = 0; c < kinds_.size(); ++c) {
            std::size_t tab = text.find(u'\t', from);
            if (tab == std::u16string_view::npos)
                tab = text.size();
            if (!bind(int(c) + 1, text.substr(std::min(from, text.size()), tab - std::min(from, text.size())), kinds_[c]))
                return false;
            from = tab + 1;
        }
        // Each row is stepped and reset, reusing one statement for the whole section.
        return sqlite3_step(insert_) == SQLITE_DONE && sqlite3_reset(insert_) == SQLITE_OK;
    }

    RawDatabase raw_;
    // Keeps the unread tail of the file between chunks.
    std::u16string buffer_;
    // Null between sections and after a skipped header, which makes line ignore data rows.
    sqlite3_stmt* insert_ = nullptr;
    // One entry per column of the current section's table, in column order.
    std::vector<Kind> kinds_;
};

// Restores the backup of an institution of 250, 1,000 and 4,000 divisions
// against the floor; the peak memory of the restore and of the probe must
// not grow with the file.
void RestoreOfTheInstitution(benchmark::State& state)
{
    BenchInstitution& institution = benchInstitution(int(state.range(0)));
    EnteringParty = QStringLiteral("bench");
    // The backup is written once, outside the timed rounds; a failed write skips the benchmark.
    if (!WriteDataFile(kBenchInstitution, EnteringParty, false, false, 0, QString(), 0)) {
        state.SkipWithError("the backup failed");
        return;
    }
    const QString path = backupPath();
    bool floorOk = true;
    // The floor's result is folded across rounds, so a single failed floor run marks the whole
    // benchmark failed after the loop.
    RunAgainstFloor(
        state,
        [&] { return RestoreInstitution(kBenchInstitution, path) && institution.messages.texts().isEmpty(); },
        [&] { floorOk = RestoreFloor().run(path) && floorOk; }, institution.rows);
    if (!floorOk) {
        state.SkipWithError("the floor failed");
        return;
    }
    // Measured with one more restore after the timed rounds.
    state.counters["restore_peak_rss_growth_mb"] =
        PeakMemoryGrowthMb([&] { RestoreInstitution(kBenchInstitution, path); });
    DataFileProbe probe;
    state.counters["probe_peak_rss_growth_mb"] =
        PeakMemoryGrowthMb([&] { probe = ProbeDataFile(QDir(AppFolder).filePath(QStringLiteral("sysd")),
                                                       QStringLiteral("s1230000.sav"), QStringLiteral("@#@")); });
    // Level 1 is the only probe result accepted.
    if (probe.Level != 1)
        state.SkipWithError("the probe refused the backup");
    // Size in mebibytes, e.g. 3,145,728 bytes gives 3.
    state.counters["file_mb"] = double(QFileInfo(path).size()) / (1024.0 * 1024.0);
}

BENCHMARK(RestoreOfTheInstitution)->Apply(GrowthSizes)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);

} // namespace
