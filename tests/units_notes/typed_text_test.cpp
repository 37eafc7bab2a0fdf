// A typed text with a lone UTF-16 surrogate (a broken pair, as a paste can
// bring) keeps every other character: the surrogate is stored as U+FFFD.
#include "units_fixture.h"

#include "sheets/notes_store.h"
#include "sheets/sheet_store.h"
#include "sheets/unit_upkeep.h"

namespace {

const QString kTyped = QStringLiteral("a") + QChar(0xD800) + QStringLiteral("bc");
const QString kStored = QStringLiteral("a") + QChar(0xFFFD) + QStringLiteral("bc");

class TypedText : public UnitsNotesTest {};

} // namespace

TEST_F(TypedText, ALoneSurrogateBecomesTheReplacementCharacterEverywhereItIsStored)
{
    ASSERT_TRUE(SaveSheetHeader(SheetKind::Faculty, 2, {{"a02g01c01", 1010100}, {"a02g02c01", kTyped}}));
    EXPECT_EQ(value("SELECT a02g02c01 FROM sta2kar WHERE l_id = 2").toString(), kStored);

    const UnitAddResult unit = addUnit(UnitKind::Site, 1010100, kTyped, {QStringLiteral("f_sta3kep"), 3});
    ASSERT_EQ(unit.outcome, UnitOutcome::Done);
    EXPECT_EQ(value("SELECT Nev FROM Intezmenyek WHERE Azonosito = ?", {unit.newId}).toString(), kStored);

    const std::optional<qlonglong> note = StoreNote(kInstitution, 2, QStringLiteral("a02"), QString(), kTyped);
    ASSERT_TRUE(note.has_value());
    EXPECT_EQ(value("SELECT kieg FROM megjegyzes WHERE id = ?", {*note}).toString(), kStored);
    EXPECT_TRUE(messages_.texts().isEmpty()) << messages_.texts().join('|').toStdString();
}
