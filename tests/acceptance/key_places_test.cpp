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
#include <QPushButton>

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

// The focus on the division sheet's "a04t01", left by Space for its list,
// and the sheet brought back by Ctrl+Tab, by the "Ablak" menu or by Ctrl+L
// and the register: the status line names no field, also after Tab to
// "a04t02". Left from the division box, the box's field comes back.
TEST_F(ManagedDisplay, TheWayBackFromATablesListNamesTheFieldOfTheControlFocused)
{
    ASSERT_NE(main, nullptr);
    SheetWindow* division = openUnlockedDivision(main);
    ASSERT_NE(division, nullptr);
    ChoiceBox* unit = division->cbx("a04g02", 0);
    QPushButton* firstTable = division->tableButton("a04t01");
    QPushButton* secondTable = division->tableButton("a04t02");
    auto* reg = main->findChild<f_lajstrom*>("f_lajstrom");
    const char* const divisionStatus = "Mező : a04g02c01 (Választólista)";
    const std::pair<const char*, std::function<void()>> waysBack[] = {
        {"Ctrl+Tab", [&] { ctrlTab(main); }},
        {"the Ablak menu", [&] { chooseByKeysFromWindowMenu(main, windowMenuNumber(main, division)); }},
        {"Ctrl+L and the register",
         [&] {
             press(Qt::Key_L, QString(), Qt::ControlModifier);
             ASSERT_TRUE(QTest::qWaitFor([&] { return activeChildWindow() == reg; }, 5000));
             openSheet(main, 4, "sta4tag");
         }},
    };
    const auto listOpen = [&] { return main->findChild<ListWindow*>("f_a04t01"); };
    for (const auto& [way, back] : waysBack) {
        SCOPED_TRACE(way);
        focusUnitBox(main, unit);
        ASSERT_EQ(main->statusPanel(1)->text().toStdString(), divisionStatus);
        tabTo(firstTable);
        press(Qt::Key_Space);
        ASSERT_TRUE(QTest::qWaitFor([&] { return listOpen() && activeChildWindow() == listOpen(); }, 5000));
        back();
        ASSERT_TRUE(QTest::qWaitFor([&] { return activeChildWindow() == division; }, 5000));
        QTest::qWait(50);
        EXPECT_TRUE(firstTable->hasFocus()) << focusedName();
        EXPECT_EQ(main->statusPanel(1)->text().toStdString(), "");
        press(Qt::Key_Tab);
        EXPECT_TRUE(secondTable->hasFocus()) << focusedName();
        EXPECT_EQ(main->statusPanel(1)->text().toStdString(), "");
        QPointer<ListWindow> list = listOpen();
        list->closeWindow();
        ASSERT_TRUE(QTest::qWaitFor([&] { return list.isNull(); }, 5000));
    }

    SCOPED_TRACE("left from the division box");
    clickOn(main, firstTable);
    ASSERT_TRUE(QTest::qWaitFor([&] { return listOpen() && activeChildWindow() == listOpen(); }, 5000));
    ctrlTab(main);
    ASSERT_TRUE(QTest::qWaitFor([&] { return activeChildWindow() == division; }, 5000));
    focusUnitBox(main, unit);
    ctrlTab(main);
    ASSERT_TRUE(QTest::qWaitFor([&] { return activeChildWindow() == listOpen(); }, 5000));
    EXPECT_EQ(main->statusPanel(1)->text().toStdString(), "");
    ctrlTab(main);
    ASSERT_TRUE(QTest::qWaitFor([&] { return activeChildWindow() == division; }, 5000));
    QTest::qWait(50);
    EXPECT_TRUE(unit->hasFocus()) << focusedName();
    EXPECT_EQ(main->statusPanel(1)->text().toStdString(), divisionStatus);
}

