/*
 * Drives sheet windows with simulated keys and clicks to check how their choice boxes behave:
 * which keys clear a committed selection, when browsing commits, when typed text keeps focus, and
 * when a unit locks. Each test builds data through the fixture, opens a SheetWindow with
 * open(kind, sheet id, parent id), and then reads widget state, the fixture's messages or the
 * database. press sends one key through QTest, so focus moves and popups follow the widgets' own
 * handling. Several steps hide the popup so the next key reaches the box and not its list.
 */
#include "sheets_fixture.h"

#include "core/globals.h"
#include "platform/database.h"
#include "platform/line_entry.h"
#include "engine/choice_box.h"
#include "register/sheet_hierarchy.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QTest>

namespace {

void press(QWidget* w, Qt::Key key) { QTest::keyClick(w, key); }

// Moves the box down until its entry holds the id in the given column.
void browseTo(ChoiceBox* box, int column, int32_t id)
{
    // The loop stops after twelve presses, so an entry that never appears ends at the assertion
    // below instead of looping forever.
    for (int i = 0; i < 12 && box->column(column).toLongLong() != id; ++i)
        press(box, Qt::Key_Down);
    ASSERT_EQ(box->column(column).toLongLong(), id);
}

void typeInto(QWidget* box, const QString& text)
{
    // Focus is set first so the typed keys go through this box's own key handling.
    box->setFocus();
    typeText(box, text);
}

} // namespace

TEST_F(SheetsTest, ClearingKeysPerBox)
{
    buildTree();
    // Each case names a box by its control name and lists the keys that must clear its committed
    // selection; every other key in keys must leave it committed.
    struct Box {
        SheetKind kind;
        int32_t lapId;
        int32_t kapcsId;
        const char* name;
        QList<int> clearing;
    };
    // The paging keys clear every box in the list; some boxes also clear on Backspace or Delete.
    const QList<int> paging{Qt::Key_PageUp, Qt::Key_PageDown, Qt::Key_End, Qt::Key_Home, Qt::Key_Up, Qt::Key_Down};
    const std::vector<Box> boxes{
        {SheetKind::Institution, 1, 0, "cbx_a01g01(0)", paging},
        {SheetKind::Institution, 1, 0, "cbx_a01g02(1)", paging + QList<int>{Qt::Key_Backspace, Qt::Key_Delete}},
        {SheetKind::Faculty, 2, 1, "cbx_a02g01(0)", paging + QList<int>{Qt::Key_Delete}},
        {SheetKind::Faculty, 2, 1, "cbx_a02g02(1)", paging + QList<int>{Qt::Key_Backspace, Qt::Key_Delete}},
        {SheetKind::Site, 3, 2, "cbx_a03g02(0)", paging + QList<int>{Qt::Key_Backspace, Qt::Key_Delete}},
        {SheetKind::Division, 4, 3, "cbx_a04g02(0)", paging},
    };
    // Every sheet in the tree has a sheet under it, and a sheet with children disables its unit
    // box, as SheetWithChildrenLocksItsUnit checks; the units are unlocked first so the boxes take
    // keys.
    unlockUnits();
    const QList<int> keys{Qt::Key_Backspace, Qt::Key_PageUp, Qt::Key_PageDown, Qt::Key_End, Qt::Key_Home,
                          Qt::Key_Up,        Qt::Key_Down,   Qt::Key_Delete,   Qt::Key_Left, Qt::Key_Right};
    for (const Box& b : boxes) {
        SheetWindow* w = open(b.kind, b.lapId, b.kapcsId);
        auto* box = static_cast<ChoiceBox*>(w->control(b.name));
        box->setFocus();
        box->hidePopup();
        for (int key : keys) {
            // The flag is set before each key so the expectation reads only that key's effect. For
            // example, Delete must clear cbx_a02g01(0), but Backspace must not.
            w->SelectionCommitted = true;
            press(box, Qt::Key(key));
            // Hiding the popup after each key sends the next key to the box and not to an open
            // list.
            box->hidePopup();
            EXPECT_EQ(w->SelectionCommitted, !b.clearing.contains(key)) << b.name << " key " << key;
        }
    }
}

