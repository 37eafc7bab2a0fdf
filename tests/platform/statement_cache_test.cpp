/*
 * Tests the statement cache, which reuses a prepared statement when the same SQL text runs again
 * while the shared connection is held. The cases are: a statement reused after a failed step, a
 * query that failed partway, a cursor abandoned partway or still open, cursor column metadata, a
 * schema change and its rollback, and closing the connection. The fixture creates table proba with
 * a trigger that rejects negative v and takes the shared connection for the whole test. Its
 * destructor releases the connection unless the test has already done so.
 */
#include "platform/database.h"
#include "platform/scripted_messages.h"
#include "support/program_folder.h"

#include <gtest/gtest.h>

#include <QFile>

#include <optional>

namespace {

// Statements run while the shared connection is held, so that every repeated
// text comes from the statement cache.
class StatementCacheTest : public ::testing::Test {
protected:
    // Fields initialise in declaration order, so folder_ is built before session_ receives it;
    // swapping the two field declarations would hand session_ an unbuilt folder.
    StatementCacheTest() : session_(folder_)
    {
        setMessages(&messages_);
        // The trigger aborts any insert with v < 0 and the error text 'tiltott', which gives a
        // failing step on demand.
        folder_.sql("CREATE TABLE proba (v INTEGER, t TEXT);"
                    "CREATE TRIGGER tilt BEFORE INSERT ON proba WHEN NEW.v < 0 BEGIN SELECT RAISE(ABORT, 'tiltott'); END;");
        // held_ records whether the reference was taken, so the destructor releases only a
        // reference that is still held.
        held_ = RefSharedConnection(true);
    }
    ~StatementCacheTest() override
    {
        if (held_)
            RefSharedConnection(false);
    }

    // Reads every v in ascending order, showing exactly which inserts landed.
    static QList<qlonglong> values()
    {
        QList<qlonglong> result;
        Recordset rows = sql::query("SELECT v FROM proba ORDER BY v");
        for (; !rows.eof(); rows.moveNext())
            result << rows.value(0).toLongLong();
        return result;
    }

    ProgramFolder folder_;
    ProgramFolderSession session_;
    ScriptedMessages messages_;
    bool held_ = false;
};

} // namespace

TEST_F(StatementCacheTest, StatementThatFailedRunsAgainCorrectly)
{
    const QString insert = "INSERT INTO proba (v, t) VALUES (?, ?)";
    ASSERT_TRUE(sql::exec(insert, {1, "egy"}).ok);
    // The value -1 fires the trigger, so this step fails and the trigger's message comes back in
    // the result.
    const SqlResult refused = sql::exec(insert, {-1, "mínusz"});
    EXPECT_FALSE(refused.ok);
    EXPECT_TRUE(refused.message.contains("tiltott")) << refused.message.toStdString();
    // Reused after the failed step: runs, with the new values and no leftover binding.
    EXPECT_TRUE(sql::exec(insert, {2, "kettő"}).ok);
    EXPECT_TRUE(sql::exec(insert, {3}).ok);
    EXPECT_EQ(values(), (QList<qlonglong>{1, 2, 3}));
    EXPECT_TRUE(sql::scalar("SELECT t FROM proba WHERE v = 3").isNull());
    EXPECT_EQ(sql::scalar("SELECT t FROM proba WHERE v = 2").toString(), "kettő");
}

TEST_F(StatementCacheTest, QueryThatFailedMidwayStartsOverOnReuse)
{
    // The third row's t is not valid JSON, so json(t) fails only when a query reaches v = 3.
    ASSERT_TRUE(sql::exec("INSERT INTO proba (v, t) VALUES (1, '[1]'), (2, '[2]'), (3, '{rossz')").ok);
    const QString select = "SELECT v, json(t) FROM proba WHERE v <= ? ORDER BY v";
    SqlResult result;
    // With the bound 3 the step fails at the third row; the recordset comes back closed and
    // result.ok is false.
    EXPECT_FALSE(sql::query(select, {3}, &result).isOpen());
    EXPECT_FALSE(result.ok);
    // The same text with the bound 2 must start from the first row and yield rows 1 and 2 without
    // error.
    const Recordset rows = sql::query(select, {2}, &result);
    ASSERT_TRUE(result.ok) << result.message.toStdString();
    EXPECT_EQ(rows.recordCount(), 2);
}

