/*
 * Drives the grid window of table a03t16 through key presses, pastes, mouse clicks and scripted
 * message answers, and checks both what the cells show and what reaches the database. Each test
 * starts from the EditableGrid fixture, which opens the site sheet and then the table window
 * through the sheet's button. The window's state is read off its command buttons, where Save and
 * button 2 are enabled oppositely in the modified and the saved state. Saves are checked by
 * reading the stored rows back, and by the sheet tables' check flags, the stamp rows in mentve and
 * the after-save checks the fixture records. Failing writes come from a trigger or a failing file
 * layer, and a QPointer tells whether a close really removed the window.
 */
#include "grids_fixture.h"

#include "core/globals.h"
#include "grids/grid_engine.h"
#include "platform/control_array.h"
#include "platform/database.h"
#include "support/failing_vfs.h"

#include <QApplication>
#include <QClipboard>
#include <QPointer>
#include <QTest>

#include <limits>

namespace {

// Table a03t16 of the site sheet 3: rows 1-5 four-digit whole numbers, row 6
// their column sums.
class EditableGrid : public GridsTest {
protected:
    void SetUp() override
    {
        // Sheet 3 under parent 2; the rows the tests read back are the ones with l_id 3.
        site = openSheet(SheetKind::Site, 3, 2);
        window = openTable(site, "a03t16");
        // Every test dereferences window, and gtest skips the test body after a fatal failure in
        // SetUp.
        ASSERT_NE(window, nullptr);
    }
    QPushButton* save() const { return window->cmdbutton(0); }
    // Modified means Save on and button 2 off, and saved is the reverse, so a window with both on
    // or both off is neither and fails a check of either state.
    bool modified() const { return save()->isEnabled() && !window->cmdbutton(2)->isEnabled(); }
    bool saved() const { return !save()->isEnabled() && window->cmdbutton(2)->isEnabled(); }
    // Reads column o0<index+1> of rows 1 to 6 as text, so index 0 reads o01 and the sum row is the
    // sixth entry; the column name is built by appending one number, so only indexes 0 to 8 give
    // names of the form o01 to o09.
    QStringList storedColumn(int index)
    {
        QStringList values;
        for (int r = 1; r <= 6; ++r)
            values << sql::scalar(QStringLiteral("SELECT o0%1 FROM a03t16 WHERE l_id = 3 AND s_id = ?").arg(index + 1), {r})
                          .toString();
        return values;
    }

    SheetWindow* site = nullptr;
    TableWindow* window = nullptr;
};

} // namespace

TEST_F(EditableGrid, OpensSavedWithTheStoredValuesZeroAndNullEmpty)
{
    // Row 2 gets a fraction, a NULL and a zero.
    ASSERT_TRUE(ExecuteSql("UPDATE a03t16 SET o01 = 12.5, o02 = NULL, o03 = 0 WHERE l_id = 3 AND s_id = 2"));
    // The window loaded its rows before the update, so it is closed and opened again to read them.
    window->closeWindow();
    window = openTable(site, "a03t16");
    EXPECT_EQ(window->windowTitle(), "a03t16 - Kapcsolat [3]");
    // The fraction shows with a decimal comma, and both NULL and 0 show as an empty cell.
    EXPECT_EQ(rowTexts(window, 2), (QStringList{"12,5", "", "", ""}));
    EXPECT_EQ(rowTexts(window, 6), (QStringList{"12,5", "", "", ""})); // the derived sums are current
    EXPECT_TRUE(saved());
    // The sum row is computed, so its cells take no input.
    EXPECT_FALSE(window->cell(6, 0)->isEnabled());
}