// A letter typed into a box of a sheet, the unchanged division sheet open
// beside it or not, and the program's exit by Alt+T, K, its question
// answered "Mégse" by Escape on a real box: the unchanged sheet closes
// without a word, and the focus is back in the box with its field on the
// status line; the next letter lands there.
TEST_F(ManagedDisplay, ARefusedExitNamesTheFieldOfTheBoxItGivesTheFocusBack)
{
    ASSERT_NE(main, nullptr);
    struct Case {
        int32_t lapId;
        const char* sheetTable;
        const char* group;
        int index;
        bool choice;
        const char* status;
    };
    const Case cases[] = {
        {2, "sta2kar", "a02g02", 0, false, "Mező : a02g02c01 (Szöveg)"},
        {2, "sta2kar", "a02g02", 1, true, "Mező : a02g02c02 (Választólista szabad szöveggel)"},
        {3, "sta3kep", "a03g03", 5, false, "Mező : a03g03c06 (Telefonszám)"},
    };
    auto* staMenu = main->findChild<QMenu*>("mnuSta");
    for (const Case& c : cases) {
        for (const bool beside : {true, false}) {
            SCOPED_TRACE(testing::Message() << c.status << (beside ? ", the division sheet beside" : ", alone"));
            QPointer<SheetWindow> division = beside ? openSheet(main, 4, "sta4tag") : nullptr;
            QPointer<SheetWindow> sheet = openSheet(main, c.lapId, c.sheetTable);
            ASSERT_NE(sheet, nullptr);
            QWidget* box = c.choice ? static_cast<QWidget*>(sheet->cbx(c.group, c.index)) : sheet->tbx(c.group, c.index);
            if (c.choice) {
                focusUnitBox(main, static_cast<ChoiceBox*>(box));
            } else {
                clickOn(main, box);
                ASSERT_TRUE(QTest::qWaitFor([&] { return box->hasFocus(); }, 5000)) << focusedName();
            }
            press(Qt::Key_End);
            type("9");
            ASSERT_TRUE(sheet->cmdbutton(0)->isEnabled());
            messages.clear();
            messages.answer(MsgResult::Cancel);
            answerEachRealBoxBy(messages, "Escape");
            pressWithAlt(main, Qt::Key_T);
            ASSERT_TRUE(QTest::qWaitFor([&] { return staMenu->isVisible(); }, 5000));
            type("k");
            ASSERT_TRUE(QTest::qWaitFor([&] { return !messages.texts().isEmpty() && !QApplication::activeModalWidget(); }, 5000))
                << focusedName();
            messages.onShow = nullptr;
            ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == main; }, 5000));
            QTest::qWait(50);
            EXPECT_EQ(messages.texts().size(), 1) << messages.texts().join('|').toStdString();
            EXPECT_TRUE(division.isNull());
            EXPECT_EQ(activeChildWindow(), sheet);
            EXPECT_TRUE(box->hasFocus()) << focusedName();
            EXPECT_EQ(main->statusPanel(1)->text().toStdString(), c.status);
            EventCounter keys(QEvent::KeyPress);
            QApplication::focusWidget()->installEventFilter(&keys);
            type("8");
            EXPECT_EQ(keys.count, 1) << focusedName();
            messages.answer(MsgResult::No);
            sheet->closeWindow();
            ASSERT_TRUE(QTest::qWaitFor([&] { return sheet.isNull(); }, 5000)) << messages.texts().join('|').toStdString();
        }
    }
}

