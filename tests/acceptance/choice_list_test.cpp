// A choice box's open list is part of the box: its opening changes nothing
// the box shows, an entry taken from it is a choice however it came to be
// highlighted, the keys the desktop gives an open list do what they do
// there, and the way back to the window lands in the box.
#include "acceptance/managed_display.h"
#include "support/keyboard.h"

#include <QLineEdit>
#include <QMenu>
#include <QStyleOptionComboBox>

#include <ostream>

namespace {

// What the box shows and the status line says about it.
struct Shown {
    QString text;
    int entry;
    QString selected;
    QString status;
    bool operator==(const Shown&) const = default;
};

void PrintTo(const Shown& shown, std::ostream* out)
{
    *out << '"' << shown.text.toStdString() << "\" entry " << shown.entry << " selected \"" << shown.selected.toStdString()
         << "\" status \"" << shown.status.toStdString() << '"';
}

Shown shownBy(MainWindow* main, const ChoiceBox* box)
{
    return {box->currentText(), box->listIndex(), box->lineEdit() ? box->lineEdit()->selectedText() : QString(),
            main->statusPanel(1)->text()};
}

enum class Opening { AltDown, F4, DropArrow };

void openListBy(MainWindow* main, ChoiceBox* box, Opening way)
{
    switch (way) {
    case Opening::AltDown: press(Qt::Key_Down, QString(), Qt::AltModifier); break;
    case Opening::F4: press(Qt::Key_F4); break;
    case Opening::DropArrow: {
        QStyleOptionComboBox option;
        option.initFrom(box);
        option.editable = box->isEditable();
        option.subControls = QStyle::SC_All;
        const QRect arrow = box->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxArrow, box);
        clickAt(main, box->mapToGlobal(arrow.center()));
        break;
    }
    }
    ASSERT_TRUE(QTest::qWaitFor([&] { return box->view()->isVisible(); }, 5000));
}

// The list opened over what the box shows, closed by Escape and opened
// again: each time the box shows the same, the list highlights its entry to
// the list's right edge.
void expectListOpensOverTheBox(MainWindow* main, ChoiceBox* box, Opening way)
{
    const Shown before = shownBy(main, box);
    for (const char* opening : {"first opening", "opened again"}) {
        SCOPED_TRACE(opening);
        openListBy(main, box, way);
        EXPECT_EQ(shownBy(main, box), before);
        EXPECT_EQ(box->view()->currentIndex().row(), before.entry);
        expectHighlightToRightEdge(box);
        if (std::string(opening) == "opened again")
            break;
        press(Qt::Key_Escape);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !box->view()->isVisible(); }, 5000));
        EXPECT_EQ(shownBy(main, box), before);
        EXPECT_TRUE(box->hasFocus()) << focusedName();
    }
}

// The highlighted entry taken by Tab or by a click on it.
void takeHighlighted(ChoiceBox* box, Opening way)
{
    if (way == Opening::F4)
        clickEntry(box, box->view()->currentIndex().row());
    else
        press(Qt::Key_Tab);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !box->view()->isVisible() && !box->hasFocus(); }, 5000)) << focusedName();
}

const Opening kOpenings[] = {Opening::AltDown, Opening::F4, Opening::DropArrow};
const char* const kOpeningNames[] = {"Alt+Down, a typed prefix", "F4, Down", "the drop arrow, Down"};

// Over a typed prefix or a browsed entry, each way the list opens keeps the
// box as it was; the entry then taken from it is committed: the commit's
// focus step runs, and the close's "Igen" stores it.
TEST_F(ManagedDisplay, TheOpenListIsPartOfItsBoxAndAnEntryTakenFromItIsAChoice)
{
    ASSERT_NE(main, nullptr);
    for (const HeadOfSheet& head : kHeads) {
        ASSERT_TRUE(storePosition(head, QString::fromUtf8(head.firstEntry)));
        for (int w = 0; w < 3; ++w) {
            SCOPED_TRACE(std::string(head.sheetTable) + ", " + kOpeningNames[w]);
            QPointer<SheetWindow> sheet = openSheet(main, head.lapId, head.sheetTable);
            ASSERT_NE(sheet, nullptr);
            ChoiceBox* position = sheet->cbx(head.group, 1);
            focusUnitBox(main, position);
            if (w == 0)
                type(prefixOfAnotherEntry(position));
            else
                press(Qt::Key_Down);
            const QString taken = position->currentText();
            ASSERT_NE(taken.toStdString(), head.firstEntry);
            expectListOpensOverTheBox(main, position, kOpenings[w]);
            takeHighlighted(position, kOpenings[w]);
            EXPECT_TRUE(sheet->tbx(head.group, 2)->hasFocus()) << focusedName();
            EXPECT_EQ(position->currentText(), taken);
            closeAnswering(main, messages, sheet, MsgResult::Yes);
            EXPECT_EQ(storedPosition(head).toString(), taken);
            ASSERT_TRUE(storePosition(head, QString::fromUtf8(head.firstEntry)));
        }
    }
    for (const UnitSheet& s : kUnitSheets) {
        ASSERT_TRUE(freeUnitSheet(s));
        for (int w = 0; w < 3; ++w) {
            SCOPED_TRACE(std::string(s.sheetTable) + ", " + kOpeningNames[w]);
            const int32_t stored = storedUnitId(s);
            QPointer<SheetWindow> sheet = openSheet(main, s.lapId, s.sheetTable);
            ASSERT_NE(sheet, nullptr);
            ChoiceBox* unit = sheet->cbx(s.group, 0);
            focusUnitBox(main, unit);
            if (w == 0)
                type(prefixOfAnotherEntry(unit));
            else
                press(unit->listIndex() + 1 < unit->count() ? Qt::Key_Down : Qt::Key_Up);
            const int32_t taken = idOf(unit, sheet->unitIdColumn());
            ASSERT_NE(taken, stored);
            expectListOpensOverTheBox(main, unit, kOpenings[w]);
            takeHighlighted(unit, kOpenings[w]);
            expectOneUnit(sheet, s, taken);
            EXPECT_TRUE(sheet->cmdbutton(0)->isEnabled());
            // The header a new unit empties is no longer complete.
            const bool complete = !s.typedInto;
            closeAnswering(main, messages, sheet, complete ? MsgResult::Yes : MsgResult::No);
            EXPECT_EQ(storedUnitId(s), complete ? taken : stored);
        }
    }
}

} // namespace
