// The keys always have a home: every way out of a control is its leave,
// Shift+Tab round the window's first control too, and a window the user
// comes back to has a control focused that the next key reaches.
#include "acceptance/managed_display.h"
#include "core/globals.h"
#include "platform/database.h"
#include "support/keyboard.h"
#include "support/recording_status.h"

#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>

#include <functional>

namespace {

// The first control of the window in tab order, found as the user finds it:
// Shift+Tab from it wraps round to the window's last control.
QWidget* firstInTabOrder(ChildWindow* window)
{
    for (QWidget* w = window->nextInFocusChain(); w && w != window; w = w->nextInFocusChain()) {
        if (window->isAncestorOf(w) && w->isEnabled() && w->isVisibleTo(window) && (w->focusPolicy() & Qt::TabFocus))
            return w->focusProxy() ? w->focusProxy() : w;
    }
    return nullptr;
}

// The institution sheet stands on a unit under which sheets hang, so its
// unit box is locked and the head's name is its first control; the faculty
// sheet's first control is its unit box. Shift+Tab from the first control
// wraps round through the window's frame to its last: a leave like any
// other, which trims the name and empties the status line.
TEST_F(ManagedDisplay, ShiftTabRoundTheFirstHeaderControlIsItsLeave)
{
    ASSERT_NE(main, nullptr);
    ASSERT_TRUE(freeUnitSheet(kUnitSheets[2]));
    ASSERT_TRUE(ExecuteSql("UPDATE sta1int SET a01g02c01 = 'Dr. Kerekes Albin' WHERE l_id = 1"));
    SheetWindow* institution = openSheet(main, 1, "sta1int");
    ASSERT_NE(institution, nullptr);
    QLineEdit* name = institution->tbx("a01g02", 0);
    ASSERT_EQ(firstInTabOrder(institution), name);
    clickOn(main, name);
    ASSERT_TRUE(QTest::qWaitFor([&] { return name->hasFocus(); }, 5000)) << focusedName();
    press(Qt::Key_End);
    type(" ");
    ASSERT_EQ(name->text().toStdString(), "Dr. Kerekes Albin ");
    RecordingStatus status;
    press(Qt::Key_Backtab, QString(), Qt::ShiftModifier);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !name->hasFocus(); }, 5000));
    EXPECT_TRUE(institution->isAncestorOf(QApplication::focusWidget())) << focusedName();
    EXPECT_EQ(name->text().toStdString(), "Dr. Kerekes Albin");
    EXPECT_TRUE(status.last().isEmpty()) << status.texts.join('|').toStdString();

    SheetWindow* faculty = openSheet(main, 2, "sta2kar");
    ASSERT_NE(faculty, nullptr);
    ChoiceBox* unit = faculty->cbx("a02g01", 0);
    ASSERT_TRUE(unit->isEnabled());
    clickOn(main, unit->lineEdit());
    ASSERT_TRUE(QTest::qWaitFor([&] { return unit->hasFocus(); }, 5000)) << focusedName();
    if (unit->view()->isVisible())
        press(Qt::Key_Escape);
    QWidget* first = firstInTabOrder(faculty);
    ASSERT_TRUE(first == unit || first == unit->lineEdit()) << (first ? first->objectName().toStdString() : "none");
    status.texts.clear();
    press(Qt::Key_Backtab, QString(), Qt::ShiftModifier);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !unit->hasFocus(); }, 5000));
    EXPECT_TRUE(faculty->isAncestorOf(QApplication::focusWidget())) << focusedName();
    EXPECT_TRUE(status.last().isEmpty()) << status.texts.join('|').toStdString();
}

