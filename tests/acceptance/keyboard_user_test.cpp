#include "platform/database.h"
#include "platform/scripted_messages.h"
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

} // namespace
