// What is stored and checked is what the user sees: an open list chooses only
// an entry the user highlighted, and a command acts on the value being typed
// as the control's leave leaves it, whichever way the command comes.
#include "acceptance/managed_display.h"
#include "platform/control_array.h"
#include "platform/database.h"
#include "support/keyboard.h"

#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>

#include <functional>

namespace {

// The head's name typed again, then Tab or Enter into the position box,
// whose list the focus opens.
ChoiceBox* intoOpenPositionList(MainWindow* main, SheetWindow* sheet, const HeadOfSheet& head, Qt::Key key)
{
    QLineEdit* name = sheet->tbx(head.group, 0);
    ChoiceBox* position = sheet->cbx(head.group, 1);
    clickOn(main, name);
    EXPECT_TRUE(QTest::qWaitFor([&] { return name->hasFocus(); }, 5000)) << focusedName();
    name->selectAll();
    type("Kiss Ede");
    press(key);
    EXPECT_TRUE(QTest::qWaitFor([&] { return position->view()->isVisible(); }, 5000)) << focusedName();
    return position;
}

TEST_F(ManagedDisplay, AnOpenListTheUserHighlightedNothingInChoosesNothing)
{
    ASSERT_NE(main, nullptr);
    for (const HeadOfSheet& head : kHeads) {
        const QString table = head.sheetTable;
        ASSERT_TRUE(ExecuteSql(QString("UPDATE %1 SET %2 WHERE l_id = %3").arg(table, head.fill).arg(head.lapId)));
        for (const Qt::Key key : {Qt::Key_Tab, Qt::Key_Return}) {
            SCOPED_TRACE(table.toStdString() + (key == Qt::Key_Tab ? " Tab" : " Enter"));
            QPointer<SheetWindow> sheet = openSheet(main, head.lapId, table);
            ASSERT_NE(sheet, nullptr);
            ChoiceBox* position = intoOpenPositionList(main, sheet, head, key);
            press(key);
            ASSERT_TRUE(QTest::qWaitFor([&] { return !position->view()->isVisible(); }, 5000));
            EXPECT_EQ(position->currentText().toStdString(), "");
            EXPECT_EQ(position->listIndex(), -1);
            messages.clear();
            clickOn(main, sheet->cmdbutton(0));
            EXPECT_EQ(messages.texts().join('|').toStdString(),
                      "Biztos benne, hogy menti az adatlapot ?|" + std::string(head.refusal));
            EXPECT_TRUE(storedPosition(head).isNull());
            messages.answer(MsgResult::No);
            sheet->closeWindow();
            ASSERT_TRUE(QTest::qWaitFor([&] { return sheet.isNull(); }, 5000)) << messages.texts().join('|').toStdString();
        }
    }
    // An arrow in the open list highlights an entry: Tab takes it.
    QPointer<SheetWindow> sheet = openSheet(main, kHeads[1].lapId, kHeads[1].sheetTable);
    ASSERT_NE(sheet, nullptr);
    ChoiceBox* position = intoOpenPositionList(main, sheet, kHeads[1], Qt::Key_Tab);
    press(Qt::Key_Down);
    const int highlighted = position->view()->currentIndex().row();
    ASSERT_GE(highlighted, 0);
    press(Qt::Key_Tab);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !position->view()->isVisible(); }, 5000));
    EXPECT_EQ(position->listIndex(), highlighted);
    EXPECT_EQ(position->currentText(), position->itemText(highlighted));
}

