/*
 * Calls SaveSheetHeader directly, without windows. It takes a sheet kind, a sheet id and
 * field/value pairs, and returns whether they were stored. The cases cover a first institution
 * save that creates table rows and a mentve stamp, moving data when the institution changes,
 * refusing a unit change on a sheet with children, and a failed write that leaves the data as it
 * was. Each case is checked by reading rows afterwards, and each refusal must show exactly one
 * message through the fixture's messages.
 */
#include "sheets_fixture.h"

#include "core/globals.h"
#include "platform/database.h"
#include "register/sheet_hierarchy.h"
#include "sheets/sheet_store.h"

namespace {

// The id comes first, then the person fields in column order, so persons[1] below is a01g02c01.
HeaderValues institutionValues(int32_t id)
{
    return {{"int_id", id},       {"a01g02c01", "Dr. Kerekes Albin"}, {"a01g02c02", "rektor"},
            {"a01g02c03", "96/503-100"}, {"a01g02c04", "Bódi Ágnes"}, {"a01g02c05", "gazdasági igazgató"},
            {"a01g02c06", ""}};
}

} // namespace

TEST_F(SheetsTest, FirstInstitutionSaveCreatesItsTablesOnceWithTheChosenId)
{
    ASSERT_EQ(InsertSTA("STA1INT", 0, 0, 0), 1);
    // The flag is cleared first so the check below shows that this save set it.
    RegisterReloadNeeded = false;
    ASSERT_TRUE(SaveSheetHeader(SheetKind::Institution, 1, institutionValues(kInstitution)));
    EXPECT_EQ(CurrentInstitutionID, kInstitution);
    EXPECT_TRUE(RegisterReloadNeeded);
    const int rows24 = scalarInt("SELECT count(*) FROM a01t24 WHERE int_id = ? AND l_id = 1", {kInstitution});
    EXPECT_GT(rows24, 0);
    EXPECT_GT(scalarInt("SELECT count(*) FROM a01t25 WHERE int_id = ? AND l_id = 1", {kInstitution}), 0);
    EXPECT_EQ(scalarInt("SELECT int_id FROM mentve"), kInstitution);
    EXPECT_EQ(scalarText("SELECT a01g02c02 FROM sta1int"), "rektor");

    // A second save with the same id must not add a01t24 rows again.
    ASSERT_TRUE(SaveSheetHeader(SheetKind::Institution, 1, institutionValues(kInstitution)));
    EXPECT_EQ(scalarInt("SELECT count(*) FROM a01t24"), rows24);
}

TEST_F(SheetsTest, ChangingTheInstitutionTakesTablesAndNotesAlong)
{
    ASSERT_EQ(InsertSTA("STA1INT", 0, 0, 0), 1);
    ASSERT_TRUE(SaveSheetHeader(SheetKind::Institution, 1, institutionValues(kInstitution)));
    ASSERT_TRUE(ExecuteSql("INSERT INTO megjegyzes (id, int_id, l_id, cella, ertek, kieg) VALUES (1, ?, 1, 'a01', '-', 'x')",
                           {kInstitution}));
    const int rows = scalarInt("SELECT count(*) FROM a01t24");
    // Changing the id moves the a01t24 rows, the note and the sheet to 2030000, and leaves no
    // a01t25 rows under the old id.
    ASSERT_TRUE(SaveSheetHeader(SheetKind::Institution, 1, institutionValues(2030000)));
    EXPECT_EQ(scalarInt("SELECT count(*) FROM a01t24 WHERE int_id = 2030000"), rows);
    EXPECT_EQ(scalarInt("SELECT count(*) FROM a01t25 WHERE int_id = ?", {kInstitution}), 0);
    EXPECT_EQ(scalarInt("SELECT int_id FROM megjegyzes"), 2030000);
    EXPECT_EQ(scalarInt("SELECT int_id FROM sta1int"), 2030000);
}

