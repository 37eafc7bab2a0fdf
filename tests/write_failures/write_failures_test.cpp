// Every multi-statement write of the program, run again and again with one
// disk write or sync failing (and, in a second round, every one from then on):
// each time the database stays sound, every table is as it was before or as a
// clean run leaves it, the operation answers failure, and the user saw exactly
// one message. Some run with a page cache so small that their writes reach the
// disk before the commit, where a failure makes SQLite roll the whole
// transaction back by itself.
#include "calc/list_totals.h"
#include "calc/carry_overs.h"
#include "calc/rollups.h"
#include "calc/stored_formulas.h"
#include "calc/summary.h"
#include "calc/derived_tables.h"
#include "checking/check_runs.h"
#include "checking/checking_hooks.h"
#include "core/globals.h"
#include "core/new_sheet.h"
#include "exchange/data_file_loader.h"
#include "exchange/data_file_writer.h"
#include "platform/database.h"
#include "platform/scripted_messages.h"
#include "register/sheet_hierarchy.h"
#include "sheets/notes_store.h"
#include "sheets/sheet_store.h"
#include "sheets/unit_upkeep.h"
#include "support/failing_vfs.h"
#include "support/program_folder.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <QFile>

#include <algorithm>
#include <cctype>
#include <functional>
#include <limits>
#include <map>
#include <set>

namespace {

constexpr int32_t kInstitution = 1010000;

// Each table's rows, sorted, one string a row.
using Tables = std::map<std::string, std::vector<std::string>>;

// A plain handle on the folder's database, outside the program's own state.
class PlainHandle {
public:
    explicit PlainHandle(const QString& path)
    {
        // The handle is read-only, so inspecting the file between runs cannot change it.
        sqlite3_open_v2(path.toUtf8().constData(), &db_, SQLITE_OPEN_READONLY, nullptr);
    }
    ~PlainHandle() { sqlite3_close(db_); }

    QList<QStringList> rows(const QString& sqlText) const
    {
        QList<QStringList> result;
        sqlite3_stmt* stmt = nullptr;
        // A failed prepare yields one row holding the error text, so a broken query shows up as a
        // mismatch in a comparison instead of as an empty table.
        if (sqlite3_prepare_v2(db_, sqlText.toUtf8().constData(), -1, &stmt, nullptr) != SQLITE_OK)
            return {{QStringLiteral("prepare failed: ") + QString::fromUtf8(sqlite3_errmsg(db_))}};
        // Stepping stops at the first result that is not a row, error included, and keeps the rows
        // read so far.
        while (sqlite3_step(stmt) == SQLITE_ROW) {
            QStringList row;
            for (int c = 0; c < sqlite3_column_count(stmt); ++c) {
                const char* name = sqlite3_column_name(stmt, c);
                const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, c));
                // The save stamp's time differs between any two runs.
                const bool stampTime = QByteArray(name).compare("ment_dat", Qt::CaseInsensitive) == 0;
                // NULL becomes "<null>", so it stays distinct from an empty string in the compared
                // rows.
                row << (stampTime ? QStringLiteral("<time>") : text ? QString::fromUtf8(text) : QStringLiteral("<null>"));
            }
            result << row;
        }
        sqlite3_finalize(stmt);
        return result;
    }

private:
    sqlite3* db_ = nullptr;
};

struct Operation {
    const char* name;
    std::function<bool()> run;
    // Pages of SQLite's page cache during the run; 0 keeps the default.
    int cachePages = 0;
    // A check run succeeds when it reports its result.
    bool reports = false;
    // gtest prints the operation's name instead of a dump of the struct's bytes.
    friend void PrintTo(const Operation& op, std::ostream* out) { *out << op.name; }
};

// A check run's last words when it has stored its result.
bool isReport(const QString& text)
{
    return text == QStringLiteral("Az ellenőrzés nem talált hibát.")
        || text == QStringLiteral("Az ellenőrzés hibá(ka)t talált. Megtekinti a hibalistát ?");
}

HeaderValues institutionValues(int32_t id)
{
    return {{"int_id", id},       {"a01g02c01", "Dr. Kerekes Albin"}, {"a01g02c02", "rektor"},
            {"a01g02c03", "96/503-100"}, {"a01g02c04", "Bódi Ágnes"}, {"a01g02c05", "gazdasági igazgató"},
            {"a01g02c06", ""}};
}

