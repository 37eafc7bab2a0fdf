/*
 * Drives the whole program through its windows the way a new user would, against the fixture's
 * program folder. It opens a sheet from the register grid and prints it from the sheet window's
 * button. It then picks sheet 4 and table a03t16 in the print dialog by typing. After each print
 * the test checks the confirmation text, the PDFs written so far and the status panel. The second
 * printout is numbered 000002, which shows that both prints share one counter across the session.
 */
#include "print_fixture.h"

#include "app/program.h"
#include "core/globals.h"
#include "core/main_hooks.h"
#include "engine/choice_box.h"
#include "register/f_lajstrom.h"
#include "sheets/sheet_window.h"
#include "shell/main_window.h"
#include "support/keyboard.h"

#include <QApplication>
#include <QComboBox>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTableView>
#include <QTest>


// The whole program, used as a new user would: a sheet printed from its
// window, then a table chosen in the print dialog.
TEST_F(PrintTest, NewUserPrintsASheetFromItsWindowAndATableFromTheDialog)
{
    // Drops the other institution's sta1int row, so the program starts with only kInstitution's
    // top sheet of the fixture data.
    folder.sql(QStringLiteral("DELETE FROM sta1int WHERE int_id = 3720000;"));
    QPointer<MainWindow> main = StartProgram(folder.path(), &messages);
    ASSERT_NE(main, nullptr);
    QApplication::setActiveWindow(main);
    ASSERT_TRUE(QTest::qWaitForWindowActive(main));
    EXPECT_EQ(CurrentInstitutionID, kInstitution);

    auto* reg = main->findChild<f_lajstrom*>(QStringLiteral("f_lajstrom"));
    ASSERT_NE(reg, nullptr);
    QTableView* grid = reg->fxgLajstrom;
    int row = 0;
    // Looks for the grid row whose first column reads 4, the fixture's sheet with l_id 4 (the Győr
    // site). The surrounding blanks are trimmed before comparing.
    while (row < grid->model()->rowCount() && !(grid->model()->index(row, 0).data().toString().trimmed() == QLatin1String("4")))
        ++row;
    ASSERT_LT(row, grid->model()->rowCount());
    // Double-clicking column 6 of that row is what opens the sheet window, found below by its
    // object name.
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(grid->model()->index(row, 6)).center());
    auto* site = main->findChild<SheetWindow*>(QStringLiteral("f_sta3kep"));
    ASSERT_NE(site, nullptr);
    // Clearing first means the check below sees only the question this click raises.
    messages.clear();
    QTest::mouseClick(site->cmdbutton(2), Qt::LeftButton);
    EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("Biztos benne, hogy kinyomtatja az adatlapot ?")});
    // documents() drops the numeric prefix of each file name, so 000001-sta3kep.pdf is listed as
    // sta3kep.
    ASSERT_EQ(documents(), QStringList{QStringLiteral("sta3kep")});
    EXPECT_TRUE(pdfText(pdfs()[0]).contains(QStringLiteral("Képzési hely adatlap")));
    auto* statusPanel = main->findChild<QLabel*>(QStringLiteral("sbrMDIForm(1)"));
    ASSERT_NE(statusPanel, nullptr);
    // The status panel names the file relative to the program folder.
    EXPECT_EQ(statusPanel->text(), QStringLiteral("Nyomtatás kész: nyomtatas/000001-sta3kep.pdf"));

    main->menuAction(QStringLiteral("mnuNyomtatEgyLap"))->trigger();
    // The dialog is one of the main window's children.
    auto* dialog = main->findChild<QWidget*>(QStringLiteral("lapnyomta"));
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(dialog->isVisible());
    QApplication::setActiveWindow(dialog);
    auto* sheets = dialog->findChild<ChoiceBox*>(QStringLiteral("ComboBox1"));
    auto* tables = dialog->findChild<QComboBox*>(QStringLiteral("Combo1"));
    sheets->setFocus();
    // Typing into the focused ChoiceBox selects by its first column, so 4 picks sheet 4.
    type(QStringLiteral("4"));
    EXPECT_EQ(sheets->column(0).toInt(), 4);
    ASSERT_TRUE(tables->isEnabled());
    QTest::mouseClick(tables->lineEdit(), Qt::LeftButton);
    // Selecting the existing text first makes the typed name replace it rather than append to it.
    tables->lineEdit()->selectAll();
    type(QStringLiteral("a03t16"));
    messages.clear();
    QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("Command1")), Qt::LeftButton);
    EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("Biztos benne, hogy kinyomtatja a táblázatot ?")});
    // The earlier sheet PDF stays first, because pdfs() lists files in name order.
    EXPECT_EQ(documents(), (QStringList{QStringLiteral("sta3kep"), QStringLiteral("a03t16")}));
    EXPECT_EQ(statusPanel->text(), QStringLiteral("Nyomtatás kész: nyomtatas/000002-a03t16.pdf"));
    EXPECT_TRUE(QFileInfo(folder.file(QStringLiteral("nyomtatas/000002-a03t16.pdf"))).isFile());
    // The dialog is expected to close itself once the table is printed.
    EXPECT_FALSE(dialog->isVisible());

    // Deleting the window and restoring the default hooks keeps this program instance from leaking
    // into later tests.
    delete main.data();
    mainWindowHooks() = MainWindowHooks();
}