// With a faculty under the sheet only the persons can change: another
// institution is refused with its message and nothing is stored.
TEST_F(SheetsTest, TheInstitutionOfASheetWithAFacultyUnderItStays)
{
    ASSERT_EQ(InsertSTA("STA1INT", 0, 0, 0), 1);
    ASSERT_TRUE(SaveSheetHeader(SheetKind::Institution, 1, institutionValues(kInstitution)));
    ASSERT_EQ(InsertSTA("STA2KAR", kInstitution, 1, 0), 2);
    ASSERT_TRUE(HasChildSheets(SheetKind::Institution, 1));
    messages.clear();
    EXPECT_FALSE(SaveSheetHeader(SheetKind::Institution, 1, institutionValues(2030000)));
    EXPECT_EQ(messages.texts(),
              QStringList{"Az intézmény nem módosítható, mert az adatlaphoz már kari adatlap tartozik !"});
    EXPECT_EQ(CurrentInstitutionID, kInstitution);
    // group_concat(DISTINCT int_id) equals the old id alone only when no row in that table took
    // the refused id.
    for (const QString table : {"LajstromUnion", "a01t24", "a02t22", "mentve"})
        EXPECT_EQ(scalarText("SELECT group_concat(DISTINCT int_id) FROM " + table), QString::number(kInstitution))
            << table.toStdString();

    HeaderValues persons = institutionValues(kInstitution);
    persons[1].second = "Dr. Fehér Ottó";
    messages.clear();
    ASSERT_TRUE(SaveSheetHeader(SheetKind::Institution, 1, persons));
    EXPECT_TRUE(messages.texts().isEmpty());
    EXPECT_EQ(scalarText("SELECT a01g02c01 FROM sta1int"), "Dr. Fehér Ottó");
}