// The ids here refer to what the fixture creates: sheets 1 to 7, sites 1010100 to 1010102, notes 1
// to 3, and the backup and package it writes. Each run starts from the pristine copy, so every
// operation finds them as built.
const std::vector<Operation>& operations()
{
    static const std::vector<Operation> list{
        {"sheet insert", [] { return InsertSTA("STA4TAG", kInstitution, 6, 2) != 0; }},
        {"sheet delete with renumbering", [] { return DeleteSTA(5, 4, "STA4TAGokl") == DeleteOutcome::Deleted; }},
        {"branch delete", [] { return DeleteBranch("6,7,"); }},
        {"sheet save",
         [] {
             // The institution change passes id 2030000, not kInstitution.
             return SaveSheetHeader(SheetKind::Faculty, 2, {{"a02g01c01", 1010100}, {"a02g02c01", "Dr. Teszt Elek"}});
         }},
        {"institution change", [] { return SaveSheetHeader(SheetKind::Institution, 1, institutionValues(2030000)); }},
        {"unit add",
         [] { return addUnit(UnitKind::Site, 1010100, "Új képzési hely", {"f_sta2kar", 2}).outcome == UnitOutcome::Done; }},
        {"unit rename",
         [] {
             return renameUnit(UnitKind::Site, 1010100, 1010102, "Átnevezett képzési hely", {"f_sta3kep", 6})
                 == UnitOutcome::Done;
         }},
        {"unit delete", [] { return deleteUnit(UnitKind::Site, 1010102, {"f_sta3kep", 6}) == UnitOutcome::Done; }},
        {"note store", [] { return StoreNote(kInstitution, 2, "a02t01s02o01", "érték", "kiegészítés").has_value(); }},
        {"note delete", [] { return DeleteNote(1); }},
        {"list totals", [] { return RecalcListTotals("a04t01", 4); }},
        {"stored recalculation", [] { return RecalculateStoredTable("a04t06", 4); }},
        {"carry-over", [] { return CarryOverTableValues("a04t08", 4); }},
        {"roll-up", [] { return RollUpChildSheets("a02t22", 2); }},
        {"summary re-derivation", [] { return BuildSummaryTable("a03t21", "3,6", 0).derived; }},
        {"data-file write", [] { return WriteDataFile(kInstitution, "adatfelelős", true, false, 0, QString(), 0); }},
        {"institution restore", [] { return RestoreInstitution(kInstitution, AppFolder + "/sysd/s1010000.sav"); }},
        {"package attach", [] { return AttachPackage(3, 1010101, AppFolder + "/data/s1010101.trn", 2, 0) != 0; }},
        {"institution restore, small cache",
         [] { return RestoreInstitution(kInstitution, AppFolder + "/sysd/s1010000.sav"); }, 10},
        {"package attach, small cache",
         [] { return AttachPackage(3, 1010101, AppFolder + "/data/s1010101.trn", 2, 0) != 0; }, 10},
        {"sheet check", [] { CheckDataSheet("f_sta4tag", 4); return true; }, 10, true},
        {"check after save", [] { CheckTableAfterSave("f_a04t09", kInstitution, 4); return true; }, 10, true},
        {"full check", [] { RunFullCheck(QString()); return true; }, 10, true},
    };
    return list;
}

