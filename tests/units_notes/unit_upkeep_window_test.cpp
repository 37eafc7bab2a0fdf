/*
 * Drives the unit upkeep buttons on real sheet windows. The faculty sheet sta2kar (sheet 2) and
 * the training-site sheet sta3kep (sheet 3) are opened as the register opens them, names are typed
 * into the unit choice box, and the add, rename, delete and address-copy buttons are clicked with
 * scripted message-box answers. Each test checks the messages in order, the Intezmenyek rows, the
 * sheet's stored unit, the window's chosen unit and code box, and the status texts captured by
 * RecordingStatus. The fixture adds user-added sites 03 and 04 under faculty 1010100 and makes
 * sheet 3 hold site 1010103.
 */
#include "units_fixture.h"

#include "engine/table_helper_widgets.h"
#include "engine/choice_box.h"
#include "sheets/sheet_window.h"
#include "sheets/unit_upkeep_buttons.h"
#include "support/recording_status.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>

#include <memory>

namespace {

// The faculty sheet 2 and the training-site sheet 3 of the fixture, opened as
// the register opens them, with the upkeep buttons connected.
class UnitUpkeepWindow : public UnitsNotesTest {
protected:
    UnitUpkeepWindow()
    {
        InstallUnitUpkeep();
        // User-added units of the faculty 1010100: its sites 03 and 04.
        folder_.sql(QStringLiteral(
            "INSERT INTO Intezmenyek (Azonosito, Tipus, Rnint, Rnkar, Nev, UtolagFelvett) VALUES "
            "(1010103, 'H', 'DTE', 'ÁJK', 'Sajat hely', 1), (1010104, 'H', 'DTE', 'ÁJK', 'Masik sajat hely', 1);"
            "UPDATE sta3kep SET a03g02c01 = 1010103 WHERE l_id = 3;"));
    }
    // Destroys the sheet window in the body, before the base fixture is torn down.
    ~UnitUpkeepWindow() override { window_.reset(); }

    // Follows the register's order: link ids, tag, layout, data load, show, then activation so key
    // clicks reach the window. Each call replaces any earlier window.
    SheetWindow* open(const char* table, int32_t lapId, int32_t kapcsId)
    {
        window_.reset(createSheetWindow(QString::fromLatin1(table)));
        window_->LapID = lapId;
        window_->KapcsID = kapcsId;
        window_->setTag("0");
        InitPanelFormLayout(*window_);
        window_->LoadSTAFormData();
        window_->showWindow();
        QApplication::setActiveWindow(window_->frame());
        return window_.get();
    }
    void typeName(ChoiceBox* list, const QString& name)
    {
        // Selects the line's text so the typed name replaces it instead of being appended.
        list->lineEdit()->selectAll();
        QTest::keyClicks(list->lineEdit(), name);
    }

