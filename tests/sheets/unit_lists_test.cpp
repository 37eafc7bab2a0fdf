/*
 * Tests the queries that fill the sheets' unit lists. Each query leaves out units already taken by
 * other sheets of the same scope but keeps the asking sheet's own unit. ids and codes reduce the
 * entries to their ids so whole lists can be compared.
 */
#include "sheets_fixture.h"

#include "platform/database.h"
#include "register/sheet_hierarchy.h"
#include "sheets/unit_lists.h"

namespace {

QList<int32_t> ids(const std::vector<UnitEntry>& units)
{
    QList<int32_t> list;
    for (const UnitEntry& unit : units)
        list << unit.id;
    return list;
}

QList<int32_t> codes(const std::vector<CodeEntry>& entries)
{
    QList<int32_t> list;
    for (const CodeEntry& entry : entries)
        list << entry.id;
    return list;
}

} // namespace

TEST_F(SheetsTest, FacultyListHidesFacultiesOfOtherSheetsAndKeepsItsOwn)
{
    buildTree();
    // The tree holds sheets 1 to 5, so the new faculty sheet gets id 6.
    ASSERT_EQ(InsertSTA("STA2KAR", kInstitution, 1, 0), 6);
    // Sheet 2 holds ÁJK; the new sheet 6 sees the other two faculties only.
    EXPECT_EQ(ids(ListFaculties(6, kInstitution)), (QList<int32_t>{1010200, 1010300}));
    EXPECT_EQ(ids(ListFaculties(2, kInstitution)), (QList<int32_t>{1010100, 1010200, 1010300}));
    // A sheet's own faculty comes back even from outside the institution.
    ASSERT_TRUE(ExecuteSql("UPDATE sta2kar SET a02g01c01 = 2030100 WHERE l_id = 6"));
    EXPECT_TRUE(ids(ListFaculties(6, kInstitution)).contains(2030100));
    const std::vector<UnitEntry> faculties = ListFaculties(2, kInstitution);
    EXPECT_EQ(faculties.front().shortCode, "DTE-ÁJK");
    EXPECT_EQ(faculties.front().head, "Dr. Szalontai Ildikó");
}

TEST_F(SheetsTest, SiteListOffersTheFacultysFreeSites)
{
    buildTree();
    ASSERT_EQ(InsertSTA("STA3KEP", kInstitution, 2, 1), 6);
    // New site sheet 6 sees only 1010102, because site sheet 3 already holds 1010101.
    EXPECT_EQ(ids(ListSites(6, 1010100)), (QList<int32_t>{1010102}));
    EXPECT_EQ(ids(ListSites(3, 1010100)), (QList<int32_t>{1010101, 1010102}));
    EXPECT_EQ(ListSites(3, 1010100).front().shortCode, "DTE ÁJK GYŐR");
}

TEST_F(SheetsTest, DivisionListHidesSiblingsUnderTheSameSiteOnly)
{
    buildTree();
    ASSERT_EQ(InsertSTA("STA4TAG", kInstitution, 3, 2), 6);
    // Sheet 4 under site sheet 3 holds "nappali"; code 0 is never offered.
    EXPECT_EQ(codes(ListDivisions(3, 0)), (QList<int32_t>{2, 3, 4}));
    EXPECT_EQ(codes(ListDivisions(3, 1)), (QList<int32_t>{1, 2, 3, 4}));
    ASSERT_EQ(InsertSTA("STA3KEP", kInstitution, 2, 1), 7);
    ASSERT_EQ(InsertSTA("STA4TAG", kInstitution, 7, 2), 8);
    // Division sheet 8 hangs under another site sheet, 7, so sheet 4's choice does not hide any
    // code from it.
    EXPECT_EQ(codes(ListDivisions(7, 0)), (QList<int32_t>{1, 2, 3, 4}));
}

TEST_F(SheetsTest, HeadPositionsAreLowerCaseInHungarianOrder)
{
    const std::vector<CodeEntry> positions = ListHeadPositions("IntVezBeosztasok");
    ASSERT_FALSE(positions.empty());
    EXPECT_EQ(positions.front().name, "általános rektorhelyettes");
    // With an empty second argument, the short code is the first part upper-cased and nothing
    // else.
    EXPECT_EQ(FacultyShortCode("dte", ""), "DTE");
}
