/*
 * Opens summary windows of a table over a list of sheets: BuildSummaryTable sums the stored rows,
 * openGridSummary opens the window under a stub register, and the test looks the window up in the
 * register's child collection under "f_" plus the table name. The tests check the shown sums, the
 * disabled cells and buttons, and closing without a question. They also check that an editable
 * window of the same table keeps its state, that a04t12's row 5 uses the summed totals, and that a
 * sum wider than a cell's typing length stays whole on screen and in the .sum export.
 */
#include "grids_fixture.h"

#include "calc/summary.h"
#include "checking/cell_entry_filter.h"
#include "engine/table_routes.h"
#include "engine/window_kinds.h"
#include "platform/database.h"
#include "register/sheet_hierarchy.h"
#include "register/summary_export.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QPointer>
#include <QTest>

namespace {

// Stands in for a register window: loading and column sizing do nothing and the grid reports a
// single row, so a summary can open without a real register.
class StubRegister : public RegisterWindowBase {
public:
    StubRegister() : RegisterWindowBase(QStringLiteral("f_lajstrom")) {}
    void Load_fxgLajstrom() override {}
    void SetFlexGridColSize() override {}
    int gridRowCount() const override { return 1; }
};

class SummaryView : public GridsTest {
protected:
    // Sheets is a comma-separated list of sheet ids, as in "3,%1"; the result is null when no
    // TableWindow is registered under "f_" plus the table name.
    TableWindow* openSummary(const QString& table, const QString& sheets)
    {
        const SummaryTable summary = BuildSummaryTable(table, sheets, 0);
        tableWindowEntries().openGridSummary(reg, table, table + QStringLiteral(" összesítés"), summary);
        return qobject_cast<TableWindow*>(reg.frmChildCollection.find(QStringLiteral("f_") + table));
    }
    StubRegister reg;
};

} // namespace

TEST_F(SummaryView, ShowsTheSumsReadOnlyAndClosesWithoutAQuestion)
{
    ASSERT_TRUE(ExecuteSql("UPDATE a03t16 SET o01 = 4, o02 = 0 WHERE l_id = 3 AND s_id = 1"));
    TableWindow* window = openSummary("a03t16", "3");
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->Tag(), "0");
    // The stored 4 appears in rows 1 and 6, and the 0 in o02 shows as an empty cell.
    EXPECT_EQ(rowTexts(window, 1), (QStringList{"4", "", "", ""}));
    EXPECT_EQ(rowTexts(window, 6), (QStringList{"4", "", "", ""}));
    for (const auto& row : window->cellRows)
        for (const auto& [c, cell] : row.elements())
            EXPECT_FALSE(cell->isEnabled()) << cell->objectName().toStdString();
    // Buttons 0 and 1 are disabled while 2 and 3 stay enabled.
    EXPECT_FALSE(window->cmdbutton(0)->isEnabled());
    EXPECT_FALSE(window->cmdbutton(1)->isEnabled());
    EXPECT_TRUE(window->cmdbutton(2)->isEnabled());
    EXPECT_TRUE(window->cmdbutton(3)->isEnabled());

    QPointer<TableWindow> alive(window);
    window->cmdbutton(0)->setEnabled(true); // whatever the buttons say, a summary never asks
    // Button 3 closes the summary without a save question, even though button 0 was forced on.
    QTest::mouseClick(window->cmdbutton(3), Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_FALSE(alive && alive->isVisible());
    EXPECT_TRUE(messages.texts().isEmpty());
    EXPECT_FALSE(reg.frmChildCollection.contains("f_a03t16"));
}

TEST_F(SummaryView, WithoutRecordsEveryCellIsEmpty)
{
    // Sheet 99 has no records, so every cell of rows 1 to 6 shows empty rather than 0.
    TableWindow* window = openSummary("a03t16", "99");
    ASSERT_NE(window, nullptr);
    for (int r = 1; r <= 6; ++r)
        EXPECT_EQ(rowTexts(window, r), (QStringList{"", "", "", ""})) << r;
}

