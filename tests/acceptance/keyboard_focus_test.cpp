// A keyboard user's keys land where the focus shows: a table opens with a
// control focused that takes its keys, and Ctrl+Tab away and back returns to
// the cell left.
#include "acceptance/managed_display.h"
#include "support/keyboard.h"

#include <QApplication>
#include <QLineEdit>
#include <QMdiArea>
#include <QMenu>
#include <QWindow>

namespace {

// The grid tables of the fixture's sheets, each by its sheet (whose parent
// is the sheet before it).
struct TableOfSheet {
    int32_t lapId;
    const char* sheetTable;
    const char* table;
};
const TableOfSheet kGridTables[] = {
    {1, "sta1int", "a01t24"},    {1, "sta1int", "a01t25"},    {2, "sta2kar", "a02t22"},    {2, "sta2kar", "a02t23"},
    {3, "sta3kep", "a03t15"},    {3, "sta3kep", "a03t16"},    {3, "sta3kep", "a03t18"},    {3, "sta3kep", "a03t21"},
    {4, "sta4tag", "a04t04"},    {4, "sta4tag", "a04t05"},    {4, "sta4tag", "a04t06"},    {4, "sta4tag", "a04t08"},
    {4, "sta4tag", "a04t09"},    {4, "sta4tag", "a04t11"},    {4, "sta4tag", "a04t12"},    {5, "sta4tagokl", "a04t14"},
    {5, "sta4tagokl", "a04t28"}, {5, "sta4tagokl", "a04t29"}, {5, "sta4tagokl", "a04t30"}, {5, "sta4tagokl", "a04t31"},
};

// Opened, the table has a control focused, a cell that takes input where it
// has one: a digit typed lands there, and Escape closes the window, the
// change not saved.
void expectKeysWorkFromTheStart(MainWindow* main, ScriptedMessages& messages, const TableOfSheet& t,
                                const std::string& way)
{
    SCOPED_TRACE(std::string(t.table) + " " + way);
    QPointer<TableWindow> table = openByButton(main, t.lapId, t.sheetTable, t.table, way == "by keys");
    ASSERT_NE(table, nullptr);
    QTest::qWait(50);
    QWidget* focused = QApplication::focusWidget();
    ASSERT_TRUE(focused && table->isAncestorOf(focused)) << focusedName();
    bool anyInput = false;
    for (const auto& row : table->cellRows)
        for (const auto& [column, cell] : row.elements())
            anyInput = anyInput || cell->isEnabled();
    if (anyInput) {
        auto* cell = qobject_cast<QLineEdit*>(focused);
        ASSERT_TRUE(cell && cell->isEnabled()) << focusedName();
        cell->selectAll();
        type("5");
        EXPECT_EQ(cell->text().toStdString(), "5");
        messages.answer(MsgResult::No);
    }
    press(Qt::Key_Escape);
    EXPECT_TRUE(QTest::qWaitFor([&] { return table.isNull(); }, 5000)) << messages.texts().join('|').toStdString();
}

TEST_F(ManagedDisplay, EveryGridTableOpensWithAControlFocusedThatTakesItsKeys)
{
    ASSERT_NE(main, nullptr);
    for (const TableOfSheet& t : kGridTables)
        expectKeysWorkFromTheStart(main, messages, t, "by a click");
    expectKeysWorkFromTheStart(main, messages, {4, "sta4tag", "a04t12"}, "by keys");
}

// By keys only: windows switched from the "Ablak" menu, a save by Shift+Tab
// to "Mentés" (the focus passing the window's frame on the way) and Space,
// then the arrows to the third row. Ctrl+Tab brings the register forward and
// Ctrl+Tab again the table, with the focus in that cell, not in the first
// nor on a button the focus passed.
TEST_F(ManagedDisplay, CtrlTabAwayAndBackReturnsToTheCellLeft)
{
    ASSERT_NE(main, nullptr);
    auto* table = openSiteTable();
    ASSERT_NE(table, nullptr);
    QLineEdit* current = table->cell(3, 0);
    ASSERT_TRUE(QTest::qWaitFor([&] { return table->cell(1, 0)->hasFocus(); }, 5000)) << focusedName();
    type("1");
    chooseByKeysFromWindowMenu(main, 1);
    chooseByKeysFromWindowMenu(main, 3);
    for (MsgResult answer : {MsgResult::Yes, MsgResult::Ok, MsgResult::No})
        messages.answer(answer);
    for (int tabs = 0; tabs < 10 && !table->cmdbutton(0)->hasFocus(); ++tabs)
        press(Qt::Key_Backtab);
    ASSERT_TRUE(table->cmdbutton(0)->hasFocus()) << focusedName();
    press(Qt::Key_Space);
    press(Qt::Key_Down);
    press(Qt::Key_Down);
    ASSERT_TRUE(current->hasFocus()) << focusedName();
    for (int round = 1; round <= 3; ++round) {
        ctrlTab(main);
        ctrlTab(main);
        EXPECT_TRUE(current->hasFocus()) << round << ": " << focusedName();
    }
    type("8");
    EXPECT_EQ(current->text().toStdString(), "8");
}

} // namespace