// The stored position's list opened by Alt+Down, Down and Tab: the entry
// after it is chosen, "Mentés" enabled, and Escape asks whether to save;
// "Igen" stores the entry.
TEST_F(ManagedDisplay, AnEntryTabTakesFromTheOpenListIsAChoice)
{
    ASSERT_NE(main, nullptr);
    for (const HeadOfSheet& head : kHeads) {
        const QString table = head.sheetTable;
        SCOPED_TRACE(head.sheetTable);
        ASSERT_TRUE(ExecuteSql(QString("UPDATE %1 SET %2, %3c02 = '%4' WHERE l_id = %5")
                                   .arg(table, head.fill, head.group, head.firstEntry)
                                   .arg(head.lapId)));
        QPointer<SheetWindow> sheet = openSheet(main, head.lapId, table);
        ASSERT_NE(sheet, nullptr);
        ChoiceBox* position = sheet->cbx(head.group, 1);
        clickOn(main, position->lineEdit());
        ASSERT_TRUE(QTest::qWaitFor([&] { return position->hasFocus(); }, 5000)) << focusedName();
        ASSERT_FALSE(sheet->cmdbutton(0)->isEnabled());
        press(Qt::Key_Down, QString(), Qt::AltModifier);
        ASSERT_TRUE(QTest::qWaitFor([&] { return position->view()->isVisible(); }, 5000));
        press(Qt::Key_Down);
        press(Qt::Key_Tab);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !position->view()->isVisible(); }, 5000));
        EXPECT_EQ(position->currentText().toStdString(), head.secondEntry);
        EXPECT_TRUE(sheet->cmdbutton(0)->isEnabled());
        messages.clear();
        press(Qt::Key_Escape);
        ASSERT_TRUE(QTest::qWaitFor([&] { return sheet.isNull(); }, 5000)) << messages.texts().join('|').toStdString();
        EXPECT_TRUE(messages.texts().contains("Az adatlap tartalma megváltozott, menti az adatlapot mielőtt bezárja ?"))
            << messages.texts().join('|').toStdString();
        EXPECT_EQ(storedPosition(head).toString().toStdString(), head.secondEntry);
    }
}

// The position not yet given: the list the focus opens has no current
// entry, so the first Down highlights the first; Tab takes it and "Mentés"
// stores it.
TEST_F(ManagedDisplay, TheFirstDownInTheListTheFocusOpenedHighlightsTheFirstEntry)
{
    ASSERT_NE(main, nullptr);
    for (const HeadOfSheet& head : kHeads) {
        const QString table = head.sheetTable;
        SCOPED_TRACE(head.sheetTable);
        ASSERT_TRUE(ExecuteSql(QString("UPDATE %1 SET %2 WHERE l_id = %3").arg(table, head.fill).arg(head.lapId)));
        QPointer<SheetWindow> sheet = openSheet(main, head.lapId, table);
        ASSERT_NE(sheet, nullptr);
        ChoiceBox* position = intoOpenPositionList(main, sheet, head, Qt::Key_Tab);
        press(Qt::Key_Down);
        EXPECT_EQ(position->view()->currentIndex().row(), 0);
        press(Qt::Key_Tab);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !position->view()->isVisible(); }, 5000));
        EXPECT_EQ(position->currentText().toStdString(), head.firstEntry);
        messages.clear();
        clickOn(main, sheet->cmdbutton(0));
        EXPECT_TRUE(messages.texts().contains("Az adatlap mentése sikerült !")) << messages.texts().join('|').toStdString();
        EXPECT_EQ(storedPosition(head).toString().toStdString(), head.firstEntry);
        sheet->closeWindow();
        ASSERT_TRUE(QTest::qWaitFor([&] { return sheet.isNull(); }, 5000)) << messages.texts().join('|').toStdString();
    }
}

// A menu of the menu bar opened by a click on its title.
QMenu* openMenuByClick(MainWindow* main, const char* name)
{
    QMenuBar* bar = main->menuBar();
    auto* menu = main->findChild<QMenu*>(name);
    clickAt(main, bar->mapToGlobal(bar->actionGeometry(menu->menuAction()).center()));
    EXPECT_TRUE(QTest::qWaitFor([&] { return menu->isVisible(); }, 5000)) << name;
    return menu;
}

// A command of an open menu chosen by a click; a submenu's title opens it.
void clickMenuEntry(QMenu* menu, const char* entry)
{
    QAction* action = nullptr;
    for (QAction* candidate : menu->actions())
        if (candidate->objectName() == entry || (candidate->menu() && candidate->menu()->objectName() == entry))
            action = candidate;
    ASSERT_NE(action, nullptr) << entry;
    clickAt(menu, menu->mapToGlobal(menu->actionGeometry(action).center()));
}