class WriteFailures : public ::testing::Test {
protected:
    WriteFailures() : session_(folder_)
    {
        setMessages(&messages_);
        InitGlobals(folder_.path());
        CurrentInstitutionID = kInstitution;
        // These globals and the hook are set before the setup writes anything, and the destructor
        // clears the institution and the hooks again.
        CheckAfterSave = true;
        checkingHooks().recalculateDerivedTables = RecalculateDerivedTables;
        folder_.sql(QStringLiteral(
            "INSERT INTO sta1int (int_id, l_id, kapcs1) VALUES (1010000, 1, 0);"
            "INSERT INTO sta2kar (int_id, l_id, kapcs1, a02g01c01, Ellenorizve) VALUES (1010000, 2, 1, 1010100, 1);"
            "INSERT INTO sta3kep (int_id, l_id, kapcs1, a03g01c01, a03g02c01, Ellenorizve) "
            "VALUES (1010000, 3, 2, 1010100, 1010101, 1), (1010000, 6, 2, 1010100, 1010102, 1);"
            "INSERT INTO sta4tag (int_id, l_id, kapcs1, a04g02c01, Ellenorizve) "
            "VALUES (1010000, 4, 3, 1, 1), (1010000, 7, 6, 2, 1);"
            "INSERT INTO sta4tagokl (int_id, l_id, kapcs1, a04g02c01) VALUES (1010000, 5, 4, 1);"
            "INSERT INTO megjegyzes (id, int_id, l_id, cella, ertek, kieg) VALUES "
            "(1, 1010000, 2, 'a02t01s01o01', 'a', 'b'), (2, 1010000, 6, 'a03t15s01o01', 'c', 'd'), "
            "(3, 1010000, 7, 'a04t01s01o01', 'e', 'f');"));
        // Each pair gives a sheet's type table and its id, matching the rows inserted above, so
        // every sheet gets its data tables.
        const std::pair<const char*, int> sheets[] = {{"sta1int", 1}, {"sta2kar", 2}, {"sta3kep", 3}, {"sta4tag", 4},
                                                      {"sta4tagokl", 5}, {"sta3kep", 6}, {"sta4tag", 7}};
        for (const auto& [type, id] : sheets)
            EXPECT_TRUE(CreateSheetTables(type, id)) << type;
        // Values for the roll-ups, carry-overs and totals to move around.
        folder_.sql(QStringLiteral("UPDATE a03t15 SET o13 = s_id * 3 + l_id;"
                                   "UPDATE a04t01 SET o15 = s_id + l_id, o23 = s_id * 2, o24 = l_id;"
                                   "UPDATE a04t08 SET o01 = s_id, o02 = l_id, o03 = 1, o04 = 2, o05 = 3;"
                                   "UPDATE a04t06 SET o01 = s_id, o02 = l_id;"));
        // A backup and a package of the training site's branch to load back;
        // a note deleted afterwards, so the restore has something to bring back.
        EXPECT_TRUE(WriteDataFile(kInstitution, "oktint", false, false, 0, QString(), 0));
        // The package holds sheets 3, 4 and 5 of the training site's branch, at the path the
        // attach operations read.
        EXPECT_TRUE(WriteDataFile(kInstitution, "oktint", true, false, 3, "3,4,5,", 3));
        folder_.sql(QStringLiteral("DELETE FROM megjegyzes WHERE id = 3;"));
        // Setup must leave no message, so every message counted later comes from the operation
        // itself.
        EXPECT_TRUE(messages_.texts().isEmpty()) << messages_.texts().join('|').toStdString();
        resetDatabaseState();
        pristine_ = folder_.file("pristine.wtb");
        // The pristine copy is taken after the reset, and every run starts from this copy.
        EXPECT_TRUE(QFile::copy(folder_.databasePath(), pristine_));
    }
    ~WriteFailures() override
    {
        CurrentInstitutionID = 0;
        checkingHooks() = CheckingHooks();
    }

    void restore()
    {
        resetDatabaseState();
        // The -wal and -shm files go too, or SQLite would apply a leftover log from the last run
        // to the fresh copy.
        for (const char* suffix : {"", "-wal", "-shm"})
            QFile::remove(folder_.databasePath() + suffix);
        ASSERT_TRUE(QFile::copy(pristine_, folder_.databasePath()));
        // The institution and the message log are reset, so every run starts from the same globals
        // and an empty log.
        CurrentInstitutionID = kInstitution;
        messages_.clear();
    }

    Tables tables() const
    {
        PlainHandle db(folder_.databasePath());
        Tables result;
        // Every user table is read; SQLite's own sqlite_ tables are left out.
        for (const QStringList& name : db.rows("SELECT name FROM sqlite_master WHERE type = 'table' "
                                               "AND name NOT LIKE 'sqlite_%'")) {
            std::vector<std::string> rows;
            for (const QStringList& row : db.rows("SELECT * FROM \"" + name[0] + "\""))
                rows.push_back(row.join(QChar(0x1F)).toStdString());
            std::sort(rows.begin(), rows.end());
            result[name[0].toStdString()] = std::move(rows);
        }
        return result;
    }

    QString integrity() const
    {
        PlainHandle db(folder_.databasePath());
        // A sound file gives the single row "ok"; a query with no row gives an empty string, which
        // also fails the check.
        return db.rows("PRAGMA integrity_check").value(0).value(0);
    }

    // Runs the operation with the program's connection held throughout, so
    // the failing writes are the operation's own and not the closing checkpoint's.
    bool runHeld(const Operation& op, int nth, FailMode mode)
    {
        EXPECT_TRUE(RefSharedConnection(true));
        if (op.cachePages > 0) {
            // The cache size is set on the held connection, so it lasts only for this run.
            EXPECT_TRUE(sql::exec(QStringLiteral("PRAGMA cache_size=%1").arg(op.cachePages)).ok);
        }
        vfs_.arm(nth, mode);
        const bool ran = op.run();
        // The VFS is disarmed before the connection is released, so the closing checkpoint is
        // neither failed nor counted.
        vfs_.disarm();
        // A reporting operation that returned true but whose last message is not a report counts
        // as failed.
        const bool ok = ran && (!op.reports || (!messages_.texts().isEmpty() && isReport(messages_.texts().last())));
        RefSharedConnection(false);
        resetDatabaseState();
        return ok;
    }

