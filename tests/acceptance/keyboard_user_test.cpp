#include "engine/choice_box.h"
#include "platform/database.h"
#include "platform/scripted_messages.h"
#include "register/f_lajstrom.h"
#include "sheets/sheet_window.h"
#include "shell/main_window.h"
#include "support/keyboard.h"
#include "support/program_folder.h"
#include "support/running_program.h"

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QTest>

#include <string>

namespace {

constexpr int32_t kInstitution = 1010000;

std::string focusName()
{
    const QWidget* focus = QApplication::focusWidget();
    return focus ? focus->objectName().toStdString() : std::string("none");
}

// The whole program over one institution with a sheet of each level, driven
// by a user who keeps to the keyboard.
class KeyboardUser : public ::testing::Test {
protected:
    KeyboardUser()
    {
        setMessages(&messages);
        EXPECT_TRUE(InsertSheetOfEachLevel(kInstitution));
        main = StartActiveProgram(folder.path(), &messages);
        messages.clear();
    }
    ~KeyboardUser() override { StopProgram(main); }

    f_lajstrom* reg() const { return main->findChild<f_lajstrom*>("f_lajstrom"); }

    template <class Window> Window* activeChild() const
    {
        QMdiSubWindow* active = main->mdiArea()->activeSubWindow();
        return active ? qobject_cast<Window*>(active->widget()) : nullptr;
    }

