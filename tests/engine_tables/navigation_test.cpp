/*
 * Tests keyboard movement between the cells of the tiny a03t17 table, first through the pure
 * findCellMove and scroll rules, then in a live TableWindow driven by QTest key clicks. The live
 * fixture builds and shows the window with RecordingHooks installed, so each move can be checked
 * for where focus lands and for the order in which the hooks, counter highlighting and status text
 * take effect. Later tests cover the read-only window, closing with unsaved changes and scrolling
 * a narrowed window. The enabled state of the save button, cmdbutton(0), serves as the
 * unsaved-changes flag.
 */
#include "engine/cell_moves.h"
#include "engine/cell_navigation.h"
#include "engine/form_build.h"
#include "engine/table_layout.h"
#include "engine/table_window.h"
#include "table_fixture.h"

#include <QApplication>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Rows in the cases count from 1 and index the grid as row - 1, while columns count from 0. Up and
// Down keep the column when that cell is enabled, otherwise they take the leftmost enabled cell of
// the nearest row that has one, skipping row 2, which has none. For example, Enter from (1, 2)
// finds nothing to its right, skips row 2 and lands on (3, 1), the leftmost enabled cell of row 3.
TEST(FindCellMove, TableOfCases)
{
    // x = enabled, . = disabled
    const std::vector<std::vector<bool>> grid = {
        {true, false, true},   // row 1: x . x
        {false, false, false}, // row 2: . . .
        {false, true, true},   // row 3: . x x
        {true, false, false},  // row 4: x . .
    };
    // Left needs atStart and Right needs atEnd, while Enter moves whatever they are; past marks
    // Enter running off the last row, where the position stays put.
    struct Case {
        const char* name;
        int row, col, key;
        bool atStart, atEnd;
        int wantRow, wantCol;
        bool past;
    };
    const Case cases[] = {
        {"up keeps the column", 3, 2, vbkey::Up, true, true, 1, 2, false},
        {"up takes the leftmost of the nearest row", 3, 1, vbkey::Up, true, true, 1, 0, false},
        {"up from row 1 stays", 1, 0, vbkey::Up, true, true, 1, 0, false},
        {"down keeps the column", 1, 2, vbkey::Down, true, true, 3, 2, false},
        {"down takes the leftmost enabled", 3, 1, vbkey::Down, true, true, 4, 0, false},
        {"right needs the caret at the end", 3, 1, vbkey::Right, true, false, 3, 1, false},
        {"right moves from the end", 3, 1, vbkey::Right, false, true, 3, 2, false},
        {"right does not wrap", 3, 2, vbkey::Right, true, true, 3, 2, false},
        {"left skips disabled cells", 1, 2, vbkey::Left, true, false, 1, 0, false},
        {"left needs the caret at 0", 1, 2, vbkey::Left, false, true, 1, 2, false},
        {"home goes to the leftmost", 3, 2, vbkey::Home, true, false, 3, 1, false},
        {"end goes to the rightmost", 1, 0, vbkey::End, false, true, 1, 2, false},
        {"enter moves right whatever the caret", 1, 0, vbkey::Enter, false, false, 1, 2, false},
        {"enter wraps to the next row with a cell", 1, 2, vbkey::Enter, false, false, 3, 1, false},
        {"enter past the last cell", 4, 0, vbkey::Enter, false, false, 4, 0, true},
    };
    // Every case runs on the same grid, and its name is streamed into each failure so a broken
    // rule points at its case.
    for (const Case& c : cases) {
        const CellMove move = findCellMove(grid, c.row, c.col, c.key, c.atStart, c.atEnd);
        EXPECT_EQ(move.row, c.wantRow) << c.name;
        EXPECT_EQ(move.col, c.wantCol) << c.name;
        EXPECT_EQ(move.pastLastRow, c.past) << c.name;
    }
}

