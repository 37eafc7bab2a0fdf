/*
 * Exercises the note store's free functions against the fixture database: checking a reference
 * against a sheet's kind, institution and sheet id, the value and text rules, storing with one id
 * sequence, deleting with renumbering, and listing an institution's sheets. The Notes fixture
 * seeds list-table rows on sheet 3 and a graduates pair (sheets 4 and 5) before each test, and the
 * reference cases depend on those rows. NoteFields needs no database, so it is a plain TEST. The
 * helpers addNotes and ids build notes and read the whole table back as id:text pairs in id order.
 */
#include "units_fixture.h"

#include "sheets/notes_store.h"

namespace {

class Notes : public UnitsNotesTest {
protected:
    Notes()
    {
        // Sheet 3 has three rows of the list table a03t19 (two sum rows and
        // one data row) and row 40; sheet 4 is a division-graduates sheet.
        folder_.sql(QStringLiteral(
            "INSERT INTO a03t19 (int_id, l_id, s_id) VALUES (1010000, 3, 1), (1010000, 3, 2), (1010000, 3, 3),"
            " (1010000, 3, 40);"
            "INSERT INTO sta4tag (int_id, l_id, kapcs1) VALUES (1010000, 4, 3);"
            "INSERT INTO sta4tagokl (int_id, l_id, kapcs1) VALUES (1010000, 5, 4);"
            "INSERT INTO a04t13 (int_id, l_id, s_id) VALUES (1010000, 5, 9);"));
    }