// The faculty's name box typed into, "Kiss " with a trailing blank, then the
// sheet closed by `close` with its changes saved: "Kiss" is stored, as a
// click on "Mentés" stores it. Where "Kiss" was saved first by "Mentés",
// which hands the focus back to the box, " Ede " is typed after it and
// "Kiss Ede" is stored.
void expectStoredTrimmedAfter(MainWindow* main, ScriptedMessages& messages, const std::function<void()>& close,
                              bool savedFirst = false)
{
    ASSERT_TRUE(ExecuteSql(QString("UPDATE sta2kar SET %1 WHERE l_id = 2").arg(kHeads[1].fill)));
    ASSERT_TRUE(ExecuteSql("UPDATE sta2kar SET a02g02c02 = 'dékán' WHERE l_id = 2"));
    QPointer<SheetWindow> sheet = openSheet(main, 2, "sta2kar");
    ASSERT_NE(sheet, nullptr);
    QLineEdit* name = sheet->tbx("a02g02", 0);
    clickOn(main, name);
    ASSERT_TRUE(QTest::qWaitFor([&] { return name->hasFocus(); }, 5000)) << focusedName();
    name->selectAll();
    if (savedFirst) {
        type("Kiss");
        {
            SlowDesktop slow(messages, main);
            clickOn(main, sheet->cmdbutton(0));
        }
        ASSERT_TRUE(QTest::qWaitFor([&] { return name->hasFocus(); }, 5000)) << focusedName();
        ASSERT_FALSE(sheet->cmdbutton(0)->isEnabled()) << messages.texts().join('|').toStdString();
        press(Qt::Key_End);
        type(" Ede ");
        ASSERT_EQ(name->text().toStdString(), "Kiss Ede ");
    } else {
        type("Kiss ");
    }
    messages.clear();
    close();
    ASSERT_TRUE(QTest::qWaitFor([&] { return sheet.isNull(); }, 5000)) << messages.texts().join('|').toStdString();
    EXPECT_TRUE(messages.texts().contains("Az adatlap mentése sikerült !")) << messages.texts().join('|').toStdString();
    EXPECT_EQ(sql::scalar("SELECT a02g02c01 FROM sta2kar WHERE l_id = 2").toString().toStdString(),
              savedFirst ? "Kiss Ede" : "Kiss");
}

void exitByKeys(MainWindow* main)
{
    pressWithAlt(main, Qt::Key_T);
    ASSERT_TRUE(QTest::qWaitFor([&] { return main->findChild<QMenu*>("mnuSta")->isVisible(); }, 5000));
    type("k");
}

TEST_F(ManagedDisplay, TheProgramLeftByKeysStoresTheBoxTypedInAsItsLeaveLeavesIt)
{
    ASSERT_NE(main, nullptr);
    expectStoredTrimmedAfter(main, messages, [this] { exitByKeys(main); });
}

// A save hands the focus back to the box it was clicked from: what is typed
// there afterwards is the value in work all the same.
TEST_F(ManagedDisplay, TheProgramLeftByKeysAfterASaveStoresTheTextTypedSinceAsItsLeaveLeavesIt)
{
    ASSERT_NE(main, nullptr);
    expectStoredTrimmedAfter(main, messages, [this] { exitByKeys(main); }, true);
}

TEST_F(ManagedDisplay, ASheetClosedAfterASaveStoresTheTextTypedSinceAsItsLeaveLeavesIt)
{
    ASSERT_NE(main, nullptr);
    SCOPED_TRACE("Escape");
    expectStoredTrimmedAfter(main, messages, [] { press(Qt::Key_Escape); }, true);
    SCOPED_TRACE("the frame's close button");
    expectStoredTrimmedAfter(main, messages, [this] {
        auto* sheet = main->findChild<SheetWindow*>("f_sta2kar");
        clickTitleBar(main, sheet->subWindow(), QStyle::SC_TitleBarCloseButton);
    }, true);
}

TEST_F(ManagedDisplay, TheProgramLeftByClicksStoresTheBoxTypedInAsItsLeaveLeavesIt)
{
    ASSERT_NE(main, nullptr);
    expectStoredTrimmedAfter(main, messages, [this] { clickMenuEntry(openMenuByClick(main, "mnuSta"), "mnuKilepes"); });
}

TEST_F(ManagedDisplay, ASheetClosedByEscapeStoresTheBoxTypedInAsItsLeaveLeavesIt)
{
    ASSERT_NE(main, nullptr);
    expectStoredTrimmedAfter(main, messages, [] { press(Qt::Key_Escape); });
}

QString errorsWritten()
{
    return sql::scalar("SELECT group_concat(hiba, '|') FROM (SELECT hiba FROM hibalista ORDER BY hiba)").toString();
}

// A check of the "Vizsgálat" menu: its access key and its entry's name.
struct MenuCheck {
    const char* key;
    const char* entry;
};
constexpr MenuCheck kTableCheck{"b", "mnuVizsgTabla"};
constexpr MenuCheck kSheetCheck{"p", "mnuVizsgLap"};