TEST(ScrollValues, TableAndPanelRules)
{
    // Both rules take the same six-field frame. Where tableScrollValue yields nullopt the bar is
    // left as it is, while panelScrollValue, given an extra 100, returns a value in every case
    // shown, including the second frame, for which the table rule gives none.
    EXPECT_EQ(tableScrollValue({5000, 1000, 0, 0, 4000, 3000}), 2000);
    EXPECT_EQ(tableScrollValue({5000, 1000, 0, 0, 4000, 1500}), std::nullopt);
    EXPECT_EQ(tableScrollValue({1000, 1000, 0, -2000, 4000, 3000}), 1000);
    EXPECT_EQ(tableScrollValue({2000, 1000, 0, -1000, 4000, 3000}), std::nullopt);
    EXPECT_EQ(panelScrollValue({5000, 1000, 0, 0, 4000, 1500}, 100), 1500);
    EXPECT_EQ(panelScrollValue({5000, 1000, 200, 0, 4000, 9000}, 100), 2300);
    EXPECT_EQ(panelScrollValue({100, 100, 300, -1000, 4000, 9000}, 100), 400);
}

// Records the effects of a move in the order they come.
class RecordingHooks : public TableWindowHooks {
public:
    explicit RecordingHooks(TableWindow& window) : window_(window) {}
    // Logs the cell's name and text together with the focused widget and whether the cell's row
    // counter is bold at the moment of the call; LeftCounter takes a 0-based index, hence row - 1.
    // Capturing focus and boldness here lets a test prove the recalculation runs before the move
    // changes either.
    void recalculateCell(TableWindow&, QLineEdit* cell) override
    {
        QLabel* counter = window_.LeftCounter(window_.cellPosition(cell).row - 1);
        log << QStringLiteral("recalc %1 text=%2 focus=%3 bold=%4")
                   .arg(cell->objectName(), cell->text(), QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString())
                   .arg(counter->font().bold());
    }
    // The answer is set per test through valid, so closing with a Yes answer can be made to fail
    // or succeed.
    bool validateTableCells(TableWindow&) override { return valid; }
    // Saving always reports success, so only validation can stop a save-and-close.
    bool saveTableFormData(TableWindow&, bool, bool) override
    {
        log << QStringLiteral("save");
        return true;
    }
    void loadTableFormData(TableWindow&) override { log << QStringLiteral("load"); }
    void clearTableForm(TableWindow&) override { log << QStringLiteral("clear"); }
    // Entries in order of arrival; tests clear it just before the action they check.
    QStringList log;
    bool valid = true;

private:
    TableWindow& window_;
};

// A highlighted counter is bold blue text and an unmarked one is plain black; both font and
// palette are checked, so a half-applied highlight fails either test.
bool marked(QLabel* counter)
{
    return counter->font().bold() && counter->palette().color(QPalette::WindowText) == QColor(0, 0, 255);
}

bool unmarked(QLabel* counter)
{
    return !counter->font().bold() && counter->palette().color(QPalette::WindowText) == QColor(0, 0, 0);
}

class NavigationTest : public ::testing::Test {
protected:
    // Hooks are installed before layout and showing so that no effect of the first focus goes
    // unrecorded, and the window must be active for QTest key clicks to reach the focused cell.
    // Disabling cmdbutton(0) last marks the freshly built table as unchanged.
    void SetUp() override
    {
        window = new TableWindow(QStringLiteral("a03t17"));
        ASSERT_TRUE(BuildTableForm(*window));
        hooks = std::make_unique<RecordingHooks>(*window);
        window->hooks = hooks.get();
        setTag(window, QStringLiteral("0"));
        InitTableFormLayout(*window);
        window->show();
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window));
        window->cmdbutton(0)->setEnabled(false);
    }
    // The window is deleted here, before table goes out of scope, so it never outlives the folder
    // and scripted messages it was built from.
    void TearDown() override { delete window; }
    QWidget* focused() const { return QApplication::focusWidget(); }

    // Declared before window, so the program folder, session and scripted messages exist when
    // SetUp builds the form.
    TinyTable table;
    // Tests read the latest status line through last().
    RecordingStatus status;
    TableWindow* window = nullptr;
    std::unique_ptr<RecordingHooks> hooks;
};