// "007" typed into the first editable cell of a table, Shift+Tab round its
// first control: the cell's leave checks and tidies it to "7" and its
// headings are plain again, as after a forward Tab.
TEST_F(ManagedDisplay, ShiftTabRoundTheFirstCellIsItsLeave)
{
    ASSERT_NE(main, nullptr);
    for (const auto& [lapId, sheetTable, tableName] : {std::tuple{3, "sta3kep", "a03t15"}, std::tuple{4, "sta4tag", "a04t12"}}) {
        SCOPED_TRACE(tableName);
        auto* table = openTable<TableWindow>(lapId, sheetTable, tableName);
        ASSERT_NE(table, nullptr);
        QWidget* first = firstInTabOrder(table);
        auto* cell = qobject_cast<QLineEdit*>(first);
        ASSERT_NE(cell, nullptr) << (first ? first->objectName().toStdString() : "none");
        clickOn(main, cell);
        ASSERT_TRUE(QTest::qWaitFor([&] { return cell->hasFocus(); }, 5000)) << focusedName();
        ASSERT_FALSE(emphasisedHeadings(table).first.isEmpty());
        cell->selectAll();
        type("007");
        press(Qt::Key_Backtab, QString(), Qt::ShiftModifier);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !cell->hasFocus(); }, 5000));
        EXPECT_TRUE(table->isAncestorOf(QApplication::focusWidget())) << focusedName();
        EXPECT_EQ(cell->text().toStdString(), "7");
        EXPECT_TRUE(emphasisedHeadings(table).first.isEmpty());
        EXPECT_TRUE(emphasisedHeadings(table).second.isEmpty());
        messages.answer(MsgResult::No);
        table->closeWindow();
    }
}

// The program's exit asked for by keys (Alt+T, K) with changed windows, each
// question answered "Mégse" on a real box: the program stays, and the window
// the exit was asked from is back in front with the focus in the control it
// had, its field on the status line, and a key typed lands there.
TEST_F(ManagedDisplay, ARefusedExitGivesTheFocusBackWhereItWas)
{
    ASSERT_NE(main, nullptr);
    for (const auto& [withSheet, way] : {std::pair{true, "Escape"}, std::pair{true, "a click"}, std::pair{false, "Escape"}}) {
        SCOPED_TRACE(std::string(withSheet ? "a03t15 and the faculty sheet" : "a03t15 alone") + ", answered by " + way);
        auto* table = openSiteTable();
        ASSERT_NE(table, nullptr);
        QLineEdit* cell = table->cell(1, 1);
        clickOn(main, cell);
        ASSERT_TRUE(QTest::qWaitFor([&] { return cell->hasFocus(); }, 5000)) << focusedName();
        type("5");
        QWidget* worked = cell;
        ChildWindow* window = table;
        QString field = "a03t15";
        if (withSheet) {
            SheetWindow* faculty = openSheet(main, 2, "sta2kar");
            ASSERT_NE(faculty, nullptr);
            ChoiceBox* position = faculty->cbx("a02g02", 1);
            focusUnitBox(main, position);
            type("tanszékvezető");
            ASSERT_TRUE(faculty->cmdbutton(0)->isEnabled());
            worked = position;
            window = faculty;
            field = "a02g02c02";
        }
        messages.clear();
        // The table's question, its sheet's, and the faculty sheet's.
        const int questions = withSheet ? 3 : 2;
        for (int question = 0; question < questions; ++question)
            messages.answer(MsgResult::Cancel);
        answerEachRealBoxBy(messages, way);
        RecordingStatus status;
        pressWithAlt(main, Qt::Key_T);
        auto* menu = main->findChild<QMenu*>("mnuSta");
        ASSERT_TRUE(QTest::qWaitFor([&] { return menu->isVisible(); }, 5000));
        type("k");
        ASSERT_TRUE(QTest::qWaitFor([&] { return !messages.texts().isEmpty() && !QApplication::activeModalWidget(); }, 5000)) << messages.texts().join("|").toStdString() << " " << focusedName();
        messages.onShow = nullptr;
        ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == main; }, 5000));
        QTest::qWait(50);
        EXPECT_EQ(messages.texts().size(), questions) << messages.texts().join('|').toStdString();
        EXPECT_EQ(activeChildWindow(), window);
        EXPECT_TRUE(worked->hasFocus()) << focusedName();
        EXPECT_TRUE(status.last().contains(field)) << status.texts.join('|').toStdString();
        EventCounter keys(QEvent::KeyPress);
        QApplication::focusWidget()->installEventFilter(&keys);
        type("7");
        EXPECT_EQ(keys.count, 1) << focusedName();
        for (ChildWindow* open : {static_cast<ChildWindow*>(main->findChild<SheetWindow*>("f_sta2kar")),
                                  static_cast<ChildWindow*>(table)}) {
            if (!open)
                continue;
            QPointer<ChildWindow> closing = open;
            messages.answer(MsgResult::No);
            open->closeWindow();
            ASSERT_TRUE(QTest::qWaitFor([&] { return closing.isNull(); }, 5000)) << messages.texts().join('|').toStdString();
        }
    }
}