// A check chosen from the menu by keys or by clicks, "Aktuális táblázat"
// unless told; the question is answered "Igen", the offer of the error list
// "Nem".
void checkActiveTable(MainWindow* main, ScriptedMessages& messages, bool byKeys, const MenuCheck& check = kTableCheck)
{
    messages.answer(MsgResult::Yes);
    messages.answer(MsgResult::No);
    if (byKeys) {
        pressWithAlt(main, Qt::Key_E);
        ASSERT_TRUE(QTest::qWaitFor([&] { return main->findChild<QMenu*>("mnuEszkozok")->isVisible(); }, 5000));
        type("v");
        ASSERT_TRUE(QTest::qWaitFor([&] { return main->findChild<QMenu*>("mnuVizsg")->isVisible(); }, 5000));
        type(check.key);
    } else {
        clickMenuEntry(openMenuByClick(main, "mnuEszkozok"), "mnuVizsg");
        auto* checks = main->findChild<QMenu*>("mnuVizsg");
        ASSERT_TRUE(QTest::qWaitFor([&] { return checks->isVisible(); }, 5000));
        clickMenuEntry(checks, check.entry);
    }
    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == main && !QApplication::activePopupWidget(); }, 5000));
    QTest::qWait(50);
}

// The row's sum as the question of the table's check, chosen from the menu,
// comes.
QString sumAtCheckQuestion(MainWindow* main, ScriptedMessages& messages, const QLineEdit* sum, bool byKeys)
{
    QString shown;
    messages.clear();
    messages.onShow = [&](const MessageRequest& request) {
        if (request.text == "Biztosan futtatja az ellenőrzést?")
            shown = sum->text();
    };
    checkActiveTable(main, messages, byKeys);
    messages.onShow = nullptr;
    return shown;
}

// The errors the table's check wrote are those it writes again after Tab;
// gives them.
QString expectSameErrorsAfterTab(MainWindow* main, ScriptedMessages& messages)
{
    const QString errors = errorsWritten();
    press(Qt::Key_Tab);
    checkActiveTable(main, messages, true);
    EXPECT_EQ(errors.toStdString(), errorsWritten().toStdString());
    return errors;
}

// "12" typed into a03t15's first cell, then its check from the menu: the
// row's sum counts it as the question comes, and the errors written are
// those the same check writes after Tab.
TEST_F(ManagedDisplay, TheTableCheckFromTheMenuChecksTheCellTypedIn)
{
    ASSERT_NE(main, nullptr);
    TableWindow* table = openSiteTable();
    ASSERT_NE(table, nullptr);
    QLineEdit* first = table->cell(1, 0);
    QLineEdit* sum = table->cell(1, 12);
    for (const bool byKeys : {true, false}) {
        SCOPED_TRACE(byKeys ? "by keys" : "by clicks");
        const QString typed = byKeys ? "12" : "7";
        clickOn(main, first);
        ASSERT_TRUE(QTest::qWaitFor([&] { return first->hasFocus(); }, 5000)) << focusedName();
        first->selectAll();
        type(typed);
        EXPECT_EQ(sumAtCheckQuestion(main, messages, sum, byKeys).toStdString(), typed.toStdString())
            << messages.texts().join('|').toStdString();
        EXPECT_TRUE(first->hasFocus()) << focusedName();
        EXPECT_FALSE(expectSameErrorsAfterTab(main, messages).isEmpty());
    }
}

// "5" typed into a03t15's first cell and saved by a click on "Mentés", which
// hands the focus back to the cell; "2" typed after it, then the table's
// check from the menu: the row's sum is 52 as the question comes, and the
// errors written are those the check writes after Tab.
TEST_F(ManagedDisplay, TheTableCheckAfterASaveChecksTheCellTypedInSince)
{
    ASSERT_NE(main, nullptr);
    TableWindow* table = openSiteTable();
    ASSERT_NE(table, nullptr);
    QLineEdit* first = table->cell(1, 0);
    QLineEdit* sum = table->cell(1, 12);
    clickOn(main, first);
    ASSERT_TRUE(QTest::qWaitFor([&] { return first->hasFocus(); }, 5000)) << focusedName();
    first->selectAll();
    type("5");
    {
        SlowDesktop slow(messages, main);
        for (MsgResult answer : {MsgResult::Yes, MsgResult::Ok, MsgResult::No})
            messages.answer(answer);
        QTest::mouseClick(table->cmdbutton(0), Qt::LeftButton);
    }
    ASSERT_TRUE(messages.texts().contains("Az adattábla mentése sikerült !")) << messages.texts().join('|').toStdString();
    ASSERT_TRUE(QTest::qWaitFor([&] { return first->hasFocus(); }, 5000)) << focusedName();
    first->end(false);
    type("2");
    ASSERT_EQ(first->text().toStdString(), "52");
    EXPECT_EQ(sumAtCheckQuestion(main, messages, sum, true).toStdString(), "52") << messages.texts().join('|').toStdString();
    expectSameErrorsAfterTab(main, messages);
}

