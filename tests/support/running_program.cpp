/*
 * Starts and stops the whole program for tests, and fills a fresh institution with one sheet of
 * each level through the program's own insert and SQL calls.
 */
#include "support/running_program.h"

#include "app/program.h"
#include "core/globals.h"
#include "core/main_hooks.h"
#include "register/sheet_hierarchy.h"
#include "platform/database.h"
#include "platform/messages.h"
#include "shell/main_window.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>

QPointer<MainWindow> StartActiveProgram(const QString& folder, Messages* messages)
{
    QPointer<MainWindow> main = StartProgram(folder, messages);
    EXPECT_NE(main, nullptr);
    // On an X server without a window manager the focus is given only once
    // the window is mapped: the request is repeated until it holds.
    if (main) {
        // Each attempt asks for activation again and waits up to 200 ms for it, for at most 5
        // seconds in all.
        EXPECT_TRUE(QTest::qWaitFor(
            [&main] {
                main->activateWindow();
                return QTest::qWaitForWindowActive(main, 200);
            },
            5000));
    }
    return main;
}

void StopProgram(QPointer<MainWindow>& main)
{
    // If the window is already gone the QPointer is null and nothing is deleted.
    delete main.data();
    mainWindowHooks() = MainWindowHooks();
    setMessages(nullptr);
    CurrentInstitutionID = 0;
}

bool InsertSheetOfEachLevel(int32_t institution)
{
    // The institution sheet is expected to get l_id 1; its int_id is then set to the requested
    // institution.
    if (InsertSTA("STA1INT", 0, 0, 0) != 1 || !ExecuteSql("UPDATE sta1int SET int_id = ?", {institution}))
        return false;
    CurrentInstitutionID = institution;
    // Each level gets the l_id of the one before as its parent. The && chain stops at the first
    // failure and leaves the sheets made so far in place.
    return InsertSTA("STA2KAR", institution, 1, 0) == 2
           && ExecuteSql("UPDATE sta2kar SET a02g01c01 = 1010100 WHERE l_id = 2")
           && InsertSTA("STA3KEP", institution, 2, 1) == 3
           && ExecuteSql("UPDATE sta3kep SET a03g02c01 = 1010101 WHERE l_id = 3")
           && InsertSTA("STA4TAG", institution, 3, 2) == 4
           && ExecuteSql("UPDATE sta4tag SET a04g02c01 = 1 WHERE l_id = 4")
           && InsertSTA("STA4TAGokl", institution, 4, 3) == 5;
}