TEST_F(StatementCacheTest, CursorLeftMidwayStartsOverOnReuse)
{
    ASSERT_TRUE(sql::exec("INSERT INTO proba (v) VALUES (1), (2), (3)").ok);
    const QString select = "SELECT v FROM proba ORDER BY v";
    {
        // The cursor goes out of scope still positioned on the first of three rows.
        sql::Cursor first(select);
        ASSERT_TRUE(first.next());
        EXPECT_EQ(first.integer(0), 1);
    }
    sql::Cursor again(select);
    QList<qlonglong> seen;
    while (again.next())
        seen << again.integer(0);
    EXPECT_TRUE(again.result().ok);
    EXPECT_EQ(seen, (QList<qlonglong>{1, 2, 3}));
    // The same text while a cursor on it is still open gets a statement of its own.
    sql::Cursor outer(select);
    ASSERT_TRUE(outer.next());
    // While outer sits on row 1, a full query of the same text still returns all 3 rows, and outer
    // then continues to row 2.
    EXPECT_EQ(sql::query(select).recordCount(), 3);
    ASSERT_TRUE(outer.next());
    EXPECT_EQ(outer.integer(0), 2);
}

TEST_F(StatementCacheTest, CursorGivesKindsTypesAndFailures)
{
    ASSERT_TRUE(sql::exec("INSERT INTO proba (v, t) VALUES (7, 'hét'), (NULL, NULL)").ok);
    // SQLite sorts NULL below any number, so with DESC the row with 7 comes first and the NULL row
    // second.
    sql::Cursor rows("SELECT v, t, 2.5 FROM proba ORDER BY v DESC");
    ASSERT_EQ(rows.columnCount(), 3);
    EXPECT_EQ(rows.declaredType(0), "INTEGER");
    EXPECT_EQ(rows.columnName(1), "t");
    // A literal column has no declared type, so an empty string comes back.
    EXPECT_TRUE(rows.declaredType(2).isEmpty());
    ASSERT_TRUE(rows.next());
    EXPECT_EQ(rows.kind(0), sql::Cursor::Kind::Integer);
    EXPECT_EQ(rows.text(1), u"hét");
    EXPECT_EQ(rows.kind(2), sql::Cursor::Kind::Real);
    ASSERT_TRUE(rows.next());
    EXPECT_EQ(rows.kind(0), sql::Cursor::Kind::Null);
    EXPECT_FALSE(rows.next());
    EXPECT_TRUE(rows.result().ok);

    // Preparing against a missing table fails: next() returns false and the error message names
    // the table.
    sql::Cursor missing("SELECT * FROM nincs_ilyen");
    EXPECT_FALSE(missing.next());
    EXPECT_FALSE(missing.result().ok);
    EXPECT_TRUE(missing.result().message.contains("nincs_ilyen"));
}

TEST_F(StatementCacheTest, SchemaChangeAndItsRollbackAreSeen)
{
    const QString all = "SELECT * FROM proba";
    EXPECT_EQ(sql::query(all).fieldCount(), 2);
    {
        // The transaction is never committed, so the ALTER is rolled back at the closing brace;
        // inside it, the cached text must already see three columns.
        Transaction transaction;
        ASSERT_TRUE(sql::exec("ALTER TABLE proba ADD COLUMN uj REAL").ok);
        const Recordset widened = sql::query(all);
        EXPECT_EQ(widened.fieldCount(), 3);
        EXPECT_EQ(widened.fieldName(2), "uj");
        EXPECT_EQ(widened.declaredType(2), "REAL");
    } // rolled back
    // After the rollback the same text sees two columns again, and the row holds only v and t.
    ASSERT_TRUE(sql::exec("INSERT INTO proba (v, t) VALUES (5, 'öt')").ok);
    const Recordset narrowed = sql::query(all);
    ASSERT_EQ(narrowed.fieldCount(), 2);
    EXPECT_EQ(narrowed.rows().front(), (QVariantList{5, "öt"}));
}

TEST_F(StatementCacheTest, ClosingFinalizesEveryKeptStatement)
{
    for (int v = 1; v <= 3; ++v)
        ASSERT_TRUE(sql::exec("INSERT INTO proba (v) VALUES (?)", {v}).ok);
    // The optional lets the cursor be destroyed at a chosen point, after the connection is
    // released.
    std::optional<sql::Cursor> open;
    open.emplace("SELECT v FROM proba");
    ASSERT_TRUE(open->next());
    // Clearing held_ stops the fixture's destructor from releasing the reference a second time.
    RefSharedConnection(false);
    held_ = false;
    EXPECT_TRUE(QFile::exists(folder_.databasePath() + "-wal")); // the cursor keeps the handle
    open.reset();
    // A statement left unfinalized would keep the handle open and its log file with it.
    EXPECT_FALSE(QFile::exists(folder_.databasePath() + "-wal"));
    EXPECT_EQ(values(), (QList<qlonglong>{1, 2, 3}));
    // No message is raised while the connection closes.
    EXPECT_TRUE(messages_.texts().isEmpty());
}
