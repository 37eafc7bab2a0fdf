// The focus where the user works, after every step that takes a window away
// and brings it back, on a display whose windows a window manager manages.
#include "acceptance/managed_display.h"
#include "editors/pair_editor.h"
#include "lists/list_grid.h"
#include "lists/list_window.h"
#include "platform/database.h"
#include "support/keyboard.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPushButton>

#include <optional>

namespace {

// A button pressed by a click, not by a key.
constexpr Qt::Key kClick = Qt::Key_unknown;

// A button pressed as a user presses it: clicked, or reached by Tab and
// pressed by `key`.
void pressButton(MainWindow* main, QAbstractButton* button, Qt::Key key)
{
    if (key == kClick) {
        clickOn(main, button);
        return;
    }
    tabTo(button);
    press(key);
}

// The division sheet's list of students by major, a04t01, which holds rows.
class ListWayBack : public ManagedDisplay {
protected:
    void SetUp() override
    {
        ASSERT_NE(main, nullptr);
        list = openTable<ListWindow>(4, "sta4tag", "a04t01");
        ASSERT_NE(list, nullptr);
        sheet = main->findChild<SheetWindow*>("f_sta4tag");
        ASSERT_NE(sheet, nullptr);
        placeBelowCaptionOf(list, sheet);
    }

    // "Új sor" pressed: the row editor opens.
    PairEditor* openEditor(Qt::Key key)
    {
        pressButton(main, list->cmdbutton(0), key);
        PairEditor* editor = nullptr;
        EXPECT_TRUE(QTest::qWaitFor([&] { return (editor = main->findChild<PairEditor*>("f_a04t01_seged")) != nullptr; }, 5000));
        return editor;
    }

    // A row of the major typed added by the editor; its "Felvitel" pressed
    // as `save` says.
    void addRow(const char* major, Qt::Key open, Qt::Key save)
    {
        const int rows = list->gridRowCount();
        QPointer<PairEditor> editor = openEditor(open);
        ASSERT_NE(editor, nullptr);
        clickOn(main, editor->cbxName(0));
        type(major);
        press(Qt::Key_Return);
        clickOn(main, editor->tbxAdatok(0));
        type("10");
        pressButton(main, editor->cmdbutton(0), save);
        ASSERT_TRUE(messages.texts().isEmpty()) << messages.texts().join('|').toStdString();
        ASSERT_TRUE(QTest::qWaitFor([&] { return !editor; }, 5000));
        ASSERT_EQ(list->gridRowCount(), rows + 1);
        expectGridFocused("after the save");
    }

    void expectGridFocused(const std::string& step)
    {
        EXPECT_TRUE(QTest::qWaitFor([&] { return list->fxgMain->hasFocus(); }, 1000)) << step << ": " << focusedName();
    }

    // A click on the list's title bar, two minimise and restore cycles by
    // its frame's buttons, two restores from the "Ablak" menu and the
    // division sheet made active in between: the grid keeps the focus, and
    // Space on it asks nothing.
    void expectGridKeepsTheFocus()
    {
        // An add lays the list out anew.
        placeBelowCaptionOf(list, sheet);
        clickTitleBar(main, list->subWindow(), QStyle::SC_TitleBarLabel);
        QTest::qWait(50);
        expectGridFocused("a click on its title bar");
        for (int cycle = 1; cycle <= 2; ++cycle) {
            goAwayAndBack(main, list, kWaysBack[0]);
            expectGridFocused("restored by its frame's button, cycle " + std::to_string(cycle));
        }
        for (int cycle = 1; cycle <= 2; ++cycle) {
            leaveWindow(main, list, nullptr, kWaysLeft[1]);
            chooseFromWindowMenu(main, list);
            expectGridFocused("restored from the window menu, cycle " + std::to_string(cycle));
        }
        leaveWindow(main, list, sheet, kWaysLeft[0]);
        clickTitleBar(main, list->subWindow(), QStyle::SC_TitleBarLabel);
        expectBackInFront(main, list, "after the sheet");
        expectGridFocused("active again after the sheet");
        messages.clear();
        press(Qt::Key_Space);
        QApplication::processEvents();
        EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join('|').toStdString();
        EXPECT_EQ(main->mdiArea()->activeSubWindow(), list->subWindow());
    }