// A stored faculty sheet with nothing under it, the focus in its faculty
// box; Ctrl+L, a training site inserted under the faculty in the register,
// and back to the sheet by Ctrl+Tab or the "Ablak" menu by keys: the
// activation locks the box, and the focus goes on to an enabled control of
// the sheet, where a key typed lands.
TEST_F(ManagedDisplay, AUnitLockedAsItsSheetComesBackPassesTheFocusOn)
{
    ASSERT_NE(main, nullptr);
    auto* reg = main->findChild<f_lajstrom*>("f_lajstrom");
    for (const std::string way : {"Ctrl+Tab", "the window menu"}) {
        SCOPED_TRACE(way);
        ASSERT_TRUE(freeUnitSheet(kUnitSheets[2]));
        reg->Load_fxgLajstrom();
        QPointer<SheetWindow> faculty = openSheet(main, 2, "sta2kar");
        ASSERT_NE(faculty, nullptr);
        ChoiceBox* unit = faculty->cbx("a02g01", 0);
        ASSERT_TRUE(unit->isEnabled());
        focusUnitBox(main, unit);
        ctrlKeyWhereTheKeysGo(main, Qt::Key_L);
        expectBackInFront(main, reg, "Ctrl+L");
        reg->InsertSTA("STA3KEP", CurrentInstitutionID, 2, 1);
        ASSERT_TRUE(messages.texts().contains("A lap beszúrása sikerült !")) << messages.texts().join('|').toStdString();
        if (way == "Ctrl+Tab")
            ctrlTab(main);
        else
            chooseByKeysFromWindowMenu(main, windowMenuNumber(main, faculty));
        expectBackInFront(main, faculty, way);
        EXPECT_FALSE(unit->isEnabled());
        QWidget* focused = QApplication::focusWidget();
        ASSERT_TRUE(focused && faculty->isAncestorOf(focused) && focused->isEnabled()) << focusedName();
        EventCounter keys(QEvent::KeyPress);
        focused->installEventFilter(&keys);
        type("Z");
        EXPECT_EQ(keys.count, 1) << focusedName();
        messages.answer(MsgResult::No);
        faculty->closeWindow();
        ASSERT_TRUE(QTest::qWaitFor([&] { return faculty.isNull(); }, 5000));
    }
}