TEST_F(SheetsTest, BrowsingCommitsNothingAndEnterFillsTheHeader)
{
    buildTree();
    // The new faculty sheet 6 has no unit yet, so the head box and the save button start disabled.
    ASSERT_EQ(InsertSTA("STA2KAR", kInstitution, 1, 0), 6);
    SheetWindow* w = open(SheetKind::Faculty, 6, 1);
    ChoiceBox* faculty = w->cbx("a02g01", 0);
    EXPECT_FALSE(w->cbx("a02g02", 1)->isEnabled());
    EXPECT_FALSE(w->cmdbutton(0)->isEnabled());
    faculty->setFocus();
    // Down moves the entry to the next faculty but only shows it: the header text stays empty and
    // save stays off.
    press(faculty, Qt::Key_Down);
    EXPECT_EQ(faculty->column(2).toInt(), 1010200);
    EXPECT_TRUE(w->tbx("a02g01", 0)->text().isEmpty());
    EXPECT_FALSE(w->cmdbutton(0)->isEnabled());
    // Return commits the entry. It fills the code, the short name and the head, sets FacultyID,
    // enables save and moves focus to the head field.
    press(faculty, Qt::Key_Return);
    EXPECT_EQ(w->tbx("a02g01", 0)->text(), "101-02-00");
    EXPECT_EQ(w->tbx("a02g01", 1)->text(), "DTE-BTK");
    EXPECT_EQ(w->tbx("a02g02", 0)->text(), "Dr. Vámosi Hajnalka");
    EXPECT_EQ(w->FacultyID, 1010200);
    EXPECT_TRUE(w->cmdbutton(0)->isEnabled());
    EXPECT_TRUE(w->cmdKarCombo(0)->isEnabled());
    EXPECT_FALSE(w->cmdKarCombo(1)->isEnabled()); // a shipped faculty
    EXPECT_TRUE(w->tbx("a02g02", 0)->hasFocus());
}

TEST_F(SheetsTest, TypedTextRefusesTheFirstLeaveOnly)
{
    buildTree();
    ASSERT_EQ(InsertSTA("STA2KAR", kInstitution, 1, 0), 6);
    SheetWindow* w = open(SheetKind::Faculty, 6, 1);
    ChoiceBox* faculty = w->cbx("a02g01", 0);
    typeInto(faculty, "Ú");
    EXPECT_FALSE(w->cmdKarCombo(0)->isEnabled()); // the text before the first key was empty
    // Once the box already held text before a key, the add button is on.
    typeText(faculty, "j kar");
    EXPECT_TRUE(w->cmdKarCombo(0)->isEnabled());
    // With text that matches no entry, the first Tab is refused and keeps focus; the second Tab
    // leaves, still without filling the header.
    press(faculty, Qt::Key_Tab);
    EXPECT_TRUE(faculty->hasFocus());
    press(faculty, Qt::Key_Tab);
    EXPECT_FALSE(faculty->hasFocus());
    EXPECT_TRUE(w->tbx("a02g01", 0)->text().isEmpty());
    faculty->setFocus();
    press(faculty, Qt::Key_Return); // no entry matches: the add button takes over
    EXPECT_TRUE(w->cmdKarCombo(0)->hasFocus());
}