    ListWindow* list = nullptr;
    SheetWindow* sheet = nullptr;
};

// Two rows added one after the other, first by clicks, then by the keyboard.
TEST_F(ListWayBack, TwoAddsInARowLeaveTheGridFocused)
{
    addRow("jo", kClick, kClick);
    addRow("ta", Qt::Key_Space, Qt::Key_Return);
    expectGridKeepsTheFocus();
}

// A row added, the list closed and opened again over its stored rows, and a
// row added once more.
TEST_F(ListWayBack, AnAddAfterTheListIsOpenedAgainLeavesTheGridFocused)
{
    addRow("jo", Qt::Key_Space, kClick);
    pressButton(main, list->cmdbutton(list->cmdbutton.count() - 1), kClick);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !main->findChild<ListWindow*>("f_a04t01"); }, 5000));
    clickOn(main, sheet->tableButton("a04t01"));
    list = main->findChild<ListWindow*>("f_a04t01");
    ASSERT_TRUE(list && QTest::qWaitForWindowExposed(list));
    placeBelowCaptionOf(list, sheet);
    addRow("ta", kClick, Qt::Key_Return);
    expectGridKeepsTheFocus();
}

// The row editor closed without a save, by Esc or by its frame's close
// button, over a list that holds a row.
TEST_F(ListWayBack, AnEditorClosedWithoutASaveLeavesTheGridFocused)
{
    addRow("jo", kClick, kClick);
    for (const bool byEsc : {true, false}) {
        QPointer<PairEditor> editor = openEditor(byEsc ? Qt::Key_Space : kClick);
        ASSERT_NE(editor, nullptr);
        if (byEsc)
            press(Qt::Key_Escape);
        else
            clickTitleBar(main, editor->subWindow(), QStyle::SC_TitleBarCloseButton);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !editor; }, 5000)) << byEsc;
        expectGridFocused(byEsc ? "closed by Esc" : "closed by its button");
    }
    expectGridKeepsTheFocus();
}

