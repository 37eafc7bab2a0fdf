/*
 * Tests the upkeep functions that add, rename and delete faculties and training sites and copy a
 * faculty's address, working against the fixture's Intezmenyek table and the sta2kar and sta3kep
 * sheets. Each call takes a UnitSheet naming the sheet table and sheet id it affects. The tests
 * check the returned UnitOutcome, the rows left behind, the sheet's stored unit and Ellenorizve
 * flag, the mentve stamp and the RegisterReloadNeeded flag. Unit ids are the institution id plus
 * 100 per faculty number plus the site number, and nextUnitNumber picks those numbers.
 */
#include "units_fixture.h"

#include "sheets/unit_upkeep.h"

namespace {

const UnitSheet kFacultySheet{QStringLiteral("f_sta2kar"), 2};
const UnitSheet kSiteSheet{QStringLiteral("f_sta3kep"), 3};

// Returns from to to inclusive, or an empty vector when from > to.
std::vector<int> run(int from, int to)
{
    std::vector<int> numbers;
    for (int n = from; n <= to; ++n)
        numbers.push_back(n);
    return numbers;
}

// nextUnitNumber returns one past the end of the unbroken run that starts at the lowest existing
// number, whatever the input order. For example, {4,1,2} gives 3, {3,4} gives 5 because the run
// starts at 3, an empty list gives 1, and 2 to 99 gives 100.
TEST(UnitNumbering, FirstGapAfterTheRunFromTheLowest)
{
    const struct {
        std::vector<int> existing;
        int expected;
    } cases[] = {
        {{1, 2, 4}, 3}, {{4, 1, 2}, 3}, {{3, 4}, 5}, {{}, 1}, {{7}, 8}, {run(1, 99), 100}, {run(2, 99), 100},
        {run(1, 98), 99},
    };
    for (const auto& c : cases)
        EXPECT_EQ(nextUnitNumber(c.existing), c.expected) << c.existing.size();
}

using UnitUpkeep = UnitsNotesTest;

TEST_F(UnitUpkeep, NewFacultyFillsTheGapAndBringsItsSeatSite)
{
    // Removes faculty 02's sites, moves faculty 03 and its sites up to 04, and puts a faculty 02
    // back alone. Faculty 03 is then the first gap: 01, 02, 04 gives 03, so the new faculty is
    // 1010300 and its seat site is 1010301.
    folder_.sql(QStringLiteral("DELETE FROM Intezmenyek WHERE Azonosito BETWEEN 1010200 AND 1010299;"
                               "UPDATE Intezmenyek SET Azonosito = Azonosito + 100 WHERE Azonosito BETWEEN 1010300 AND 1010399;"
                               "INSERT INTO Intezmenyek (Azonosito, Tipus, Rnint, Nev) VALUES (1010200, 'K', 'DTE', 'Második Kar');"));
    // The stored name is trimmed but keeps its quote.
    const UnitAddResult added = addUnit(UnitKind::Faculty, kInstitution, QStringLiteral("  Szent Márton' Kar "), kFacultySheet);
    ASSERT_EQ(added.outcome, UnitOutcome::Done);
    EXPECT_EQ(added.newId, 1010300);
    Recordset rows = sql::query(QStringLiteral("SELECT Azonosito, Tipus, Nev, UtolagFelvett, Rnint, Irsz, Fax, Rovid_nev "
                                               "FROM Intezmenyek WHERE Azonosito IN (1010300, 1010301) ORDER BY Azonosito"));
    ASSERT_EQ(rows.recordCount(), 2);
    EXPECT_EQ(rows.value("Tipus").toString(), "K");
    EXPECT_EQ(rows.value("Nev").toString(), "Szent Márton' Kar");
    rows.moveNext();
    EXPECT_EQ(rows.value("Tipus").toString(), "H");
    EXPECT_EQ(rows.value("Nev").toString(), "Szent Márton' Kar, képzési hely székhelyen");
    // Both rows are copies of the institution's row.
    for (rows.moveFirst(); !rows.eof(); rows.moveNext()) {
        EXPECT_EQ(rows.value("UtolagFelvett").toLongLong(), 1);
        EXPECT_EQ(rows.value("Rnint").toString(), "DTE");
        EXPECT_EQ(rows.value("Irsz").toString(), "9026");
        EXPECT_EQ(rows.value("Fax").toString(), "(96) 503-199");
        EXPECT_EQ(rows.value("Rovid_nev").toString(), "DTE");
    }
    // Adding asks for a register reload, clears the sheet's Ellenorizve flag and writes one mentve
    // stamp for the institution. The sheet keeps the faculty it already held.
    EXPECT_TRUE(RegisterReloadNeeded);
    EXPECT_EQ(value("SELECT Ellenorizve FROM sta2kar WHERE l_id = 2").toLongLong(), 0);
    EXPECT_EQ(value("SELECT count(*) FROM mentve WHERE int_id = 1010000").toLongLong(), 1);
    EXPECT_EQ(value("SELECT a02g01c01 FROM sta2kar WHERE l_id = 2").toLongLong(), 1010100);
}

TEST_F(UnitUpkeep, SiteNumbersStartAtOneUnderAnEmptyFacultyAndFollowTheRun)
{
    // Under faculty 1010100, whose sites 01 and 02 exist, a new site gets 03. Once faculty
    // 1010200's only site is deleted, its next site starts again at 01 and copies Rovid_nev from
    // the faculty.
    EXPECT_EQ(addUnit(UnitKind::Site, 1010100, QStringLiteral("Új hely"), kSiteSheet).newId, 1010103);
    folder_.sql(QStringLiteral("DELETE FROM Intezmenyek WHERE Azonosito = 1010201;"));
    const UnitAddResult first = addUnit(UnitKind::Site, 1010200, QStringLiteral("Első hely"), kSiteSheet);
    EXPECT_EQ(first.outcome, UnitOutcome::Done);
    EXPECT_EQ(first.newId, 1010201);
    EXPECT_EQ(value("SELECT Rovid_nev FROM Intezmenyek WHERE Azonosito = 1010201").toString(),
              value("SELECT Rovid_nev FROM Intezmenyek WHERE Azonosito = 1010200").toString());
    EXPECT_EQ(count("Tipus = 'H' AND Azonosito BETWEEN 1010200 AND 1010299"), 1);
}

TEST_F(UnitUpkeep, RefusalsChangeNothing)
{
    // Faculties 04 to 99 are added so the institution is full and a new faculty hits LimitReached.
    // Duplicate names are matched after trimming and regardless of case, including accented
    // capitals, and a site is compared with its faculty's sites.
    QStringList faculties;
    for (int k = 4; k <= 99; ++k)
        faculties << QStringLiteral("(%1, 'K', 'DTE', 'Kar %2')").arg(kInstitution + 100 * k).arg(k);
    const struct {
        UnitKind kind;
        int32_t parent;
        QString name;
        UnitOutcome expected;
    } cases[] = {
        {UnitKind::Faculty, kInstitution, QStringLiteral("  Bölcsészettudományi Kar "), UnitOutcome::Duplicate},
        {UnitKind::Faculty, kInstitution, QStringLiteral("ÁLLAM- ÉS JOGTUDOMÁNYI KAR"), UnitOutcome::Duplicate},
        {UnitKind::Site, 1010100, QStringLiteral("állam- és jogtudományi kar, győri képzési hely"), UnitOutcome::Duplicate},
        {UnitKind::Faculty, kInstitution, QStringLiteral("Századik Kar"), UnitOutcome::LimitReached},
    };
    folder_.sql(QStringLiteral("INSERT INTO Intezmenyek (Azonosito, Tipus, Rnint, Nev) VALUES %1;").arg(faculties.join(',')));
    const qlonglong before = count("1");
    for (const auto& c : cases)
        EXPECT_EQ(addUnit(c.kind, c.parent, c.name, kFacultySheet).outcome, c.expected) << c.name.toStdString();
    // Refusals add no row, leave the reload flag down and keep Ellenorizve at 1.
    EXPECT_EQ(count("1"), before);
    EXPECT_FALSE(RegisterReloadNeeded);
    EXPECT_EQ(value("SELECT Ellenorizve FROM sta2kar WHERE l_id = 2").toLongLong(), 1);
}

TEST_F(UnitUpkeep, RenameKeepsItsOwnNameAndRefusesASiblingsName)
{
    const int32_t id = addUnit(UnitKind::Faculty, kInstitution, QStringLiteral("Gazdasági Kar"), kFacultySheet).newId;
    // Clears the flag set by the add, so the last check shows that renaming sets it itself.
    RegisterReloadNeeded = false;
    // Renaming to its own name in other letter case is Done, while a sibling's name is Duplicate
    // and leaves the stored name. The new name is stored trimmed, and the seat site keeps its old
    // name.
    EXPECT_EQ(renameUnit(UnitKind::Faculty, kInstitution, id, QStringLiteral("gazdasági kar"), kFacultySheet),
              UnitOutcome::Done);
    EXPECT_EQ(renameUnit(UnitKind::Faculty, kInstitution, id, QStringLiteral(" Műszaki Tudományi Kar"), kFacultySheet),
              UnitOutcome::Duplicate);
    EXPECT_EQ(value("SELECT Nev FROM Intezmenyek WHERE Azonosito = ?", {id}).toString(), "gazdasági kar");
    EXPECT_EQ(renameUnit(UnitKind::Faculty, kInstitution, id, QStringLiteral(" O'Neill Kar "), kFacultySheet),
              UnitOutcome::Done);
    EXPECT_EQ(value("SELECT Nev FROM Intezmenyek WHERE Azonosito = ?", {id}).toString(), "O'Neill Kar");
    // The seat site keeps its name.
    EXPECT_EQ(value("SELECT Nev FROM Intezmenyek WHERE Azonosito = ?", {id + 1}).toString(),
              "Gazdasági Kar, képzési hely székhelyen");
    EXPECT_TRUE(RegisterReloadNeeded);
}

TEST_F(UnitUpkeep, FacultyGoesOnlyAfterItsSeatSiteAndClearsOnlyTheSheetThatHeldIt)
{
    const int32_t id = addUnit(UnitKind::Faculty, kInstitution, QStringLiteral("Rövid Kar"), kFacultySheet).newId;
    // A faculty with a seat site is refused with HasSites, and both rows stay.
    EXPECT_EQ(deleteUnit(UnitKind::Faculty, id, kFacultySheet), UnitOutcome::HasSites);
    EXPECT_EQ(count(QStringLiteral("Azonosito IN (%1, %2)").arg(id).arg(id + 1)), 2);

    EXPECT_EQ(deleteUnit(UnitKind::Site, id + 1, kSiteSheet), UnitOutcome::Done);
    // The site sheet held another site: it keeps it.
    EXPECT_EQ(value("SELECT a03g02c01 FROM sta3kep WHERE l_id = 3").toLongLong(), 1010101);
    // Once its site is gone the faculty goes, and sheet 2 keeps 1010100 because it did not hold
    // the deleted faculty.
    EXPECT_EQ(deleteUnit(UnitKind::Faculty, id, kFacultySheet), UnitOutcome::Done);
    EXPECT_EQ(count(QStringLiteral("Azonosito = %1").arg(id)), 0);
    EXPECT_EQ(value("SELECT a02g01c01 FROM sta2kar WHERE l_id = 2").toLongLong(), 1010100);

    // Points sheet 2 at faculty 1010300 and removes its sites, so deleting it shows the sheet's
    // field being set to 0.
    folder_.sql(QStringLiteral("UPDATE sta2kar SET a02g01c01 = 1010300 WHERE l_id = 2;"
                               "DELETE FROM Intezmenyek WHERE Azonosito IN (1010301, 1010302);"));
    EXPECT_EQ(deleteUnit(UnitKind::Faculty, 1010300, kFacultySheet), UnitOutcome::Done);
    EXPECT_EQ(value("SELECT a02g01c01 FROM sta2kar WHERE l_id = 2").toLongLong(), 0);
}

TEST_F(UnitUpkeep, SiteDeleteLeavesTheSheetWithoutASite)
{
    // Deleting the site that sheet 3 holds zeroes the sheet's site field and Ellenorizve flag, and
    // asks for a register reload.
    EXPECT_EQ(deleteUnit(UnitKind::Site, 1010101, kSiteSheet), UnitOutcome::Done);
    EXPECT_EQ(count("Azonosito = 1010101"), 0);
    EXPECT_EQ(value("SELECT a03g02c01 FROM sta3kep WHERE l_id = 3").toLongLong(), 0);
    EXPECT_EQ(value("SELECT Ellenorizve FROM sta3kep WHERE l_id = 3").toLongLong(), 0);
    EXPECT_TRUE(RegisterReloadNeeded);
}

TEST_F(UnitUpkeep, AddressCopiesTheFacultysColumnsWithNullAsEmpty)
{
    folder_.sql(QStringLiteral("UPDATE Intezmenyek SET Telefon_01 = NULL, Szekhely = 'Győr' WHERE Azonosito = 1010100;"));
    // unitAddress returns eight strings read from the unit's row, with NULL read as empty. An
    // unknown id gives eight empty strings.
    const QStringList address = unitAddress(1010100);
    ASSERT_EQ(address.size(), 8);
    EXPECT_EQ(address[0], "9026");
    EXPECT_EQ(address[1], "Győr");
    EXPECT_EQ(address[4], "");
    EXPECT_EQ(address[5], "");
    EXPECT_EQ(address[7], "(96) 503-299");
    EXPECT_EQ(unitAddress(9999999), QStringList(8, QString()));
}

} // namespace

TEST_F(UnitUpkeep, AChangeWhoseSaveStampFailsIsNotKept)
{
    // The trigger aborts every mentve insert. The add then returns Failed, leaves the row count as
    // it was, sets no reload flag and shows one message.
    folder_.sql(QStringLiteral("CREATE TRIGGER no_stamp BEFORE INSERT ON mentve BEGIN SELECT RAISE(ABORT, 'forced'); END;"));
    const qlonglong before = count("1");
    EXPECT_EQ(addUnit(UnitKind::Site, 1010100, QStringLiteral("Új hely"), kSiteSheet).outcome, UnitOutcome::Failed);
    EXPECT_EQ(count("1"), before);
    EXPECT_FALSE(RegisterReloadNeeded);
    EXPECT_EQ(messages_.texts().size(), 1);
}