// The division sheet's lists pressed by Space: with only their total rows
// they open on "Új sor", which Space presses; with a stored row their grid
// is enabled and focused.
TEST_F(ManagedDisplay, AListWithoutDataRowsOpensOnItsNewRowButton)
{
    ASSERT_NE(main, nullptr);
    SheetWindow* division = openSheet(main, 4, "sta4tag");
    ASSERT_NE(division, nullptr);
    for (const char* table : {"a04t01", "a04t02"}) {
        for (const bool withRow : {false, true}) {
            SCOPED_TRACE(testing::Message() << table << (withRow ? ", a stored row" : ", total rows alone"));
            if (withRow)
                folder.sql(QStringLiteral("INSERT INTO %1 (int_id, l_id, s_id, o02, o05) "
                                          "SELECT 1010000, 4, count(*) + 1, 1, 1 FROM %1 WHERE l_id = 4; "
                                          "UPDATE Forms SET \"Rows\" = \"Rows\" + 1 WHERE l_id = 4 AND FormName = '%1';")
                               .arg(table)
                           // A row of a04t01 that pairs with none is its own pair.
                           + (QString(table) == "a04t01" ? "UPDATE a04t01 SET SorparID = s_id WHERE l_id = 4;" : ""));
            chooseFromWindowMenu(main, division);
            tabTo(division->tableButton(table));
            press(Qt::Key_Space);
            QPointer<ListWindow> list;
            ASSERT_TRUE(QTest::qWaitFor(
                [&] { return (list = main->findChild<ListWindow*>(QStringLiteral("f_") + table)) && activeChildWindow() == list; },
                5000));
            QTest::qWait(50);
            if (withRow) {
                EXPECT_TRUE(list->fxgMain->isEnabled());
                EXPECT_TRUE(list->fxgMain->hasFocus()) << focusedName();
            } else {
                EXPECT_FALSE(list->fxgMain->isEnabled());
                ASSERT_TRUE(list->cmdbutton(0)->hasFocus()) << focusedName();
                press(Qt::Key_Space);
                QPointer<RowEditorFrame> editor;
                ASSERT_TRUE(QTest::qWaitFor(
                    [&] { return (editor = main->findChild<RowEditorFrame*>(list->objectName() + "_seged")) != nullptr; }, 5000));
                editor->closeWindow();
                ASSERT_TRUE(QTest::qWaitFor([&] { return editor.isNull(); }, 5000));
            }
            list->closeWindow();
            ASSERT_TRUE(QTest::qWaitFor([&] { return list.isNull(); }, 5000));
        }
    }
}

// The students-by-major editor: Tab into the type box (its list opens),
// Escape, then Tab or Shift+Tab on: nothing was typed or chosen, "Felvitel"
// stays disabled and Escape closes without a question. Down changes the
// type: the close asks.
TEST_F(ManagedDisplay, KeysThatOnlyMoveTheFocusMarkNoRowEditorChanged)
{
    ASSERT_NE(main, nullptr);
    auto* list = openTable<ListWindow>(4, "sta4tag", "a04t01");
    ASSERT_NE(list, nullptr);
    const std::pair<const char*, std::function<void()>> ways[] = {
        {"Tab", [] { press(Qt::Key_Tab); }},
        {"Shift+Tab", [] { press(Qt::Key_Backtab, QString(), Qt::ShiftModifier); }},
        {"Down", [] { press(Qt::Key_Down); }},
    };
    for (const auto& [way, key] : ways) {
        SCOPED_TRACE(way);
        QPointer<RowEditorFrame> editor = openRowEditor(main, list);
        ASSERT_NE(editor, nullptr);
        auto* type = editor->findChild<ChoiceBox*>("cbxKepzesTipus(0)");
        ASSERT_NE(type, nullptr);
        ASSERT_TRUE(QTest::qWaitFor([&] { return editor->findChild<QWidget*>("fxgResults(0)")->hasFocus(); }, 5000))
            << focusedName();
        press(Qt::Key_Tab);
        ASSERT_TRUE(QTest::qWaitFor([&] { return type->view()->isVisible(); }, 5000)) << focusedName();
        press(Qt::Key_Escape);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !type->view()->isVisible() && type->hasFocus(); }, 5000)) << focusedName();
        key();
        const bool changes = std::string(way) == "Down";
        EXPECT_EQ(editor->firstButton()->isEnabled(), changes);
        messages.clear();
        messages.answer(MsgResult::No);
        press(Qt::Key_Escape);
        ASSERT_TRUE(QTest::qWaitFor([&] { return editor.isNull(); }, 5000)) << focusedName();
        EXPECT_EQ(messages.texts().size(), changes ? 1 : 0) << messages.texts().join('|').toStdString();
    }
}

} // namespace