// After a save answered through real boxes, and after every way back, the
// focus is in the cell the user typed in, its headings alone are
// emphasised, and the status line names it.
TEST_F(ManagedDisplay, ATableSavedThroughRealBoxesKeepsItsCurrentCell)
{
    ASSERT_NE(main, nullptr);
    auto* table = openSiteTable();
    ASSERT_NE(table, nullptr);
    QLineEdit* current = table->cell(1, 1);
    QLineEdit* next = table->cell(1, 2);
    ASSERT_TRUE(current && next && current->isEnabled());
    clickOn(main, current);
    ASSERT_TRUE(QTest::qWaitFor([&] { return current->hasFocus(); }, 5000));
    const auto headings = emphasisedHeadings(table);
    ASSERT_EQ(headings.first.size() + headings.second.size(), 2);
    const QLabel* status = main->findChild<QLabel*>("sbrMDIForm(1)");
    ASSERT_NE(status, nullptr);
    const QString named = status->text();
    ASSERT_TRUE(named.startsWith("Cella : a03t15s01o02 (")) << named.toStdString();

    const auto expectCurrentCell = [&](const std::string& step) {
        EXPECT_TRUE(QTest::qWaitFor([&] { return current->hasFocus(); }, 1000)) << step << ": " << focusedName();
        EXPECT_EQ(emphasisedHeadings(table), headings) << step;
        EXPECT_EQ(status->text(), named) << step;
    };
    const auto save = [&](const std::string& step) {
        showEachAsModalBox(messages);
        messages.clear();
        // Saved, without a look at the error list the checks offer.
        for (MsgResult answer : {MsgResult::Yes, MsgResult::Ok, MsgResult::No})
            messages.answer(answer);
        QTest::mouseClick(table->cmdbutton.at(0), Qt::LeftButton);
        EXPECT_TRUE(QTest::qWaitFor([&] { return !QApplication::activeModalWidget() && !table->cmdbutton.at(0)->isEnabled(); }, 10000))
            << step;
        messages.onShow = nullptr;
        EXPECT_TRUE(messages.texts().contains("Az adattábla mentése sikerült !")) << step;
        expectCurrentCell(step);
    };
    type("7");
    save("saved");

    clickTitleBar(main, table->subWindow(), QStyle::SC_TitleBarLabel);
    QTest::qWait(50);
    expectCurrentCell("a click on its title bar");
    leaveWindow(main, table, nullptr, kWaysLeft[1]);
    chooseFromWindowMenu(main, table);
    expectCurrentCell("restored from the window menu");
    for (int cycle = 1; cycle <= 2; ++cycle) {
        goAwayAndBack(main, table, kWaysBack[0]);
        expectCurrentCell("restored by its frame's button, cycle " + std::to_string(cycle));
    }

    // The next save comes back to this cell too.
    const QString nextText = next->text();
    current->selectAll();
    type("5");
    save("saved again");
    EXPECT_EQ(sql::scalar("SELECT o02 FROM a03t15 WHERE l_id = 3 AND s_id = 1").toString(), "5");
    EXPECT_EQ(next->text(), nextText);
}

// The parts of a title bar do after the program's own boxes what they do
// before one: the caption activates the window, the icon opens its menu,
// the buttons minimise and restore it.
TEST_F(ManagedDisplay, ATitleBarActsAfterTheProgramsOwnBoxesAsBefore)
{
    ASSERT_NE(main, nullptr);
    auto* table = openSiteTable();
    ASSERT_NE(table, nullptr);
    QMdiSubWindow* frame = table->subWindow();
    // A change the save below stores.
    QLineEdit* cell = table->cell(1, 1);
    clickOn(main, cell);
    ASSERT_TRUE(QTest::qWaitFor([&] { return cell->hasFocus(); }, 5000));
    type("7");
    // The table and its sheet side by side in the area's upper half: a click
    // on either caption leaves the other's showing, and the place of the
    // minimised table at the bottom free.
    QMdiSubWindow* sheet = main->findChild<SheetWindow*>("f_sta3kep")->subWindow();
    QMdiArea* area = main->mdiArea();
    const QSize half(area->viewport()->width() / 2 - 4, area->viewport()->height() / 2);
    frame->setGeometry(QRect(QPoint(0, 0), half));
    const int right = frame->geometry().right() + 8;
    sheet->setGeometry(right, 0, area->viewport()->width() - right, half.height());
    QApplication::processEvents();
    ASSERT_FALSE(sheet->geometry().intersects(frame->geometry()));

    const auto expectTitleBarActs = [&](const std::string& step) {
        SCOPED_TRACE(step);
        clickTitleBar(main, sheet, QStyle::SC_TitleBarLabel);
        ASSERT_TRUE(QTest::qWaitFor([&] { return area->activeSubWindow() == sheet; }, 5000));
        clickTitleBar(main, frame, QStyle::SC_TitleBarLabel);
        ASSERT_TRUE(QTest::qWaitFor([&] { return area->activeSubWindow() == frame; }, 5000));
        EXPECT_FALSE(frame->systemMenu()->isVisible());

        clickTitleBar(main, frame, QStyle::SC_TitleBarSysMenu);
        ASSERT_TRUE(QTest::qWaitFor([&] { return frame->systemMenu()->isVisible(); }, 5000));
        xKeys({"key", "Escape"});
        ASSERT_TRUE(QTest::qWaitFor([&] { return !frame->systemMenu()->isVisible(); }, 5000));

        clickTitleBar(main, frame, QStyle::SC_TitleBarMinButton);
        ASSERT_TRUE(QTest::qWaitFor([&] { return frame->isMinimized(); }, 5000));
        clickTitleBar(main, frame, QStyle::SC_TitleBarNormalButton);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !frame->isMinimized() && area->activeSubWindow() == frame; }, 5000));
    };
    expectTitleBarActs("before a box");

    {
        OwnBoxes boxes(messages);
        boxes.answerByKeys({"key", "i"});
        boxes.answerByKeys({"key", "Return"});
        boxes.answerByKeys({"key", "n"});
        QTest::mouseClick(table->cmdbutton.at(0), Qt::LeftButton);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !QApplication::activeModalWidget() && !table->cmdbutton.at(0)->isEnabled(); }, 10000))
            << boxes.texts.join('|').toStdString();
        EXPECT_TRUE(boxes.texts.contains("Az adattábla mentése sikerült !")) << boxes.texts.join('|').toStdString();
    }
    expectTitleBarActs("after a save through the program's own boxes");
}

} // namespace

