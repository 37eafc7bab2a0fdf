// The screen shows where the keys go: the menu bar that holds them draws its
// current title so, and the status line names only the field being worked in.
#include "acceptance/managed_display.h"
#include "register/sheet_hierarchy.h"
#include "support/keyboard.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>

#include <functional>

namespace {

QRect toolsTitle(MainWindow* main)
{
    return main->menuBar()->actionGeometry(main->findChild<QMenu*>("mnuEszkozok")->menuAction());
}

// The "Eszközök" title as the menu bar draws it.
QImage drawnToolsTitle(MainWindow* main) { return main->menuBar()->grab(toolsTitle(main)).toImage(); }

// Alt+E opens the menu and Escape closes it: the menu bar keeps the keys, a
// letter that opens no menu changes nothing, and the title stays drawn as
// while its menu was open, until a second Escape gives the keys back to the
// box typed in. The pointer passing over the title draws nothing new.
TEST_F(ManagedDisplay, TheMenuBarHoldingTheKeysDrawsItsTitleAsCurrent)
{
    ASSERT_NE(main, nullptr);
    SheetWindow* sheet = openSheet(main, 2, "sta2kar");
    ASSERT_NE(sheet, nullptr);
    QLineEdit* name = sheet->tbx("a02g02", 0);
    clickOn(main, name);
    ASSERT_TRUE(QTest::qWaitFor([&] { return name->hasFocus(); }, 5000)) << focusedName();
    const QString typed = name->text();
    const QImage idle = drawnToolsTitle(main);

    QMenuBar* bar = main->menuBar();
    QTest::mouseMove(bar, toolsTitle(main).center());
    QTest::qWait(50);
    EXPECT_TRUE(drawnToolsTitle(main) == idle) << "under the pointer: not drawn as idle";
    QTest::mouseMove(main->mdiArea()->viewport());

    pressWithAlt(main, Qt::Key_E);
    auto* menu = main->findChild<QMenu*>("mnuEszkozok");
    ASSERT_TRUE(QTest::qWaitFor([&] { return menu->isVisible(); }, 5000));
    const QImage open = drawnToolsTitle(main);
    ASSERT_TRUE(open != idle) << "an open menu's title drawn as idle";

    press(Qt::Key_Escape);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !menu->isVisible(); }, 5000));
    ASSERT_TRUE(bar->hasFocus()) << focusedName();
    EXPECT_TRUE(drawnToolsTitle(main) == open) << "menu closed: not drawn as open";
    type("q");
    QTest::qWait(20);
    EXPECT_TRUE(drawnToolsTitle(main) == open) << "a letter of no menu: not drawn as open";

    press(Qt::Key_Escape);
    ASSERT_TRUE(QTest::qWaitFor([&] { return name->hasFocus(); }, 5000)) << focusedName();
    EXPECT_TRUE(drawnToolsTitle(main) == idle) << "keys given back: not drawn as idle";
    name->end(false);
    type("x");
    EXPECT_EQ(name->text(), typed + "x");
}

// The division sheet with its division box open to a new choice, as no
// graduates sheet hangs under it.
SheetWindow* openUnlockedDivision(MainWindow* main)
{
    if (DeleteSTA(5, 4, "STA4TAGokl") != DeleteOutcome::Deleted)
        return nullptr;
    main->findChild<f_lajstrom*>("f_lajstrom")->Load_fxgLajstrom();
    return openSheet(main, 4, "sta4tag");
}

