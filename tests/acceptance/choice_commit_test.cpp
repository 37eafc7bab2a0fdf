// What the user takes from a choice box is what the window keeps and stores:
// an entry taken from the open list is a choice however it was highlighted,
// a position typed freely is a change of the sheet, and a unit box left
// without a commit shows the unit its header and its save hold.
#include "acceptance/managed_display.h"
#include "platform/database.h"
#include "support/keyboard.h"

#include <QLineEdit>

namespace {

// The position box clicked into: with nothing chosen its list opens.
ChoiceBox* clickIntoPosition(MainWindow* main, SheetWindow* sheet, const HeadOfSheet& head)
{
    ChoiceBox* position = sheet->cbx(head.group, 1);
    clickOn(main, position->lineEdit());
    EXPECT_TRUE(QTest::qWaitFor([&] { return position->hasFocus() || position->view()->isVisible(); }, 5000))
        << focusedName();
    return position;
}

// The list the focus opened over an empty position, "q" typed into it: its
// close by Escape sets the flag, so one Tab goes on to the head's telephone.
// A click on an entry after the typing, or a prefix the box completes and
// Tab, is a choice: "Mentés" enabled, the focus on the telephone, and the
// save at the close stores it.
TEST_F(ManagedDisplay, AnEntryTakenFromTheOpenListIsAChoiceHoweverItWasHighlighted)
{
    ASSERT_NE(main, nullptr);
    for (const HeadOfSheet& head : kHeads) {
        SCOPED_TRACE(head.sheetTable);
        const QString table = head.sheetTable;
        for (const char* way : {"Escape", "a click", "a prefix and Tab"}) {
            SCOPED_TRACE(way);
            ASSERT_TRUE(storePosition(head, QString()));
            QPointer<SheetWindow> sheet = openSheet(main, head.lapId, table);
            ASSERT_NE(sheet, nullptr);
            ChoiceBox* position = clickIntoPosition(main, sheet, head);
            ASSERT_TRUE(QTest::qWaitFor([&] { return position->view()->isVisible(); }, 5000));
            QLineEdit* phone = sheet->tbx(head.group, 2);
            QString expected;
            if (std::string(way) == "Escape") {
                type("q");
                press(Qt::Key_Escape);
                ASSERT_TRUE(QTest::qWaitFor([&] { return !position->view()->isVisible(); }, 5000));
                press(Qt::Key_Tab);
                EXPECT_TRUE(QTest::qWaitFor([&] { return phone->hasFocus(); }, 5000)) << focusedName();
                closeAnswering(main, messages, sheet, MsgResult::No);
                continue;
            }
            if (std::string(way) == "a click") {
                type("q");
                clickEntry(position, position->findText(head.clicked));
                expected = head.clicked;
            } else {
                type(QString::fromUtf8(head.prefix));
                ASSERT_EQ(position->currentText().toStdString(), head.completed);
                press(Qt::Key_Tab);
                expected = QString::fromUtf8(head.completed);
            }
            ASSERT_TRUE(QTest::qWaitFor([&] { return !position->view()->isVisible(); }, 5000));
            EXPECT_TRUE(QTest::qWaitFor([&] { return phone->hasFocus(); }, 5000)) << focusedName();
            EXPECT_EQ(position->currentText(), expected);
            EXPECT_TRUE(sheet->cmdbutton(0)->isEnabled());
            closeAnswering(main, messages, sheet, MsgResult::Yes);
            EXPECT_EQ(storedPosition(head).toString(), expected);
        }
    }
}

// "  Kovacs titkar  " typed over the stored position: "Mentés" is enabled
// and "Nyomtatás" disabled at once, and the close asks, whether it comes
// straight away or after the refused Tab and the Tab that trims it; "Igen"
// stores the text trimmed, "Nem" keeps the stored position.
TEST_F(ManagedDisplay, APositionTypedFreelyIsAChangeOfTheSheet)
{
    ASSERT_NE(main, nullptr);
    for (const HeadOfSheet& head : kHeads) {
        for (const bool tabbedFirst : {false, true}) {
            for (const MsgResult answer : {MsgResult::Yes, MsgResult::No}) {
                SCOPED_TRACE(std::string(head.sheetTable) + (tabbedFirst ? ", Tab, Tab" : "") +
                             (answer == MsgResult::Yes ? ", Igen" : ", Nem"));
                ASSERT_TRUE(storePosition(head, QString::fromUtf8(head.completed)));
                QPointer<SheetWindow> sheet = openSheet(main, head.lapId, head.sheetTable);
                ASSERT_NE(sheet, nullptr);
                ChoiceBox* position = clickIntoPosition(main, sheet, head);
                ASSERT_FALSE(position->view()->isVisible());
                position->lineEdit()->selectAll();
                type("  Kovacs titkar  ");
                EXPECT_TRUE(sheet->cmdbutton(0)->isEnabled());
                EXPECT_FALSE(sheet->cmdbutton(2)->isEnabled());
                if (tabbedFirst) {
                    press(Qt::Key_Tab);
                    EXPECT_TRUE(position->hasFocus()) << focusedName();
                    press(Qt::Key_Tab);
                    EXPECT_TRUE(QTest::qWaitFor([&] { return !position->hasFocus(); }, 5000));
                    EXPECT_EQ(position->currentText().toStdString(), "Kovacs titkar");
                }
                closeAnswering(main, messages, sheet, answer);
                EXPECT_EQ(storedPosition(head).toString().toStdString(), answer == MsgResult::Yes ? "Kovacs titkar" : head.completed);
            }
        }
    }
}

// The first Down in the list the focus opened over an empty position: the
// highlighted entry is drawn to the list's right edge, past its last column.
TEST_F(ManagedDisplay, TheHighlightedEntryReachesTheOpenListsRightEdge)
{
    ASSERT_NE(main, nullptr);
    ASSERT_TRUE(storePosition(kHeads[1], QString()));
    SheetWindow* sheet = openSheet(main, kHeads[1].lapId, kHeads[1].sheetTable);
    ASSERT_NE(sheet, nullptr);
    ChoiceBox* position = clickIntoPosition(main, sheet, kHeads[1]);
    QAbstractItemView* list = position->view();
    ASSERT_TRUE(QTest::qWaitFor([&] { return list->isVisible(); }, 5000));
    press(Qt::Key_Down);
    ASSERT_EQ(list->currentIndex().row(), 0);
    expectHighlightToRightEdge(position);
}

} // namespace

