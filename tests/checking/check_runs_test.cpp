/*
 * Runs the checking entry points against a small program folder and inspects the hibalista table,
 * the sheet flags, the recorded hooks and the shown messages. Table rules come from hdef_tbl as
 * cell formulas compared with an operator. Cross-table rules come from hdef_glob as SQL run
 * through the read-only query path under sql::readOnlyLimits. A rule that cannot run is listed by
 * SkippedRules instead of stopping the check. Sheet checks, the full check and the check after
 * save set the ellenorizve and hiba columns read by flags, and a failed commit must leave the
 * earlier error list and flags as they were.
 */
#include "check_fixture.h"
#include "checking/check_runs.h"
#include "checking/global_rules.h"
#include "checking/table_rules.h"
#include "core/globals.h"
#include "exchange/data_file_writer.h"
#include "support/failing_vfs.h"
#include "support/many_sheets.h"
#include "support/recording_status.h"

#include <QElapsedTimer>
#include <QFile>

#include <functional>

namespace {

class CheckRuns : public CheckTest {
protected:
    // A small tree: institution 1, faculty 2, site 3, divisions 4 and 5.
    void addTree()
    {
        addSheet(1, 1, 0);
        addSheet(2, 2, 1);
        addSheet(3, 3, 2);
        addSheet(4, 4, 3, 1);
        addSheet(4, 5, 3, 2);
    }
    // Only the given rules: no shipped rule interferes.
    void setRules(const QString& tableRules, const QString& crossRules)
    {
        // Both rule tables are emptied first, so only the rows given here run; an empty argument
        // leaves that table empty.
        sql("DELETE FROM hdef_tbl; DELETE FROM hdef_glob;");
        if (!tableRules.isEmpty())
            sql("INSERT INTO hdef_tbl (t_nev, id, mezo, operator, keplet) VALUES " + tableRules + ";");
        if (!crossRules.isEmpty())
            sql("INSERT INTO hdef_glob (id, lapnev, allitas, hibaleiras, tabla, sql_utas) VALUES " + crossRules + ";");
    }
    // a04t09 row 11: o01 (all) and o02 (of which).
    void setA04t09(int sheetId, int all, int ofWhich)
    {
        // Deleting first replaces the row instead of adding a second row 11.
        sql(QStringLiteral("DELETE FROM a04t09 WHERE l_id = %1;").arg(sheetId));
        insertRow("a04t09", sheetId, 11, {all, ofWhich});
    }
    static QString flags(int sheetId)
    {
        // Returns two digits, ellenorizve then hiba, each 0 when NULL. A check that found errors
        // leaves 11 and a clean one leaves 10. The result is empty text when the sheet is not in
        // lajstromunion.
        Recordset rs = sql::query("SELECT ifnull(ellenorizve, 0), ifnull(hiba, 0) FROM lajstromunion WHERE l_id = ?", {sheetId});
        return rs.eof() ? QString() : rs.value(0).toString() + rs.value(1).toString();
    }
    // Rule a1 requires the row 11 value at index 1 to be <= the value at index 0, and reports it
    // as s11o02 <= s11o01. setA04t09(4, 1, 2) breaks it, since 2 > 1.
    static constexpr const char* kPartRule = "('a04t09', 1, '=m11(1),', '<=', '=m11(0),')";
};

TEST_F(CheckRuns, StoredTableRulesReadMissingRowsAsZeroAndSkipMalformedOnes)
{
    // a2 names column y and a3 reads row 40, and both end up skipped. a4 reads row 5, which is
    // absent until it is inserted below.
    setRules(QStringLiteral("%1, ('a04t09', 2, '=m11(y),', '=', '0,'), ('a04t09', 3, '=m40(0),', '=', '0,'), "
                            "('a04t09', 4, '=m05(0),', '=', '0,')").arg(kPartRule),
             QString());
    // With no rows at all, missing cells read as zero. Then 0 <= 0 and 0 = 0 both hold, so nothing
    // is found and the call returns false.
    EXPECT_FALSE(CheckTableRules(kInstitution, 9, "a04t09"));
    setA04t09(9, 3, 5);
    insertRow("a04t09", 9, 5, {3});
    // Row 11 gives 5 <= 3 and row 5 gives 3 = 0, both false, so a1 and a4 are stored with - as
    // their row ids.
    EXPECT_TRUE(CheckTableRules(kInstitution, 9, "a04t09"));
    EXPECT_EQ(errorRows(), (QStringList{"a1|1230000|9|a04t09|s11o02 <= s11o01 feltétel nem teljesül.|-",
                                        "a4|1230000|9|a04t09|s05o01 = 0 feltétel nem teljesül.|-"}));
    EXPECT_EQ(SkippedRules(), (QStringList{"a2", "a3"}));
    // The go command shows the skipped rules as its first message.
    ExecErrorListCommand(kInstitution, "go");
    ASSERT_FALSE(messages_.texts().isEmpty());
    EXPECT_EQ(messages_.texts()[0],
              QStringLiteral("Az alábbi ellenőrzési feltételek hibásak, ezért kimaradtak az ellenőrzésből: a2, a3"));
}

TEST_F(CheckRuns, CrossTableRulesRunOnlyAsOneReadOnlyQuery)
{
    // A path inside the test folder; the ATTACH rule must not create this file.
    const QString attached = folder_.file("masik.db");
    const QString good = "SELECT a03t15.o01, a03t15.l_id, ''(15,'' || a03t15.s_id || '',1);'' AS soridk FROM a03t15 WHERE a03t15.o01 < 0";
    setRules(QString(), QStringLiteral(
        "('001d', 'a03t15', 0, 'Negatív BAL', 'a03t15', '%1'),"
        "('002d', 'a03t15', 0, 'x', 'a03t15', 'DELETE FROM a03t15'),"
        "('003d', 'a03t15', 0, 'x', 'a03t15', 'ROLLBACK'),"
        "('004d', 'a03t15', 0, 'x', 'a03t15', 'ATTACH DATABASE ''%2'' AS masik'),"
        "('005d', 'a03t15', 0, 'x', 'a03t15', 'SELECT a03t15.o01, a03t15.l_id FROM a03t15 WHERE 1=1; DELETE FROM a03t15'),"
        "('006d', 'a03t15', 0, 'x', 'a03t15', 'PRAGMA user_version = 7'),"
        "('007d', 'a03t15', 0, 'x', 'a03t15', 'SELECT a03t15.nincs, a03t15.l_id FROM a03t15 WHERE 1=1'),"
        "('008d', 'a03t15', 0, 'Még mindig BAL', 'a03t15', '%1;')").arg(good, attached));
    insertRow("a03t15", 3, 2, {-4});
    const int version = sql::scalar("PRAGMA user_version").toInt();
    {
        // The rules run inside an open transaction, which must still commit after the ROLLBACK
        // rule.
        Transaction transaction;
        EXPECT_TRUE(CheckGlobalRules(QString(), 0));
        transaction.commit();
    }
    // The rule id 001d is stored as code d001. BAL in the description is replaced by the cell the
    // row names: t15s02o01 for s_id 2.
    EXPECT_EQ(errorRows(), (QStringList{"d001|1230000|3|a03t15|Negatív t15s02o01|t15s02o01;;;",
                                        "d008|1230000|3|a03t15|Még mindig t15s02o01|t15s02o01;;;"}));
    // None of the rejected rules took effect: the row remains, user_version is unchanged and no
    // attached file exists.
    EXPECT_EQ(rowCount("a03t15", 3), 1);
    EXPECT_EQ(sql::scalar("PRAGMA user_version").toInt(), version);
    EXPECT_FALSE(QFile::exists(attached));
    EXPECT_EQ(SkippedRules(), (QStringList{"002d", "003d", "004d", "005d", "006d", "007d"}));
}

// Rules come with the collector's data: one may try to read the settings
// (the answer-code key), run forever or return without end. Each is stopped
// and named; the run goes on and no key reaches the error list or the
// transfer file.
TEST_F(CheckRuns, CrossTableRulesCannotReadTheKeyOrRunWithoutEnd)
{
    addTree();
    const QString good = "SELECT a03t15.o01, a03t15.l_id, ''(15,'' || a03t15.s_id || '',1);'' AS soridk FROM a03t15 WHERE a03t15.o01 < 0";
    // endless never yields a row, so only the time limit can stop it.
    const QString endless = "WITH RECURSIVE r(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM r) SELECT n, 1 FROM r WHERE n < 0";
    // 001d and 002d read valaszkod_kulcs, the second through an alias and an upper-case table
    // name. 004d counts to a million. All four are skipped, and only 005d reports an error.
    setRules(QString(), QStringLiteral(
        "('001d', 'a03t15', 0, 'Kulcs: BAL', 'a03t15', 'SELECT a03t15.o01, a03t15.l_id, "
        "(SELECT valaszkod_kulcs FROM parameterek) AS soridk FROM a03t15'),"
        "('002d', 'a03t15', 0, 'BAL', 'a03t15', 'SELECT p.valaszkod_kulcs, 1 FROM PARAMETEREK AS p'),"
        "('003d', 'a03t15', 1, 'x', 'a03t15', '%1'),"
        "('004d', 'a03t15', 0, 'x', 'a03t15', 'WITH RECURSIVE r(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM r "
        "WHERE n < 1000000) SELECT n, 1 FROM r'),"
        "('005d', 'a03t15', 0, 'Negatív BAL', 'a03t15', '%2')").arg(endless, good));
    insertRow("a03t15", 3, 2, {-4});
    const QString key = sql::scalar("SELECT valaszkod_kulcs FROM parameterek").toString();
    // Makes sure there is a 64-character value to search for in the transfer file below.
    ASSERT_EQ(key.size(), 64);
    // The time limit is cut to two seconds for the endless rule and restored right after the run.
    const sql::ReadOnlyLimits saved = sql::readOnlyLimits();
    sql::readOnlyLimits().time = std::chrono::seconds(2);

    RunFullCheck(QString());
    sql::readOnlyLimits() = saved;

    EXPECT_TRUE(messages_.texts().contains(
        "Az alábbi ellenőrzési feltételek hibásak, ezért kimaradtak az ellenőrzésből: 001d, 002d, 003d, 004d"))
        << messages_.texts().join('\n').toStdString();
    EXPECT_EQ(errorRows(), QStringList{"d005|1230000|3|a03t15|Negatív t15s02o01|t15s02o01;;;"});
    // The transfer file is written after the check and searched for the key, with both sides
    // lower-cased.
    ASSERT_TRUE(WriteDataFile(kInstitution, EnteringParty, true, false, 0, QString(), 0));
    QFile transfer(folder_.file("data/s1230000.sta"));
    ASSERT_TRUE(transfer.open(QIODevice::ReadOnly));
    EXPECT_FALSE(transfer.readAll().toLower().contains(key.toLower().toLatin1()));
}

// A rule stopped at a limit is stopped near it whatever it does: long
// function calls with no loop between them, huge values, many bytes in all.
// It is skipped and named, and the check's transaction goes on.
TEST_F(CheckRuns, CrossTableRulesStopNearTheirLimits)
{
    using namespace std::chrono_literals;
    // A prefix yielding n from 1 to the given count.
    const QString rows = "WITH RECURSIVE r(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM r WHERE n < %1) ";
    // time and bytes are the limits set for the case, and stoppedWithin bounds the wall-clock time
    // of its call.
    struct Case {
        QString query;
        std::chrono::milliseconds time;
        qsizetype bytes;
        std::chrono::milliseconds stoppedWithin;
    };
    const sql::ReadOnlyLimits saved = sql::readOnlyLimits();
    // The first case nests hex four times over a 25000000-byte blob, and each hex doubles the
    // length. The second asks for 200000000-byte blobs. The last two run under a 1 MiB byte limit,
    // where ten 400000-byte blobs exceed it in total though each stays under it.
    const Case cases[] = {
        {"WITH a(x) AS (SELECT hex(randomblob(25000000))), b(x) AS (SELECT hex(x) FROM a), "
         "c(x) AS (SELECT hex(x) FROM b), d(x) AS (SELECT hex(x) FROM c) SELECT length(x), 1 FROM d",
         1s, saved.bytes, 2s},
        {rows.arg(3) + "SELECT randomblob(200000000), n FROM r", 1s, saved.bytes, 2s},
        // Each call stays under every limit but the clock, and many long
        // calls come between two loop steps. A row of them takes near a
        // second under the sanitizers on a loaded machine: the bound leaves
        // room for one such row past the limit, far below the thousand rows.
        {rows.arg(1000) + "SELECT " + QStringList(24, "length(hex(randomblob(500000)))").join(" + ") + ", n FROM r", 1s,
         saved.bytes, 3s},
        {rows.arg(10) + "SELECT randomblob(200000000), n FROM r", 10s, 1 << 20, 1s},
        {rows.arg(10) + "SELECT randomblob(400000), n FROM r", 10s, 1 << 20, 1s},
    };
    // One rule per case, each owned by a name of its own: rule 001d by proba001.
    const auto number = [](int c) { return QStringLiteral("%1").arg(c + 1, 3, 10, QLatin1Char('0')); };
    QStringList rules;
    for (const Case& c : cases)
        rules << QStringLiteral("('%1d', 'proba%1', 0, 'x', 'a03t15', '%2')").arg(number(int(rules.size())), c.query);
    setRules(QString(), rules.join(','));
    insertRow("a03t15", 3, 2, {-4});
    // One transaction spans every case, and each stopped rule must leave it active.
    Transaction transaction;
    for (int c = 0; c < int(std::size(cases)); ++c) {
        SCOPED_TRACE(cases[c].query.toStdString());
        // The limits are set just before the call and restored after it, so the next case starts
        // from the saved values.
        sql::readOnlyLimits().time = cases[c].time;
        sql::readOnlyLimits().bytes = cases[c].bytes;
        QElapsedTimer clock;
        clock.start();
        // Narrowing to proba plus the number runs only this case's rule. The call returns false
        // because the rule is skipped and reports nothing.
        EXPECT_FALSE(CheckGlobalRules("proba" + number(c), 0));
        EXPECT_LT(clock.elapsed(), cases[c].stoppedWithin.count());
        sql::readOnlyLimits() = saved;
        EXPECT_EQ(SkippedRules(), QStringList{number(c) + 'd'});
        // Clears the error list so the next case starts with an empty list.
        ExecErrorListCommand(kInstitution, "clear");
        EXPECT_TRUE(transaction.active());
    }
    SqlResult result;
    // The read-only path still works after the stopped rules and sees the row unchanged; o01 comes
    // back as a double.
    const Recordset found = sql::readOnlyQuery("SELECT o01, l_id FROM a03t15", &result);
    EXPECT_TRUE(result.ok) << result.message.toStdString();
    EXPECT_EQ(found.rows(), (std::vector<QVariantList>{{-4.0, 3}}));
    // The connection's own length limit is back.
    EXPECT_EQ(sql::scalar("SELECT length(zeroblob(100000000)) FROM a03t15").toInt(), 100000000);
    EXPECT_TRUE(transaction.commit());
}

// A rule may return as many rows as the limit allows, and not one more.
TEST_F(CheckRuns, CrossTableRulesReturningOneRowPastTheLimitAreSetAside)
{
    const QString rule = "('%1', 'a03t15', 0, 'x', 'a03t15', 'WITH RECURSIVE r(n) AS (SELECT 1 UNION ALL "
                         "SELECT n + 1 FROM r WHERE n < %2) SELECT n, 1 FROM r')";
    // 001d returns exactly 3 rows and 002d returns 4. With the row limit at 3, the first stores
    // three errors and the second is skipped whole.
    setRules(QString(), rule.arg("001d").arg(3) + ',' + rule.arg("002d").arg(4));
    const sql::ReadOnlyLimits saved = sql::readOnlyLimits();
    sql::readOnlyLimits().rows = 3;
    EXPECT_TRUE(CheckGlobalRules(QString(), 0));
    sql::readOnlyLimits() = saved;
    EXPECT_EQ(errorCodes(), (QStringList{"d001", "d001", "d001"}));
    EXPECT_EQ(SkippedRules(), QStringList{"002d"});
}

TEST_F(CheckRuns, CrossTableRulesNarrowToOneSheetAndReportFailedAssertions)
{
    // The soridk (15,1,1) is fixed, so every stored row names cell t15s01o01.
    const QString rule = "SELECT a03t15.o01, a03t15.l_id, ''(15,1,1);'' AS soridk FROM a03t15 WHERE a03t15.o01<0";
    setRules(QString(), QStringLiteral("('001d', 'a03t15', 0, 'BAL', 'a03t15', '%1'),"
                                       "('002d', 'sta1int', 1, 'Nincs intézmény. [Ha VALAMI,] BAL', 'sta1int', "
                                       "'SELECT sta1int.int_id, sta1int.l_id FROM sta1int WHERE sta1int.int_id <> 0')")
                            .arg(rule));
    insertRow("a03t15", 7, 1, {-1});
    insertRow("a03t15", 8, 1, {-2});
    RecordingStatus status;
    // Given a form name and sheet 7, only the rule on a03t15 runs and only sheet 7's row is
    // reported; sheet 8's -2 is left out. The status line shows the one rule tested and is then
    // cleared.
    EXPECT_TRUE(CheckGlobalRules("f_a03t15", 7));
    EXPECT_EQ(errorRows(), QStringList{"d001|1230000|7|a03t15|t15s01o01|t15s01o01;;;"});
    EXPECT_EQ(status.texts, (QStringList{"001. sorszámú feltétel vizsgálata... ", ""}));
    sql("DELETE FROM hibalista;");
    // Without a form name every rule runs: d001 for sheets 7 and 8, then d002 for sheet 1. The
    // stored description of d002 loses the bracketed part and BAL.
    EXPECT_TRUE(CheckGlobalRules(QString(), 7));
    EXPECT_EQ(errorCodes(), (QStringList{"d001", "d001", "d002"}));
    EXPECT_EQ(errorRows().last(), QStringLiteral("d002|1230000|1|sta1int|Nincs intézmény. |;;;"));
}

TEST_F(CheckRuns, SheetCheckOfNoSheetDoesNothing)
{
    sql("INSERT INTO hibalista (hibakod, int_id) VALUES ('a1', 1230000);");
    // A sheet id of 0 or below returns false: the old error row stays, no message is shown and
    // nothing is recalculated.
    EXPECT_FALSE(CheckDataSheet("f_sta4tag", 0));
    EXPECT_FALSE(CheckDataSheet("f_sta4tag", -3));
    EXPECT_EQ(errorCodes(), QStringList{"a1"});
    EXPECT_TRUE(messages_.texts().isEmpty());
    EXPECT_TRUE(recalculated.isEmpty());
}

TEST_F(CheckRuns, SheetCheckRunsItsTablesAndSetsItsFlags)
{
    addTree();
    setRules(kPartRule, QString());
    setA04t09(4, 1, 2);
    RecordingStatus status;
    // The check recalculates the sheet's derived tables, stores a1 for 2 > 1 and sets the flags to
    // 11, then asks whether to open the error list.
    EXPECT_TRUE(CheckDataSheet("f_sta4tag", 4));
    EXPECT_EQ(recalculated, QStringList{"4"});
    EXPECT_EQ(errorCodes(), QStringList{"a1"});
    EXPECT_EQ(flags(4), "11");
    EXPECT_TRUE(status.texts.contains("a04t09 ellenőrzése folyamatban..."));
    EXPECT_EQ(messages_.texts(), QStringList{"Az ellenőrzés hibá(ka)t talált. Megtekinti a hibalistát ?"});

    messages_.clear();
    setA04t09(4, 2, 2);
    // The name without the f_ prefix is accepted too. 2 <= 2 passes, so the flags become 10 and
    // the no-error message is shown.
    EXPECT_FALSE(CheckDataSheet("sta4tag", 4));
    EXPECT_EQ(flags(4), "10");
    EXPECT_EQ(messages_.texts(), QStringList{"Az ellenőrzés nem talált hibát."});
}

TEST_F(CheckRuns, ErrorRowsMarkTheSheetsTheyName)
{
    addTree();
    addSheet(4, 6, 3, 1);
    addSheet(4, 7, 3, 1);
    addSheet(4, 8, 3, 1);
    // lap_idk lists sheets separated by commas, a trailing comma included. The row of institution
    // 4560000 leaves sheet 2 unmarked.
    sql("INSERT INTO hibalista (hibakod, int_id, lap_idk) VALUES ('d001', 1230000, '5,8,'), ('a1', 1230000, '3'), "
        "('a1', 4560000, '2');");
    UpdateSheetCheckFlags();
    for (int sheet = 1; sheet <= 8; ++sheet)
        EXPECT_EQ(flags(sheet), sheet == 3 || sheet == 5 || sheet == 8 ? "11" : "10") << sheet;
    EXPECT_TRUE(RegisterReloadNeeded);
    EXPECT_EQ(SheetIdsOfErrorRow("5,8"), (QList<int32_t>{5, 8}));
}

TEST_F(CheckRuns, FullCheckRerunsTableRulesOnlyForSheetsThatNeedIt)
{
    addTree();
    setRules(kPartRule, "('001d', 'a04t09', 0, 'BAL', 'a04t09', 'SELECT a04t09.o01, a04t09.l_id, '''' AS soridk "
                        "FROM a04t09 WHERE a04t09.s_id = 11 AND a04t09.o01 = 7')");
    setA04t09(4, 7, 8); // breaks the table rule, but the sheet passed its last check
    setA04t09(5, 1, 2);
    // Sheet 4 is marked as checked without errors, so the full check does not rerun its table
    // rules.
    sql("UPDATE sta4tag SET ellenorizve = 1, hiba = 0 WHERE l_id = 4;");
    // Answers No to the question about opening the error list.
    messages_.answer(MsgResult::No);
    RunFullCheck(QString());
    // Sheet 5 breaks a1. Sheet 4 is reported only by cross-table rule 001d, and that row is stored
    // with a NULL description.
    EXPECT_EQ(errorRows(), (QStringList{"a1|1230000|5|a04t09|s11o02 <= s11o01 feltétel nem teljesül.|-",
                                        "d001|1230000|4|a04t09|<null>|;;;"}));
    for (int sheet = 1; sheet <= 5; ++sheet)
        EXPECT_EQ(flags(sheet), sheet >= 4 ? "11" : "10") << sheet;
    EXPECT_EQ(waitBoxShown, 2);
    EXPECT_GE(waitBoxClosed, 1);
    // Recalculation covers the sheets whose table rules are rerun, so sheet 4 is left out.
    EXPECT_EQ(recalculated, QStringList{"1,2,3,5"});
    EXPECT_EQ(messages_.texts(), QStringList{"Az ellenőrzés hibá(ka)t talált. Megtekinti a hibalistát ?"});

    // Everything fixed: sheet 4 is checked again because its last check found errors.
    messages_.clear();
    setA04t09(4, 2, 2);
    setA04t09(5, 2, 2);
    // With the send argument, a clean run opens the error list in mode 3 and shows no message.
    RunFullCheck("send");
    EXPECT_TRUE(errorRows().isEmpty());
    EXPECT_EQ(openedModes, QList<int>{3});
    EXPECT_TRUE(messages_.texts().isEmpty());
    // No sheet is left to check afterwards.
    EXPECT_EQ(ListSheetsToCheck(0), QString());
}

TEST_F(CheckRuns, RunsWhoseResultsCannotBeStoredShowTheFailureOnceAndReportNothing)
{
    struct Case {
        const char* name;
        std::function<void()> run;
    };
    const Case cases[] = {
        {"full check", [] { RunFullCheck(QString()); }},
        {"sheet check", [] { EXPECT_FALSE(CheckDataSheet("f_sta4tag", 5)); }},
        {"check after save", [] { CheckTableAfterSave("f_a04t09", kInstitution, 5); }},
    };
    // While armed, FailingVfs makes disk writes fail.
    FailingVfs disk;
    addTree();
    setRules(kPartRule, QString());
    setA04t09(5, 1, 2);
    // An old error row and sheet 4's flags 11 are the state that each failed run must leave as it
    // was.
    sql("INSERT INTO hibalista (hibakod, int_id, lap_idk) VALUES ('regi', 1230000, '4');"
        "UPDATE sta4tag SET ellenorizve = 1, hiba = 1 WHERE l_id = 4;");
    const bool kept = CheckAfterSave;
    CheckAfterSave = true;
    for (const Case& c : cases) {
        messages_.clear();
        // Nothing reaches the disk before the commit, so the commit fails.
        disk.arm(1, FailMode::FromNth);
        c.run();
        disk.disarm();
        EXPECT_TRUE(disk.fired()) << c.name;
        // Each run shows only one message and opens no error list. Sheet 5 is never stored as
        // checked, so it stays at 00.
        const QStringList texts = messages_.texts();
        ASSERT_EQ(texts.size(), 1) << c.name << ": " << texts.join(" | ").toStdString();
        EXPECT_TRUE(texts[0].startsWith("Error : Execute ADODB command Err:[")) << c.name << ": " << texts[0].toStdString();
        EXPECT_TRUE(openedModes.isEmpty()) << c.name;
        EXPECT_EQ(errorRows(), QStringList{"regi|1230000|4||<null>|"}) << c.name;
        EXPECT_EQ(flags(4), "11") << c.name;
        EXPECT_EQ(flags(5), "00") << c.name;
    }
    CheckAfterSave = kept;
}

TEST_F(CheckRuns, CheckAfterSaveOnlyForEditableGridTablesWhileTheSettingIsOn)
{
    addTree();
    setRules(QStringLiteral("%1, ('a04t01', 2, '=m01(1),', '<=', '=m01(0),'), ('a01t24', 3, '=m01(1),', '<=', '=m01(0),')")
                 .arg(kPartRule),
             "('001d', 'a04t09', 0, 'BAL', 'a04t09', 'SELECT a04t09.o01, a04t09.l_id, '''' AS soridk FROM a04t09 "
             "WHERE a04t09.o01 = 1')");
    // The other two tables break their own rules too (2 > 1), so their silence below comes from
    // the table and not from the data.
    setA04t09(4, 1, 2);
    insertRow("a04t01", 4, 1, {1, 2});
    insertRow("a01t24", 1, 1, {1, 2});
    const bool kept = CheckAfterSave;
    CheckAfterSave = true;
    CheckTableAfterSave("f_a04t01", kInstitution, 4);
    CheckTableAfterSave("f_a01t24", kInstitution, 1);
    EXPECT_TRUE(messages_.texts().isEmpty());
    // For a04t09 both kinds of rule run: table rule a1, and cross-table rule 001d, which matches
    // o01 = 1.
    CheckTableAfterSave("f_a04t09", kInstitution, 4);
    EXPECT_EQ(errorCodes(), (QStringList{"a1", "d001"}));
    EXPECT_EQ(messages_.texts(), QStringList{"Az ellenőrzés hibá(ka)t talált. Megtekinti a hibalistát ?"});
    messages_.clear();
    // With the setting off, the same call stores and shows nothing.
    CheckAfterSave = false;
    sql("DELETE FROM hibalista;");
    CheckTableAfterSave("f_a04t09", kInstitution, 4);
    CheckAfterSave = kept;
    EXPECT_TRUE(messages_.texts().isEmpty());
    EXPECT_TRUE(errorRows().isEmpty());
}

// A run that fails before its recalculation has not had the wait box closed
// by it, and must close it itself.
TEST_F(CheckRuns, FullCheckThatCannotEmptyTheErrorListClosesItsWaitBox)
{
    addTree();
    // The trigger aborts every delete from hibalista, so the full check cannot empty the list.
    sql("INSERT INTO hibalista (hibakod, int_id, lap_idk) VALUES ('regi', 1230000, '4');"
        "CREATE TRIGGER keep_errors BEFORE DELETE ON hibalista BEGIN SELECT RAISE(ABORT, 'refused'); END;");
    RunFullCheck(QString());
    ASSERT_EQ(messages_.texts().size(), 1) << messages_.texts().join(" | ").toStdString();
    EXPECT_TRUE(messages_.texts()[0].startsWith("Error : Execute ADODB command Err:[")) << messages_.texts()[0].toStdString();
    // The run stops before recalculation, shows the failure once, closes its wait box once and
    // leaves the old row in place.
    EXPECT_TRUE(recalculated.isEmpty());
    EXPECT_EQ(waitBoxShown, 1);
    EXPECT_EQ(waitBoxClosed, 1);
    EXPECT_TRUE(openedModes.isEmpty());
    EXPECT_EQ(errorRows(), QStringList{"regi|1230000|4||<null>|"});
}

using ManyDivisionsCheck = CheckTest;

// More division sheets than a summary reads ahead at a time: the full check's
// recalculation re-derives the sheets on both sides of a batch edge too.
TEST_F(ManyDivisionsCheck, FullCheckRederivesEverySheet)
{
    // 260 sheets, more than one read-ahead batch. Sheets 255 to 258 are made stale, four in all.
    const ManyDivisions divisions(folder_, kInstitution, 260);
    divisions.makeStale(255, 258);
    ASSERT_EQ(divisions.staleSheets().size(), 4);
    messages_.answer(MsgResult::No);
    RunFullCheck(QString());
    EXPECT_EQ(divisions.staleSheets(), QList<int32_t>{});
}

} // namespace
