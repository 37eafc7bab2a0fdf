/*
 * Tests the wait box and the table-rule checking that InstallChecking puts behind the main
 * window's hooks. ShowWaitBox opens the wait box, openWaitBox finds it, and it is gone after
 * CloseWaitBox. The rule test installs checking and writes one rule into hdef_tbl. It then checks
 * a grid window, whose typed cells are read, and a list window, whose stored rows are read;
 * errorCodes reads each run's outcome back from the hibalista table. The full check starts the
 * program, wraps the recalculation hook so it can see the wait box, triggers the menu action twice
 * and then resets both hook sets.
 */
#include "app/program.h"
#include "checking/checking_hooks.h"
#include "core/globals.h"
#include "core/main_hooks.h"
#include "engine/form_build.h"
#include "engine/table_window.h"
#include "errorlist/checking_install.h"
#include "errorlist/wait_box.h"
#include "platform/database.h"
#include "platform/scripted_messages.h"
#include "shell/main_window.h"
#include "support/program_folder.h"

#include <QAction>
#include <QApplication>
#include <QLabel>

#include <gtest/gtest.h>

namespace {

constexpr int32_t kInstitution = 1230000;

// Returns the error codes now in hibalista in rowid (insertion) order, so a test can compare the
// whole list and not only whether a code is present.
QStringList errorCodes()
{
    QStringList codes;
    const Recordset rows = sql::query("SELECT hibakod FROM hibalista ORDER BY rowid");
    for (const QVariantList& row : rows.rows())
        codes << row[0].toString();
    return codes;
}

TEST(WaitBox, ShowsItsTwoLinesUntilClosed)
{
    ShowWaitBox();
    WaitBox* box = openWaitBox();
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->isVisible());
    EXPECT_EQ(box->objectName(), QStringLiteral("turelem"));
    EXPECT_EQ(box->findChild<QLabel*>("Label1")->text(), QStringLiteral("Kérjük várjon..."));
    EXPECT_EQ(box->findChild<QLabel*>("Label2")->text(), QStringLiteral("Türelmét köszönjük !"));
    CloseWaitBox();
    EXPECT_FALSE(box->isVisible());
    // Closing also forgets the box: openWaitBox reports none afterwards rather than a hidden box.
    EXPECT_EQ(openWaitBox(), nullptr);
}

TEST(CheckingHooks, AnOpenGridWindowIsCheckedAsItShows)
{
    ProgramFolder folder;
    ProgramFolderSession session(folder);
    ScriptedMessages messages;
    // Every message goes to the scripted sink, so no real dialog blocks the test.
    setMessages(&messages);
    // Set to the same id as the a04t09 row inserted below, because the rule is checked for this
    // institution.
    CurrentInstitutionID = kInstitution;
    // Installs the checking that mainWindowHooks().checkTableRules runs later in this test;
    // without it the hook would not record errors.
    InstallChecking();
    // Replaces every rule with one on a04t09 that compares two cells of row 11 with <=, and stores
    // a row for sheet 9 whose two cells start at zero.
    folder.sql("DELETE FROM hdef_tbl; DELETE FROM hdef_glob;"
               "INSERT INTO hdef_tbl (t_nev, id, mezo, operator, keplet) VALUES ('a04t09', 1, '=m11(1),', '<=', '=m11(0),');"
               "INSERT INTO a04t09 (int_id, l_id, s_id, o01, o02) VALUES (1230000, 9, 11, 0, 0);");
    TableWindow window(QStringLiteral("a04t09"));
    ASSERT_TRUE(BuildTableForm(window));
    // The typed texts 3 and 3,5 (decimal comma) make the <= rule fail and record a1, while the
    // stored zeros would have passed; this shows the typed text is read.
    window.cell(11, 0)->setText(QStringLiteral("3"));
    window.cell(11, 1)->setText(QStringLiteral("3,5"));
    mainWindowHooks().checkTableRules(window, kInstitution, 9);
    EXPECT_EQ(errorCodes(), QStringList{"a1"});

    // A list window has no boxes: its table's stored rows are checked.
    folder.sql("DELETE FROM hibalista; UPDATE a04t09 SET o01 = 5, o02 = 1;");
    ChildWindow list(QStringLiteral("f_a04t09"));
    mainWindowHooks().checkTableRules(list, kInstitution, 9);
    EXPECT_TRUE(errorCodes().isEmpty());
    // With o01 at 5, o02 = 1 passed the <= rule and o02 = 6 breaks it again, so the list window
    // reads the stored row on each call.
    folder.sql("UPDATE a04t09 SET o02 = 6;");
    mainWindowHooks().checkTableRules(list, kInstitution, 9);
    EXPECT_EQ(errorCodes(), QStringList{"a1"});
    // Reset so later tests do not inherit this institution.
    CurrentInstitutionID = 0;
}