namespace {

// Each sheet freed of the sheets below it, so its unit can change. A
// prefix typed with the list closed browses to another unit, and the box
// left by Tab, Tab shows the stored unit again: the header keeps it and the
// save stores it. With the list open, the prefix and Tab commit the unit
// it reached; the prefix and Escape, then Tab, leave at once with the
// stored unit shown.
TEST_F(ManagedDisplay, AUnitBoxLeftWithoutACommitShowsTheUnitItsHeaderHolds)
{
    ASSERT_NE(main, nullptr);
    ASSERT_TRUE(storePosition(kHeads[0], "elnök") && storePosition(kHeads[1], "dékán"));
    for (const UnitSheet& s : kUnitSheets) {
        SCOPED_TRACE(s.sheetTable);
        ASSERT_TRUE(freeUnitSheet(s));
        const auto storedId = [&] { return storedUnitId(s); };
        const int32_t stored = storedId();
        for (const char* way : {"closed list, Tab, Tab", "open list, Tab", "open list, Escape, Tab"}) {
            SCOPED_TRACE(way);
            QPointer<SheetWindow> sheet = openSheet(main, s.lapId, s.sheetTable);
            ASSERT_NE(sheet, nullptr);
            ChoiceBox* unit = sheet->cbx(s.group, 0);
            ASSERT_TRUE(unit->isEnabled());
            focusUnitBox(main, unit);
            expectOneUnit(sheet, s, stored);
            const QString prefix = prefixOfAnotherEntry(unit);
            const std::string w = way;
            if (w == "closed list, Tab, Tab") {
                type(prefix);
                ASSERT_GE(unit->listIndex(), 0) << unit->currentText().toStdString();
                ASSERT_NE(idOf(unit, sheet->unitIdColumn()), stored) << "the prefix browses";
                press(Qt::Key_Tab);
                ASSERT_TRUE(unit->hasFocus()) << "the first leave is refused";
                press(Qt::Key_Tab);
                ASSERT_TRUE(QTest::qWaitFor([&] { return !unit->hasFocus(); }, 5000));
                expectOneUnit(sheet, s, stored);
                if (!s.typedInto) {
                    messages.clear();
                    press(Qt::Key_Escape);
                    ASSERT_TRUE(QTest::qWaitFor([&] { return sheet.isNull(); }, 5000));
                    EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join('|').toStdString();
                    continue;
                }
                QLineEdit* other = sheet->tbx(s.typedInto, 0);
                clickOn(main, other);
                ASSERT_TRUE(QTest::qWaitFor([&] { return other->hasFocus(); }, 5000)) << focusedName();
                press(Qt::Key_End);
                type("x");
                closeAnswering(main, messages, sheet, MsgResult::Yes);
                EXPECT_EQ(storedId(), stored);
                continue;
            }
            // The open list keeps the text of an editable box: it is emptied first.
            if (unit->lineEdit())
                press(Qt::Key_Backspace);
            press(Qt::Key_Down, QString(), Qt::AltModifier);
            ASSERT_TRUE(QTest::qWaitFor([&] { return unit->view()->isVisible(); }, 5000));
            type(prefix);
            const int reached = unit->lineEdit() ? unit->listIndex() : unit->view()->currentIndex().row();
            ASSERT_GE(reached, 0) << unit->currentText().toStdString();
            const int32_t reachedId = idOf(unit, sheet->unitIdColumn(), reached);
            ASSERT_NE(reachedId, stored);
            if (w == "open list, Tab") {
                press(Qt::Key_Tab);
                ASSERT_TRUE(QTest::qWaitFor([&] { return !unit->view()->isVisible() && !unit->hasFocus(); }, 5000));
                expectOneUnit(sheet, s, reachedId);
                EXPECT_TRUE(sheet->cmdbutton(0)->isEnabled());
            } else {
                press(Qt::Key_Escape);
                ASSERT_TRUE(QTest::qWaitFor([&] { return !unit->view()->isVisible(); }, 5000));
                press(Qt::Key_Tab);
                EXPECT_TRUE(QTest::qWaitFor([&] { return !unit->hasFocus(); }, 5000)) << "one Tab leaves";
                expectOneUnit(sheet, s, stored);
            }
            messages.clear();
            messages.answer(MsgResult::No);
            press(Qt::Key_Escape);
            ASSERT_TRUE(QTest::qWaitFor([&] { return sheet.isNull(); }, 5000)) << messages.texts().join('|').toStdString();
            EXPECT_EQ(storedId(), stored);
        }
    }
}

} // namespace