// Alt with a letter or a digit that no menu, button or box has as its access
// key, pressed in each kind of box and cell: nothing is typed and nothing
// enabled, and the focus stays. AltGr types its character.
TEST_F(ManagedDisplay, AltWithALetterNoControlHasTypesNothing)
{
    ASSERT_NE(main, nullptr);
    ASSERT_TRUE(freeUnitSheet(kUnitSheets[0]));
    main->findChild<f_lajstrom*>("f_lajstrom")->Load_fxgLajstrom();
    SheetWindow* faculty = openSheet(main, 2, "sta2kar");
    ASSERT_NE(faculty, nullptr);
    ChoiceBox* position = faculty->cbx("a02g02", 1);
    const auto expectNothingTyped = [&](const std::string& what, QWidget* target, const std::function<QString()>& text,
                                        QWidget* save) {
        SCOPED_TRACE(what);
        expectKeysChangeNothing(target, text, save, [&] {
            for (const Qt::Key key : {Qt::Key_I, Qt::Key_X, Qt::Key_Q, Qt::Key_J, Qt::Key_5, Qt::Key_6})
                pressWithAlt(main, key);
            QTest::qWait(20);
        });
    };
    QLineEdit* name = faculty->tbx("a02g02", 0);
    clickOn(main, name);
    expectNothingTyped("the head's name", name, [&] { return name->text(); }, faculty->cmdbutton(0));
    focusUnitBox(main, position);
    expectNothingTyped("the position box", position, [&] { return position->currentText(); }, faculty->cmdbutton(0));
    SheetWindow* division = openSheet(main, 4, "sta4tag");
    ASSERT_NE(division, nullptr);
    ChoiceBox* unit = division->cbx("a04g02", 0);
    ASSERT_TRUE(unit->isEnabled());
    focusUnitBox(main, unit);
    expectNothingTyped("the division box", unit, [&] { return unit->currentText(); }, division->cmdbutton(0));

    auto* table = openSiteTable();
    ASSERT_NE(table, nullptr);
    QLineEdit* cell = table->cell(1, 1);
    clickOn(main, cell);
    expectNothingTyped("a03t15's cell", cell, [&] { return cell->text(); }, table->cmdbutton(0));

    auto* list = openTable<ListWindow>(4, "sta4tag", "a04t01");
    ASSERT_NE(list, nullptr);
    RowEditorFrame* editor = openRowEditor(main, list);
    ASSERT_NE(editor, nullptr);
    QLineEdit* box = editor->tbxAdatok(0);
    clickOn(main, box);
    expectNothingTyped("a row editor's box", box, [&] { return box->text(); }, editor->firstButton());

    // AltGr+V on the Hungarian layout.
    chooseFromWindowMenu(main, faculty);
    clickOn(main, name);
    ASSERT_TRUE(QTest::qWaitFor([&] { return name->hasFocus(); }, 5000)) << focusedName();
    press(Qt::Key_End);
    QTest::sendKeyEvent(QTest::Click, main->windowHandle(), Qt::Key_At, "@", Qt::GroupSwitchModifier);
    EXPECT_TRUE(name->text().endsWith('@')) << name->text().toStdString();
}

// The head's position emptied and "Mentés" clicked: the check's message,
// answered however, leaves the focus in the position box with its list open.
TEST_F(ManagedDisplay, ARefusedPositionOpensItsListHoweverTheMessageIsAnswered)
{
    ASSERT_NE(main, nullptr);
    for (const HeadOfSheet& head : kHeads) {
        ASSERT_TRUE(storePosition(head, QString()));
        for (const std::string way : {"Return", "Space", "a click"}) {
            SCOPED_TRACE(std::string(head.sheetTable) + ", answered by " + way);
            QPointer<SheetWindow> sheet = openSheet(main, head.lapId, head.sheetTable);
            ASSERT_NE(sheet, nullptr);
            QLineEdit* name = sheet->tbx(head.group, 0);
            ChoiceBox* position = sheet->cbx(head.group, 1);
            clickOn(main, name);
            ASSERT_TRUE(QTest::qWaitFor([&] { return name->hasFocus(); }, 5000)) << focusedName();
            name->selectAll();
            type("Kiss Ede");
            messages.clear();
            messages.answer(MsgResult::Yes);
            answerEachRealBoxBy(messages, way);
            clickOn(main, sheet->cmdbutton(0));
            ASSERT_TRUE(QTest::qWaitFor([&] { return messages.texts().size() == 2 && !QApplication::activeModalWidget(); }, 5000))
                << messages.texts().join('|').toStdString();
            messages.onShow = nullptr;
            EXPECT_EQ(messages.texts().value(1).toStdString(), head.refusal);
            EXPECT_TRUE(QTest::qWaitFor([&] { return position->view()->isVisible(); }, 5000)) << focusedName();
            EXPECT_TRUE(position->hasFocus() || position->view()->hasFocus()) << focusedName();
            if (position->view()->isVisible())
                press(Qt::Key_Escape);
            messages.answer(MsgResult::No);
            sheet->closeWindow();
            ASSERT_TRUE(QTest::qWaitFor([&] { return sheet.isNull(); }, 5000)) << messages.texts().join('|').toStdString();
        }
    }
}

