// Alt keys by the keys a keyboard gives the X server: a menu's letter with
// Alt still held chooses its entry, Alt with any key that stands for a
// character types nothing while AltGr types its character, and a dead key's
// composition is typing, never taken for a paste.
#include "acceptance/managed_display.h"
#include "support/keyboard.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QMenu>

#include <functional>

namespace {

const char* const kChangedSheetQuestion = "Az adatlap tartalma megváltozott, menti az adatlapot mielőtt bezárja ?";

} // namespace

// The faculty sheet changed, then the program's exit by Alt+T, K: with Alt
// held through both letters as with Alt let go before K, the exit asks, and
// "Mégse" leaves everything as it was. Alt held through A and a window's
// digit brings that window forward.
TEST_F(ManagedDisplay, AltHeldThroughAnOpenMenuChoosesTheEntryItsLetterNames)
{
    ASSERT_NE(main, nullptr);
    SheetWindow* faculty = openSheet(main, 2, "sta2kar");
    ASSERT_NE(faculty, nullptr);
    QLineEdit* name = faculty->tbx("a02g02", 0);
    clickOn(main, name);
    ASSERT_TRUE(QTest::qWaitFor([&] { return name->hasFocus(); }, 5000)) << focusedName();
    xKeysHandled({"key", "End", "key", "q"}, Qt::Key_Q);
    const QString changed = name->text();
    ASSERT_TRUE(changed.endsWith('q')) << changed.toStdString();
    ASSERT_TRUE(faculty->cmdbutton(0)->isEnabled());

    auto* staMenu = main->findChild<QMenu*>("mnuSta");
    auto* windowMenu = main->findChild<QMenu*>("mnuAblakok");
    auto* reg = main->findChild<f_lajstrom*>("f_lajstrom");
    for (const bool held : {true, false}) {
        SCOPED_TRACE(held ? "Alt held" : "Alt let go before the entry's key");
        const QStringList letGo = held ? QStringList() : QStringList{"keyup", "alt"};
        const QStringList stillHeld = held ? QStringList{"keyup", "alt"} : QStringList();

        messages.clear();
        messages.answer(MsgResult::Cancel);
        answerEachRealBoxBy(messages, "Escape");
        xKeys(QStringList{"keydown", "alt", "key", "t"} + letGo);
        ASSERT_TRUE(QTest::qWaitFor([&] { return staMenu->isVisible(); }, 5000));
        xKeys(QStringList{"key", "k"} + stillHeld);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !messages.texts().isEmpty() && !QApplication::activeModalWidget(); }, 5000))
            << focusedName();
        messages.onShow = nullptr;
        EXPECT_EQ(messages.texts().join('|').toStdString(), kChangedSheetQuestion);
        ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == main; }, 5000));
        EXPECT_FALSE(staMenu->isVisible());
        EXPECT_EQ(activeChildWindow(), faculty);
        EXPECT_EQ(name->text(), changed);
        EXPECT_TRUE(faculty->cmdbutton(0)->isEnabled());

        for (ChildWindow* window : {static_cast<ChildWindow*>(reg), static_cast<ChildWindow*>(faculty)}) {
            const QString digit = QString::number(windowMenuNumber(main, window));
            xKeys(QStringList{"keydown", "alt", "key", "a"} + letGo);
            ASSERT_TRUE(QTest::qWaitFor([&] { return windowMenu->isVisible(); }, 5000));
            xKeys(QStringList{"key", digit} + stillHeld);
            EXPECT_TRUE(QTest::qWaitFor([&] { return activeChildWindow() == window && !windowMenu->isVisible(); }, 5000))
                << window->objectName().toStdString();
        }
    }
    messages.answer(MsgResult::No);
    faculty->closeWindow();
}