// The summary's read-only state is its own: an open window of the same table
// keeps its edits and still asks before it closes.
TEST_F(SummaryView, LeavesAnOpenEditableWindowOfTheTableAlone)
{
    TableWindow* editable = openTable(openSheet(SheetKind::Site, 3, 2), "a03t16");
    ASSERT_NE(editable, nullptr);
    // The typed value makes the editable window dirty before the summary opens.
    typeInto(editable, 2, 1, "3");
    ASSERT_NE(openSummary("a03t16", "3"), nullptr);
    EXPECT_FALSE(editable->def.ReadOnly);

    QApplication::setActiveWindow(editable);
    typeInto(editable, 2, 2, "5");
    EXPECT_EQ(editable->cell(2, 2)->text(), "5");
    // Cancelling the save question must keep the editable window open, which proves it still asks.
    messages.answer(MsgResult::Cancel);
    editable->closeWindow();
    EXPECT_EQ(messages.texts(), QStringList{"A táblázat tartalma megváltozott, menti a változásokat mielőtt bezárja ?"});
    EXPECT_TRUE(editable->isVisible());
}

// The a04t12 summary computes row 5 with the totals summed over its sheets.
TEST_F(SummaryView, ForeignStudentRowUsesTheSummedTotals)
{
    ASSERT_TRUE(ExecuteSql("UPDATE a04t03 SET o03 = 6 WHERE l_id = 4 AND s_id = 1"));
    ASSERT_TRUE(ExecuteSql("UPDATE a04t12 SET o02 = 2 WHERE l_id = 4 AND s_id = 3"));
    TableWindow* window = openSummary("a04t12", "4");
    ASSERT_NE(window, nullptr);
    // o03 = 6 is the first summed total, and row 3's o02 = 2 leaves 6 − 2 = 4 in row 5.
    EXPECT_EQ(window->foreignTotals.values[0], 6);
    EXPECT_EQ(window->cell(5, 1)->text(), "4");
}

// A sum longer than a cell's typing length shows every digit on screen and in
// the export: two sites with 6000 each make 12000 in a four-digit cell.
TEST_F(SummaryView, ASumLongerThanTheTypingLengthShowsAndExportsWhole)
{
    // Adds a second sheet for the institution; a positive id means the insert succeeded.
    const int32_t second = InsertSTA("STA3KEP", kInstitution, 2, 1);
    ASSERT_GT(second, 0);
    ASSERT_TRUE(ExecuteSql(QStringLiteral("UPDATE a03t16 SET o01 = 6000 WHERE s_id = 1 AND l_id IN (3, %1)").arg(second)));
    TableWindow* window = openSummary("a03t16", QStringLiteral("3,%1").arg(second));
    ASSERT_NE(window, nullptr);
    // The cell accepts four typed digits, yet 6000 + 6000 = 12000 needs five.
    ASSERT_EQ(typingLength(window->cell(1, 0)), 4);
    EXPECT_EQ(window->cell(1, 0)->text(), "12000");

    QTemporaryDir folder;
    ASSERT_TRUE(ExportSummaryTable(folder.path(), window));
    QFile file(folder.filePath("a03t16.sum"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The rest of the file is read as UTF-16 code units, two bytes each, after its first two bytes
    // are skipped.
    const QByteArray bytes = file.readAll().mid(2);
    const QString text = QString::fromUtf16(reinterpret_cast<const char16_t*>(bytes.constData()), bytes.size() / 2);
    EXPECT_TRUE(text.startsWith(QStringLiteral("12000\t"))) << text.left(40).toStdString();
}

// A stored value longer than the typing length loads whole.
TEST_F(SummaryView, AStoredValueLongerThanTheTypingLengthLoadsWhole)
{
    // Nine digits, well past the cell's typing length, must load without being cut.
    ASSERT_TRUE(ExecuteSql("UPDATE a03t16 SET o01 = 123456789 WHERE l_id = 3 AND s_id = 1"));
    TableWindow* window = openTable(openSheet(SheetKind::Site, 3, 2), "a03t16");
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->cell(1, 0)->text(), "123456789");
}
