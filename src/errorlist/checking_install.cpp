/*
 * Connects the checking code to the checking hooks and the main window's hooks, so that other
 * subsystems can call these checks without depending on them. The helpers find the main window
 * through the MDI host, close an open error list, reload the register only when it is the active
 * child, and read the on-screen cell text of a grid window for the table rules. Every connected
 * entry reaches the main window at call time, so if there is none the entry does nothing.
 */
#include "errorlist/checking_install.h"

#include "calc/derived_tables.h"
#include "checking/check_runs.h"
#include "checking/checking_hooks.h"
#include "checking/error_list.h"
#include "checking/global_rules.h"
#include "checking/table_rules.h"
#include "core/globals.h"
#include "core/main_hooks.h"
#include "engine/child_registry.h"
#include "engine/error_list_opener.h"
#include "engine/table_window.h"
#include "engine/window_kinds.h"
#include "errorlist/wait_box.h"

#include <QMdiArea>

namespace {

// The main window, the parent of the register and the error list.
WindowParent* mainWindow()
{
    // Null when there is no MDI host, or when its top window is not a WindowParent.
    QMdiArea* area = mdiHost();
    return area ? dynamic_cast<WindowParent*>(area->window()) : nullptr;
}

void closeOpenErrorList()
{
    WindowParent* main = mainWindow();
    // The name is checked as open before it is looked up, so a list that is registered but closed
    // is left alone.
    if (!main || !IsChildFormOpen(*main, QStringLiteral("hibalista")))
        return;
    if (ChildWindow* list = main->frmChildCollection.find(QStringLiteral("hibalista")))
        list->closeWindow();
}

void refreshActiveRegister()
{
    WindowParent* main = mainWindow();
    if (!main)
        return;
    auto* reg = dynamic_cast<RegisterWindowBase*>(main->frmChildCollection.find(QStringLiteral("f_lajstrom")));
    // A register that is open but not the active child is not reloaded here.
    if (reg && activeChildWindow() == reg)
        reg->Load_fxgLajstrom();
}

// The text of box `index` of the window's cell array "mNN", if it has one.
std::optional<QString> boxText(const TableWindow& window, const QString& arrayName, int index)
{
    bool number = false;
    // The whole rest of the name is the row: "m05" gives row 5. A name that does not start with m,
    // a row that is not a number, or a missing cell gives no text.
    const int row = arrayName.mid(1).toInt(&number);
    if (!number || !arrayName.startsWith(QLatin1Char('m')))
        return std::nullopt;
    if (const QLineEdit* cell = window.cell(row, index))
        return cell->text();
    return std::nullopt;
}

// A grid window is checked as it shows; any other table window (a list)
// by its table's stored rows of the window's sheet.
void checkTableRules(ChildWindow& window, int32_t institutionId, int32_t sheetId)
{
    // Drops the two-character prefix of the object name, as TableWindow::tableName() does.
    const QString table = window.objectName().mid(2);
    if (auto* grid = dynamic_cast<TableWindow*>(&window))
        CheckTableRules(institutionId, sheetId, table,
                        [grid](const QString& name, int index) { return boxText(*grid, name, index); });
    else
        CheckTableRules(institutionId, sheetId, table);
}

} // namespace

void InstallChecking()
{
    CheckingHooks& checks = checkingHooks();
    checks.closeOpenErrorList = closeOpenErrorList;
    // Opening the list needs the main window as its parent; without one, nothing opens.
    checks.openErrorList = [](int mode) {
        if (WindowParent* main = mainWindow())
            OpenErrorList(*main, mode);
    };
    checks.refreshActiveRegister = refreshActiveRegister;
    checks.showWaitBox = ShowWaitBox;
    checks.closeWaitBox = CloseWaitBox;
    checks.recalculateDerivedTables = RecalculateDerivedTables;

    MainWindowHooks& main = mainWindowHooks();
    main.recalculateBeforeCheck = RecalculateBeforeCheck;
    main.runFullCheck = RunFullCheck;
    main.checkDataSheet = [](const QString& name, int32_t sheetId) { CheckDataSheet(name, sheetId); };
    main.checkTableRules = checkTableRules;
    main.checkGlobalRules = [](const QString& name, int32_t sheetId) { CheckGlobalRules(name, sheetId); };
    // The institution id is read when the command runs, not when it is installed.
    main.execErrorListCommand = [](const QString& command) { ExecErrorListCommand(CurrentInstitutionID, command); };
    main.checkTableAfterSave = CheckTableAfterSave;
}