TEST_F(NavigationTest, ArrowsAndEnterMoveBetweenEnabledCells)
{
    // cell(row, col) counts rows from 1 and columns from 0, matching object names such as m01(0).
    window->cell(1, 0)->setFocus();
    QTest::keyClick(focused(), Qt::Key_Down);
    EXPECT_EQ(focused(), window->cell(2, 0));
    QTest::keyClick(focused(), Qt::Key_Right);
    EXPECT_EQ(focused(), window->cell(2, 1));
    QTest::keyClick(focused(), Qt::Key_Up); // m01(1) is not applicable: leftmost enabled of row 1
    EXPECT_EQ(focused(), window->cell(1, 0));
    QTest::keyClick(focused(), Qt::Key_Return); // no enabled cell right of it: next row
    EXPECT_EQ(focused(), window->cell(2, 0));
    QTest::keyClick(focused(), Qt::Key_Down); // m03(0) is computed: leftmost enabled is m03(1)
    EXPECT_EQ(focused(), window->cell(3, 1));
}

TEST_F(NavigationTest, RightMovesOnlyWithTheCaretAtTheEnd)
{
    // setFocus selects the whole text, so the first Right only collapses the selection to the end
    // and the second one moves; Left then moves straight back.
    window->cell(2, 0)->setText(QStringLiteral("12"));
    window->cell(2, 0)->setFocus();
    EXPECT_TRUE(window->cell(2, 0)->hasSelectedText());
    QTest::keyClick(focused(), Qt::Key_Right);
    EXPECT_EQ(focused(), window->cell(2, 0));
    QTest::keyClick(focused(), Qt::Key_Right);
    EXPECT_EQ(focused(), window->cell(2, 1));
    QTest::keyClick(focused(), Qt::Key_Left);
    EXPECT_EQ(focused(), window->cell(2, 0));
}

TEST_F(NavigationTest, MoveChecksRecalculatesThenFocusesAndHighlights)
{
    // The text is set after focusing and the caret put at its end, so Down leaves the cell with
    // the value 007 pending.
    window->cell(1, 0)->setFocus();
    window->cell(1, 0)->setText(QStringLiteral("007"));
    window->cell(1, 0)->setCursorPosition(3);
    hooks->log.clear();
    QTest::keyClick(focused(), Qt::Key_Down);
    // A single recalc entry, taken while focus is still on m01(0) and its counter is not yet bold,
    // shows the order: recalculate the cell being left, then move focus, then highlight. The text
    // arriving as 7 means the leading zeros are dropped before the hook runs.
    ASSERT_EQ(hooks->log.size(), 1);
    EXPECT_EQ(hooks->log[0].toStdString(), "recalc m01(0) text=7 focus=m01(0) bold=0");
    // After the move, the new row's counter (index 1 for row 2) and column 0's counter are marked,
    // and the old row's counter is cleared.
    EXPECT_TRUE(marked(window->LeftCounter(1)));
    EXPECT_TRUE(marked(window->TopCounter(0)));
    EXPECT_TRUE(unmarked(window->LeftCounter(0)));
    // The status line names the cell by table, row and column number (s02o01 for row 2, column 0),
    // followed by its type description.
    EXPECT_EQ(status.last(), QStringLiteral("Cella : a03t17s02o01 (Egész szám (6 jegy))"));
    // Moving right within row 2 keeps the row highlight and moves the column highlight from 0 to
    // 1.
    QTest::keyClick(focused(), Qt::Key_Right);
    ASSERT_EQ(focused(), window->cell(2, 1));
    EXPECT_TRUE(marked(window->TopCounter(1)));
    EXPECT_TRUE(unmarked(window->TopCounter(0)));
    EXPECT_TRUE(marked(window->LeftCounter(1)));
    EXPECT_TRUE(status.last().startsWith(QStringLiteral("Cella : a03t17s02o02 (")));
}

TEST_F(NavigationTest, EnterAtTheLastCellGoesToSaveOnlyWithUnsavedChanges)
{
    // (3, 1) is the last enabled cell; with the save button disabled, Enter stays put.
    window->cell(3, 1)->setFocus();
    QTest::keyClick(focused(), Qt::Key_Return);
    EXPECT_EQ(focused(), window->cell(3, 1));
    // With unsaved changes, Enter past the last cell hands focus to the save button, logging a
    // single hook entry on the way.
    window->cmdbutton(0)->setEnabled(true);
    hooks->log.clear();
    QTest::keyClick(focused(), Qt::Key_Return);
    EXPECT_EQ(focused(), window->cmdbutton(0));
    EXPECT_EQ(hooks->log.size(), 1);
}