// A small institution as a user fills it, checked in full through the menu.
TEST(FullCheck, FindsTheBrokenFiguresAndPassesOnceTheyAreFixed)
{
    ProgramFolder folder;
    const int32_t id = 1010000;
    // Builds one institution with four sheets chained by kapcs1 (1 under 0, 2 under 1, 3 under 2,
    // 4 under 3) and two a04t09 rows whose figures the full check is expected to flag.
    folder.sql(QStringLiteral(
        "INSERT INTO sta1int (int_id, l_id, kapcs1, Kapcsolatok) VALUES (%1, 1, 0, 1);"
        "INSERT INTO sta2kar (int_id, l_id, kapcs1, Kapcsolatok, a02g01c01) VALUES (%1, 2, 1, 1, %2);"
        "INSERT INTO sta3kep (int_id, l_id, kapcs1, Kapcsolatok, a03g02c01, a03g02c06) VALUES (%1, 3, 2, 1, %3, '06 1 234 5678');"
        "INSERT INTO sta4tag (int_id, l_id, kapcs1, a04g02c01) VALUES (%1, 4, 3, 1);"
        "INSERT INTO a04t09 (int_id, l_id, s_id, o01, o02) VALUES (%1, 4, 1, 10, 12), (%1, 4, 11, 10, 12);")
                   .arg(id)
                   .arg(id + 100)
                   .arg(id + 101));
    ScriptedMessages messages;
    bool waitBoxSeen = false;
    // The callback given to StartProgram wraps recalculateDerivedTables and keeps the original so
    // it still runs; the wrapper records whether the wait box is showing when recalculation
    // starts.
    MainWindow* main = StartProgram(folder.path(), &messages, [&] {
        const auto recalculate = checkingHooks().recalculateDerivedTables;
        checkingHooks().recalculateDerivedTables = [&, recalculate](const QString& list) {
            waitBoxSeen = openWaitBox() && openWaitBox()->isVisible();
            recalculate(list);
        };
    });
    ASSERT_NE(main, nullptr);
    QApplication::setActiveWindow(main);
    ASSERT_EQ(CurrentInstitutionID, id);
    messages.clear();
    // No answers the question about opening the error list, so no list window is left open for the
    // second run.
    messages.answer(MsgResult::No);
    main->menuAction("mnuVizsgTelj")->trigger();
    EXPECT_TRUE(waitBoxSeen);
    EXPECT_EQ(messages.texts(), QStringList{"Az ellenőrzés hibá(ka)t talált. Megtekinti a hibalistát ?"});
    EXPECT_TRUE(errorCodes().contains("a47")) << errorCodes().join(' ').toStdString();
    EXPECT_TRUE(errorCodes().contains("d002")) << errorCodes().join(' ').toStdString();
    // After the run all four sheets carry the checked flag in lajstromunion.
    EXPECT_EQ(sql::scalar("SELECT count(*) FROM lajstromunion WHERE ellenorizve = 1").toInt(), 4);

    // These two edits remove what the first run flagged, so the second run must find no error.
    folder.sql(QStringLiteral("UPDATE a04t09 SET o02 = 8; UPDATE sta1int SET a01g02c01 = 'Kiss Anna';"));
    messages.clear();
    main->menuAction("mnuVizsgTelj")->trigger();
    EXPECT_EQ(messages.texts(), QStringList{"Az ellenőrzés nem talált hibát."});
    EXPECT_TRUE(errorCodes().isEmpty()) << errorCodes().join(' ').toStdString();
    // The active register has shown the new check flags at once.
    EXPECT_FALSE(RegisterReloadNeeded);
    main->closeMainWindow();
    delete main;
    // The hooks are global: restoring their defaults keeps the wrapped hook out of later tests.
    checkingHooks() = CheckingHooks();
    mainWindowHooks() = MainWindowHooks();
}

} // namespace
