/*
 * Tests FailingVfs directly on a raw sqlite3 handle. arm(1) fails a single write and then lets
 * writes through. FromNth fails every write until disarm. An unarmed instance counts no
 * operations, and it stops being the default VFS once it goes out of scope.
 */
#include "support/failing_vfs.h"
#include "support/program_folder.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

namespace {

// A plain handle on a fresh WAL database, opened through whatever VFS is the
// default at the time.
class PlainDb {
public:
    explicit PlainDb(const QString& path)
    {
        // The handle takes whichever VFS is the default when it opens, so tests create FailingVfs
        // before PlainDb.
        sqlite3_open(path.toUtf8().constData(), &db_);
        exec("PRAGMA journal_mode=WAL; CREATE TABLE IF NOT EXISTS t(x)");
    }
    ~PlainDb() { sqlite3_close(db_); }
    int exec(const char* sqlText) { return sqlite3_exec(db_, sqlText, nullptr, nullptr, nullptr); }
    int count()
    {
        sqlite3_stmt* stmt = nullptr;
        sqlite3_prepare_v2(db_, "select count(*) from t", -1, &stmt, nullptr);
        sqlite3_step(stmt);
        const int n = sqlite3_column_int(stmt, 0);
        sqlite3_finalize(stmt);
        return n;
    }

private:
    sqlite3* db_ = nullptr;
};

} // namespace

TEST(FailingVfs, FailsTheNthWriteOnceThenLetsWritesThrough)
{
    ProgramFolder folder(false);
    FailingVfs vfs;
    // Built after vfs, so its writes go through the failing VFS.
    PlainDb db(folder.file("t.db"));
    vfs.arm(1);
    EXPECT_NE(db.exec("insert into t values(1)"), SQLITE_OK);
    EXPECT_TRUE(vfs.fired());
    EXPECT_EQ(db.exec("insert into t values(2)"), SQLITE_OK);
    // Only the second insert left a row; the failed first insert left nothing.
    EXPECT_EQ(db.count(), 1);
    // The counter includes operations beyond the one that failed.
    EXPECT_GT(vfs.operations(), 1);
}

TEST(FailingVfs, FromNthFailsEveryLaterWriteUntilDisarmed)
{
    ProgramFolder folder(false);
    FailingVfs vfs;
    PlainDb db(folder.file("t.db"));
    vfs.arm(1, FailMode::FromNth);
    EXPECT_NE(db.exec("insert into t values(1)"), SQLITE_OK);
    EXPECT_NE(db.exec("insert into t values(2)"), SQLITE_OK);
    vfs.disarm();
    EXPECT_EQ(db.exec("insert into t values(3)"), SQLITE_OK);
    // Both inserts made while armed left no row; only the one after disarm did.
    EXPECT_EQ(db.count(), 1);
}

TEST(FailingVfs, UnarmedCountsNothingAndGoesAwayWithItsScope)
{
    ProgramFolder folder(false);
    {
        FailingVfs vfs;
        PlainDb db(folder.file("t.db"));
        EXPECT_EQ(db.exec("insert into t values(1)"), SQLITE_OK);
        EXPECT_EQ(vfs.operations(), 0);
        EXPECT_FALSE(vfs.fired());
    }
    // After its scope ends, the failing VFS is no longer the default.
    EXPECT_STRNE(sqlite3_vfs_find(nullptr)->zName, "vorkela-failing");
}
