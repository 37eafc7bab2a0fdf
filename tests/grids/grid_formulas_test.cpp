/*
 * Drives table windows of the GridsTest fixture: stored values are set with SQL, a division or
 * site sheet's table is opened, cells are typed into or buttons clicked, and the shown texts are
 * checked against arithmetic on the a04t03 totals and the stored rows. Evaluation while typing,
 * evaluation on load and RecalculateTable are checked to give the same row. The last test covers a
 * computed window that reloads from storage, keeps every cell uneditable and closes on Escape
 * without a question.
 */
#include "grids_fixture.h"

#include "grids/grid_engine.h"
#include "platform/database.h"

#include <QApplication>
#include <QPointer>
#include <QTest>

// The foreign-student totals of the division sheet 4: entry k is o0(k+3) of
// its a04t03 total row; m05(c) follows entry c-1 less m03(c).
TEST_F(GridsTest, ForeignStudentRowFollowsTheTypedStateFinancedRow)
{
    // Entry 0 is o03 = 4 and entry 1 is o04 = 10, so with nothing typed in row 3, m05(1) is 4 and
    // m05(2) is 10, giving a row total of 14.
    ASSERT_TRUE(ExecuteSql("UPDATE a04t03 SET o03 = 4, o04 = 10, o05 = 0, o06 = 0, o07 = 0 WHERE l_id = 4 AND s_id = 1"));
    TableWindow* window = openTable(openSheet(SheetKind::Division, 4, 3), "a04t12");
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->cell(5, 2)->text(), "10");
    EXPECT_EQ(window->cell(5, 0)->text(), "14"); // the row total follows too
    const struct {
        const char* typed;
        const char* remainder;
        const char* total;
    } cases[] = {{"7", "3", "7"}, {"10", "", "4"}, {"12", "-2", "2"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        typeInto(window, 3, 2, c.typed);
        pressTab();
        EXPECT_EQ(window->cell(5, 2)->text(), c.remainder);
        EXPECT_EQ(window->cell(5, 0)->text(), c.total);
        // Only column 2 of row 3 holds a value, so row 3's total equals whatever was typed.
        EXPECT_EQ(window->cell(3, 0)->text(), c.typed);
    }
}

TEST_F(GridsTest, ReopenedForeignStudentTableShowsTheNewCarriedValues)
{
    SheetWindow* division = openSheet(SheetKind::Division, 4, 3);
    TableWindow* window = openTable(division, "a04t12");
    ASSERT_NE(window, nullptr);
    // Before the stored values change, the carried columns 1 to 5 of row 1 are empty.
    EXPECT_EQ(rowTexts(window, 1).mid(1, 5), (QStringList{"", "", "", "", ""}));
    window->closeWindow();

    ASSERT_TRUE(ExecuteSql("UPDATE a04t03 SET o03 = 20, o04 = 8 WHERE l_id = 4 AND s_id = 1"));
    ASSERT_TRUE(ExecuteSql("UPDATE a04t01 SET o15 = s_id * 10, o22 = s_id WHERE l_id = 4 AND s_id BETWEEN 2 AND 5"));
    ASSERT_TRUE(ExecuteSql("UPDATE a04t02 SET o06 = 3 WHERE l_id = 4 AND s_id IN (1, 2)"));
    ASSERT_TRUE(ExecuteSql("UPDATE a04t12 SET o02 = 5 WHERE l_id = 4 AND s_id = 3"));
    window = openTable(division, "a04t12");
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(rowTexts(window, 1).mid(1, 5), (QStringList{"20", "30", "40", "50", "3"}));
    EXPECT_EQ(rowTexts(window, 2).mid(1, 5), (QStringList{"2", "3", "4", "5", "3"}));
    // Row 3's o02 = 5 sits under entry 0 = 20, so m05(1) = 20 − 5 = 15 and m05(2) = 8 − 0 = 8, for
    // a total of 23.
    EXPECT_EQ(rowTexts(window, 5).mid(0, 3), (QStringList{"23", "15", "8"}));
    // What the window shows is what is stored.
    EXPECT_EQ(scalarInt("SELECT o02 FROM a04t12 WHERE l_id = 4 AND s_id = 5"), 15);
}