// Alt with punctuation, Shift and a digit, and Alt with accented letters on
// the Hungarian layout, in each kind of box and in a cell: nothing typed,
// "Mentés" as it was, the focus kept. AltGr types its character.
TEST_F(ManagedDisplay, AltWithAnyCharacterKeyTypesNothing)
{
    ASSERT_NE(main, nullptr);
    UsLayoutAtEnd usLayoutAtEnd;
    const QStringList altKeys = {"keydown", "alt", "key", "comma", "key", "minus", "key", "period", "key", "slash",
                                 "key", "shift+1", "key", "equal", "keyup", "alt"};
    const QStringList altAccents = {"keydown", "alt", "key", "odiaeresis", "key", "eacute", "keyup", "alt"};
    const auto expectNothingTyped = [&](const std::string& what, QWidget* target, const std::function<QString()>& text,
                                        QWidget* save) {
        SCOPED_TRACE(what);
        expectKeysChangeNothing(target, text, save, [&] { xKeysHandled(altKeys, Qt::Key_Alt); });
    };

    auto* table = openSiteTable();
    ASSERT_NE(table, nullptr);
    QLineEdit* cell = table->cell(1, 0);
    clickOn(main, cell);
    expectNothingTyped("a03t15's cell", cell, [cell] { return cell->text(); }, table->cmdbutton(0));

    auto* list = openTable<ListWindow>(4, "sta4tag", "a04t01");
    ASSERT_NE(list, nullptr);
    RowEditorFrame* editor = openRowEditor(main, list);
    ASSERT_NE(editor, nullptr);
    QLineEdit* editorBox = editor->tbxAdatok(0);
    clickOn(main, editorBox);
    expectNothingTyped("a row editor's box", editorBox, [editorBox] { return editorBox->text(); }, editor->firstButton());

    // The faculty's unit box is open to a change once nothing hangs under
    // its sheet: the windows of the sheets below close first.
    for (const char* window : {"f_a04t01_seged", "f_a04t01", "f_sta4tag", "f_a03t15", "f_sta3kep"}) {
        QPointer<ChildWindow> open = main->findChild<ChildWindow*>(window);
        ASSERT_NE(open, nullptr) << window;
        open->closeWindow();
        ASSERT_TRUE(QTest::qWaitFor([&] { return open.isNull(); }, 5000)) << window;
    }
    ASSERT_TRUE(freeUnitSheet(kUnitSheets[2]));
    main->findChild<f_lajstrom*>("f_lajstrom")->Load_fxgLajstrom();
    SheetWindow* faculty = openSheet(main, 2, "sta2kar");
    ASSERT_NE(faculty, nullptr);
    QLineEdit* name = faculty->tbx("a02g02", 0);
    QLineEdit* telephone = faculty->tbx("a02g02", 2);
    ChoiceBox* position = faculty->cbx("a02g02", 1);
    ChoiceBox* unit = faculty->cbx("a02g01", 0);
    ASSERT_TRUE(unit->isEnabled());
    for (QLineEdit* box : {name, telephone}) {
        clickOn(main, box);
        expectNothingTyped(box->objectName().toStdString(), box, [box] { return box->text(); }, faculty->cmdbutton(0));
    }
    for (ChoiceBox* box : {position, unit}) {
        focusUnitBox(main, box);
        expectNothingTyped(box->objectName().toStdString(), box, [box] { return box->currentText(); }, faculty->cmdbutton(0));
    }

    useKeyboardLayout({"hu"});
    chooseFromWindowMenu(main, faculty);
    clickOn(main, name);
    ASSERT_TRUE(QTest::qWaitFor([&] { return name->hasFocus(); }, 5000)) << focusedName();
    const QString typed = name->text();
    xKeysHandled(altAccents, Qt::Key_Alt);
    EXPECT_EQ(name->text().toStdString(), typed.toStdString());
    xKeysHandled({"key", "End", "keydown", "ISO_Level3_Shift", "key", "v", "key", "q", "keyup", "ISO_Level3_Shift"},
                 Qt::Key_AltGr);
    EXPECT_EQ(name->text().toStdString(), (typed + "@\\").toStdString());
}

// a03t15's first cell holding "12", and the dead acute then "e" on the US
// international layout: the cell keeps "12" without a word, as for any key
// its type refuses; the head's name takes the "é". A paste the cell refuses
// is still told.
TEST_F(ManagedDisplay, ADeadKeysCompositionIsTypedNotPasted)
{
    ASSERT_NE(main, nullptr);
    UsLayoutAtEnd usLayoutAtEnd;
    auto* table = openSiteTable();
    ASSERT_NE(table, nullptr);
    QLineEdit* cell = table->cell(1, 0);
    clickOn(main, cell);
    ASSERT_TRUE(QTest::qWaitFor([&] { return cell->hasFocus(); }, 5000)) << focusedName();
    xKeysHandled({"key", "1", "key", "2"}, Qt::Key_2);
    ASSERT_EQ(cell->text().toStdString(), "12");

    useKeyboardLayout({"us", "-variant", "intl"});
    messages.clear();
    xKeysHandled({"key", "dead_acute", "key", "e"}, Qt::Key_E);
    QApplication::processEvents();
    EXPECT_EQ(cell->text().toStdString(), "12");
    EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join('|').toStdString();

    QApplication::clipboard()->setText("x");
    xKeysHandled({"key", "ctrl+v"}, Qt::Key_V);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !messages.texts().isEmpty(); }, 5000));
    EXPECT_TRUE(messages.texts().value(0).startsWith("A beillesztett szöveg nem megfelelő érték, a mező nem változott !"))
        << messages.texts().join('|').toStdString();
    EXPECT_EQ(cell->text().toStdString(), "12");

    SheetWindow* faculty = openSheet(main, 2, "sta2kar");
    ASSERT_NE(faculty, nullptr);
    QLineEdit* name = faculty->tbx("a02g02", 0);
    clickOn(main, name);
    ASSERT_TRUE(QTest::qWaitFor([&] { return name->hasFocus(); }, 5000)) << focusedName();
    xKeysHandled({"key", "End", "key", "dead_acute", "key", "e"}, Qt::Key_E);
    EXPECT_TRUE(name->text().endsWith(QStringLiteral("é"))) << name->text().toStdString();
}