// A control of a sheet clicked, then another child window brought to the
// front: the status line names no field of the sheet left, and shows what
// the control that comes in has of its own.
TEST_F(ManagedDisplay, AWindowSwitchLeavesTheStatusLineToTheControlThatComesIn)
{
    ASSERT_NE(main, nullptr);
    auto* reg = main->findChild<f_lajstrom*>("f_lajstrom");
    SheetWindow* faculty = openSheet(main, 2, "sta2kar");
    SheetWindow* division = openUnlockedDivision(main);
    ASSERT_TRUE(faculty && division);
    ASSERT_TRUE(division->cbx("a04g02", 0)->isEnabled());

    const std::function<void()> ctrlL = [&] {
        press(Qt::Key_L, QString(), Qt::ControlModifier);
        QTest::qWait(50);
    };
    const std::function<void()> toRegisterByMenu = [&] { chooseFromWindowMenu(main, reg); };
    const std::function<void()> toDivisionByMenu = [&] { chooseFromWindowMenu(main, division); };
    struct Case {
        const char* way;
        SheetWindow* sheet;
        QWidget* control;
        const char* inWork; // the status while the control has the focus
        std::function<void()> away; // from the sheet to `behind`, the window in front before it
        ChildWindow* behind;
        const char* after; // the status of the control that comes in
    };
    const char* const positionStatus = "Mező : a02g02c02 (Választólista szabad szöveggel)";
    const char* const divisionStatus = "Mező : a04g02c01 (Választólista)";
    QWidget* position = faculty->cbx("a02g02", 1); // a click opens its list
    QWidget* name = faculty->tbx("a02g02", 0);
    QWidget* unit = division->cbx("a04g02", 0);
    const Case cases[] = {
        {"position box, Ctrl+L", faculty, position, positionStatus, ctrlL, reg, ""},
        {"name box, Ctrl+L", faculty, name, "Mező : a02g02c01 (Szöveg)", ctrlL, reg, ""},
        {"position box, the Ablak menu", faculty, position, positionStatus, toRegisterByMenu, reg, ""},
        {"division box, Ctrl+L", division, unit, divisionStatus, ctrlL, reg, ""},
        {"division box, the Ablak menu", division, unit, divisionStatus, toRegisterByMenu, reg, ""},
        {"position box, Ctrl+Tab", faculty, position, positionStatus, [&] { ctrlTab(main); }, reg, ""},
        {"position box, into the division box", faculty, position, positionStatus, toDivisionByMenu, division,
         divisionStatus},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.way);
        // The window to come back to is the one in front before the sheet.
        if (c.behind == division) {
            chooseFromWindowMenu(main, division);
            clickOn(main, unit);
            ASSERT_TRUE(QTest::qWaitFor([&] { return unit->hasFocus(); }, 5000)) << focusedName();
            if (QApplication::activePopupWidget())
                press(Qt::Key_Escape);
        } else {
            chooseFromWindowMenu(main, reg);
        }
        chooseFromWindowMenu(main, c.sheet);
        clickOn(main, c.control);
        ASSERT_TRUE(QTest::qWaitFor([&] { return main->statusPanel(1)->text() == c.inWork; }, 5000))
            << main->statusPanel(1)->text().toStdString();
        c.away();
        EXPECT_TRUE(QTest::qWaitFor([&] { return main->mdiArea()->activeSubWindow() == c.behind->subWindow(); }, 5000));
        EXPECT_EQ(main->statusPanel(1)->text().toStdString(), c.after) << focusedName();
        EXPECT_EQ(QApplication::activePopupWidget(), nullptr) << "the list left open over the window in front";
        if (QApplication::activePopupWidget())
            press(Qt::Key_Escape);
        ASSERT_TRUE(QTest::qWaitFor([] { return !QApplication::activePopupWidget(); }, 5000));
    }
}

// The division box left for a button, by Tab or by the commit of an entry
// with Enter: the status line names no field.
TEST_F(ManagedDisplay, TheStatusLineNamesNoFieldOnceTheFocusIsOnAButton)
{
    ASSERT_NE(main, nullptr);
    SheetWindow* division = openUnlockedDivision(main);
    ASSERT_NE(division, nullptr);
    ChoiceBox* unit = division->cbx("a04g02", 0);
    for (const char* way : {"Tab", "Down, Enter"}) {
        SCOPED_TRACE(way);
        focusUnitBox(main, unit);
        ASSERT_EQ(main->statusPanel(1)->text().toStdString(), "Mező : a04g02c01 (Választólista)");
        if (std::string(way) == "Tab") {
            press(Qt::Key_Tab);
        } else {
            press(unit->listIndex() + 1 < unit->count() ? Qt::Key_Down : Qt::Key_Up);
            press(Qt::Key_Return);
        }
        ASSERT_TRUE(QTest::qWaitFor([&] { return qobject_cast<QPushButton*>(QApplication::focusWidget()); }, 5000))
            << focusedName();
        EXPECT_EQ(main->statusPanel(1)->text().toStdString(), "") << focusedName();
    }
}

} // namespace