namespace {

// The sheet made active again by a click into its empty position box, whose
// list Esc closed, after Ctrl+L had brought the register forward from the
// sheet's name box: a click on its title bar, a restore by its frame's
// buttons and one from the window menu come back to the position box, and
// its list stays closed.
TEST_F(ManagedDisplay, ASheetComesBackToTheBoxClickedIntoFromTheBackground)
{
    ASSERT_NE(main, nullptr);
    SheetWindow* sheet = openFacultyWithoutPosition(main);
    ASSERT_NE(sheet, nullptr);
    placeBesideRegister(main, sheet);
    QLineEdit* name = sheet->tbx("a02g02", 0);
    clickOn(main, name);
    ASSERT_TRUE(QTest::qWaitFor([&] { return name->hasFocus(); }, 5000));
    QTest::sendKeyEvent(QTest::Click, main->windowHandle(), Qt::Key_L, QString(), Qt::ControlModifier);
    expectBackInFront(main, main->findChild<f_lajstrom*>("f_lajstrom"), "Ctrl+L");

    ChoiceBox* position = sheet->cbx("a02g02", 1);
    clickOn(main, position->lineEdit());
    ASSERT_TRUE(QTest::qWaitFor([&] { return position->view()->isVisible(); }, 5000));
    // From here on the list never opens, not even for a moment.
    EventCounter list(QEvent::Show);
    position->view()->window()->installEventFilter(&list);
    press(Qt::Key_Escape);
    const auto expectBoxKept = [&](const std::string& way) {
        EXPECT_TRUE(QTest::qWaitFor([&] { return position->hasFocus(); }, 1000)) << way << ": " << focusedName();
        QTest::qWait(50);
        EXPECT_EQ(list.count, 0) << way;
        EXPECT_EQ(position->currentText(), "") << way;
        EXPECT_FALSE(sheet->cmdbutton(0)->isEnabled()) << way;
    };
    expectBoxKept("its list closed");
    clickTitleBar(main, sheet->subWindow(), QStyle::SC_TitleBarLabel);
    expectBoxKept("a click on its title bar");
    goAwayAndBack(main, sheet, kWaysBack[0]);
    expectBoxKept("restored by its frame's button");
    leaveWindow(main, sheet, nullptr, kWaysLeft[1]);
    chooseFromWindowMenu(main, sheet);
    expectBoxKept("restored from the window menu");
}

} // namespace

