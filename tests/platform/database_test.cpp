/*
 * Tests the database layer against a fresh database in a temporary program folder, with every
 * shown error captured by ScriptedMessages. It checks that shared connection uses are counted,
 * that failing statements and recordsets are reported, and that recordsets are snapshots. It also
 * checks that nested transactions persist only when the outermost commits, and that the first
 * failure ends the whole transaction with a single message. FailingVfs injects disk errors into
 * commits and spilled writes. Further tests cover lone surrogates, the registered round_half_even
 * function and HU collation, and a missing database that must not be created.
 */
#include "core/globals.h"
#include "platform/database.h"
#include "platform/scripted_messages.h"
#include "support/failing_vfs.h"
#include "support/program_folder.h"

#include <gtest/gtest.h>

#include <QFile>

#include <functional>

namespace {

class DatabaseTest : public ::testing::Test {
protected:
    // setMessages routes every shown message to messages_, so each test can count the texts and
    // titles that reached the user.
    DatabaseTest() : session_(folder_) { setMessages(&messages_); }

    // Declared before session_ on purpose: members are built in declaration order, and session_ is
    // constructed from folder_, so swapping them would hand it an unbuilt folder.
    ProgramFolder folder_;
    ProgramFolderSession session_;
    ScriptedMessages messages_;
};

} // namespace

TEST_F(DatabaseTest, SharedConnectionOpensOnceAndClosesOnce)
{
    // Each true call adds one use, so two calls leave SharedConnectionUses at 2 while the update
    // runs on the shared connection.
    EXPECT_TRUE(RefSharedConnection(true));
    EXPECT_TRUE(RefSharedConnection(true));
    EXPECT_EQ(SharedConnectionUses, 2);
    EXPECT_TRUE(sql::exec("update parameterek set teszt=1").ok);
    EXPECT_TRUE(RefSharedConnection(false));
    EXPECT_EQ(SharedConnectionUses, 1);
    EXPECT_TRUE(RefSharedConnection(false));
    EXPECT_EQ(SharedConnectionUses, 0);
    // Releasing again at zero is tolerated: it still returns true, the count stays 0 and nothing
    // is shown.
    EXPECT_TRUE(RefSharedConnection(false));
    EXPECT_EQ(SharedConnectionUses, 0);
    EXPECT_TRUE(messages_.texts().isEmpty());
}

TEST_F(DatabaseTest, FailingStatementIsReportedAndTheNextOneRuns)
{
    // Outside a transaction, ExecuteSql shows its own failure once with an empty title, and the
    // failure does not stop the next statement from running and persisting.
    EXPECT_FALSE(ExecuteSql("update nincs_ilyen set x=1"));
    ASSERT_EQ(messages_.texts().size(), 1);
    EXPECT_TRUE(messages_.texts()[0].startsWith("Error : Execute ADODB command Err:[1] no such table: nincs_ilyen"))
        << messages_.texts()[0].toStdString();
    EXPECT_TRUE(messages_.shown()[0].title.isEmpty());
    EXPECT_TRUE(ExecuteSql("update parameterek set teszt=1"));
    EXPECT_EQ(sql::scalar("select teszt from parameterek").toInt(), 1);
    // ExecuteSql leaves no use of the shared connection behind, whether it failed or succeeded.
    EXPECT_EQ(SharedConnectionUses, 0);
}

TEST_F(DatabaseTest, FailingRecordsetIsReportedAndNotOpen)
{
    OpenConnection();
    EXPECT_TRUE(ConnectionOpen);
    // A failed open yields a recordset that is not open, plus one message; the connection stays
    // usable for the next query.
    Recordset bad = OpenRecordset("select * from nincs_ilyen");
    EXPECT_FALSE(bad.isOpen());
    ASSERT_EQ(messages_.texts().size(), 1);
    EXPECT_TRUE(messages_.texts()[0].startsWith("Error : Open ADODB Recordset Err:["));
    Recordset good = OpenRecordset("select ZoomPercent from parameterek");
    ASSERT_TRUE(good.isOpen());
    EXPECT_EQ(good.value("ZoomPercent").toInt(), 100);
    CloseConnection();
    EXPECT_FALSE(ConnectionOpen);
}