// Each window computes with its own sheet's totals: a summary's sums do not
// leak into a sheet's window.
TEST_F(GridsTest, LiveEvaluationAndStoredRecalculationAgree)
{
    // Entries are 9, 7, 5, 3, 1 and row 3 holds 2, 8, 1, 3, 6, so row 5 is 7, −1, 4, 0 (shown
    // empty), −5, for a total of 5.
    ASSERT_TRUE(ExecuteSql("UPDATE a04t03 SET o03 = 9, o04 = 7, o05 = 5, o06 = 3, o07 = 1 WHERE l_id = 4 AND s_id = 1"));
    ASSERT_TRUE(ExecuteSql("UPDATE a04t12 SET o02 = 2, o03 = 8, o04 = 1, o05 = 3, o06 = 6 WHERE l_id = 4 AND s_id = 3"));
    TableWindow* window = openTable(openSheet(SheetKind::Division, 4, 3), "a04t12");
    ASSERT_NE(window, nullptr);
    const QStringList stored = rowTexts(window, 5);
    // Recalculating from storage must reproduce exactly the row the window computed when it
    // opened.
    RecalculateTable(*window);
    EXPECT_EQ(rowTexts(window, 5), stored);
    EXPECT_EQ(stored.mid(0, 6), (QStringList{"5", "7", "-1", "4", "", "-5"}));
}

TEST_F(GridsTest, ComputedWindowReloadsAndClosesOnEscapeWithoutAQuestion)
{
    // Site sheet 3,2 opens a03t27 as a computed window with three buttons, all enabled.
    SheetWindow* site = openSheet(SheetKind::Site, 3, 2);
    TableWindow* window = openTable(site, "a03t27");
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->cmdbutton.count(), 3);
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(window->cmdbutton(i)->isEnabled());
    EXPECT_EQ(window->cell(2, 0)->text(), "");

    // Reload derives again from what is stored now.
    ASSERT_TRUE(ExecuteSql("UPDATE a03t15 SET o13 = 42 WHERE l_id = 3 AND s_id = 2"));
    // The 42 just stored must appear somewhere in rows 1 to 4 of column 0, without fixing which
    // row.
    QTest::mouseClick(window->cmdbutton(0), Qt::LeftButton);
    const QStringList column{window->cell(1, 0)->text(), window->cell(2, 0)->text(), window->cell(3, 0)->text(),
                             window->cell(4, 0)->text()};
    EXPECT_TRUE(column.contains("42"));
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(window->cmdbutton(i)->isEnabled());

    // No cell of a computed window may accept typing: each one is either read-only or disabled.
    for (const auto& row : window->cellRows)
        for (const auto& [c, cell] : row.elements())
            EXPECT_TRUE(cell->isReadOnly() || !cell->isEnabled()) << cell->objectName().toStdString();

    QPointer<TableWindow> alive(window);
    window->cmdbutton(0)->setFocus();
    // An arrow key on a button must not move focus away, so the following Escape reaches the same
    // button.
    QTest::keyClick(window->cmdbutton(0), Qt::Key_Right);
    EXPECT_EQ(QApplication::focusWidget(), window->cmdbutton(0));
    QTest::keyClick(window->cmdbutton(0), Qt::Key_Escape);
    // Processes the close that Escape queued, so the window is gone from the sheet's child
    // collection before the checks run.
    QApplication::processEvents();
    EXPECT_FALSE(alive && alive->isVisible());
    EXPECT_TRUE(messages.texts().isEmpty());
    EXPECT_FALSE(site->frmChildCollection.contains("f_a03t27"));
}
