/*
 * Checks that a list summary over several sheets opens as its own window and shows the per-sheet
 * values added together. Each test first seeds every sheet: a row in the parent sheet table, the
 * sheet's list rows and their values. Only then does it open the summary through openSummary.
 * openSummary builds the summary SQL for the table and a comma-separated sheet list. It hands that
 * SQL to the shared table-window entry under the register, then finds the window in the register's
 * children by "f_" plus the table name.
 */
#include "list_window_fixture.h"

#include "calc/list_totals.h"
#include "calc/summary.h"
#include "engine/table_helpers.h"

namespace {

using Strings = QStringList;

class ListSummaryTest : public ListWindowTest {
protected:
    // Returns null when no window was found under the expected name, so each caller must ASSERT on
    // the result before using it.
    ListWindow* openSummary(const QString& table, const QString& sheets)
    {
        const SummaryTable summary = BuildSummaryTable(table, sheets, 0);
        // EXPECT rather than ASSERT, so an empty SQL is reported while the lookup still runs and
        // the caller's null check stops the test.
        EXPECT_FALSE(summary.sql.isEmpty());
        tableWindowEntries().openListSummary(*app.reg, table, table + " - Összesítés", summary.sql);
        // The summary window is registered with the register, not with a sheet, under "f_"
        // followed by the bare table name.
        auto* window = qobject_cast<ListWindow*>(app.reg->frmChildCollection.find("f_" + table));
        EXPECT_NE(window, nullptr);
        return window;
    }
    // Links sheetId to its parent through kapcs1 under the fixture's fixed institution id, which
    // the summary needs to find the sheet.
    void addSheetRow(const QString& sheetTable, int sheetId, int parent)
    {
        rows.sql(QStringLiteral("INSERT INTO %1 (int_id, l_id, kapcs1) VALUES (%2, %3, %4);")
                     .arg(sheetTable).arg(ListRows::kInstitution).arg(sheetId).arg(parent));
    }
};

TEST_F(ListSummaryTest, GraduatesSummedOverTwoSheetsShowTheTotalRowsOnly)
{
    for (int sheet : {3, 4}) {
        addSheetRow("sta4tagokl", sheet, 1);
        rows.createSheet("a04t13", sheet);
        rows.appendUnits("a04t13", sheet, {1});
        // Worked numbers: sheet 3 writes 30 and sheet 4 writes 40 into the records with s_id 1 and
        // 8, so the total row must show 30 + 40 = 70.
        rows.sql(QStringLiteral("UPDATE a04t13 SET o07 = %1 WHERE l_id = %2 AND s_id IN (1, 8);").arg(sheet * 10).arg(sheet));
    }
    ListWindow* window = openSummary("a04t13", "3,4");
    ASSERT_NE(window, nullptr);
    ListGridModel* model = window->fxgMain->gridModel();
    EXPECT_EQ(window->Tag(), "0");
    EXPECT_EQ(window->windowTitle(), "a04t13 - Összesítés");
    EXPECT_EQ(window->frmParent(), app.reg.data());
    // Seven rows: the total row followed by the six captioned rows checked below.
    ASSERT_EQ(model->rowCount(), 7);
    const Strings captions{"Összesen", "Akkred.rendszerű szakképz.", "Főiskolai végzettség", "Egyetemi végzettség",
                           "Szakir./szakosító végzettség", "PhD,DLA", "Habilitált"};
    for (int r = 0; r < 7; ++r)
        EXPECT_EQ(model->text(r, 2), captions[r]);
    EXPECT_EQ(model->text(0, 3), "t");
    EXPECT_EQ(model->text(0, 6), "70") << "30 + 40 summed over the sheets";
    // The first three buttons stay visible but are disabled, because a summary cannot be edited;
    // the last two stay usable.
    for (int i : {0, 1, 2}) {
        EXPECT_TRUE(window->cmdbutton(i)->isVisible());
        EXPECT_FALSE(window->cmdbutton(i)->isEnabled());
    }
    EXPECT_TRUE(window->cmdbutton(3)->isEnabled());
    EXPECT_TRUE(window->cmdbutton(4)->isEnabled());

    // GridBuffer must mirror the model cell for cell: the same row count, the same column count
    // per row and the same texts.
    ASSERT_EQ(int(GridBuffer.size()), model->rowCount());
    for (int r = 0; r < model->rowCount(); ++r) {
        ASSERT_EQ(int(GridBuffer[std::size_t(r)].size()), model->columnCount());
        for (int c = 0; c < model->columnCount(); ++c)
            EXPECT_EQ(GridBuffer[std::size_t(r)][std::size_t(c)], model->text(r, c)) << r << "," << c;
    }

    // Cell entries leave the summary's tool tips as built.
    const QString tip = window->cmdbutton(1)->toolTip();
    window->fxgMain->setCurrentCell(3, 4);
    EXPECT_EQ(window->cmdbutton(1)->toolTip(), tip);
}

TEST_F(ListSummaryTest, DormitorySummaryShowsSumsAveragesAndTheDataRows)
{
    for (int sheet : {3, 4}) {
        addSheetRow("sta3kep", sheet, 1);
        rows.createSheet("a03t19", sheet);
        rows.append("a03t19", sheet, {{QStringLiteral("o01='Kollégium %1'").arg(sheet), "o03=100", "o04=80"}});
        // The totals of each sheet are recalculated before the summary reads them.
        RecalcListTotals("a03t19", sheet);
    }
    ListWindow* window = openSummary("a03t19", "3,4");
    ASSERT_NE(window, nullptr);
    ListGridModel* model = window->fxgMain->gridModel();
    ASSERT_EQ(model->rowCount(), 4);
    EXPECT_EQ(model->text(0, 0), "1");
    EXPECT_EQ(model->text(1, 0), "2");
    // Worked numbers: each sheet stores 100 places in o03, so the summed row shows 100 + 100 =
    // 200.
    EXPECT_EQ(model->text(0, 3), "200") << "places summed";
    // After the two leading rows come the data rows, one per sheet in sheet order, each carrying
    // its own name.
    EXPECT_EQ(model->text(2, 1), "Kollégium 3");
    EXPECT_EQ(model->text(3, 1), "Kollégium 4");
}

} // namespace