TEST_F(DatabaseTest, RecordsetIsASnapshotThatSurvivesWrites)
{
    OpenConnection();
    // The rows are read when the recordset opens: after the update sets teszt to 1, `before` still
    // holds 0, and the column keeps its declared type.
    Recordset before = OpenRecordset("select teszt from parameterek");
    EXPECT_TRUE(ExecuteSql("update parameterek set teszt=1"));
    EXPECT_EQ(before.value(0).toInt(), 0);
    EXPECT_EQ(before.declaredType(0), "INTEGER");
    CloseConnection();
}

TEST_F(DatabaseTest, BoundParametersKeepTextsExact)
{
    Transaction tx;
    // The quote and semicolon go in as a bound value, not as SQL text, so they come back
    // unchanged.
    EXPECT_TRUE(sql::exec("update parameterek set smtp_felhasznalo=?", {QString("O'Brien; drop table x")}).ok);
    EXPECT_TRUE(tx.commit());
    EXPECT_EQ(sql::scalar("select smtp_felhasznalo from parameterek").toString(), "O'Brien; drop table x");
}

TEST_F(DatabaseTest, TransactionRollsBackUnlessCommitted)
{
    {
        // The inner commit alone persists nothing: the outer transaction is never committed, so
        // leaving its scope rolls back both updates, and no connection use stays held.
        Transaction tx;
        EXPECT_TRUE(sql::exec("update parameterek set teszt=1").ok);
        {
            Transaction inner;
            EXPECT_TRUE(sql::exec("update parameterek set ZoomPercent=90").ok);
            EXPECT_TRUE(inner.commit());
        }
    }
    EXPECT_EQ(sql::scalar("select teszt from parameterek").toInt(), 0);
    EXPECT_EQ(sql::scalar("select ZoomPercent from parameterek").toInt(), 100);
    EXPECT_EQ(SharedConnectionUses, 0);
}

TEST_F(DatabaseTest, FailedCommitIsShownOnceAndRollsBack)
{
    FailingVfs vfs;
    {
        Transaction tx;
        EXPECT_TRUE(sql::exec("update parameterek set teszt=1").ok);
        // arm(1) makes the next write fail, so the commit's own write hits the disk error.
        vfs.arm(1);
        EXPECT_FALSE(tx.commit());
        vfs.disarm();
        EXPECT_TRUE(vfs.fired());
    }
    // The failed commit and the rollback that follows on leaving scope yield one message between
    // them, not two.
    ASSERT_EQ(messages_.texts().size(), 1);
    EXPECT_TRUE(messages_.texts()[0].startsWith("Error : Execute ADODB command Err:[778] disk I/O error"))
        << messages_.texts()[0].toStdString();
    EXPECT_EQ(sql::scalar("select teszt from parameterek").toInt(), 0);
    // The handle is usable afterwards: the next transaction commits.
    Transaction next;
    EXPECT_TRUE(sql::exec("update parameterek set teszt=1").ok);
    EXPECT_TRUE(next.commit());
    EXPECT_EQ(sql::scalar("select teszt from parameterek").toInt(), 1);
}