// Every sheet of the tree has one sheet under it, which copied its unit: a
// save naming another unit is refused with the kind's message and stores
// nothing, a save of the stored unit goes through.
TEST_F(SheetsTest, ASheetWithASheetUnderItKeepsItsUnit)
{
    buildTree();
    struct Case {
        SheetKind kind;
        int32_t lapId;
        HeaderValues stored;
        HeaderValues other;
        QString refusal;
    };
    const std::vector<Case> cases{
        {SheetKind::Faculty, 2, {{"a02g01c01", 1010100}, {"a02g02c03", "06(96)503-200"}},
         {{"a02g01c01", 1010200}, {"a02g02c03", "06(96)503-209"}},
         "A kar nem módosítható, mert az adatlaphoz már képzési hely adatlap tartozik !"},
        {SheetKind::Site, 3, {{"a03g02c01", 1010101}, {"a03g02c06", "06(96)503-210"}},
         {{"a03g02c01", 1010102}, {"a03g02c06", "06(96)503-219"}},
         "A képzési hely nem módosítható, mert az adatlaphoz már tagozati adatlap tartozik !"},
        {SheetKind::Division, 4, {{"a04g02c01", 1}}, {{"a04g02c01", 3}},
         "A tagozat nem módosítható, mert az adatlaphoz már okleveles tagozati adatlap tartozik !"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(sheetKindInfo(c.kind).sheetTable.toStdString());
        // Joins the unit with the last field, giving for example 1010100/06(96)503-200 for the
        // faculty, so one comparison covers both.
        const QString row = "SELECT " + c.stored[0].first + " || '/' || " + c.stored.back().first + " FROM "
            + sheetKindInfo(c.kind).sheetTable + " WHERE l_id = ?";
        const QString before = scalarText(row, {c.lapId});
        const QString checked = "SELECT Ellenorizve FROM " + sheetKindInfo(c.kind).sheetTable + " WHERE l_id = ?";
        // Ellenorizve is set first so the check after the refusal shows that a refused save leaves
        // it set.
        ASSERT_TRUE(ExecuteSql("UPDATE " + sheetKindInfo(c.kind).sheetTable + " SET Ellenorizve = 1"));
        messages.clear();
        EXPECT_FALSE(SaveSheetHeader(c.kind, c.lapId, c.other));
        EXPECT_EQ(messages.texts(), QStringList{c.refusal});
        EXPECT_EQ(messages.shown()[0].icon, MsgIcon::Warning);
        EXPECT_EQ(scalarText(row, {c.lapId}), before);
        EXPECT_EQ(scalarInt(checked, {c.lapId}), 1);

        // A save that writes no unit keeps the stored one.
        if (c.other.size() > 1) {
            EXPECT_TRUE(SaveSheetHeader(c.kind, c.lapId, {c.other.back()}));
        }
        messages.clear();
        // Saving the stored unit goes through without a message, even though the sheet has
        // children.
        EXPECT_TRUE(SaveSheetHeader(c.kind, c.lapId, c.stored));
        EXPECT_TRUE(messages.texts().isEmpty());
        EXPECT_EQ(scalarText(row, {c.lapId}), c.stored[0].second.toString() + "/" + c.stored.back().second.toString());
    }
}

TEST_F(SheetsTest, AFirstInstitutionSaveWithoutItsTablesOrStampIsNotSaved)
{
    // Each fixture breaks one thing a first save needs: the a01t25 row in Forms with l_id 0, or
    // the mentve stamp, which the trigger aborts.
    const QStringList fixtures{
        "DELETE FROM Forms WHERE FormName = 'a01t25' AND l_id = 0;",
        "CREATE TRIGGER no_stamp BEFORE INSERT ON mentve BEGIN SELECT RAISE(ABORT, 'forced'); END;",
    };
    for (const QString& fixture : fixtures) {
        // Each case gets its own program folder and session so one broken fixture never reaches
        // the other case.
        ProgramFolder own;
        ProgramFolderSession ownSession(own);
        ASSERT_EQ(InsertSTA("STA1INT", 0, 0, 0), 1);
        own.sql(fixture);
        // The global is reset so the check below shows that a failed first save chooses no
        // institution.
        CurrentInstitutionID = 0;
        messages.clear();
        EXPECT_FALSE(SaveSheetHeader(SheetKind::Institution, 1, institutionValues(kInstitution))) << fixture.toStdString();
        EXPECT_EQ(messages.texts().size(), 1) << fixture.toStdString();
        EXPECT_EQ(CurrentInstitutionID, 0);
        EXPECT_EQ(scalarInt("SELECT int_id FROM sta1int"), 0);
        EXPECT_EQ(scalarInt("SELECT count(*) FROM a01t24"), 0);
    }
}

TEST_F(SheetsTest, SaveWritesOnlyTheHeaderAndClearsTheCheckFlag)
{
    buildTree();
    unlockUnits();
    // Hiba must stay 1 while Ellenorizve drops to 0, and mentve must end up with exactly one
    // stamp.
    ASSERT_TRUE(ExecuteSql("UPDATE sta2kar SET Ellenorizve = 1, Hiba = 1"));
    ASSERT_TRUE(ExecuteSql("DELETE FROM mentve"));
    ASSERT_TRUE(SaveSheetHeader(SheetKind::Faculty, 2,
                                {{"a02g01c01", 1010200}, {"a02g02c01", "Dr. Vámosi Hajnalka"}, {"Kvazi", 0}}));
    EXPECT_EQ(scalarInt("SELECT a02g01c01 FROM sta2kar WHERE l_id = 2"), 1010200);
    EXPECT_EQ(scalarInt("SELECT Ellenorizve FROM sta2kar WHERE l_id = 2"), 0);
    EXPECT_EQ(scalarInt("SELECT Hiba FROM sta2kar WHERE l_id = 2"), 1);
    // typeof makes sure the 0 is stored as an integer and not as text.
    EXPECT_EQ(scalarInt("SELECT typeof(Kvazi) = 'integer' AND Kvazi = 0 FROM sta2kar WHERE l_id = 2"), 1);
    EXPECT_EQ(scalarInt("SELECT count(*) FROM mentve"), 1);
}

TEST_F(SheetsTest, AFailedSaveChangesNothing)
{
    buildTree();
    const QString before = scalarText("SELECT a03g02c03 FROM sta3kep WHERE l_id = 3");
    // Longer than the column's declared size: the write is refused whole.
    EXPECT_FALSE(SaveSheetHeader(SheetKind::Site, 3, {{"a03g02c03", "Győr"}, {"a03g02c02", "123456"}}));
    EXPECT_EQ(scalarText("SELECT a03g02c03 FROM sta3kep WHERE l_id = 3"), before);
    EXPECT_FALSE(messages.texts().isEmpty());
}

TEST_F(SheetsTest, DeclaredSizesAndDivisionCaptions)
{
    buildTree();
    const Recordset row = ReadSheetRow(SheetKind::Site, 3);
    // a03g02c01 holds a unit number and gives 0.
    EXPECT_EQ(DeclaredTextSize(row, "a03g02c02"), 4);
    EXPECT_EQ(DeclaredTextSize(row, "a03g02c04"), 60);
    EXPECT_EQ(DeclaredTextSize(row, "a03g02c01"), 0);
    const QString site(60, QLatin1Char('x'));
    // A 12-character prefix plus 48 characters of the site makes 60 before the ellipsis; a short
    // site such as Győr is kept whole with no ellipsis.
    EXPECT_EQ(DivisionCaption("[STA4TAG] - ", site, "nappali", " tagozat"),
              "[STA4TAG] - " + site.left(48) + "... - nappali tagozat");
    EXPECT_EQ(DivisionCaption("[STA4TAGokl] - ", "Győr", "esti", " tagozat (oklevelesek)"),
              "[STA4TAGokl] - Győr - esti tagozat (oklevelesek)");
}