// A free-text position refuses the first Tab; the focus never left, so the
// list stays closed and the next keys are the box's, not the list's.
TEST_F(SheetsTest, APositionsRefusedLeaveKeepsItsListClosed)
{
    buildTree();
    ASSERT_EQ(InsertSTA("STA2KAR", kInstitution, 1, 0), 6);
    SheetWindow* w = open(SheetKind::Faculty, 6, 1);
    ChoiceBox* faculty = w->cbx("a02g01", 0);
    faculty->setFocus();
    press(faculty, Qt::Key_Down);
    // Committing a faculty moves focus to the head field, so the Tab below lands on the position
    // box, whose list opens when it gets focus.
    press(faculty, Qt::Key_Return);
    ASSERT_TRUE(w->tbx("a02g02", 0)->hasFocus());
    press(w->tbx("a02g02", 0), Qt::Key_Tab);
    ChoiceBox* position = w->cbx("a02g02", 1);
    ASSERT_TRUE(position->view()->isVisible());
    position->hidePopup();
    // The list is hidden first, so the typed text goes into the box and makes the next Tab a
    // refused leave.
    typeText(position, "dek");
    press(position, Qt::Key_Tab);
    EXPECT_TRUE(position->hasFocus());
    EXPECT_FALSE(position->view()->isVisible());
    press(position, Qt::Key_Tab);
    // The second Tab reaches the phone field. The final checks show that no typed text was lost or
    // taken by the list.
    QLineEdit* phone = w->tbx("a02g02", 2);
    ASSERT_TRUE(phone->hasFocus());
    typeText(phone, "0612345");
    press(phone, Qt::Key_Tab);
    typeText(w->tbx("a02g02", 3), "Nagy Ferenc");
    EXPECT_EQ(position->currentText(), "dek");
    EXPECT_EQ(phone->text(), "0612345");
    EXPECT_EQ(w->tbx("a02g02", 3)->text(), "Nagy Ferenc");
}

TEST_F(SheetsTest, SheetWithChildrenLocksItsUnit)
{
    buildTree();
    // Sheet 3 has a division under it, so its unit box, the Kvazi check box and its add button are
    // disabled, while its table button stays usable.
    SheetWindow* w = open(SheetKind::Site, 3, 2);
    EXPECT_FALSE(w->cbx("a03g02", 0)->isEnabled());
    EXPECT_FALSE(w->chkKvazi->isEnabled());
    EXPECT_FALSE(w->cmdKepCombo(0)->isEnabled());
    EXPECT_TRUE(w->tableButton("a03t27")->isEnabled());
    EXPECT_EQ(w->tbx("a03g01", 2)->text(), "DTE-ÁJK");
    // The limits follow the columns' declared sizes; DeclaredSizesAndDivisionCaptions reads
    // a03g02c02 as 4 wide.
    EXPECT_EQ(lineLengthLimit(w->cbx("a03g02", 0)->lineEdit()), 150);
    EXPECT_EQ(lineLengthLimit(w->tbx("a03g02", 2)), 4);
}

// The faculty's stored head also heads the other faculty, so choosing that
// one writes no header field anew; the box typed back to the stored faculty
// commits nothing. A site sheet hung under the faculty meanwhile: the stored
// faculty's code and short name come back, and the user is told.
TEST_F(SheetsTest, AChoiceThatRewroteNoHeaderFieldIsStillPutBack)
{
    buildTree();
    unlockUnits();
    ASSERT_TRUE(ExecuteSql("UPDATE sta2kar SET a02g02c01 = 'Dr. Vámosi Hajnalka', a02g02c02 = NULL"));
    SheetWindow* w = open(SheetKind::Faculty, 2, 1);
    ChoiceBox* faculty = w->cbx("a02g01", 0);
    faculty->setFocus();
    press(faculty, Qt::Key_Down);
    press(faculty, Qt::Key_Return);
    ASSERT_EQ(w->FacultyID, 1010200);
    faculty->setFocus();
    faculty->lineEdit()->selectAll();
    // Typing moves the box back to the stored faculty, 1010100, but commits nothing, so the header
    // still shows the other faculty's code.
    typeText(faculty, "Áll");
    ASSERT_EQ(faculty->column(2).toInt(), 1010100);
    ASSERT_EQ(w->tbx("a02g01", 0)->text(), "101-02-00");
    // With Kapcsolatok at 1 the faculty counts as having a child sheet, so its unit may no longer
    // change.
    ASSERT_TRUE(ExecuteSql("UPDATE sta2kar SET Kapcsolatok = 1"));

    messages.clear();
    // Activation puts back the stored faculty's id, code and short name, keeps the head field as
    // it was, and shows a single message.
    w->Form_Activate();
    EXPECT_EQ(w->FacultyID, 1010100);
    EXPECT_EQ(w->tbx("a02g01", 0)->text(), "101-01-00");
    EXPECT_EQ(w->tbx("a02g01", 1)->text(), "DTE-ÁJK");
    EXPECT_EQ(w->tbx("a02g02", 0)->text(), "Dr. Vámosi Hajnalka");
    EXPECT_EQ(messages.texts(),
              QStringList{"Az adatlaphoz közben képzési hely adatlap került, ezért a kar már nem módosítható. "
                          "Az adatlapon újra a mentett kar áll; a beírt adatok megmaradtak."});
}