TEST_F(EditableGrid, KeysThatModifyAndKeysThatDoNot)
{
    struct Case {
        const char* name;
        Qt::Key key;
        bool modifies;
    };
    // Each key goes to a freshly saved table whose cell holds 45; only the three keys that change
    // the text make it modified, while the refused letter and the moving, editing and paging keys
    // leave it saved.
    const Case cases[] = {
        {"refused letter", Qt::Key_A, false}, {"Enter", Qt::Key_Return, false}, {"F2", Qt::Key_F2, false},
        {"Down", Qt::Key_Down, false},        {"Left", Qt::Key_Left, false},    {"F5", Qt::Key_F5, false},
        {"Insert", Qt::Key_Insert, false},    {"Page Down", Qt::Key_PageDown, false},
        {"digit", Qt::Key_7, true},           {"Backspace", Qt::Key_Backspace, true},
        {"Delete", Qt::Key_Delete, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Resetting to saved lets each case be judged on its own key; setText alone does not mark
        // the table modified, as the cases that expect saved show.
        MarkTableSaved(*window);
        window->cell(2, 1)->setText("45");
        window->cell(2, 1)->setFocus();
        // The key goes to whatever widget holds the focus, as a typed key would.
        QTest::keyClick(QApplication::focusWidget(), c.key);
        EXPECT_EQ(modified(), c.modifies);
        EXPECT_EQ(saved(), !c.modifies);
    }
    // None of the keys, F5 and Page Down included, brings up a message.
    EXPECT_TRUE(messages.texts().isEmpty());
}

// A paste passes the cell's filter as typed keys do: a refused one leaves the
// cell and the table as they were; a taken one makes the table modified, so
// that the close asks about it.
TEST_F(EditableGrid, APasteIsFilteredAndMarksTheTableModified)
{
    QLineEdit* cell = window->cell(2, 1);
    cell->setText("45");
    cell->setFocus();
    // The caret goes to the end with no selection, so a paste appends instead of replacing.
    cell->end(false);
    // Letters and a minus are refused, and 987 would make 45987, five digits in a four-digit cell.
    for (const char* refused : {"abc-5", "12a", "987"}) {
        QApplication::clipboard()->setText(refused);
        QTest::keyClick(cell, Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(cell->text(), "45") << refused;
        EXPECT_TRUE(saved()) << refused;
    }
    QApplication::clipboard()->setText("6");
    // Shift+Insert pastes as Ctrl+V does, and this one is taken: 45 and 6 give 456.
    QTest::keyClick(cell, Qt::Key_Insert, Qt::ShiftModifier);
    EXPECT_EQ(cell->text(), "456");
    EXPECT_TRUE(modified());
    // Marked saved again so that the paste() call below is shown to mark the table modified
    // without any key.
    MarkTableSaved(*window);
    QApplication::clipboard()->setText("7");
    cell->paste();
    EXPECT_EQ(cell->text(), "4567");
    EXPECT_TRUE(modified());
    // Cancel keeps the window; the test only needs the close to ask.
    messages.answer(MsgResult::Cancel);
    window->closeWindow();
    EXPECT_EQ(messages.texts(), QStringList{"A táblázat tartalma megváltozott, menti a változásokat mielőtt bezárja ?"});
}

TEST_F(EditableGrid, F2PutsTheCaretBehindTheSelectedText)
{
    QLineEdit* cell = window->cell(1, 0);
    cell->setText("123");
    window->cell(1, 1)->setFocus();
    // Focusing another cell first makes this focus-in select the whole text.
    cell->setFocus();
    EXPECT_EQ(cell->selectedText(), "123");
    // F2 drops the selection and puts the caret at 3, the end of 123, so the next digit is
    // appended instead of replacing.
    QTest::keyClick(cell, Qt::Key_F2);
    EXPECT_FALSE(cell->hasSelectedText());
    EXPECT_EQ(cell->cursorPosition(), 3);
    QTest::keyClick(cell, Qt::Key_4);
    EXPECT_EQ(cell->text(), "1234");
}

TEST_F(EditableGrid, SaveAsksThenWritesEveryRowWithItsBookkeeping)
{
    typeInto(window, 1, 0, "7");
    typeInto(window, 3, 0, "0012");
    pressTab();
    // 0012 is taken as 12, and Tab leaves the cell so the sum row is recomputed: 7 + 12 = 19.
    EXPECT_EQ(window->cell(6, 0)->text(), "19");
    // Emptying mentve lets the count below see only this save's stamp.
    ASSERT_TRUE(ExecuteSql("DELETE FROM mentve"));

    // No to the confirmation writes nothing: every stored o01 stays 0 and the window stays
    // modified.
    messages.answer(MsgResult::No);
    QTest::mouseClick(save(), Qt::LeftButton);
    ASSERT_EQ(messages.texts(), QStringList{"Biztos benne, hogy menti a táblázat adatait ?"});
    EXPECT_EQ(messages.shown()[0].defaultButton, 1);
    EXPECT_EQ(storedColumn(0), (QStringList{"0", "0", "0", "0", "0", "0"}));
    EXPECT_TRUE(modified());

    messages.clear();
    // Cleared so that the check below proves this save sets it.
    RegisterReloadNeeded = false;
    // No answer is queued this time, and the save still goes ahead, as the two messages show.
    QTest::mouseClick(save(), Qt::LeftButton);
    EXPECT_EQ(messages.texts(),
              (QStringList{"Biztos benne, hogy menti a táblázat adatait ?", "Az adattábla mentése sikerült !"}));
    // The sum row is written too: 19 lands in row 6.
    EXPECT_EQ(storedColumn(0), (QStringList{"7", "0", "12", "0", "0", "19"}));
    EXPECT_TRUE(saved());
    EXPECT_TRUE(RegisterReloadNeeded);
    // The fixture set every check flag to 1, so this 0 was written by the save.
    EXPECT_EQ(scalarInt("SELECT Ellenorizve FROM sta3kep WHERE l_id = 3"), 0);
    EXPECT_EQ(scalarInt("SELECT Ellenorizve FROM sta2kar WHERE l_id = 2"), 1); // a03t16 sums up nowhere
    EXPECT_EQ(scalarInt("SELECT count(*) FROM mentve WHERE int_id = ?", {kInstitution}), 1);
    // One after-save check, formatted by the fixture's hook as window name, institution and sheet
    // id.
    EXPECT_EQ(afterSaveChecks, QStringList{"f_a03t16 1010000 3"});
}

TEST_F(EditableGrid, ASaveWhoseLastWriteFailsIsShownOnceAndLeavesNothingHalfDone)
{
    // Arming disk with the largest int lets a save run to its end while its file operations are
    // counted.
    FailingVfs disk;
    // The connection stays open, so a save's writes are its own and not the
    // closing checkpoint's.
    ASSERT_TRUE(RefSharedConnection(true));
    // Two clean saves; the second counts the writes of a save like the next.
    int writes = 0;
    for (const char* value : {"6", "7"}) {
        typeInto(window, 1, 0, value);
        pressTab();
        messages.answer(MsgResult::Yes);
        disk.arm(std::numeric_limits<int>::max());
        QTest::mouseClick(save(), Qt::LeftButton);
        // After the second pass, writes holds the operation count of a whole save of one changed
        // cell.
        writes = disk.operations();
        ASSERT_TRUE(saved());
    }
    // The stamp is marked and read back so that any rewrite of it by the failing save would show
    // below.
    ASSERT_TRUE(ExecuteSql("UPDATE mentve SET beiro = 'előző'"));
    const QVariant stamp = sql::scalar("SELECT ment_dat || beiro FROM mentve");

    // The next save failing at its very last write: rows, check flags and
    // stamp stay as they were, and no success is claimed.
    typeInto(window, 1, 0, "8");
    pressTab();
    messages.clear();
    messages.answer(MsgResult::Yes);
    // Armed at the count of a whole save, so the last write of this one fails.
    disk.arm(writes);
    QTest::mouseClick(save(), Qt::LeftButton);
    // Disarmed before the checks so that their own reads are not failed.
    disk.disarm();
    ASSERT_TRUE(disk.fired());
    // Exactly two messages, the confirmation and then the error: the error is shown once and no
    // success is claimed.
    ASSERT_EQ(messages.texts().size(), 2) << messages.texts().join(" | ").toStdString();
    EXPECT_TRUE(messages.texts()[1].startsWith("Error : Execute ADODB command Err:[")) << messages.texts()[1].toStdString();
    EXPECT_TRUE(modified());
    // Row 1 still holds 7 from the last clean save, not 8.
    EXPECT_EQ(storedColumn(0).value(0), "7");
    EXPECT_EQ(sql::scalar("SELECT ment_dat || beiro FROM mentve"), stamp);
    // Releases the connection held since the start of the test.
    RefSharedConnection(false);
}

TEST_F(EditableGrid, InvalidCellStopsTheSaveAndIsFocused)
{
    typeInto(window, 1, 0, "5");
    // setText goes around the key filter, which refuses letters, to put an invalid value into the
    // cell.
    window->cell(3, 1)->setText("1a");
    messages.answer(MsgResult::Yes);
    QTest::mouseClick(save(), Qt::LeftButton);
    // Only this message is shown, so the cells are checked before the confirmation is asked and
    // the queued Yes goes unused; cell(3, 1) is reported as row 3, column 2, because cell columns
    // count from 0 and the message counts from 1.
    EXPECT_EQ(messages.texts(), (QStringList{"Nem megfelelő cellaérték : 3.sor, 2.oszlop\n\nTipus      : Egész szám (4 "
                                             "jegy)\nKötelező : nem"}));
    EXPECT_TRUE(window->cell(3, 1)->hasFocus());
    // Even the valid 5 in row 1 is not written: the check stops the save before any row.
    EXPECT_EQ(scalarInt("SELECT o01 FROM a03t16 WHERE l_id = 3 AND s_id = 1"), 0);
    EXPECT_TRUE(modified());
    EXPECT_TRUE(afterSaveChecks.isEmpty());
}

// A text cell's check lets any text through; the save still needs a number.
TEST_F(EditableGrid, TextThatIsNoNumberFailsTheCheck)
{
    QLineEdit* cell = window->cell(2, 3);
    // The tag gives the cell the type that the message below reports, so its own check takes any
    // text.
    setTag(cell, "0;Szöveg;3");
    cell->setText("sok");
    // Marking the table modified enables Save, since setText does not, and a click on a disabled
    // button does nothing.
    MarkTableModified(*window);
    QTest::mouseClick(save(), Qt::LeftButton);
    EXPECT_EQ(messages.texts(),
              QStringList{"Nem megfelelő cellaérték : 2.sor, 4.oszlop\n\nTipus      : Szöveg\nKötelező : nem"});
    EXPECT_TRUE(cell->hasFocus());
}

// A write refused in the middle keeps every old row, keeps the window
// modified, claims no success and runs no check; the close question then
// keeps the window open.
TEST_F(EditableGrid, RefusedWriteKeepsTheOldRowsAndTheWindow)
{
    // The stored values become 3 while the window keeps what it loaded, so any written row would
    // show a value other than 3.
    ASSERT_TRUE(ExecuteSql("UPDATE a03t16 SET o01 = 3 WHERE l_id = 3"));
    typeInto(window, 1, 0, "8");
    typeInto(window, 5, 0, "9");
    // The trigger aborts only the update of row 4, which lies between the changed rows 1 and 5.
    ASSERT_TRUE(ExecuteSql("CREATE TRIGGER refuse BEFORE UPDATE ON a03t16 WHEN NEW.s_id = 4 "
                           "BEGIN SELECT RAISE(ABORT, 'tele'); END"));
    messages.answer(MsgResult::Yes);
    QTest::mouseClick(save(), Qt::LeftButton);
    const QStringList texts = messages.texts();
    ASSERT_EQ(texts.size(), 2);
    // The error message carries the trigger's text.
    EXPECT_TRUE(texts[1].contains("tele"));
    // All six rows, the sum row included, keep 3: neither row 1 nor row 5 keeps its new value.
    EXPECT_EQ(storedColumn(0), (QStringList{"3", "3", "3", "3", "3", "3"}));
    EXPECT_TRUE(modified());
    EXPECT_TRUE(afterSaveChecks.isEmpty());

    messages.clear();
    messages.answer(MsgResult::Yes);
    // The QPointer turns null if the window is deleted, so it tells a closed window from an open
    // one.
    QPointer<TableWindow> alive(window);
    // Yes to the close question saves again, the trigger refuses again, and the window stays.
    window->closeWindow();
    EXPECT_EQ(messages.texts().first(), "A táblázat tartalma megváltozott, menti a változásokat mielőtt bezárja ?");
    EXPECT_TRUE(alive && alive->isVisible());
}

TEST_F(EditableGrid, CloseQuestionCancelKeepsNoDiscardsAndFocusesTheButton)
{
    typeInto(window, 2, 2, "4");
    QPointer<TableWindow> alive(window);
    messages.answer(MsgResult::Cancel);
    // Escape in a cell closes the window, which asks first because the table is modified.
    QTest::keyClick(window->cell(2, 2), Qt::Key_Escape);
    EXPECT_EQ(messages.texts(), QStringList{"A táblázat tartalma megváltozott, menti a változásokat mielőtt bezárja ?"});
    ASSERT_TRUE(alive && alive->isVisible());
    // Cancel keeps the typed 4 in the cell.
    EXPECT_EQ(window->cell(2, 2)->text(), "4");

    // Yes with an invalid cell keeps it open on that cell.
    messages.clear();
    window->cell(4, 3)->setText("x");
    messages.answer(MsgResult::Yes);
    // Yes saves first, and the invalid cell stops that save, so the close is called off and the
    // focus goes to that cell.
    window->closeWindow();
    ASSERT_EQ(messages.texts().size(), 2);
    EXPECT_TRUE(messages.texts()[1].startsWith("Nem megfelelő cellaérték : 4.sor, 4.oszlop"));
    ASSERT_TRUE(alive && alive->isVisible());
    EXPECT_TRUE(window->cell(4, 3)->hasFocus());

    // No closes without saving, so the 4 typed into row 2 never reaches o03.
    messages.answer(MsgResult::No);
    // The sheet's frame is made active so the focus it gets back after the close can be checked on
    // the sheet.
    QApplication::setActiveWindow(site->frame());
    window->closeWindow();
    // Pending events run so the close has taken effect before the checks.
    QApplication::processEvents();
    EXPECT_FALSE(alive && alive->isVisible());
    EXPECT_FALSE(site->frmChildCollection.contains("f_a03t16"));
    EXPECT_EQ(scalarInt("SELECT o03 FROM a03t16 WHERE l_id = 3 AND s_id = 2"), 0);
    // The focus goes back to the button that opened the table.
    EXPECT_EQ(site->focusWidget(), site->tableButton("a03t16"));
}

TEST_F(EditableGrid, ClearEmptiesTheInputCellsUntilSaved)
{
    // Rows 1 and 2 hold 6 in o02, and the reopened window shows their sum, 12, in row 6.
    ASSERT_TRUE(ExecuteSql("UPDATE a03t16 SET o02 = 6 WHERE l_id = 3 AND s_id IN (1, 2)"));
    window->closeWindow();
    window = openTable(site, "a03t16");
    EXPECT_EQ(window->cell(6, 1)->text(), "12");
    typeInto(window, 3, 1, "5");
    // Leaving row 3 adds its 5: 12 + 5 = 17.
    pressTab();
    EXPECT_EQ(window->cell(6, 1)->text(), "17");

    messages.answer(MsgResult::No);
    // Button 1 clears, and No to its question leaves the cells alone.
    QTest::mouseClick(window->cmdbutton(1), Qt::LeftButton);
    EXPECT_EQ(window->cell(3, 1)->text(), "5");

    messages.clear();
    messages.answer(MsgResult::Yes);
    QTest::mouseClick(window->cmdbutton(1), Qt::LeftButton);
    EXPECT_EQ(messages.texts(), QStringList{"Biztos benne, hogy törli a táblázat teljes tartalmát ?"});
    EXPECT_EQ(messages.shown()[0].defaultButton, 1);
    // Yes empties every row in the window, the sum row included.
    for (int r = 1; r <= 6; ++r)
        EXPECT_EQ(rowTexts(window, r), (QStringList{"", "", "", ""})) << r;
    EXPECT_TRUE(modified());
    // The database is untouched: row 2 and the sum row keep their stored values until a save.
    EXPECT_EQ(scalarInt("SELECT o02 FROM a03t16 WHERE l_id = 3 AND s_id = 2"), 6);
    EXPECT_EQ(scalarInt("SELECT o02 FROM a03t16 WHERE l_id = 3 AND s_id = 6"), 12);
}

// Rows the sheet lacks are made before the load; a save writes all of them.
TEST_F(EditableGrid, MissingRowsAreCreated)
{
    // The window is closed before the delete so the next open loads the table without rows 2 and
    // 5.
    window->closeWindow();
    ASSERT_TRUE(ExecuteSql("DELETE FROM a03t16 WHERE l_id = 3 AND s_id IN (2, 5)"));
    window = openTable(site, "a03t16");
    // Row 5 is one of the deleted rows, and the window still offers its cells.
    typeInto(window, 5, 3, "44");
    messages.answer(MsgResult::Yes);
    QTest::mouseClick(save(), Qt::LeftButton);
    // After the save all six rows exist for l_id 3, and the sum row holds the 44.
    EXPECT_EQ(scalarInt("SELECT count(*) FROM a03t16 WHERE l_id = 3"), 6);
    EXPECT_EQ(scalarInt("SELECT o04 FROM a03t16 WHERE l_id = 3 AND s_id = 5"), 44);
    EXPECT_EQ(scalarInt("SELECT o04 FROM a03t16 WHERE l_id = 3 AND s_id = 6"), 44);
}

// The ancestors whose roll-ups read the saved table lose their check flag too.
TEST_F(GridsTest, SavingClearsTheFlagsOfTheSheetsThatSumTheTable)
{
    struct Case {
        SheetKind kind;
        int32_t sheet, parent;
        const char* table;
        QStringList cleared;
    };
    // Each case names the sheet to open with its parent, the table saved, and the sheet tables
    // expected to lose their flag, in the order of the list checked below.
    const Case cases[] = {
        {SheetKind::Site, 3, 2, "a03t15", {"sta1int", "sta2kar", "sta3kep"}},
        {SheetKind::Division, 4, 3, "a04t08", {"sta1int", "sta2kar", "sta3kep", "sta4tag"}},
        {SheetKind::Division, 4, 3, "a04t11", {"sta4tag"}},
        {SheetKind::Graduates, 5, 4, "a04t14", {"sta4tagokl"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.table);
        // Every flag is set again so that the clearing done by earlier cases does not count.
        for (const char* table : {"sta1int", "sta2kar", "sta3kep", "sta4tag", "sta4tagokl"})
            ASSERT_TRUE(ExecuteSql(QStringLiteral("UPDATE %1 SET Ellenorizve = 1").arg(table)));
        // The windows of each case stay open, and the fixture's destructor deletes them.
        TableWindow* window = openTable(openSheet(c.kind, c.sheet, c.parent), c.table);
        ASSERT_NE(window, nullptr);
        messages.answer(MsgResult::Yes);
        // The save routine is called directly instead of through the button, with a Yes queued for
        // any question it asks.
        ASSERT_TRUE(SaveTableFormData(*window, false, true));
        QStringList cleared;
        // A table counts as cleared when any of its rows has the flag at 0; the fixed order makes
        // the list comparable to the case's.
        for (const char* table : {"sta1int", "sta2kar", "sta3kep", "sta4tag", "sta4tagokl"})
            if (scalarInt(QStringLiteral("SELECT count(*) FROM %1 WHERE Ellenorizve = 0").arg(table)) > 0)
                cleared << table;
        EXPECT_EQ(cleared, c.cleared);
    }
}

// The window losing and regaining the activation between two typed keys (a
// message or wait box took it meanwhile) leaves what is being typed alone;
// moving between cells still selects.
TEST_F(EditableGrid, WindowComingBackKeepsWhatIsBeingTyped)
{
    QLineEdit* cell = window->cell(1, 0);
    cell->setText("10");
    window->cell(1, 1)->setFocus();
    cell->setFocus();
    // Focusing away and back has made the cell select its whole text.
    ASSERT_EQ(cell->selectedText(), "10");
    // The typed 1 replaces the selected 10.
    QTest::keyClick(cell, Qt::Key_1);
    QApplication::setActiveWindow(nullptr);
    // The window is activated again while the cell keeps the focus.
    QApplication::setActiveWindow(window);
    ASSERT_TRUE(cell->hasFocus());
    QTest::keyClick(cell, Qt::Key_0);
    // The 0 is appended to the 1, giving 10; had the activation selected the text again, the 0
    // would have replaced it.
    EXPECT_EQ(cell->text(), "10");
    pressTab();
    // The sum row shows the 10 after Tab.
    EXPECT_EQ(window->cell(6, 0)->text(), "10");
    cell->setFocus();
    // Moving into the cell still selects its text.
    EXPECT_EQ(cell->selectedText(), "10");
}

// The save disables its own button; typing goes on in the cell that had the
// focus, whether the save came from the keyboard or from a click. The focus
// handed back is no entry: the cell's text is not selected again.
TEST_F(EditableGrid, DigitsTypedAfterASaveLandInTheCellThatHadTheFocus)
{
    struct Case {
        const char* name;
        int row, col;
        bool keyboard;
    };
    // (5, 3) is the last input cell, so Enter there moves the focus on to Save.
    const Case cases[] = {{"Enter past the last cell, then Space", 5, 3, true}, {"a click on Save", 2, 1, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        typeInto(window, c.row, c.col, "4");
        messages.clear();
        messages.answer(MsgResult::Yes);
        if (c.keyboard) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            ASSERT_EQ(QApplication::focusWidget(), save());
            QTest::keyClick(save(), Qt::Key_Space);
        } else {
            QTest::mouseClick(save(), Qt::LeftButton);
        }
        // Two messages: the confirmation and the success.
        ASSERT_EQ(messages.texts().size(), 2) << messages.texts().join('|').toStdString();
        EXPECT_TRUE(saved());
        QLineEdit* cell = window->cell(c.row, c.col);
        // The focus returns to the cell that had it before the save.
        EXPECT_EQ(QApplication::focusWidget(), cell);
        for (const Qt::Key digit : {Qt::Key_5, Qt::Key_8})
            QTest::keyClick(QApplication::focusWidget(), digit);
        // The 5 and the 8 follow the 4 instead of replacing it, giving 458.
        EXPECT_EQ(cell->text(), "458");
        // The new digits make the table modified again after the save.
        EXPECT_TRUE(modified());
    }
}
