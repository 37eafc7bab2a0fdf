/*
 * Registers one route per list table so the engine can first create a ListWindow for the table's
 * entry and then build, lay out and load it. It also stores the summary opener in the table-window
 * entries. The second route callback reports false for any window that is not a ListWindow, so
 * only list windows get prepared.
 */
#include "lists/list_install.h"

#include "engine/child_registry.h"
#include "engine/table_routes.h"
#include "engine/window_kinds.h"
#include "lists/list_window.h"

namespace {

// Nothing opens when the table has no list entry. The child is linked to the register in both
// directions before it is built, and its grid is bound to the summary query rather than to the
// sheet's rows.
void openListSummary(RegisterWindowBase& reg, const QString& table, const QString& caption, const QString& sql)
{
    const ListTableInfo* info = listTableInfo(table);
    if (!info)
        return;
    auto* window = new ListWindow(*info);
    reg.frmChild = window;
    window->setFrmParent(&reg);
    window->setTag(QStringLiteral("0"));
    window->setWindowIcon(reg.windowIcon());
    window->setWindowTitle(caption);
    window->BuildAppForm();
    window->LayoutAppForm();
    window->BindSummaryGrid(sql);
    RegisterAndShowChild(reg, window);
    // Only print and close serve a summary.
    const int count = window->cmdbutton.count();
    // Every button except the last two is disabled; with fewer than two buttons the loop does
    // nothing.
    for (int i = 0; i < count - 2; ++i)
        window->cmdbutton(i)->setEnabled(false);
}

} // namespace

void InstallListTables()
{
    for (const ListTableInfo& info : listTables()) {
        // The captured address stays valid because listTables() returns a function-local static
        // vector that is never changed after it is built.
        const ListTableInfo* entry = &info;
        tableRoutes()[info.windowName()] = TableRoute{
            [entry](const QString&) -> ChildWindow* { return new ListWindow(*entry); },
            [](ChildWindow& window) {
                auto* list = qobject_cast<ListWindow*>(&window);
                if (!list)
                    return false;
                list->BuildAppForm();
                list->LayoutAppForm();
                list->TableForm_Load();
                return true;
            }};
    }
    tableWindowEntries().openListSummary = openListSummary;
}