TEST_F(NavigationTest, ReadOnlyWindowSwallowsArrowsAndEscapeCloses)
{
    // The read-only flag is set on this window's own def, and the cell is enabled by hand so keys
    // reach it.
    window->def.ReadOnly = true;
    QLineEdit* cell = window->cell(2, 0);
    cell->setEnabled(true);
    cell->setText(QStringLiteral("12"));
    cell->setFocus();
    cell->setCursorPosition(2);
    int returnsInTheCell = 0;
    // Counts returnPressed to show that Return still reaches the line edit even though navigation
    // ignores it.
    QObject::connect(cell, &QLineEdit::returnPressed, [&] { ++returnsInTheCell; });
    hooks->log.clear();
    // None of these keys may move focus or the caret, and none may trigger a recalculation or any
    // other hook.
    for (Qt::Key key : {Qt::Key_Down, Qt::Key_Left, Qt::Key_Home, Qt::Key_Return}) {
        QTest::keyClick(focused(), key);
        EXPECT_EQ(focused(), cell) << key;
        EXPECT_EQ(cell->cursorPosition(), 2) << key;
    }
    EXPECT_EQ(returnsInTheCell, 1);
    EXPECT_TRUE(hooks->log.isEmpty());
    // With the save button disabled, Escape closes at once without asking.
    QTest::keyClick(focused(), Qt::Key_Escape);
    EXPECT_FALSE(window->isVisible());
    EXPECT_TRUE(table.messages.texts().isEmpty());
}

TEST_F(NavigationTest, CloseWithUnsavedChangesAsks)
{
    // Enabling the save button marks unsaved changes, so Escape must ask before closing; the
    // scripted Cancel keeps the window open.
    window->cmdbutton(0)->setEnabled(true);
    window->cell(1, 0)->setFocus();
    table.messages.answer(MsgResult::Cancel);
    QTest::keyClick(focused(), Qt::Key_Escape);
    EXPECT_TRUE(window->isVisible());
    ASSERT_EQ(table.messages.shown().size(), 1);
    EXPECT_EQ(table.messages.shown()[0].text, QStringLiteral("A táblázat tartalma megváltozott, menti a változásokat mielőtt bezárja ?"));
    EXPECT_EQ(table.messages.shown()[0].buttons, MsgButtons::YesNoCancel);
    EXPECT_EQ(table.messages.shown()[0].icon, MsgIcon::Information);

    // Yes means save, then close; a failing validation stops it, so closeWindow reports false.
    hooks->valid = false;
    table.messages.answer(MsgResult::Yes);
    EXPECT_FALSE(window->closeWindow());

    // Once validation passes, Yes saves through the hook and the close succeeds.
    hooks->valid = true;
    table.messages.answer(MsgResult::Yes);
    EXPECT_TRUE(window->closeWindow());
    EXPECT_TRUE(hooks->log.contains(QStringLiteral("save")));
}

TEST_F(NavigationTest, ScrollBringsTheFocusedCellIntoView)
{
    // Narrowing the frame by 900 twips leaves too little room for the columns, which the next
    // assertion confirms by the horizontal bar being shown.
    ChildFrame narrower = window->frameGeometryTwips();
    narrower.width -= 900;
    window->setFrameGeometryTwips(narrower);
    ASSERT_TRUE(window->def.ShowHScroll);
    // Focusing the second column scrolls right: the main pane moves left by exactly the bar value,
    // and the column-heading pane follows it.
    window->cell(2, 1)->setFocus();
    EXPECT_EQ(window->panes.mainFront.left, -window->scrHorizontal->value());
    EXPECT_GT(window->scrHorizontal->value(), 0);
    EXPECT_EQ(window->panes.topFront.left, window->panes.mainFront.left);
    // Returning to column 0 scrolls back to the start.
    window->cell(2, 0)->setFocus();
    EXPECT_EQ(window->scrHorizontal->value(), 0);
}

} // namespace
