/*
 * Tests the sheet-id helpers on the tree of SheetTreeTest. These walk down a branch with or
 * without the Ellenorizve check flag, walk up through the parent links and name a sheet's type.
 * They also decide whether a table may open while a related table is open. The id lists are
 * compared as comma-separated strings, and the subtree list puts a comma after each id. Each query
 * stays within the institution passed in, or within CurrentInstitutionID, because the second
 * institution reuses ids 1 to 3.
 */
#include "core/sheet_ids.h"
#include "sheet_tree.h"

namespace {

using SheetIdsTest = SheetTreeTest;

TEST_F(SheetIdsTest, DescendantsComeLevelByLevelAndStayInTheirInstitution)
{
    // The arguments are the institution, the start level and the start sheet. From sheet 1, ids
    // come a level at a time: 1, then faculties 2 and 5, then 3, then 4, then graduates 6 and 7.
    EXPECT_EQ(ListDescendantSheetIds(kInstitution, 1, 1), "1,2,5,3,4,6,7");
    EXPECT_EQ(ListDescendantSheetIds(kInstitution, 4, 4), "4,6,7");
    EXPECT_EQ(ListDescendantSheetIds(kInstitution, 4, 7), "7");
    EXPECT_EQ(ListDescendantSheetIds(kOther, 1, 1), "1,2,3");
    EXPECT_FALSE(ConnectionOpen);
}

TEST_F(SheetIdsTest, SubtreeListsFilterByTheCheckFlagButVisitEverySheet)
{
    struct Case {
        const char* checked; // l_ids whose Ellenorizve is set
        int level;
        int sheet;
        bool uncheckedOnly;
        const char* expected;
    };
    const Case cases[] = {
        {"0", 1, 1, false, "1,2,5,3,4,6,7,"},
        {"2", 1, 1, false, "1,2,5,3,4,6,7,"},
        {"2", 1, 1, true, "1,5,3,4,6,7,"},      // the site below the checked faculty is still listed
        {"2,5", 1, 1, true, "1,3,4,6,7,"},      // a fully checked level does not end the walk
        {"3", 3, 3, true, "4,6,7,"},            // a checked start sheet lists only its children
        {"1,2,3,4,5,6,7", 1, 1, true, ""},
        {"0", 4, 6, false, "6,"},
    };
    // Each case clears the flag in all five sheet tables first, so a case's checked ids never leak
    // into the next one.
    for (const Case& c : cases) {
        folder_.sql(QStringLiteral("UPDATE sta1int SET Ellenorizve = 0; UPDATE sta2kar SET Ellenorizve = 0;"
                                   "UPDATE sta3kep SET Ellenorizve = 0; UPDATE sta4tag SET Ellenorizve = 0;"
                                   "UPDATE sta4tagokl SET Ellenorizve = 0;"));
        // The case's id list is spliced into IN (...). The "0" list matches no sheet, so nothing
        // is checked.
        for (const char* table : {"sta1int", "sta2kar", "sta3kep", "sta4tag", "sta4tagokl"})
            folder_.sql(QStringLiteral("UPDATE %1 SET Ellenorizve = 1 WHERE int_id = 1230000 AND l_id IN (%2)")
                            .arg(QLatin1String(table), QLatin1String(c.checked)));
        EXPECT_EQ(ListSubtreeSheetIds(kInstitution, static_cast<int16_t>(c.level), c.sheet, c.uncheckedOnly),
                  c.expected)
            << "checked " << c.checked << ", start " << c.sheet << ", unchecked only " << c.uncheckedOnly;
    }
    // Flags set only for kInstitution leave the other institution's walk at its three sheets.
    EXPECT_EQ(ListSubtreeSheetIds(kOther, 1, 1, false), "1,2,3,");
    EXPECT_EQ(SharedConnectionUses, 0);
}

TEST_F(SheetIdsTest, AncestorsWalkUpToTheInstitutionSheet)
{
    // The walk follows kapcs1 up to sheet 1, starting with the sheet itself. An unknown id, such
    // as 99, gives an empty string and no message.
    EXPECT_EQ(ListAncestorSheetIds(kInstitution, 7), "7,4,3,2,1");
    EXPECT_EQ(ListAncestorSheetIds(kInstitution, 3), "3,2,1");
    EXPECT_EQ(ListAncestorSheetIds(kInstitution, 1), "1");
    EXPECT_EQ(ListAncestorSheetIds(kInstitution, 99), "");
    EXPECT_EQ(ListAncestorSheetIds(kOther, 3), "3,2,1");
    EXPECT_TRUE(messages_.texts().isEmpty());
}

TEST_F(SheetIdsTest, AncestorWalkThroughAMissingParentReportsAndGivesNothing)
{
    // Without site 3, the walk from 6 reaches 4 and then finds no parent. It returns nothing and
    // shows one error instead of a partial chain.
    folder_.sql(QStringLiteral("DELETE FROM sta3kep WHERE int_id = 1230000"));
    EXPECT_EQ(ListAncestorSheetIds(kInstitution, 6), "");
    EXPECT_EQ(messages_.texts(), QStringList{"Hiba történt a lajstrom vizsgálata során!"});
    EXPECT_EQ(SharedConnectionUses, 0);
}

TEST_F(SheetIdsTest, SheetTypeIsInCapitalsExceptTheGraduatesSuffix)
{
    // The name is looked up within CurrentInstitutionID. Sheet 5 exists only under kInstitution,
    // so after the switch it has no type.
    EXPECT_EQ(GetSheetType(7), "STA4TAGokl");
    EXPECT_EQ(GetSheetType(4), "STA4TAG");
    EXPECT_EQ(GetSheetType(3), "STA3KEP");
    EXPECT_EQ(GetSheetType(1), "STA1INT");
    EXPECT_EQ(GetSheetType(99), "");
    CurrentInstitutionID = kOther;
    EXPECT_EQ(GetSheetType(5), "");
}

TEST_F(SheetIdsTest, RelatedTableOfTheBranchBlocksOpening)
{
    // The relation links a03t15 to a02t22. Opening a02t22 is refused while a window of a03t15 is
    // open for a sheet of the branch being opened. Site 3 lies under faculty 2 but not under
    // faculty 5, so the first case is refused and the second is allowed.
    folder_.sql(QStringLiteral("INSERT OR IGNORE INTO TableRelations (Table_01, Table_02) VALUES ('a03t15', 'a02t22')"));
    const QString refusal =
        QStringLiteral("Az a02t22 táblázatot nem nyithatja meg, mert kapcsolódik a már megnyitott a03t15 táblázathoz.");
    struct Case {
        QList<OpenWindowRef> windows;
        const char* table;
        int sheet;
        bool allowed;
    };
    const QList<OpenWindowRef> siteTable{{"f_lajstrom", ""}, {"f_sta2kar", "0"}, {"f_a03t15", "3"}};
    const Case cases[] = {
        {siteTable, "a02t22", 2, false},
        {siteTable, "a02t22", 5, true},
        {{{"f_a03t15", "33"}}, "a02t22", 2, true},  // whole list elements only
        {{{"f_a02t22", "2"}}, "a02t22", 2, true},   // a table never blocks itself
        {{{"f_a03t15", "0"}}, "a02t22", 2, true},
        {{}, "a02t22", 2, true},
    };
    for (const Case& c : cases) {
        // Messages are cleared per case, so each refusal is checked on its own.
        messages_.clear();
        EXPECT_EQ(CanOpenRelatedTable(c.table, c.sheet, c.windows), c.allowed) << c.table << " of " << c.sheet;
        EXPECT_EQ(messages_.texts(), c.allowed ? QStringList{} : QStringList{refusal});
    }
    EXPECT_FALSE(ConnectionOpen);
}

} // namespace