TEST_F(DatabaseTest, FirstFailedStatementEndsTheTransactionAndIsShownOnce)
{
    // Each case fails in a different way inside an inner transaction nested in an outer one that
    // already holds a successful update.
    struct Case {
        const char* name;
        std::function<void()> fail;
    };
    // A failure shown where it happens, and failures whose callers stay quiet.
    const Case cases[] = {
        {"ExecuteSql", [] { ExecuteSql("update nincs_ilyen set x=1"); }},
        {"exec", [] { sql::exec("update nincs_ilyen set x=1"); }},
        {"query", [] { sql::query("select * from nincs_ilyen"); }},
    };
    for (const Case& c : cases) {
        // Cleared per case so the count of one below holds for each case on its own.
        messages_.clear();
        {
            Transaction outer;
            EXPECT_TRUE(sql::exec("update parameterek set teszt=1").ok) << c.name;
            Transaction inner;
            c.fail();
            // Nothing further runs, however it is asked for, and no one shows it again.
            EXPECT_FALSE(sql::exec("update parameterek set ZoomPercent=90").ok) << c.name;
            EXPECT_FALSE(ExecuteSql("update parameterek set ZoomPercent=80")) << c.name;
            // A new Transaction opened while the failed one is still in scope does not become
            // active.
            EXPECT_FALSE(Transaction().active()) << c.name;
            EXPECT_FALSE(inner.commit()) << c.name;
            EXPECT_FALSE(outer.commit()) << c.name;
        }
        // Whichever call failed, by the end of the scope exactly one message exists, with the same
        // text in all three cases.
        ASSERT_EQ(messages_.texts().size(), 1) << c.name << ": " << messages_.texts().join(" | ").toStdString();
        EXPECT_TRUE(messages_.texts()[0].startsWith("Error : Execute ADODB command Err:[1] no such table: nincs_ilyen"))
            << c.name << ": " << messages_.texts()[0].toStdString();
        // The outer update is rolled back as well, so teszt is 0 again.
        EXPECT_EQ(sql::scalar("select teszt from parameterek").toInt(), 0) << c.name;
        EXPECT_EQ(sql::scalar("select ZoomPercent from parameterek").toInt(), 100) << c.name;
        // The next transaction starts afresh.
        Transaction next;
        EXPECT_TRUE(ExecuteSql("update parameterek set ZoomPercent=95")) << c.name;
        EXPECT_TRUE(next.commit()) << c.name;
        // Puts ZoomPercent back to 100 so that the next case's check for 100 holds.
        EXPECT_TRUE(ExecuteSql("update parameterek set ZoomPercent=100")) << c.name;
    }
    EXPECT_EQ(SharedConnectionUses, 0);
}

TEST_F(DatabaseTest, FailedRuleQueryOfItsOwnTextLeavesTheTransactionGoing)
{
    Transaction tx;
    SqlResult result;
    // The failing read-only query reports only through `result`: it shows nothing and does not end
    // the transaction, so the later update commits.
    sql::readOnlyQuery("select nincs from parameterek", &result);
    EXPECT_FALSE(result.ok);
    EXPECT_TRUE(sql::exec("update parameterek set teszt=1").ok);
    EXPECT_TRUE(tx.commit());
    EXPECT_EQ(sql::scalar("select teszt from parameterek").toInt(), 1);
    EXPECT_TRUE(messages_.texts().isEmpty());
}

// With a small page cache a large write spills to the disk before the commit;
// when that fails SQLite rolls the whole transaction back by itself. What the
// operation does next must not run on its own outside the transaction.
TEST_F(DatabaseTest, TransactionThatSqliteRolledBackRunsNothingMore)
{
    FailingVfs vfs;
    ASSERT_TRUE(RefSharedConnection(true));
    ASSERT_TRUE(sql::exec("PRAGMA cache_size=10").ok);
    {
        Transaction outer;
        EXPECT_TRUE(ExecuteSql("insert into hibalista (hibakod, hiba) values ('elso', 'x')"));
        Transaction inner;
        // FromNth makes every write from the first one on fail, so the spill during the large
        // insert fails and keeps failing until disarm.
        vfs.arm(1, FailMode::FromNth);
        EXPECT_FALSE(sql::exec("with recursive n(i) as (select 1 union all select i + 1 from n where i < 5000) "
                               "insert into hibalista (hibakod, hiba) select 'sok', hex(randomblob(300)) from n")
                         .ok);
        vfs.disarm();
        ASSERT_TRUE(vfs.fired());
        // After SQLite has rolled back, this insert must fail rather than run and persist on its
        // own.
        EXPECT_FALSE(ExecuteSql("insert into hibalista (hibakod, hiba) values ('magaban', 'x')"));
        EXPECT_FALSE(inner.commit());
        EXPECT_FALSE(outer.commit());
    }
    RefSharedConnection(false);
    // Even the 'elso' row inserted before the failure is gone, because the whole transaction was
    // rolled back.
    EXPECT_EQ(sql::scalar("select count(*) from hibalista").toInt(), 0);
    ASSERT_EQ(messages_.texts().size(), 1) << messages_.texts().join(" | ").toStdString();
    EXPECT_TRUE(messages_.texts()[0].startsWith("Error : Execute ADODB command Err:[778] disk I/O error"))
        << messages_.texts()[0].toStdString();
    // The database file is still consistent after the failed spill.
    EXPECT_EQ(sql::scalar("pragma integrity_check").toString(), "ok");
}