    RecordingStatus status_;
    std::unique_ptr<SheetWindow> window_;
};

TEST_F(UnitUpkeepWindow, AddedFacultyBecomesTheChosenUnit)
{
    // Faculties 01 to 03 exist, so the new faculty is 1010400 with seat site 1010401. The window's
    // FacultyID, list column 2 and code box (101-04-00) all follow it.
    SheetWindow* w = open("sta2kar", 2, 1);
    ChoiceBox* list = w->cbx("a02g01", 0);
    typeName(list, "Zold Kar");
    messages_.answer(MsgResult::Yes);
    QTest::mouseClick(w->cmdKarCombo(0), Qt::LeftButton);
    ASSERT_EQ(messages_.texts(), QStringList({"Kar felvitele előtt egyeztessen az intézménnyel! Biztosan folytatja?",
                                              "Az új kar felvétele sikerült !"}));
    EXPECT_EQ(messages_.shown()[0].buttons, MsgButtons::YesNo);
    EXPECT_EQ(messages_.shown()[0].icon, MsgIcon::Question);
    EXPECT_EQ(count("Azonosito = 1010400 AND Nev = 'Zold Kar'"), 1);
    EXPECT_EQ(count("Azonosito = 1010401 AND Nev = 'Zold Kar, képzési hely székhelyen'"), 1);
    EXPECT_EQ(w->FacultyID, 1010400);
    EXPECT_EQ(list->column(2).toLongLong(), 1010400);
    EXPECT_EQ(w->tbx("a02g01", 0)->text(), "101-04-00");
    EXPECT_TRUE(w->cmdbutton(0)->isEnabled());
    // A progress text appears during the save and the status is empty at the end.
    EXPECT_TRUE(status_.texts.contains("Új kar mentése folyamatban..."));
    EXPECT_EQ(status_.texts.last(), "");
    // The sheet still holds its own faculty until it is saved.
    EXPECT_EQ(value("SELECT a02g01c01 FROM sta2kar WHERE l_id = 2").toLongLong(), 1010100);
}

TEST_F(UnitUpkeepWindow, RefusedAddsChangeNothing)
{
    // A No stops right after the question. A blank name and an existing name in other case with
    // spaces are refused after Yes, and no case adds a unit.
    SheetWindow* w = open("sta2kar", 2, 1);
    ChoiceBox* list = w->cbx("a02g01", 0);
    const qlonglong units = count("1");
    const struct {
        const char* name;
        MsgResult answer;
        QStringList texts;
    } cases[] = {
        {"Zöld Kar", MsgResult::No, {"Kar felvitele előtt egyeztessen az intézménnyel! Biztosan folytatja?"}},
        {"   ", MsgResult::Yes, {"Kar felvitele előtt egyeztessen az intézménnyel! Biztosan folytatja?", "Irja be a kar nevét !"}},
        {" műszaki tudományi kar ", MsgResult::Yes,
         {"Kar felvitele előtt egyeztessen az intézménnyel! Biztosan folytatja?",
          "Ilyen nevű kar már tartozik az intézményhez, nem veheti fel !"}},
    };
    for (const auto& c : cases) {
        messages_.clear();
        status_.texts.clear();
        list->lineEdit()->setText(QString::fromUtf8(c.name));
        messages_.answer(c.answer);
        QTest::mouseClick(w->cmdKarCombo(0), Qt::LeftButton);
        EXPECT_EQ(messages_.texts(), c.texts) << c.name;
        EXPECT_EQ(count("1"), units);
        // A No must leave no text in the status bar, since leaving the box only empties it.
        if (c.answer == MsgResult::No) {
            EXPECT_TRUE(status_.texts.join(QString()).isEmpty()) << "the box's leave only empties the line";
        }
    }
}

TEST_F(UnitUpkeepWindow, SiteRenameAndDelete)
{
    // Rename refuses a sibling's name regardless of case and spaces, then stores the trimmed new
    // name with its quotes. Delete clears the sheet's site, the list choice and the code box.
    SheetWindow* w = open("sta3kep", 3, 2);
    ChoiceBox* list = w->cbx("a03g02", 0);
    // The sheet opens holding the site the fixture set.
    ASSERT_EQ(w->SiteID, 1010103);
    ASSERT_TRUE(w->cmdKepCombo(1)->isEnabled());

    typeName(list, " masik Sajat hely");
    messages_.answer(MsgResult::Yes);
    QTest::mouseClick(w->cmdKepCombo(1), Qt::LeftButton);
    EXPECT_EQ(messages_.texts().last(), "Ilyen nevű képzési hely már tartozik az adott karhoz más azonosítóval !")
        << messages_.texts().join("|").toStdString();

    messages_.clear();
    typeName(list, " Uj 'sajat' hely ");
    messages_.answer(MsgResult::Yes);
    QTest::mouseClick(w->cmdKepCombo(1), Qt::LeftButton);
    EXPECT_EQ(messages_.texts().last(), "A képzési hely nevének módosítása sikerült !");
    EXPECT_EQ(value("SELECT Nev FROM Intezmenyek WHERE Azonosito = 1010103").toString(), "Uj 'sajat' hely");
    EXPECT_EQ(list->column(2).toLongLong(), 1010103);
    EXPECT_EQ(w->tbx("a03g02", 0)->text(), "101-01-03");

    messages_.clear();
    messages_.answer(MsgResult::Yes);
    QTest::mouseClick(w->cmdKepCombo(2), Qt::LeftButton);
    EXPECT_EQ(messages_.texts(),
              QStringList({"Biztos benne, hogy törli a kiválasztott képzési helyet? (Törlés előtt egyeztessen a karral!)",
                           "A képzési hely törölve !"}));
    EXPECT_EQ(count("Azonosito = 1010103"), 0);
    EXPECT_EQ(value("SELECT a03g02c01 FROM sta3kep WHERE l_id = 3").toLongLong(), 0);
    EXPECT_EQ(list->listIndex(), -1);
    EXPECT_EQ(w->tbx("a03g02", 0)->text(), "");
}

TEST_F(UnitUpkeepWindow, AddressCopyFillsTheBoxesAndEnablesSave)
{
    folder_.sql(QStringLiteral("UPDATE Intezmenyek SET Telefon_01 = NULL, Szekhely = 'Győr' WHERE Azonosito = 1010100;"));
    SheetWindow* w = open("sta3kep", 3, 2);
    // Puts text in box 6 to show that a NULL column clears it.
    w->tbx("a03g02", 6)->setText("régi");
    QTest::mouseClick(w->cmdLoadAddress, Qt::LeftButton);
    EXPECT_EQ(w->tbx("a03g02", 2)->text(), "9026");
    EXPECT_EQ(w->tbx("a03g02", 3)->text(), "Győr");
    EXPECT_EQ(w->tbx("a03g02", 6)->text(), "");
    EXPECT_EQ(w->tbx("a03g02", 9)->text(), "(96) 503-299");
    // The copy enables save (button 0) and leaves button 2 disabled.
    EXPECT_TRUE(w->cmdbutton(0)->isEnabled());
    EXPECT_FALSE(w->cmdbutton(2)->isEnabled());
}

} // namespace

