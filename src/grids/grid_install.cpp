/*
 * Registers the grid tables with the window machinery. Each table gets a route under "f_" plus its
 * name: a factory that makes a TableWindow wired to gridEngine, and an opener that builds and lays
 * it out, loads its data and focuses its first control. The summary opener is installed as well,
 * and it builds the window the same way but fills it from a summary and locks it.
 */
#include "grids/grid_install.h"

#include "engine/child_registry.h"
#include "engine/form_build.h"
#include "engine/table_layout.h"
#include "engine/table_routes.h"
#include "engine/table_window.h"
#include "engine/window_kinds.h"
#include "grids/grid_engine.h"
#include "grids/grid_store.h"

#include <QMdiSubWindow>

namespace {

TableWindow* createGridWindow(const QString& windowName)
{
    // mid(2) drops the two-character prefix: "f_abc" gives the table "abc".
    auto* window = new TableWindow(windowName.mid(2));
    window->hooks = &gridEngine();
    return window;
}

// Builds and lays out a window whose parent and Tag are set; the cells of a
// computed table take no input.
bool buildGridWindow(TableWindow& window)
{
    // When the build fails, the layout is skipped and the caller disposes of the window.
    if (!BuildTableForm(window))
        return false;
    if (window.computed) {
        for (auto& row : window.cellRows)
            for (const auto& [c, cell] : row.elements())
                cell->setReadOnly(true);
    }
    InitTableFormLayout(window);
    return true;
}

void discard(TableWindow* window)
{
    // Detached from its register first; a window inside an MDI frame goes with the frame, and any
    // other window is deleted itself.
    window->setFrmParent(nullptr);
    if (QMdiSubWindow* frame = window->subWindow())
        delete frame;
    else
        delete window;
}

void openGridSummary(RegisterWindowBase& reg, const QString& table, const QString& caption,
                     const SummaryTable& summary)
{
    TableWindow* window = createGridWindow(QStringLiteral("f_") + table);
    // Linked to the register before the build and unlinked again if the build fails.
    reg.frmChild = window;
    window->setFrmParent(&reg);
    // Tag "0" is the sheet a summary window reads.
    window->setTag(QStringLiteral("0"));
    window->setWindowIcon(reg.windowIcon());
    window->setWindowTitle(caption);
    if (!buildGridWindow(*window)) {
        reg.frmChild = nullptr;
        discard(window);
        return;
    }
    LoadSummaryGrid(*window, summary);
    RegisterAndShowChild(reg, window);
    // Only Print and Close stay usable.
    for (int i = 0; i <= window->cmdbutton.count() - 3; ++i)
        if (QPushButton* button = window->cmdbutton.at(i))
            button->setEnabled(false);
}

} // namespace

void InstallGridTables()
{
    for (const QString& table : gridTables()) {
        // A table listed twice keeps the route from its last assignment.
        tableRoutes()[QStringLiteral("f_") + table] = {
            [](const QString& windowName) -> ChildWindow* { return createGridWindow(windowName); },
            [](ChildWindow& child) {
                auto& window = static_cast<TableWindow&>(child);
                if (!buildGridWindow(window))
                    return false;
                LoadTableFormData(window);
                // Where the first cell is computed the window would show
                // with no control focused, and keys would go nowhere.
                window.focusFirstControl();
                return true;
            }};
    }
    tableWindowEntries().openGridSummary = openGridSummary;
}