// A new user fills and saves the five sheets of a fresh institution with the
// keyboard, then reopens each and finds the values.
TEST_F(SheetsTest, NewUserFillsAndSavesEverySheet)
{
    // The register starts with only an institution sheet that has no institution yet, so person
    // fields and table buttons start off.
    ASSERT_EQ(InsertSTA("STA1INT", 0, 0, 0), 1);
    SheetWindow* w = open(SheetKind::Institution, 1, 0);
    EXPECT_FALSE(w->tbx("a01g02", 0)->isEnabled());
    EXPECT_FALSE(w->tableButton("a01t24")->isEnabled());
    ChoiceBox* institution = w->cbx("a01g01", 0);
    institution->setFocus();
    // For the institution box, column 2 holds the institution id.
    browseTo(institution, 2, kInstitution);
    press(institution, Qt::Key_Return);
    EXPECT_EQ(w->tbx("a01g01", 0)->text(), "101-00-00");
    EXPECT_TRUE(w->tbx("a01g02", 0)->hasFocus());
    press(w->tbx("a01g02", 0), Qt::Key_Return);
    ChoiceBox* position = w->cbx("a01g02", 1);
    // Without a selected entry the position box opens its list on arrival.
    ASSERT_TRUE(position->view()->isVisible());
    position->hidePopup();
    // The spaces are typed on purpose: the stored position is read back below without them.
    typeText(position, "  rektor ");
    press(position, Qt::Key_Return);
    ASSERT_TRUE(w->tbx("a01g02", 2)->hasFocus());
    typeText(w->tbx("a01g02", 2), "(96) 503-100");
    press(w->tbx("a01g02", 2), Qt::Key_Return);
    typeText(w->tbx("a01g02", 3), "Bódi Ágnes");
    press(w->tbx("a01g02", 3), Qt::Key_Return);
    typeText(w->tbx("a01g02", 4), "gazdasági igazgató");
    // The first institution save chooses the global institution and creates its a01t24 rows, both
    // checked below.
    QTest::mouseClick(w->cmdbutton(0), Qt::LeftButton);
    EXPECT_EQ(messages.texts().last(), "Az adatlap mentése sikerült !");
    EXPECT_EQ(w->int_id->text(), "101-00-00");
    EXPECT_EQ(CurrentInstitutionID, kInstitution);
    EXPECT_EQ(scalarText("SELECT a01g02c02 FROM sta1int"), "rektor");
    EXPECT_GT(scalarInt("SELECT count(*) FROM a01t24 WHERE int_id = ?", {kInstitution}), 0);
    // Escape is pressed and the window is opened again, so the checks below read stored values and
    // not the widgets just edited.
    press(w->tbx("a01g02", 4), Qt::Key_Escape);
    w = open(SheetKind::Institution, 1, 0);
    EXPECT_EQ(w->tbx("a01g02", 3)->text(), "Bódi Ágnes");
    EXPECT_EQ(w->cbx("a01g02", 1)->currentText(), "rektor");
    EXPECT_EQ(w->windowTitle(), "[STA1INT] - Dunamenti Tudományegyetem [Azonosító : 101-00-00]");

    // Each next sheet is inserted under the one saved before it; ids 2 to 5 follow because nothing
    // else is inserted in between.
    ASSERT_EQ(InsertSTA("STA2KAR", kInstitution, 1, 0), 2);
    w = open(SheetKind::Faculty, 2, 1);
    ChoiceBox* faculty = w->cbx("a02g01", 0);
    faculty->setFocus();
    browseTo(faculty, 2, 1010100);
    press(faculty, Qt::Key_Return);
    press(w->tbx("a02g02", 0), Qt::Key_Return);
    w->cbx("a02g02", 1)->hidePopup();
    typeText(w->cbx("a02g02", 1), "dékán");
    press(w->cbx("a02g02", 1), Qt::Key_Return);
    press(w->tbx("a02g02", 2), Qt::Key_Return);
    typeText(w->tbx("a02g02", 3), "Kovács Ede");
    press(w->tbx("a02g02", 3), Qt::Key_Return);
    typeText(w->tbx("a02g02", 4), "előadó");
    // The click sets Kvazi, which the save stores as 1.
    w->chkKvazi->click();
    QTest::mouseClick(w->cmdbutton(0), Qt::LeftButton);
    EXPECT_EQ(messages.texts().last(), "Az adatlap mentése sikerült !");
    EXPECT_EQ(scalarInt("SELECT a02g01c01 FROM sta2kar WHERE l_id = 2"), 1010100);
    EXPECT_EQ(scalarInt("SELECT Kvazi FROM sta2kar WHERE l_id = 2"), 1);

    ASSERT_EQ(InsertSTA("STA3KEP", kInstitution, 2, 1), 3);
    w = open(SheetKind::Site, 3, 2);
    ChoiceBox* site = w->cbx("a03g02", 0);
    site->setFocus();
    browseTo(site, 2, 1010102);
    press(site, Qt::Key_Return);
    ASSERT_TRUE(w->tbx("a03g02", 2)->hasFocus());
    const QStringList address{"2800", "Tatabánya", "Gerecse utca", "41."};
    for (int i = 0; i < address.size(); ++i) {
        typeText(w->tbx("a03g02", 2 + i), address[i]);
        press(w->tbx("a03g02", 2 + i), Qt::Key_Return);
    }
    typeText(w->tbx("a03g03", 1), "igazgató");
    typeText(w->tbx("a03g03", 3), "Szabó Lili");
    typeText(w->tbx("a03g03", 4), "titkár");
    QTest::mouseClick(w->cmdbutton(0), Qt::LeftButton);
    EXPECT_EQ(messages.texts().last(), "Az adatlap mentése sikerült !");
    EXPECT_EQ(scalarText("SELECT a03g02c03 FROM sta3kep WHERE l_id = 3"), "Tatabánya");
    // This value was never typed on the site sheet; it came from choosing the site.
    EXPECT_EQ(scalarText("SELECT a03g03c01 FROM sta3kep WHERE l_id = 3"), "Dr. Hollósy Bence");

    ASSERT_EQ(InsertSTA("STA4TAG", kInstitution, 3, 2), 4);
    w = open(SheetKind::Division, 4, 3);
    EXPECT_EQ(w->windowTitle(), "[STA4TAG] - Kitöltetlen tagozati adatlap");
    ChoiceBox* division = w->cbx("a04g02", 0);
    division->setFocus();
    // The division box is matched on column 1, not column 2 as for the other unit boxes.
    browseTo(division, 1, 3);
    press(division, Qt::Key_Return);
    // After the division is committed, Return leaves focus on the save button, and the click below
    // saves.
    EXPECT_TRUE(w->cmdbutton(0)->hasFocus());
    QTest::mouseClick(w->cmdbutton(0), Qt::LeftButton);
    EXPECT_EQ(messages.texts().last(), "Az adatlap mentése sikerült !");
    const QString siteCaption = "[STA4TAG] - Állam- és Jogtudományi Kar, tatabányai képzési hely";
    // The 60-character limit covers the "[STA4TAG] - " prefix plus the site name, the same 12 + 48
    // that DivisionCaption is checked for.
    EXPECT_EQ(w->windowTitle(), siteCaption.left(60) + "... - levelező tagozat");
    EXPECT_TRUE(w->cmdbutton(2)->isEnabled());
    EXPECT_TRUE(w->tableButton("a04t01")->isEnabled());

    ASSERT_EQ(InsertSTA("STA4TAGokl", kInstitution, 4, 3), 5);
    // The graduates sheet shows its parent division's name and the site's short name.
    w = open(SheetKind::Graduates, 5, 4);
    EXPECT_EQ(w->tbx_a04g02->text(), "levelező");
    EXPECT_EQ(w->tbx("a04g01", 5)->text(), "DTE ÁJK Tatabánya");
}