// A cell and a header box clicked with nothing typed, each window's check
// run from the menu, then Escape: no question, nothing stored.
TEST_F(ManagedDisplay, ACheckLeavesAControlWithNothingTypedUnchanged)
{
    ASSERT_NE(main, nullptr);
    ASSERT_TRUE(ExecuteSql("DELETE FROM a03t15 WHERE l_id = 3"));
    ASSERT_TRUE(ExecuteSql("INSERT INTO a03t15 (int_id, l_id, s_id, o01) VALUES (1010000, 3, 1, 8)"));
    const auto storedRows = [] { return sql::scalar("SELECT count(*) FROM a03t15 WHERE l_id = 3 AND o01 = 8").toInt(); };
    QPointer<TableWindow> table = openSiteTable();
    ASSERT_NE(table, nullptr);
    QPointer<SheetWindow> sheet = main->findChild<SheetWindow*>("f_sta3kep");
    QLineEdit* first = table->cell(1, 0);
    clickOn(main, first);
    ASSERT_TRUE(QTest::qWaitFor([&] { return first->hasFocus(); }, 5000)) << focusedName();
    checkActiveTable(main, messages, true);
    messages.clear();
    press(Qt::Key_Escape);
    ASSERT_TRUE(QTest::qWaitFor([&] { return table.isNull(); }, 5000)) << messages.texts().join('|').toStdString();
    EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join('|').toStdString();
    EXPECT_EQ(storedRows(), 1);

    QLineEdit* box = sheet->tbx("a03g03", 0);
    clickOn(main, box);
    ASSERT_TRUE(QTest::qWaitFor([&] { return box->hasFocus(); }, 5000)) << focusedName();
    const QString shown = box->text();
    checkActiveTable(main, messages, true, kSheetCheck);
    messages.clear();
    press(Qt::Key_Escape);
    ASSERT_TRUE(QTest::qWaitFor([&] { return sheet.isNull(); }, 5000)) << messages.texts().join('|').toStdString();
    EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join('|').toStdString();
    EXPECT_EQ(sql::scalar("SELECT a03g03c01 FROM sta3kep WHERE l_id = 3").toString(), shown);
}

// A cell whose type asks for a value, emptied after a digit: the table's
// check from the menu stops at the cell's message as a save does, the focus
// stays in the cell, and nothing is checked; Escape asks its question, and
// "Igen" stops at the same message with nothing stored.
TEST_F(ManagedDisplay, ACellValueItsTypeRefusesStopsTheCommand)
{
    ASSERT_NE(main, nullptr);
    QPointer<TableWindow> table = openSiteTable();
    ASSERT_NE(table, nullptr);
    QLineEdit* first = table->cell(1, 0);
    setTag(first, "1" + tagOf(first).mid(tagOf(first).indexOf(';')));
    const QString errors = errorsWritten();
    const auto storedFirst = [] { return sql::scalar("SELECT count(o01) FROM a03t15 WHERE l_id = 3").toInt(); };
    const int stored = storedFirst();
    clickOn(main, first);
    ASSERT_TRUE(QTest::qWaitFor([&] { return first->hasFocus(); }, 5000)) << focusedName();
    type("5");
    first->selectAll();
    press(Qt::Key_Delete);
    messages.clear();
    checkActiveTable(main, messages, true);
    ASSERT_EQ(messages.texts().size(), 1) << messages.texts().join('|').toStdString();
    const QString refusal = messages.texts().front();
    EXPECT_TRUE(refusal.startsWith("Nem megfelelő cellaérték : 1.sor, 1.oszlop")) << refusal.toStdString();
    EXPECT_TRUE(first->hasFocus()) << focusedName();
    EXPECT_EQ(errorsWritten().toStdString(), errors.toStdString());

    messages.clear();
    messages.answer(MsgResult::Yes);
    press(Qt::Key_Escape);
    QTest::qWait(50);
    ASSERT_FALSE(table.isNull());
    EXPECT_EQ(messages.texts().join('|').toStdString(),
              "A táblázat tartalma megváltozott, menti a változásokat mielőtt bezárja ?|" + refusal.toStdString());
    EXPECT_TRUE(first->hasFocus()) << focusedName();
    EXPECT_EQ(storedFirst(), stored);
}