    // Stores n notes on sheet 1 under reference a01 with no value and texts "note 0" to "note
    // n-1". On failure, ASSERT_TRUE inside a void helper ends only the helper, not the test.
    void addNotes(int n, int32_t institution)
    {
        for (int i = 0; i < n; ++i)
            ASSERT_TRUE(StoreNote(institution, 1, QStringLiteral("a01"), QString(), QStringLiteral("note %1").arg(i)));
    }
    QString ids() const
    {
        // Reads every institution's notes, not just one, so the renumbering tests can see ids
        // across institutions.
        return value("SELECT group_concat(id || ':' || kieg, ' ') FROM (SELECT id, kieg FROM megjegyzes ORDER BY id)")
            .toString();
    }
};

TEST_F(Notes, ReferencesOfATrainingSiteSheet)
{
    // type stays empty where the reference names a sheet, group or table, or does not exist.
    // Otherwise it is the cell type the check reports for that cell.
    const struct {
        const char* reference;
        bool exists;
        std::optional<int> type;
    } cases[] = {
        {"a03", true, {}},
        {"a03g02", true, {}},
        {"a03g02c05", true, 3},
        {"a03t15", true, {}},
        {"a03t15s02o05", true, 0},
        {"a03t19s02o05", true, 2}, // a sum row takes its own type
        {"a03t19s40o03", true, 8}, // a data row takes the first data row's type
        {"a02t15", false, {}},
        {"A03t15", false, {}},
        {"a03x15", false, {}},
        {"a03t15s", false, {}},
        {"a03 ", false, {}},
        {"a03t01s01o01", false, {}}, // a list table of another level
        {"a03t19s05o01", false, {}}, // no such row on the sheet
        {"a03t19sx1o01", false, {}},
        {"a03t15s02o9'", false, {}},
        {"a03g02c5'", false, {}},
        {"a03t15S02o05", false, {}},
        {"a03g99", false, {}},
    };
    for (const auto& c : cases) {
        // Every case runs against sheet 3 of kind STA3KEP for the fixture institution, so only the
        // reference varies and it is streamed on failure.
        const NoteReference found = CheckNoteReference(QString::fromUtf8(c.reference), "STA3KEP", kInstitution, 3);
        EXPECT_EQ(found.exists, c.exists) << c.reference;
        EXPECT_EQ(found.cellType, c.type) << c.reference;
    }
}

TEST_F(Notes, ListTableRowsCountOnTheChosenSheetOnly)
{
    // Sheet 6 is another STA3KEP sheet of the same institution with no a03t19 rows, so row 40,
    // seeded for sheet 3, must not be found there.
    folder_.sql(QStringLiteral("INSERT INTO sta3kep (int_id, l_id, kapcs1) VALUES (1010000, 6, 2);"));
    EXPECT_FALSE(CheckNoteReference("a03t19s40o03", "STA3KEP", kInstitution, 6).exists);
    // Same sheet id under another institution: list-table rows match on the institution too.
    EXPECT_FALSE(CheckNoteReference("a03t19s40o03", "STA3KEP", 2030000, 3).exists);
}

TEST_F(Notes, GraduatesSheetsUseTheirOwnCatalogue)
{
    // STA4TAGokl sheets answer a04 references. Sheet 5 has row 9 of a04t13, and that row's cell
    // type is reported as 9.
    EXPECT_TRUE(CheckNoteReference("a04t13", "STA4TAGokl", kInstitution, 5).exists);
    EXPECT_EQ(CheckNoteReference("a04t13s09o01", "STA4TAGokl", kInstitution, 5).cellType, 9);
    EXPECT_FALSE(CheckNoteReference("a03t15", "STA4TAGokl", kInstitution, 5).exists);
    // The same reference on the plain STA4TAG sheet 4 is refused, so the okl kind keeps its own
    // catalogue.
    EXPECT_FALSE(CheckNoteReference("a04t13s09o01", "STA4TAG", kInstitution, 4).exists);
    EXPECT_FALSE(CheckNoteReference("a", "", kInstitution, 5).exists);
}

// CheckNoteFields takes the value by reference and may rewrite it: with type 0, "0012" comes back
// as "12", while a refused value is left as typed. With a cell reference, an empty value and empty
// text are refused, but text of spaces passes. Table and sheet references need text and forbid a
// value.
TEST(NoteFields, ValueAndTextRules)
{
    const struct {
        const char* reference;
        std::optional<int> type;
        const char* value;
        const char* text;
        NoteFieldsVerdict expected;
        const char* valueAfter;
    } cases[] = {
        {"a03t15s02o05", 0, "0012", "", NoteFieldsVerdict::Ok, "12"},
        {"a03t15s02o05", 0, "abc", "x", NoteFieldsVerdict::BadValue, "abc"},
        {"a03g02c06", 4, "(1) 234-5678", "", NoteFieldsVerdict::Ok, "(1) 234-5678"},
        {"a03g02c05", 3, "", "", NoteFieldsVerdict::NeitherValueNorText, ""},
        {"a03g02c05", 3, "", "  ", NoteFieldsVerdict::Ok, ""},
        {"a03t15", {}, "", "", NoteFieldsVerdict::NoText, ""},
        {"a03t15", {}, "5", "szöveg", NoteFieldsVerdict::ValueNotAllowed, "5"},
        {"a03", {}, "", " ", NoteFieldsVerdict::Ok, ""},
    };
    for (const auto& c : cases) {
        QString value = QString::fromUtf8(c.value);
        EXPECT_EQ(CheckNoteFields(QString::fromUtf8(c.reference), c.type, value, QString::fromUtf8(c.text)), c.expected)
            << c.reference << " " << c.value;
        EXPECT_EQ(value, QString::fromUtf8(c.valueAfter)) << c.reference;
    }
}

// Ids run over every institution: five notes of 2030000 take ids 1 to 5, so the first note of
// kInstitution gets 6.
TEST_F(Notes, StoreTakesTheNextIdOverEveryInstitutionAndWritesDashesForNothing)
{
    addNotes(5, 2030000);
    // The value " 12 " is stored trimmed as "12", and text made only of spaces is stored as "-". A
    // missing value is likewise stored as "-", and quotes in the text are kept.
    const std::optional<qlonglong> id =
        StoreNote(kInstitution, 3, QStringLiteral("a03t15s02o05"), QStringLiteral(" 12 "), QStringLiteral("   "));
    ASSERT_TRUE(id);
    EXPECT_EQ(*id, 6);
    ASSERT_EQ(StoreNote(kInstitution, 3, QStringLiteral("a03"), QString(), QStringLiteral("Kovács 'Öcsi' \"x\"")), 7);
    std::vector<NoteRow> rows;
    // LoadNoteRows returns only kInstitution's two notes, in id order.
    ASSERT_TRUE(LoadNoteRows(kInstitution, rows));
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].sheetId, 3);
    EXPECT_EQ(rows[0].ertek, "12");
    EXPECT_EQ(rows[0].kieg, "-");
    EXPECT_EQ(rows[1].ertek, "-");
    EXPECT_EQ(rows[1].kieg, "Kovács 'Öcsi' \"x\"");
}

// Deleting id 2 moves every higher id down by one across institutions, keeping their order: 3 to 6
// become 2 to 5. Deleting the highest id then has no gap to close.
TEST_F(Notes, DeleteRenumbersEveryHigherNote)
{
    addNotes(3, kInstitution);
    addNotes(3, 2030000);
    ASSERT_TRUE(DeleteNote(2));
    EXPECT_EQ(ids(), "1:note 0 2:note 2 3:note 0 4:note 1 5:note 2");
    ASSERT_TRUE(DeleteNote(5));
    EXPECT_EQ(ids(), "1:note 0 2:note 2 3:note 0 4:note 1");
}

TEST_F(Notes, SheetsOfTheInstitutionInOrder)
{
    std::vector<NoteSheet> sheets;
    // The fixture institution has sheets 1 to 5, and they come back in sheet-id order.
    ASSERT_TRUE(LoadNoteSheets(kInstitution, sheets));
    ASSERT_EQ(sheets.size(), 5u);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(sheets[std::size_t(i)].sheetId, i + 1);
}

} // namespace