// A position stored as typed ("Dékán"), its entry ("dékán") taken from the
// open list by a click or by the arrows and Enter; or text typed over the
// entry, then the entry taken by a click: the box shows the entry, that is a
// change, and "Igen" at the close stores the entry.
TEST_F(ManagedDisplay, AnEntryTakenFromTheListShowsTheEntry)
{
    ASSERT_NE(main, nullptr);
    const HeadOfSheet& head = kHeads[1];
    for (const std::string way : {"a click", "the arrows and Enter", "typed over, then a click"}) {
        SCOPED_TRACE(way);
        ASSERT_TRUE(storePosition(head, "Dékán"));
        QPointer<SheetWindow> sheet = openSheet(main, head.lapId, head.sheetTable);
        ASSERT_NE(sheet, nullptr);
        ChoiceBox* position = sheet->cbx(head.group, 1);
        ASSERT_EQ(position->currentText().toStdString(), "Dékán");
        const int entry = position->findText("dékán", Qt::MatchFixedString | Qt::MatchCaseSensitive);
        ASSERT_GE(entry, 0);
        focusUnitBox(main, position);
        ASSERT_FALSE(sheet->cmdbutton(0)->isEnabled());
        if (way == "typed over, then a click")
            type("xyz");
        press(Qt::Key_F4);
        ASSERT_TRUE(QTest::qWaitFor([&] { return position->view()->isVisible(); }, 5000));
        if (way == "the arrows and Enter") {
            press(Qt::Key_Down);
            press(Qt::Key_Up);
            ASSERT_EQ(position->view()->currentIndex().row(), entry);
            press(Qt::Key_Return);
        } else {
            clickEntry(position, entry);
        }
        ASSERT_TRUE(QTest::qWaitFor([&] { return !position->view()->isVisible(); }, 5000));
        EXPECT_EQ(position->currentText().toStdString(), "dékán");
        EXPECT_TRUE(sheet->cmdbutton(0)->isEnabled());
        closeAnswering(main, messages, sheet, MsgResult::Yes);
        EXPECT_EQ(storedPosition(head).toString().toStdString(), "dékán");
    }
}

// A stored sheet's header shows the beginning of each text the load put in
// its boxes: the site's short name and the rest, and the faculty box of a
// faculty free to change, which the opening enters.
TEST_F(ManagedDisplay, ALoadedBoxShowsTheStartOfItsText)
{
    ASSERT_NE(main, nullptr);
    for (const auto& [lapId, sheetTable] : {std::pair{3, "sta3kep"}, std::pair{2, "sta2kar"}}) {
        SCOPED_TRACE(sheetTable);
        if (lapId == 2) {
            ASSERT_TRUE(freeUnitSheet(kUnitSheets[2]));
        }
        SheetWindow* sheet = openSheet(main, lapId, sheetTable);
        ASSERT_NE(sheet, nullptr);
        if (lapId == 2) {
            ASSERT_TRUE(sheet->cbx("a02g01", 0)->lineEdit()->hasFocus()) << focusedName();
        }
        QTest::qWait(50);
        for (QLineEdit* box : sheet->findChildren<QLineEdit*>()) {
            if (!box->text().isEmpty() && box->isVisible()) {
                EXPECT_EQ(box->cursorPosition(), 0) << box->objectName().toStdString() << " " << box->text().toStdString();
            }
        }
    }
}

// A fresh session: the faculty sheet walked by Enter to "Vizsgálat" draws the
// button as Tab does on the way back to it.
TEST_F(ManagedDisplay, AButtonReachedByEnterShowsItsFocusAsByTab)
{
    ASSERT_NE(main, nullptr);
    SheetWindow* sheet = openSheet(main, 2, "sta2kar");
    ASSERT_NE(sheet, nullptr);
    QPushButton* check = sheet->cmdbutton(1);
    ASSERT_EQ(check->text(), "Vizsgálat");
    clickOn(main, sheet->tbx("a02g02", 0));
    for (int presses = 0; presses < 30 && !check->hasFocus(); ++presses) {
        if (auto* box = qobject_cast<ChoiceBox*>(QApplication::focusWidget()); box && box->view()->isVisible())
            press(Qt::Key_Escape);
        press(Qt::Key_Return);
    }
    ASSERT_TRUE(check->hasFocus()) << focusedName();
    QTest::qWait(50);
    const QImage byEnter = check->grab().toImage();
    press(Qt::Key_Backtab, QString(), Qt::ShiftModifier);
    press(Qt::Key_Tab);
    ASSERT_TRUE(check->hasFocus()) << focusedName();
    QTest::qWait(50);
    EXPECT_TRUE(byEnter == check->grab().toImage());
}

