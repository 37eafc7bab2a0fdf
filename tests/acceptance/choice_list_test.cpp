// A choice box's open list is part of the box: its opening changes nothing
// the box shows, an entry taken from it is a choice however it came to be
// highlighted, the keys the desktop gives an open list do what they do
// there, and the way back to the window lands in the box.
#include "acceptance/managed_display.h"
#include "editors/pair_editor.h"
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

// Another entry reached with the list closed: by a typed prefix before the
// first way of opening, by an arrow before the others.
void reachAnotherEntry(ChoiceBox* box, int way)
{
    if (way == 0)
        type(prefixOfAnotherEntry(box));
    else
        press(box->listIndex() + 1 < box->count() ? Qt::Key_Down : Qt::Key_Up);
}

// The list opened the way numbered `way` over the box, then its highlighted
// entry taken.
void openAndTake(MainWindow* main, ChoiceBox* box, int way)
{
    expectListOpensOverTheBox(main, box, kOpenings[way]);
    takeHighlighted(box, kOpenings[way]);
}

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
            reachAnotherEntry(position, w);
            const QString taken = position->currentText();
            ASSERT_NE(taken.toStdString(), head.firstEntry);
            openAndTake(main, position, w);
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
            reachAnotherEntry(unit, w);
            const int32_t taken = idOf(unit, sheet->unitIdColumn());
            ASSERT_NE(taken, stored);
            openAndTake(main, unit, w);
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

namespace {

// The faculty head's position, its list opened by F4: Alt+Up closes it as
// Alt+Down and F4 do; Home and Shift+End select the text, which what is
// typed then replaces; Alt+E closes it and opens the "Eszközök" menu.
TEST_F(ManagedDisplay, TheKeysInAnOpenListDoWhatTheDesktopGivesThem)
{
    ASSERT_NE(main, nullptr);
    const HeadOfSheet& head = kHeads[1];
    ASSERT_TRUE(storePosition(head, "dékán"));
    QPointer<SheetWindow> sheet = openSheet(main, head.lapId, head.sheetTable);
    ASSERT_NE(sheet, nullptr);
    ChoiceBox* position = sheet->cbx(head.group, 1);
    focusUnitBox(main, position);

    openListBy(main, position, Opening::F4);
    press(Qt::Key_Up, QString(), Qt::AltModifier);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !position->view()->isVisible(); }, 5000));
    EXPECT_EQ(position->currentText(), "dékán");
    EXPECT_TRUE(position->hasFocus()) << focusedName();

    // The text unselected first, so that only Home and End can select it.
    press(Qt::Key_End);
    ASSERT_FALSE(position->lineEdit()->hasSelectedText());
    openListBy(main, position, Opening::F4);
    press(Qt::Key_Home);
    press(Qt::Key_End, QString(), Qt::ShiftModifier);
    EXPECT_EQ(position->lineEdit()->selectedText(), "dékán");
    type("Kovacs titkar");
    EXPECT_EQ(position->currentText(), "Kovacs titkar");
    press(Qt::Key_Escape);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !position->view()->isVisible(); }, 5000));
    EXPECT_EQ(position->currentText(), "Kovacs titkar");

    openListBy(main, position, Opening::F4);
    pressWithAltInList(Qt::Key_E);
    auto* tools = main->findChild<QMenu*>("mnuEszkozok");
    EXPECT_TRUE(QTest::qWaitFor([&] { return tools->isVisible(); }, 5000));
    EXPECT_FALSE(position->view()->isVisible());
    EXPECT_EQ(position->currentText(), "Kovacs titkar");
    press(Qt::Key_Escape);
    press(Qt::Key_Escape);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !QApplication::activePopupWidget(); }, 5000));
    EXPECT_EQ(position->currentText(), "Kovacs titkar");
}

