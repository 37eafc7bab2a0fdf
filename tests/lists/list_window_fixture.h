/*
 * A minimal sheet window plus a fixture that opens list windows the way the program does.
 * ListWindowTest registers a ListParentSheet under the register window, then creates a list
 * through its table route and wires the sheet and list to each other before build and show.
 */
#pragma once

#include "list_fixture.h"
#include "main_window/app_fixture.h"

#include "engine/child_registry.h"
#include "engine/table_routes.h"
#include "lists/list_window.h"
#include "support/recording_status.h"

#include <QApplication>
#include <QPushButton>
#include <QTest>

// The sheet window a list opens from: its table button takes the focus back
// when the list closes.
class ListParentSheet : public SheetWindowBase {
    Q_OBJECT
public:
    ListParentSheet(const QString& name, const QString& tableButton) : SheetWindowBase(name)
    {
        designPages(9000, 1200, 4000);
        addButton(0, QStringLiteral("Bezárás"));
        // Named after the table button, so a closing list can find it by name and give the focus
        // back to it.
        button = new QPushButton(QStringLiteral("tábla"), pbxMainFront);
        button->setObjectName(tableButton);
    }
    // Both always succeed, so closing the sheet is never held up by validation or saving.
    bool ValidContents() override { return true; }
    bool SaveSTAFormData() override { return true; }
    QPushButton* button;
};

// The whole program with one sheet window open; list windows are opened by
// their table routes as the sheet's table button does.
class ListWindowTest : public ::testing::Test {
protected:
    // rows shares the app's program folder, so its SQL reaches the same database.
    ListWindowTest() : rows(app.folder) { CurrentInstitutionID = ListRows::kInstitution; }
    // Clears the global editor factory registry so that registrations do not leak into later
    // tests.
    ~ListWindowTest() override { rowEditorFactories().clear(); }

    ListParentSheet* openSheet(const QString& name, const QString& tableButton, int sheetId)
    {
        auto* sheet = new ListParentSheet(name, tableButton);
        sheet->LapID = sheetId;
        sheet->setTag(QString::number(sheetId));
        sheet->setFrmParent(app.reg);
        RegisterAndShowChild(*app.reg, sheet);
        return sheet;
    }

    ListWindow* openList(const QString& table, int sheetId, SheetWindowBase* sheet)
    {
        // at() throws when no route exists for the table.
        const TableRoute& route = tableRoutes().at(QStringLiteral("f_") + table);
        auto* window = qobject_cast<ListWindow*>(route.create(QStringLiteral("f_") + table));
        EXPECT_NE(window, nullptr);
        // The parent and child links, tag and title are set before build, which must succeed
        // before the window is registered and shown.
        sheet->frmChild = window;
        window->setFrmParent(sheet);
        window->setTag(QString::number(sheetId));
        window->setWindowTitle(QStringLiteral("%1 - Kapcsolat [%2]").arg(table).arg(sheetId));
        EXPECT_TRUE(route.build(*window));
        RegisterAndShowChild(*sheet, window);
        QApplication::processEvents();
        return window;
    }

    QPushButton* button(ListWindow* window, int index) { return window->cmdbutton(index); }

    App app;
    ListRows rows;
};