namespace {

// A save whose checks the user looks at in the error list: the error list
// comes in front, the table keeps the focus for its next activation; a
// click into another of its cells wins, and what is typed lands there.
TEST_F(ManagedDisplay, AClickIntoATableBehindTheErrorListWinsOverItsKeptCell)
{
    ASSERT_NE(main, nullptr);
    auto* table = openSiteTable();
    ASSERT_NE(table, nullptr);
    QLineEdit* current = table->cell(1, 1);
    QLineEdit* other = table->cell(2, 1);
    ASSERT_TRUE(current && other && other->isEnabled());
    clickOn(main, current);
    type("7");
    for (MsgResult answer : {MsgResult::Yes, MsgResult::Yes})
        messages.answer(answer);
    QTest::mouseClick(table->cmdbutton.at(0), Qt::LeftButton);
    ASSERT_TRUE(messages.texts().contains("Az adattábla mentése sikerült !")) << messages.texts().join('|').toStdString();
    auto* errors = main->findChild<ChildWindow*>("hibalista");
    ASSERT_TRUE(errors && QTest::qWaitFor([&] { return main->mdiArea()->activeSubWindow() == errors->subWindow(); }, 5000))
        << messages.texts().join('|').toStdString();
    errors->subWindow()->move(main->mdiArea()->viewport()->width() - errors->subWindow()->width(), 300);
    QApplication::processEvents();
    ASSERT_EQ(QApplication::widgetAt(other->mapToGlobal(other->rect().center())), other);
    clickOn(main, other);
    expectBackInFront(main, table, "clicked");
    EXPECT_TRUE(other->hasFocus()) << focusedName();
    other->selectAll();
    type("3");
    EXPECT_EQ(other->text(), "3");
    EXPECT_EQ(current->text(), "7");
}

} // namespace

namespace {

// A sheet saved through real boxes: its save button, disabled after the
// save, leaves the focus in the box the user typed in, where typing goes on.
// Each box is answered once the activation is back, or on a slow desktop,
// where the save button is disabled while the main window is inactive and
// the toolkit passes the focus on unseen.
TEST_F(ManagedDisplay, ASheetSavedThroughRealBoxesKeepsTheBoxTypedIn)
{
    ASSERT_NE(main, nullptr);
    ASSERT_TRUE(ExecuteSql("UPDATE sta2kar SET a02g02c01 = 'Dr. Szalontai Ildikó', a02g02c02 = 'dékán', "
                           "a02g02c04 = 'Kovács Ede', a02g02c05 = 'előadó' WHERE l_id = 2"));
    main->findChild<f_lajstrom*>("f_lajstrom")->LoadSTA(2, "sta2kar", 1);
    auto* sheet = main->findChild<SheetWindow*>("f_sta2kar");
    ASSERT_TRUE(sheet && QTest::qWaitForWindowExposed(sheet));
    placeBesideRegister(main, sheet);
    QLineEdit* phone = sheet->tbx("a02g02", 2);
    for (const bool slow : {false, true}) {
        SCOPED_TRACE(slow ? "the activation elsewhere after each box" : "answered once active");
        clickOn(main, phone);
        ASSERT_TRUE(QTest::qWaitFor([&] { return phone->hasFocus(); }, 5000));
        phone->selectAll();
        type("1234");
        QPushButton* save = sheet->cmdbutton(0);
        ASSERT_TRUE(save->isEnabled());
        messages.clear();
        std::optional<SlowDesktop> desktop;
        if (slow)
            desktop.emplace(messages, main);
        else
            showEachAsModalBox(messages);
        clickOn(main, save);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !QApplication::activeModalWidget() && !save->isEnabled(); }, 10000))
            << messages.texts().join('|').toStdString();
        desktop.reset();
        messages.onShow = nullptr;
        EXPECT_TRUE(messages.texts().contains("Az adatlap mentése sikerült !")) << messages.texts().join('|').toStdString();
        EXPECT_TRUE(QTest::qWaitFor([&] { return phone->hasFocus() && QApplication::activeWindow() == main; }, 5000))
            << focusedName();
        EXPECT_EQ(phone->text(), "1234");
        phone->selectAll();
        type("5");
        EXPECT_EQ(phone->text(), "5");
    }
}

} // namespace