// Every refusal of the faculty window, and every No, leaves the units as they were.
TEST_F(UnitUpkeepWindow, FacultyRefusalsAndNoChangeNothing)
{
    // A second faculty, 1010500, provides a sibling name for the rename duplicate case.
    folder_.sql(QStringLiteral("INSERT INTO Intezmenyek (Azonosito, Tipus, Rnint, Nev) VALUES (1010500, 'K', 'DTE', 'Masik Kar');"));
    SheetWindow* w = open("sta2kar", 2, 1);
    ChoiceBox* list = w->cbx("a02g01", 0);
    typeName(list, "Zold Kar");
    messages_.answer(MsgResult::Yes);
    // Adds a faculty with its seat site first, so rename and delete are enabled and delete can be
    // refused because a site belongs to it.
    QTest::mouseClick(w->cmdKarCombo(0), Qt::LeftButton);
    ASSERT_EQ(w->FacultyID, 1010400);
    ASSERT_TRUE(w->cmdKarCombo(1)->isEnabled());
    ASSERT_TRUE(w->cmdKarCombo(2)->isEnabled());

    const QString renameQuestion = "Biztos benne, hogy módosítja a kiválasztott kar nevét? (Módosítás előtt egyeztessen "
                                   "az intézménnyel!)";
    const QString deleteQuestion = "Biztos benne, hogy törli a kiválasztott kart? (Törlés előtt egyeztessen az "
                                   "intézménnyel!)";
    const struct {
        int button;
        const char* typed; // nullptr: the list keeps the chosen faculty
        MsgResult answer;
        QStringList texts;
    } cases[] = {
        {1, "Uj nev", MsgResult::No, {renameQuestion}},
        {1, "   ", MsgResult::Yes, {renameQuestion, "Irja be a kar nevét !"}},
        {1, " masik KAR ", MsgResult::Yes,
         {renameQuestion, "Ilyen nevű kar már tartozik az intézményhez más azonosítóval !"}},
        {2, nullptr, MsgResult::No, {deleteQuestion}},
        {2, nullptr, MsgResult::Yes, {deleteQuestion, "Ezt a kart nem törölheti, amíg tartozik hozzá képzési hely !"}},
        {2, "Nincs ilyen kar", MsgResult::Yes, {}},
    };
    // Snapshot of every unit id and name under the institution, compared after each case.
    const auto units = [this] {
        return value("SELECT group_concat(Azonosito || ' ' || Nev, '|') FROM Intezmenyek WHERE Azonosito BETWEEN "
                     "1010000 AND 1019999")
            .toString();
    };
    const QString before = units();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.texts.join('|').toStdString());
        messages_.clear();
        RegisterReloadNeeded = false;
        // Reselects the added faculty by its id in list column 2, since an earlier case may have
        // retyped the list.
        const int chosen = int(LookupListColumn(list, 2, 1010400, -1).toInt());
        list->setListIndex(chosen);
        // A typed name that matches no faculty makes delete show no message, as the last case
        // expects.
        if (c.typed)
            typeName(list, QString::fromUtf8(c.typed));
        status_.texts.clear();
        ASSERT_TRUE(w->cmdKarCombo(c.button)->isEnabled());
        messages_.answer(c.answer);
        QTest::mouseClick(w->cmdKarCombo(c.button), Qt::LeftButton);
        EXPECT_EQ(messages_.texts(), c.texts);
        EXPECT_EQ(units(), before);
        EXPECT_FALSE(RegisterReloadNeeded);
        // Leaving the list empties the status bar; a No shows no progress text.
        QStringList progress = status_.texts;
        progress.removeAll(QString());
        if (c.answer == MsgResult::No) {
            EXPECT_TRUE(progress.isEmpty()) << progress.join('|').toStdString();
        }
    }

    // A full institution takes no more faculties.
    QStringList faculties;
    // With faculties 01 to 05 present, 06 to 99 fill every faculty number.
    for (int k = 6; k <= 99; ++k)
        faculties << QStringLiteral("(%1, 'K', 'DTE', 'Kar %2')").arg(kInstitution + 100 * k).arg(k);
    folder_.sql(QStringLiteral("INSERT INTO Intezmenyek (Azonosito, Tipus, Rnint, Nev) VALUES %1;").arg(faculties.join(',')));
    const qlonglong full = count("1");
    messages_.clear();
    typeName(list, "Szazadik Kar");
    messages_.answer(MsgResult::Yes);
    QTest::mouseClick(w->cmdKarCombo(0), Qt::LeftButton);
    EXPECT_EQ(messages_.texts(), QStringList({"Kar felvitele előtt egyeztessen az intézménnyel! Biztosan folytatja?",
                                              "Nem vehet fel több kart az intézményhez !"}));
    // The limit message is shown without an icon, unlike the Question icon of the confirmation.
    EXPECT_EQ(messages_.shown().back().icon, MsgIcon::None);
    EXPECT_EQ(count("1"), full);
    EXPECT_EQ(status_.texts.last(), "");
}