    // The writes and syncs to fail: the first few (the log's header and first
    // pages), the last few (the commit), and an even spread between.
    static std::set<int> pointsToTry(int total)
    {
        // With 30 operations this gives 1 to 4 and 27 to 30 at the ends, plus 4, 7, 10, 13, 17,
        // 20, 23 and 26 between, 15 points in all. With total 2 it gives only 1 and 2, because the
        // set drops the repeats.
        constexpr int kEnds = 4;
        constexpr int kBetween = 8;
        std::set<int> points;
        for (int i = 1; i <= std::min(kEnds, total); ++i) {
            points.insert(i);
            points.insert(total + 1 - i);
        }
        for (int i = 1; i <= kBetween; ++i)
            points.insert(1 + (total - 1) * i / (kBetween + 1));
        return points;
    }

    void failAt(const Operation& op, int nth, FailMode mode, const Tables& before, const Tables& after)
    {
        // Every failure point starts again from the pristine copy, so one failed run cannot affect
        // the next.
        restore();
        const bool ok = runHeld(op, nth, mode);
        const std::string where = QStringLiteral("%1, failure at %2%3")
                                      .arg(op.name)
                                      .arg(nth)
                                      .arg(mode == FailMode::Once ? "" : " onwards")
                                      .toStdString();
        // If the run never reached the nth write, the checks below would test nothing. This ASSERT
        // leaves only failAt, and the test goes on to the next point.
        ASSERT_TRUE(vfs_.fired()) << where;
        EXPECT_FALSE(ok) << where;
        EXPECT_EQ(messages_.texts().size(), 1) << where << ": " << messages_.texts().join(" | ").toStdString();
        EXPECT_EQ(integrity(), "ok") << where;
        // Tables are judged one by one: each must match its state either before or after the clean
        // run, never a mix of rows.
        for (const auto& [table, rows] : tables())
            EXPECT_TRUE(rows == before.at(table) || rows == after.at(table)) << where << ": table " << table << " is half-written";
    }

    // Declared first, the VFS is built before and destroyed after the folder and its session.
    FailingVfs vfs_;
    ProgramFolder folder_;
    ProgramFolderSession session_;
    ScriptedMessages messages_;
    QString pristine_;
};

} // namespace

class EachWrite : public WriteFailures, public ::testing::WithParamInterface<Operation> {};

TEST_P(EachWrite, FailedDiskWritesLeaveTheDatabaseWholeAndAreShownOnce)
{
    const Operation& op = GetParam();
    // The before state is read from the freshly restored pristine copy.
    restore();
    const Tables before = tables();
    // A clean run counts the writes and syncs and gives the state after.
    restore();
    // A failure point of INT_MAX never fires, so this run only counts the writes and syncs and
    // yields the after state.
    ASSERT_TRUE(runHeld(op, std::numeric_limits<int>::max(), FailMode::Once))
        << messages_.texts().join(" | ").toStdString();
    if (!op.reports) {
        EXPECT_TRUE(messages_.texts().isEmpty()) << messages_.texts().join(" | ").toStdString();
    }
    const int total = vfs_.operations();
    const Tables after = tables();
    // An operation that changes nothing would make every failure run pass the table check
    // trivially.
    EXPECT_TRUE(after != before) << "the operation changed nothing";
    ASSERT_GT(total, 0);
    for (const int nth : pointsToTry(total)) {
        failAt(op, nth, FailMode::Once, before, after);
        // Each point is tried twice: one failing write, then every write failing from that point
        // on.
        failAt(op, nth, FailMode::FromNth, before, after);
    }
    RecordProperty("failure_points", total);
    std::printf("%s: %d failure points\n", op.name, total);
}

INSTANTIATE_TEST_SUITE_P(WriteFailures, EachWrite, ::testing::ValuesIn(operations()),
                         [](const ::testing::TestParamInfo<Operation>& info) {
                             std::string name;
                             // gtest accepts only alphanumeric test names, so "institution
                             // restore, small cache" becomes "institutionrestoresmallcache".
                             for (const char c : std::string(info.param.name))
                                 if (std::isalnum(static_cast<unsigned char>(c)))
                                     name += c;
                             return name;
                         });