// The head's position typed freely: a Tab from the head's name selects it
// as the list opens, and what is typed replaces it. Ctrl+Tab from the open
// list to the register and back lands in the position box again.
TEST_F(ManagedDisplay, TheWayBackToABoxWhoseListWasOpenLandsInTheBox)
{
    ASSERT_NE(main, nullptr);
    for (const HeadOfSheet& head : kHeads) {
        SCOPED_TRACE(head.sheetTable);
        ASSERT_TRUE(storePosition(head, "megbizott rektor"));
        QPointer<SheetWindow> sheet = openSheet(main, head.lapId, head.sheetTable);
        ASSERT_NE(sheet, nullptr);
        QLineEdit* name = sheet->tbx(head.group, 0);
        const QString headName = name->text();
        ChoiceBox* position = tabIntoPosition(main, sheet, head);
        ASSERT_TRUE(position->view()->isVisible());
        EXPECT_EQ(position->lineEdit()->selectedText(), "megbizott rektor");
        type("elnok helyettes");
        EXPECT_EQ(position->currentText(), "elnok helyettes");

        ctrlKeyWhereTheKeysGo(main, Qt::Key_Tab);
        auto* reg = main->findChild<f_lajstrom*>("f_lajstrom");
        ASSERT_TRUE(QTest::qWaitFor([&] { return main->mdiArea()->activeSubWindow() == reg->subWindow(); }, 5000));
        EXPECT_FALSE(position->view()->isVisible());
        ctrlKeyWhereTheKeysGo(main, Qt::Key_Tab);
        ASSERT_TRUE(QTest::qWaitFor([&] { return main->mdiArea()->activeSubWindow() == sheet->subWindow(); }, 5000));
        EXPECT_TRUE(QTest::qWaitFor([&] { return position->hasFocus(); }, 5000)) << focusedName();
        type("q");
        EXPECT_EQ(name->text(), headName);
        EXPECT_TRUE(position->currentText().endsWith("q")) << position->currentText().toStdString();
        closeAnswering(main, messages, sheet, MsgResult::No);
    }
}

// A pair editor's name box: a name committed by Enter, another one browsed
// to, the list opened by F4 over it: the box keeps the browsed name, which
// the list highlights; Tab takes it and searches it.
TEST_F(ManagedDisplay, ARowEditorsNameBoxKeepsTheBrowsedNameAsItsListOpens)
{
    ASSERT_NE(main, nullptr);
    struct Editor {
        int32_t lapId;
        const char* sheetTable;
        const char* table;
    };
    for (const Editor& e : {Editor{4, "sta4tag", "a04t01"}, Editor{5, "sta4tagokl", "a04t13"}}) {
        SCOPED_TRACE(e.table);
        auto* list = openTable<ListWindow>(e.lapId, e.sheetTable, e.table);
        ASSERT_NE(list, nullptr);
        QPointer<PairEditor> editor = qobject_cast<PairEditor*>(openRowEditor(main, list));
        ASSERT_NE(editor, nullptr);
        ChoiceBox* name = editor->cbxName(0);
        focusUnitBox(main, name);
        press(Qt::Key_Down);
        press(Qt::Key_Return);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !name->hasFocus(); }, 5000)) << "Enter searches and moves on";
        focusUnitBox(main, name);
        press(Qt::Key_Down);
        const QString browsed = name->currentText();
        openListBy(main, name, Opening::F4);
        EXPECT_EQ(name->currentText(), browsed);
        EXPECT_EQ(name->view()->currentIndex().row(), name->listIndex());
        press(Qt::Key_Tab);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !name->view()->isVisible() && !name->hasFocus(); }, 5000)) << focusedName();
        EXPECT_EQ(name->currentText(), browsed);
        EXPECT_EQ(editor->fxgResults(0)->TextMatrix(1, 0), browsed);
        messages.answer(MsgResult::No);
        press(Qt::Key_Escape);
        ASSERT_TRUE(QTest::qWaitFor([&] { return editor.isNull(); }, 5000)) << messages.texts().join('|').toStdString();
        list->closeWindow();
    }
}

} // namespace
