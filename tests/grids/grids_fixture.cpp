/*
 * Sets up and tears down the grid tests' shared state and gives the tests helpers that act as a
 * user would. The constructor installs the table opener and the grid tables, points the message
 * sink at the scripted messages, records every after-save check and marks every sheet checked; the
 * destructor undoes these global settings so the next test starts bare. openSheet and openTable
 * open windows as the register does, typeInto and pressTab drive them by keys, and the SQL helpers
 * read stored values back.
 */
#include "grids_fixture.h"

#include "core/globals.h"
#include "core/main_hooks.h"
#include "engine/panel_window.h"
#include "engine/table_routes.h"
#include "grids/grid_install.h"
#include "platform/database.h"
#include "register/sheet_hierarchy.h"
#include "sheets/table_opener.h"
#include "support/running_program.h"

#include <QApplication>
#include <QTest>

GridsTest::GridsTest()
{
    setMessages(&messages);
    CurrentInstitutionID = 0;
    YesNoText = {QStringLiteral("nem"), QStringLiteral("igen")};
    InstallTableOpener();
    InstallGridTables();
    // Each check after a save is recorded as name, institution and sheet, separated by spaces, for
    // the tests to compare.
    mainWindowHooks().checkTableAfterSave = [this](const QString& name, int32_t institution, int32_t sheet) {
        afterSaveChecks << QStringLiteral("%1 %2 %3").arg(name).arg(institution).arg(sheet);
    };
    EXPECT_TRUE(InsertSheetOfEachLevel(kInstitution));
    // Every flag starts at 1 so that a save's clearing shows as a 0.
    for (const char* table : {"sta1int", "sta2kar", "sta3kep", "sta4tag", "sta4tagokl"})
        EXPECT_TRUE(ExecuteSql(QStringLiteral("UPDATE %1 SET Ellenorizve = 1").arg(table)));
}

GridsTest::~GridsTest()
{
    // Child windows are deleted before the sheets that hold them are released.
    for (auto& sheet : sheets)
        for (ChildWindow* child : sheet->frmChildCollection.windows())
            delete child;
    sheets.clear();
    // The registries and hooks are global, so they are reset to keep one test's setup from
    // reaching the next.
    tableRoutes().clear();
    tableWindowEntries() = TableWindowEntries();
    sheetWindowHooks().openTable = nullptr;
    mainWindowHooks() = MainWindowHooks();
    setMessages(nullptr);
    CurrentInstitutionID = 0;
}

SheetWindow* GridsTest::openSheet(SheetKind kind, int32_t lapId, int32_t kapcsId)
{
    // The sheet is owned by sheets, and its ids are set before its layout and load.
    sheets.emplace_back(createSheetWindow(sheetKindInfo(kind).sheetTable));
    SheetWindow* window = sheets.back().get();
    window->LapID = lapId;
    window->KapcsID = kapcsId;
    window->setTag("0");
    InitPanelFormLayout(*window);
    window->LoadSTAFormData();
    window->showWindow();
    return window;
}

TableWindow* GridsTest::openTable(SheetWindow* sheet, const QString& table)
{
    QPushButton* button = sheet->tableButton(table);
    // EXPECT instead of ASSERT: gtest's ASSERT macros return void and cannot be used in a function
    // returning a pointer, so a null is returned instead.
    EXPECT_TRUE(button && button->isEnabled()) << table.toStdString();
    if (!button)
        return nullptr;
    QTest::mouseClick(button, Qt::LeftButton);
    // The opened window is found by its name, f_ followed by the table.
    auto* window = qobject_cast<TableWindow*>(sheet->frmChildCollection.find(QStringLiteral("f_") + table));
    EXPECT_NE(window, nullptr) << table.toStdString();
    if (window) {
        QApplication::setActiveWindow(window);
        EXPECT_TRUE(QTest::qWaitForWindowActive(window));
    }
    return window;
}

void GridsTest::typeInto(TableWindow* window, int row, int col, const QString& text)
{
    QLineEdit* cell = window->cell(row, col);
    ASSERT_NE(cell, nullptr);
    cell->setFocus();
    ASSERT_TRUE(cell->hasFocus());
    // The text is selected so that typed characters replace it; an empty text is typed as one
    // Delete that clears the selection.
    cell->selectAll();
    if (text.isEmpty())
        QTest::keyClick(cell, Qt::Key_Delete);
    // Each character is sent as its code in a char, so only characters that fit one come through.
    for (const QChar ch : text)
        QTest::keyClick(cell, char(ch.unicode()));
}

QStringList GridsTest::rowTexts(const TableWindow* window, int row)
{
    QStringList texts;
    // Rows count from 1 here and from 0 in cellRows: row 1 reads index 0.
    for (const auto& [c, cell] : window->cellRows[std::size_t(row - 1)].elements())
        texts << cell->text();
    return texts;
}

// A NULL reads as 0, so these helpers cannot tell NULL from zero.
int scalarInt(const QString& sql, const QVariantList& params) { return sql::scalar(sql, params).toInt(); }
double scalarNumber(const QString& sql, const QVariantList& params) { return sql::scalar(sql, params).toDouble(); }

void pressTab()
{
    QWidget* focused = QApplication::focusWidget();
    ASSERT_NE(focused, nullptr);
    QTest::keyClick(focused, Qt::Key_Tab);
}
