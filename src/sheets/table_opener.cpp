/*
 * Handles a sheet window's table button. OpenSheetTable first tries to bring an already open child
 * forward. Otherwise it looks up the table's route and asks CanOpenRelatedTable about every table
 * window open now. It then creates the window and makes it the sheet's child, tagging it with the
 * sheet's LapID. If the route's build step succeeds the window is registered and shown; if not, it
 * is destroyed. InstallTableOpener stores OpenSheetTable in the sheet window hooks.
 */
#include "sheets/table_opener.h"

#include "core/sheet_ids.h"
#include "engine/child_registry.h"
#include "engine/table_routes.h"
#include "platform/status.h"
#include "sheets/sheet_window.h"

#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>

namespace {

// A window counts as an open table window only when it has a parent sheet and its object name
// starts with "f_a", in any letter case.
bool isOpenTableWindow(const ChildWindow* window)
{
    return window && window->frmParent()
           && window->objectName().startsWith(QLatin1String("f_a"), Qt::CaseInsensitive);
}

// Every table window of the program that is open now, in the order they were
// opened; windows of every sheet count, summaries too (their Tag is "0").
QList<OpenWindowRef> openTableWindows()
{
    QList<OpenWindowRef> open;
    const auto add = [&open](const ChildWindow* window) {
        if (isOpenTableWindow(window))
            open.append({window->objectName(), window->Tag()});
    };
    // With an MDI host the windows come in creation order. Without one, every application widget
    // is scanned, and that order is whatever QApplication::allWidgets gives.
    if (QMdiArea* host = mdiHost()) {
        for (QMdiSubWindow* sub : host->subWindowList(QMdiArea::CreationOrder))
            add(qobject_cast<ChildWindow*>(sub->widget()));
    } else {
        for (QWidget* widget : QApplication::allWidgets())
            add(qobject_cast<ChildWindow*>(widget));
    }
    return open;
}

} // namespace

void OpenSheetTable(SheetWindow& sheet, const QString& windowName)
{
    if (ActivateOpenChild(sheet, windowName))
        return;
    const auto route = tableRoutes().find(windowName);
    if (route == tableRoutes().end())
        return;
    // The table name is the window name without its first two characters, so "f_a02" gives "a02".
    const QString table = windowName.mid(2);
    if (!CanOpenRelatedTable(table, sheet.LapID, openTableWindows()))
        return;

    // The button is held through a QPointer because creating or building the window may destroy
    // it; the re-enable at the end is then skipped.
    QPointer<QPushButton> button = sheet.tableButton(table);
    if (button)
        button->setEnabled(false);
    QPointer<ChildWindow> window = route->second.create ? route->second.create(windowName) : nullptr;
    if (window) {
        sheet.frmChild = window;
        window->setFrmParent(&sheet);
        // The Tag holds the sheet's LapID as text. openTableWindows reports this Tag, so later
        // related-table checks can match windows to their sheet.
        window->setTag(QString::number(sheet.LapID));
        window->setWindowIcon(sheet.windowIcon());
        window->setWindowTitle(table.toLower() + QStringLiteral(" - Kapcsolat [") + QString::number(sheet.LapID)
                               + QLatin1Char(']'));
        if (route->second.build && route->second.build(*window)) {
            RegisterAndShowChild(sheet, window);
        } else {
            // A window that could not be built is never shown.
            sheet.frmChild = nullptr;
            window->setFrmParent(nullptr);
            // Deleting the MDI frame also deletes the window inside it, because Qt parents own
            // their children. Only a window without a frame is deleted directly.
            if (QMdiSubWindow* frame = window->subWindow())
                delete frame;
            else
                delete window.data();
        }
    }
    // The status text is cleared whether or not a window was made.
    ShowStatusText(QString());
    if (button)
        button->setEnabled(true);
}

void InstallTableOpener() { sheetWindowHooks().openTable = OpenSheetTable; }