TEST_F(DatabaseTest, LoneSurrogatesAreStoredAsReplacementCharacters)
{
    // Each case pairs typed text with what reads back: a high or low surrogate without its partner
    // becomes U+FFFD, a proper pair stays intact, and in the last case only the stray first high
    // surrogate is replaced.
    const QChar high(0xD800);
    const QChar low(0xDC00);
    struct Case {
        QString typed;
        QString stored;
    };
    const Case cases[] = {
        {QString("a") + high + "bc", QString("a") + QChar(0xFFFD) + "bc"},
        {QString("a") + low + "bc", QString("a") + QChar(0xFFFD) + "bc"},
        {QString("ab") + high, QString("ab") + QChar(0xFFFD)},
        {QString("x") + high + low + "y", QString("x") + high + low + "y"},
        {QString(high) + high + low, QString(QChar(0xFFFD)) + high + low},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(ExecuteSql("update parameterek set smtp_felhasznalo=?", {c.typed}));
        EXPECT_EQ(sql::scalar("select smtp_felhasznalo from parameterek").toString(), c.stored);
    }
}

TEST_F(DatabaseTest, RegisteredFunctionsAndCollation)
{
    // round_half_even is callable from SQL: 2.5 gives 2, 0.125 to two places gives 0.12, and null
    // stays null.
    EXPECT_DOUBLE_EQ(sql::scalar("select round_half_even(2.5)").toDouble(), 2.0);
    EXPECT_DOUBLE_EQ(sql::scalar("select round_half_even(0.125, 2)").toDouble(), 0.12);
    EXPECT_TRUE(sql::scalar("select round_half_even(null)").isNull());
    Recordset sorted = sql::query(
        "select n from (select 'Zambia' n union all select 'Észtország' union all select 'csehország' "
        "union all select 'Cuba' union all select 'Ausztria' union all select 'Egyiptom') order by n collate HU");
    QStringList order;
    for (; !sorted.eof(); sorted.moveNext())
        order << sorted.value(0).toString();
    // HU collation ignores case here ("csehország" sorts among the capitals), places "Cuba" before
    // "csehország", and places "Egyiptom" before "Észtország".
    EXPECT_EQ(order, QStringList({"Ausztria", "Cuba", "csehország", "Egyiptom", "Észtország", "Zambia"}));
}

TEST(DatabaseMissing, OpeningDoesNotCreateTheFile)
{
    // This folder has no database file, as the final check confirms, so every open fails.
    ProgramFolder folder(false);
    ProgramFolderSession session(folder);
    ScriptedMessages messages;
    setMessages(&messages);
    EXPECT_FALSE(RefSharedConnection(true));
    EXPECT_EQ(SharedConnectionUses, 0);
    EXPECT_EQ(messages.texts(), QStringList{"ADODB kapcsolat hiba!"});
    messages.clear();

    // One procedure that opens, reads, calls a helper that opens on its own, and closes.
    for (int attempt = 0; attempt < 2; ++attempt) {
        // Both opens in one attempt fail, but they produce a single message per attempt; the next
        // attempt adds one more.
        OpenConnection();
        EXPECT_FALSE(ConnectionOpen);
        EXPECT_FALSE(OpenRecordset("select * from parameterek").isOpen());
        OpenConnection();
        EXPECT_FALSE(OpenRecordset("select * from parameterek").isOpen());
        CloseConnection();
        CloseConnection();
        EXPECT_FALSE(ConnectionOpen);
        // The failure is shown once per procedure, and again for the next one.
        ASSERT_EQ(messages.texts().size(), attempt + 1);
        EXPECT_TRUE(messages.texts()[attempt].startsWith("Error : Open ADODB Connection Err:[14] "));
    }
    // One close more than there were opens is reported as a third message.
    CloseConnection();
    ASSERT_EQ(messages.texts().size(), 3);
    EXPECT_TRUE(messages.texts()[2].startsWith("Error : Close ADODB Connection Err:["));
    EXPECT_FALSE(QFile::exists(folder.databasePath()));
}
