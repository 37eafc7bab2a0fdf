/*
 * Tests list record operations on the fixture database: deleting single records and row pairs,
 * loading cell types, computing cell formats and limiting the summary query. A successful delete
 * renumbers s_id densely and lowers Forms.Rows. A failing one leaves every record and the count
 * unchanged and reports exactly one message through the scripted messages.
 */
#include "list_fixture.h"

#include "lists/list_delete.h"
#include "lists/list_rows.h"

namespace {

using Strings = QStringList;

class ListRecordsTest : public ListDataTest {
protected:
    // a04t10 of sheet 5: the total row, then languages 1..4 with o02 = 10, 20, 30, 40.
    void languages(int count)
    {
        // createSheet supplies the total row, whose o02 reads 0, at s_id 1.
        rows.createSheet("a04t10", 5);
        std::vector<QStringList> records;
        for (int i = 1; i <= count; ++i)
            records.push_back({QStringLiteral("o01=%1").arg(i), QStringLiteral("o02=%1").arg(10 * i)});
        // append also raises Forms.Rows, so it ends at 1 + count.
        rows.append("a04t10", 5, records);
    }
};

TEST_F(ListRecordsTest, SimpleDeleteMovesTheLaterRecordsUpAndLowersTheCount)
{
    struct Case {
        const char* what;
        int count, deletedSid;
        Strings o02;
    };
    const std::vector<Case> cases = {
        {"middle", 4, 3, {"0", "10", "30", "40"}},
        {"last", 3, 4, {"0", "10", "20"}},
        {"only", 1, 2, {"0"}},
    };
    for (const Case& c : cases) {
        // All cases share one database, so each case clears the table and the sheets' Forms rows
        // before rebuilding them.
        rows.sql("DELETE FROM a04t10; DELETE FROM Forms WHERE l_id > 0;");
        languages(c.count);
        // s_id counts the total row, so in the middle case s_id 3 is the second language (o02 20),
        // which is the value missing afterwards.
        const ListDeleteResult result = DeleteListRecord("a04t10", 5, c.deletedSid);
        EXPECT_TRUE(result.committed) << c.what;
        EXPECT_EQ(result.deleted, 1) << c.what;
        EXPECT_EQ(rows.column("a04t10", 5, "o02"), c.o02) << c.what;
        Strings dense;
        for (int s = 1; s <= c.o02.size(); ++s)
            dense << QString::number(s);
        EXPECT_EQ(rows.column("a04t10", 5, "s_id"), dense) << c.what;
        // Count + 1 before the delete, count after it.
        EXPECT_EQ(rows.formsRows("a04t10", 5), c.count) << c.what;
    }
    EXPECT_TRUE(messages.texts().isEmpty());
}

TEST_F(ListRecordsTest, AFailingCountUpdateChangesNothing)
{
    languages(3);
    // Makes every update of Forms abort, so the count update fails after the record delete.
    rows.sql("CREATE TRIGGER refuse BEFORE UPDATE ON Forms BEGIN SELECT RAISE(ABORT, 'refused'); END;");
    const ListDeleteResult result = DeleteListRecord("a04t10", 5, 2);
    EXPECT_FALSE(result.committed);
    // The delete is undone with the failed count update.
    EXPECT_EQ(rows.column("a04t10", 5, "o02"), (Strings{"0", "10", "20", "30"}));
    EXPECT_EQ(rows.formsRows("a04t10", 5), 4);
    ASSERT_EQ(messages.texts().size(), 1);
    EXPECT_TRUE(messages.texts()[0].startsWith("Error : Execute ADODB command Err:["));
}

TEST_F(ListRecordsTest, MissingFormsRowOrRecordsAreReported)
{
    languages(2);
    // Without the Forms row nothing is deleted and the records stay.
    rows.sql("DELETE FROM Forms WHERE l_id = 5;");
    EXPECT_FALSE(DeleteListRecord("a04t10", 5, 2).committed);
    EXPECT_EQ(rows.column("a04t10", 5, "o02"), (Strings{"0", "10", "20"}));
    EXPECT_EQ(messages.texts(), Strings{"Az a04t10 form tulajdonságai hiányoznak az adatbázisból !"});

    messages.clear();
    rows.createSheet("a04t03", 6);
    // Removes the records directly, leaving Forms.Rows at its three total rows.
    rows.sql("DELETE FROM a04t03 WHERE l_id = 6;");
    const ListDeleteResult empty = DeleteListRecord("a04t03", 6, 2);
    EXPECT_EQ(empty.deleted, 0);
    EXPECT_EQ(messages.texts(), Strings{"Az a04t03 tábla adatai hiányoznak az adatbázisból !"});
    EXPECT_EQ(rows.formsRows("a04t03", 6), 3);
}

TEST_F(ListRecordsTest, PairDeleteRenumbersTheDataRecordsAndLeavesTheTotals)
{
    // a04t13 has seven total rows: single 8, pair 9-10, single 11, pair 12-13.
    rows.createSheet("a04t13", 7);
    // Six data records after the seven total rows: s_id 8, then 9-10, 11, then 12-13. The first
    // record of a pair stores its own s_id as SorparID and the second stores the first one's.
    rows.appendUnits("a04t13", 7, {1, 2, 1, 2});
    // A damaged total row is outside every pair, whichever data row's id it
    // carries: the single row just below it or the pair after that.
    for (int damagedId : { 8, 9 }) {
        rows.sql(QStringLiteral("UPDATE a04t13 SET SorparID = %1 WHERE l_id = 7 AND s_id = 7;").arg(damagedId));
        // The map is indexed by s_id − 1, so map[6] is the total row s_id 7 and map[7] is the
        // single row s_id 8.
        const std::vector<RowPairEntry> map = LoadRowPairMap("a04t13", 7, 7);
        ASSERT_EQ(map.size(), 14u);
        EXPECT_FALSE(map[6].InPair) << damagedId;
        EXPECT_FALSE(map[7].InPair) << damagedId;
    }

    const std::vector<RowPairEntry> map = LoadRowPairMap("a04t13", 7, 7);
    ASSERT_EQ(map.size(), 14u);
    EXPECT_FALSE(map[6].InPair) << "total rows are never part of a pair";
    EXPECT_FALSE(map[7].InPair);
    EXPECT_TRUE(map[8].InPair);
    EXPECT_TRUE(map[9].InPair);
    EXPECT_TRUE(map[12].InPair);
    EXPECT_EQ(map[9].SorparID, 9);

    // Deletes the pair at s_id 9-10. Afterwards o05 drops 2 and 3 and o01 renumbers 1 to 4. The
    // single row formerly at 11 moves to 9 with SorparID 9, the last pair moves to 10-11 with
    // SorparID 10, and the total row keeps the damaged 9 set last. Forms.Rows goes from 13 to 11.
    const ListDeleteResult result = DeleteRowPair("a04t13", 7, 9, 7);
    EXPECT_TRUE(result.committed);
    EXPECT_EQ(result.deleted, 2);
    EXPECT_EQ(rows.column("a04t13", 7, "s_id"), (Strings{"1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11"}));
    EXPECT_EQ(rows.column("a04t13", 7, "o05").mid(7), (Strings{"1", "4", "5", "6"}));
    EXPECT_EQ(rows.column("a04t13", 7, "o01").mid(7), (Strings{"1", "2", "3", "4"}));
    EXPECT_EQ(rows.column("a04t13", 7, "SorparID").mid(6), (Strings{"9", "8", "9", "10", "10"}));
    EXPECT_EQ(rows.formsRows("a04t13", 7), 11);
}

TEST_F(ListRecordsTest, CellTypesCopyTheTemplateRowIntoEveryDataRow)
{
    FormDef def;
    def.Rows = 4;
    def.Cols = 6;
    def.FixedRows = 1;
    // One type per cell, Rows × Cols, indexed row × Cols + column.
    const auto types = LoadListCellTypes("a04t10", def);
    ASSERT_TRUE(types.has_value());
    ASSERT_EQ(types->size(), 24u);
    // Row 1 sums its value columns; the template row repeats in rows 2 to 4.
    EXPECT_EQ((*types)[1], 1);
    for (int r = 1; r < 4; ++r) {
        EXPECT_EQ((*types)[std::size_t(r * 6 + 2)], 2) << r;
        EXPECT_EQ((*types)[std::size_t(r * 6 + 1)], 8) << r;
    }

    // Without type rows the load fails and reports one message.
    rows.sql("DELETE FROM tip_sta4tag WHERE Nev LIKE 'a04t10%';");
    EXPECT_FALSE(LoadListCellTypes("a04t10", def).has_value());
    EXPECT_EQ(messages.texts(), Strings{"Ennek az adattáblának nincs adata a TIP_sta4tag táblában !"});
}

TEST_F(ListRecordsTest, CellFormatsFollowTheTypeRules)
{
    FormDef def;
    def.Rows = 3;
    def.Cols = 16;
    def.FixedRows = 1;
    // One type per cell, row × 16 + column.
    std::vector<uint8_t> types(48, 0);
    types[3] = 1;      // total row, column 3: sum colour
    types[16 + 4] = 2; // data row 1, column 4: blanked
    types[32 + 4] = 2;
    types[32 + 15] = 0; // level-four rule of a04t01
    const auto find = [](const std::vector<ListCellFormat>& formats, int row, int column) -> const ListCellFormat* {
        for (const ListCellFormat& f : formats)
            if (f.row == row && f.column == column)
                return &f;
        return nullptr;
    };
    // Distinct global colours so each assertion can tell which rule set a cell's background.
    defSumCellBColor = 0x11;
    defDisCellBColor = 0x22;

    const auto simple = listCellFormats(*listTableInfo("a04t02"), def, 3, types, {}, {}, 0x33);
    ASSERT_NE(find(simple, 0, 4), nullptr) << "type column 3 is grid column 4 behind s_id";
    EXPECT_EQ(find(simple, 0, 4)->backColor, 0x11);
    EXPECT_FALSE(find(simple, 0, 4)->blank);
    ASSERT_NE(find(simple, 1, 5), nullptr);
    EXPECT_TRUE(find(simple, 1, 5)->blank);
    // Cells with no other rule get the colour passed as the last argument.
    EXPECT_EQ(find(simple, 2, 0)->backColor, 0x33);

    // Nationality rows keep their read-only values on white.
    const auto languages = listCellFormats(*listTableInfo("a04t10"), def, 3, types, {false, true, false}, {}, 0x33);
    // The flagged nationality row gets no format for a blanking type; the unflagged row does.
    EXPECT_EQ(find(languages, 1, 5), nullptr);
    EXPECT_NE(find(languages, 2, 5), nullptr);

    // a04t01: column 15 blank and grey in level-four rows; pair tables map type column c to grid column c.
    const auto students = listCellFormats(*listTableInfo("a04t01"), def, 3, types, {}, {false, false, true}, 0x33);
    ASSERT_NE(find(students, 2, 15), nullptr);
    EXPECT_TRUE(find(students, 2, 15)->blank);
    // Row 2 is blank although its type is 0, because its level flag is set; unflagged row 1 gets
    // nothing.
    EXPECT_EQ(find(students, 1, 15), nullptr);
    EXPECT_EQ(find(students, 0, 3)->backColor, 0x11);

    // Missing types or flags format nothing beyond column 0; rows past the grid are never touched.
    const auto shortTypes = listCellFormats(*listTableInfo("a04t01"), def, 2, std::vector<uint8_t>(5, 2), {}, {}, 0x33);
    // Only five types for a 2 × 16 grid: formats stay within the two rows, and beyond row 0 they
    // touch only column 0.
    for (const ListCellFormat& f : shortTypes)
        EXPECT_TRUE(f.row < 2 && (f.row == 0 || f.column == 0)) << f.row << "," << f.column;
}

TEST(ListSummarySource, TheTotalRowLimitGoesBeforeTheFirstGroupBy)
{
    // Only the first GROUP BY gets the limit; the one after UNION is left alone, and text without
    // GROUP BY is returned unchanged.
    EXPECT_EQ(summaryRecordSource("SELECT s_id FROM a WHERE l_id IN (1,2) GROUP BY s_id UNION SELECT 1 GROUP BY 2", 7),
              "SELECT s_id FROM a WHERE l_id IN (1,2) and s_id <= 7 GROUP BY s_id UNION SELECT 1 GROUP BY 2");
    EXPECT_EQ(summaryRecordSource("SELECT 1", 3), "SELECT 1");
}

} // namespace