// The faculty box commits another faculty, whose head the header shows; a
// new head's name typed; the faculty chosen again by Enter or from its list:
// the name typed stays.
TEST_F(ManagedDisplay, AUnitChosenAgainKeepsWhatWasTypedSinceItsCommit)
{
    ASSERT_NE(main, nullptr);
    ASSERT_TRUE(freeUnitSheet(kUnitSheets[2]));
    for (const std::string way : {"Enter", "F4, a click"}) {
        SCOPED_TRACE(way);
        QPointer<SheetWindow> sheet = openSheet(main, 2, "sta2kar");
        ASSERT_NE(sheet, nullptr);
        ChoiceBox* unit = sheet->cbx("a02g01", 0);
        QLineEdit* name = sheet->tbx("a02g02", 0);
        focusUnitBox(main, unit);
        type(prefixOfAnotherEntry(unit));
        press(Qt::Key_Return);
        ASSERT_TRUE(QTest::qWaitFor([&] { return name->hasFocus(); }, 5000))
            << focusedName() << " " << unit->currentText().toStdString() << " " << messages.texts().join('|').toStdString();
        const int chosen = unit->listIndex();
        name->selectAll();
        type("Kovács Béla");
        focusUnitBox(main, unit);
        if (way == "Enter") {
            press(Qt::Key_Return);
        } else {
            press(Qt::Key_F4);
            ASSERT_TRUE(QTest::qWaitFor([&] { return unit->view()->isVisible(); }, 5000));
            clickEntry(unit, chosen);
        }
        ASSERT_TRUE(QTest::qWaitFor([&] { return !unit->view()->isVisible(); }, 5000));
        QTest::qWait(50);
        EXPECT_EQ(unit->listIndex(), chosen);
        EXPECT_EQ(name->text().toStdString(), "Kovács Béla");
        messages.answer(MsgResult::No);
        sheet->closeWindow();
        ASSERT_TRUE(QTest::qWaitFor([&] { return sheet.isNull(); }, 5000));
    }
}

// A part of the position's text selected, the box left by Tab or a click and
// entered again by Shift+Tab or a click: the box has the toolkit's selection
// of that entry, not the part kept from its leave.
TEST_F(ManagedDisplay, ABoxEnteredByTheUserGetsTheToolkitsSelection)
{
    ASSERT_NE(main, nullptr);
    ASSERT_TRUE(storePosition(kHeads[1], "dékán"));
    SheetWindow* sheet = openSheet(main, kHeads[1].lapId, kHeads[1].sheetTable);
    ASSERT_NE(sheet, nullptr);
    ChoiceBox* position = sheet->cbx(kHeads[1].group, 1);
    QLineEdit* name = sheet->tbx(kHeads[1].group, 0);
    for (const std::string way : {"Tab and Shift+Tab", "clicks"}) {
        SCOPED_TRACE(way);
        focusUnitBox(main, position);
        press(Qt::Key_Home);
        press(Qt::Key_Right, QString(), Qt::ShiftModifier);
        press(Qt::Key_Right, QString(), Qt::ShiftModifier);
        ASSERT_EQ(position->lineEdit()->selectedText().toStdString(), "dé");
        // The keys that moved the caret took back the commit: the first leave
        // is refused.
        if (way == "clicks") {
            clickOn(main, name);
            clickOn(main, name);
            ASSERT_TRUE(QTest::qWaitFor([&] { return name->hasFocus(); }, 5000)) << focusedName();
            clickOn(main, position->lineEdit());
        } else {
            press(Qt::Key_Tab);
            press(Qt::Key_Tab);
            ASSERT_TRUE(QTest::qWaitFor([&] { return !position->hasFocus(); }, 5000));
            press(Qt::Key_Backtab, QString(), Qt::ShiftModifier);
        }
        ASSERT_TRUE(QTest::qWaitFor([&] { return position->hasFocus(); }, 5000)) << focusedName();
        const std::string selected = position->lineEdit()->selectedText().toStdString();
        EXPECT_EQ(selected, way == "clicks" ? "" : "dékán");
    }
}

} // namespace