// A count typed into a dormitory's row editor, then Escape: the box's Change
// step has run as the close question comes, so the total of the residents
// counts it.
TEST_F(ManagedDisplay, ARowEditorClosedByEscapeAsksAboutTheTotalOfTheBoxTypedIn)
{
    ASSERT_NE(main, nullptr);
    auto* list = openTable<ListWindow>(3, "sta3kep", "a03t19");
    ASSERT_NE(list, nullptr);
    RowEditorFrame* editor = openRowEditor(main, list);
    ASSERT_NE(editor, nullptr);
    QLineEdit* own = editor->tbxAdatok(4);
    clickOn(main, own);
    ASSERT_TRUE(QTest::qWaitFor([&] { return own->hasFocus(); }, 5000)) << focusedName();
    type("12");
    QString totalAtQuestion;
    messages.clear();
    messages.onShow = [&](const MessageRequest&) { totalAtQuestion = editor->tbxAdatok(3)->text(); };
    messages.answer(MsgResult::Cancel);
    press(Qt::Key_Escape);
    messages.onShow = nullptr;
    EXPECT_EQ(messages.texts().join('|').toStdString(),
              "A segédűrlap tartalma megváltozott, menti az adatokat mielőtt bezárja ?");
    EXPECT_EQ(totalAtQuestion.toStdString(), "12");
    EXPECT_TRUE(own->hasFocus()) << focusedName();
}

// A table opened by keys or by a click on its button, its first cell that
// takes input holding a stored value: the cell's text is selected, so a
// digit typed replaces it, and the save stores that digit.
TEST_F(ManagedDisplay, ATableOpensWithTheStoredValueOfItsFirstCellSelected)
{
    ASSERT_NE(main, nullptr);
    struct Case {
        int32_t lapId;
        const char* sheetTable;
        const char* table;
        int row; // of the first cell that takes input, and its column
        int column;
        const char* stored;
    };
    for (const Case& c : {Case{3, "sta3kep", "a03t15", 1, 1, "8"}, Case{4, "sta4tag", "a04t12", 3, 2, "12"}}) {
        for (const bool byKeys : {true, false}) {
            SCOPED_TRACE(std::string(c.table) + (byKeys ? " by keys" : " by a click"));
            const QString table = c.table;
            ASSERT_TRUE(ExecuteSql(QString("DELETE FROM %1 WHERE l_id = %2").arg(table).arg(c.lapId)));
            const QString column = QString("o%1").arg(c.column, 2, 10, QChar('0'));
            ASSERT_TRUE(ExecuteSql(QString("INSERT INTO %1 (int_id, l_id, s_id, %2) VALUES (1010000, %3, %4, %5)")
                                       .arg(table, column)
                                       .arg(c.lapId)
                                       .arg(c.row)
                                       .arg(c.stored)));
            QPointer<TableWindow> window = openByButton(main, c.lapId, c.sheetTable, table, byKeys);
            ASSERT_NE(window, nullptr);
            auto* sheet = main->findChild<SheetWindow*>(QString("f_") + c.sheetTable);
            QTest::qWait(50);
            auto* cell = qobject_cast<QLineEdit*>(QApplication::focusWidget());
            ASSERT_EQ(cell, window->cell(c.row, c.column - 1)) << focusedName();
            EXPECT_EQ(cell->text().toStdString(), c.stored);
            EXPECT_EQ(cell->selectedText().toStdString(), c.stored);
            type("6");
            press(Qt::Key_Tab);
            messages.clear();
            for (MsgResult answer : {MsgResult::Yes, MsgResult::Ok, MsgResult::No})
                messages.answer(answer);
            clickOn(main, window->cmdbutton(0));
            EXPECT_TRUE(messages.texts().contains("Az adattábla mentése sikerült !")) << messages.texts().join('|').toStdString();
            EXPECT_EQ(sql::scalar(QString("SELECT %1 FROM %2 WHERE l_id = %3 AND s_id = %4").arg(column, table).arg(c.lapId).arg(c.row)).toInt(), 6);
            QPointer<SheetWindow> opener = sheet;
            opener->closeWindow();
            ASSERT_TRUE(QTest::qWaitFor([&] { return window.isNull() && opener.isNull(); }, 5000));
        }
    }
}

} // namespace