    ProgramFolder folder;
    ProgramFolderSession session{folder};
    ScriptedMessages messages;
    QPointer<MainWindow> main;
};

// The grids of the register, the error list and the notes window: Tab and
// Shift+Tab go on to the window's neighbouring controls, the arrows move the
// current row, and Tab leaves that row where it was.
TEST_F(KeyboardUser, TabLeavesAGridForTheNextControlAndTheArrowsMoveItsRow)
{
    ASSERT_NE(main, nullptr);
    ASSERT_TRUE(ExecuteSql("INSERT INTO hibalista (int_id, hibakod, lap_idk, tbl_nevek, hiba, sor_idk) VALUES "
                           "(?, 'a1', '4', 'a04t09', 'első hiba', 's01o01'), (?, 'a2', '4', 'a04t09', 'második hiba', "
                           "'s02o01'), (?, 'a3', '4', 'a04t09', 'harmadik hiba', 's03o01')",
                           {kInstitution, kInstitution, kInstitution}));
    ASSERT_TRUE(ExecuteSql("INSERT INTO megjegyzes (id, int_id, l_id, cella, ertek, kieg) VALUES "
                           "(1, ?, 1, 'a01', '-', 'első'), (2, ?, 2, 'a02', '-', 'második'), (3, ?, 3, 'a03', '-', "
                           "'harmadik')",
                           {kInstitution, kInstitution, kInstitution}));
    struct Case {
        const char* command; // opens the window; none: the register, open from the start
        const char* grid;
        const char* next;
        const char* previous;
    };
    const Case cases[] = {
        {nullptr, "fxgLajstrom", "cbxLap", "cmdbutton(1)"},
        {"mnuHibalista", "hiblist", "nyomtat", "bezar"},
        {"mnuMegj", "jegyzet", "torol_akt", "cmdbutton(1)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.grid);
        if (c.command)
            main->menuAction(c.command)->trigger();
        QApplication::processEvents();
        auto* window = activeChild<ChildWindow>();
        ASSERT_NE(window, nullptr);
        auto* grid = window->findChild<QAbstractItemView*>(c.grid);
        ASSERT_NE(grid, nullptr);
        ASSERT_GE(grid->model()->rowCount(), 3);
        grid->setFocus(Qt::OtherFocusReason);
        grid->setCurrentIndex(grid->model()->index(1, 1));
        press(Qt::Key_Down);
        EXPECT_EQ(grid->currentIndex().row(), 2);
        press(Qt::Key_Up);
        ASSERT_EQ(grid->currentIndex().row(), 1);

        press(Qt::Key_Tab);
        EXPECT_EQ(focusName(), c.next);
        EXPECT_EQ(grid->currentIndex().row(), 1);
        grid->setFocus(Qt::OtherFocusReason);
        press(Qt::Key_Backtab, QString(), Qt::ShiftModifier);
        EXPECT_EQ(focusName(), c.previous);
        EXPECT_EQ(grid->currentIndex().row(), 1);
    }
}

// Both sheets with units of their own filled field by field with Enter: Enter
// from the last header field lands on "Mentés" and the next Enter saves; the
// unit's own buttons are reached by Tab from the unit box.
TEST_F(KeyboardUser, EnterFromTheLastHeaderFieldReachesTheSaveAndSaves)
{
    ASSERT_NE(main, nullptr);
    for (const char* table : {"sta2kar", "sta3kep"})
        ASSERT_TRUE(ExecuteSql(QStringLiteral("UPDATE %1 SET Kapcsolatok = 0").arg(QLatin1String(table))));
    const QString phone = QStringLiteral("06(80)111-222/123");
    struct Case {
        int32_t lapId;
        const char* sheetTable;
        const char* unitBox;
        QStringList afterUnitBox; // Tab from the unit box, in order
        QStringList fields; // header fields from the first after the unit, typed in turn
    };
    const Case cases[] = {
        {2, "sta2kar", "cbx_a02g01(0)", {"chkKvazi", "cmdKarCombo(0)"},
         {"Dr. Szalontai Ildikó", "dékán", phone, "Kovács Ede", "tanulmányi előadó", phone}},
        {3, "sta3kep", "cbx_a03g02(0)", {"chkKvazi", "cmdKepCombo(0)", "cmdLoadAddress"},
         {"9026", "Győr", "Rábaparti sétány", "14.", phone, phone, phone, phone, "Dr. Szalontai Ildikó", "igazgató",
          phone, "Kovács Ede", "előadó", phone}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sheetTable);
        reg()->LoadSTA(c.lapId, c.sheetTable, c.lapId - 1);
        QApplication::processEvents();
        auto* sheet = activeChild<SheetWindow>();
        ASSERT_NE(sheet, nullptr);
        ASSERT_EQ(sheet->objectName(), QStringLiteral("f_") + c.sheetTable);
        auto* unit = static_cast<ChoiceBox*>(sheet->control(c.unitBox));
        unit->setFocus(Qt::OtherFocusReason);
        for (const QString& name : c.afterUnitBox) {
            press(Qt::Key_Tab);
            EXPECT_EQ(focusName(), name.toStdString());
        }
        // Enter on the unit box commits its unit and goes on to the first field.
        unit->setFocus(Qt::OtherFocusReason);
        press(Qt::Key_Return);
        for (const QString& text : c.fields) {
            // A position box the focus enters opens its list; Escape closes it
            // and the position is typed.
            if (QApplication::activePopupWidget())
                press(Qt::Key_Escape);
            type(text);
            press(Qt::Key_Return);
        }
        EXPECT_EQ(focusName(), "cmdbutton(0)");
        messages.answer(MsgResult::Yes);
        press(Qt::Key_Return);
        EXPECT_EQ(messages.texts(),
                  (QStringList{"Biztos benne, hogy menti az adatlapot ?", "Az adatlap mentése sikerült !"}));
        messages.clear();
        sheet->closeWindow();
        QApplication::processEvents();
    }
}

// "&Megnyitás" of the register and the main menu's "Adatcso&mag" share the
// letter: Alt+M opens the chosen sheet every time and never drops the menu,
// which it opens where the active window has no control on M. The print
// dialog's "&Mégsem" is pressed by Alt+M every time too.
TEST_F(KeyboardUser, AnAccessKeyPressesTheActiveWindowsControlEveryTime)
{
    ASSERT_NE(main, nullptr);
    auto* packages = main->findChild<QMenu*>("mnuAdatcsom");
    ASSERT_NE(packages, nullptr);
    const auto pressAltM = [] { press(Qt::Key_M, QString(), Qt::AltModifier); };
    ASSERT_TRUE(reg()->cmdMegnyitas->isEnabled());
    for (int time = 1; time <= 3; ++time) {
        SCOPED_TRACE(time);
        ASSERT_EQ(activeChild<f_lajstrom>(), reg());
        pressAltM();
        QPointer<SheetWindow> sheet;
        EXPECT_TRUE(QTest::qWaitFor([&] { return bool(sheet = main->findChild<SheetWindow*>("f_sta1int")); }, 2000));
        EXPECT_FALSE(packages->isVisible());
        ASSERT_NE(sheet, nullptr);
        QApplication::processEvents();
        if (time == 3) {
            // The sheet has no control on M: the menu opens.
            ASSERT_EQ(activeChild<SheetWindow>(), sheet);
            pressAltM();
            EXPECT_TRUE(packages->isVisible());
            for (int step = 0; step < 3 && (packages->isVisible() || main->menuBar()->hasFocus()); ++step)
                press(Qt::Key_Escape);
            ASSERT_TRUE(sheet->isAncestorOf(QApplication::focusWidget())) << focusName();
        }
        press(Qt::Key_Escape);
        EXPECT_TRUE(QTest::qWaitFor([&] { return sheet.isNull() || !sheet->isVisible(); }, 2000));
    }

    for (int time = 1; time <= 2; ++time) {
        SCOPED_TRACE(time);
        main->menuAction("mnuNyomtatEgyLap")->trigger();
        QApplication::processEvents();
        QPointer<ChildWindow> dialog = activeChild<ChildWindow>();
        ASSERT_NE(dialog, nullptr);
        ASSERT_EQ(dialog->objectName(), "lapnyomta");
        pressAltM();
        EXPECT_TRUE(QTest::qWaitFor([&] { return dialog.isNull() || !dialog->isVisible(); }, 2000));
        EXPECT_FALSE(packages->isVisible());
    }
}

} // namespace
