/*
 * Tests the sheet window at each level of the register tree. It covers the order in which
 * ValidContents reports faulty header fields, the window captions, the graduates window's link
 * back to its site sheet, the save and close prompts, and wheel scrolling. Each test builds the
 * tree through the fixture, opens one sheet, drives its widgets with QTest or direct setters, and
 * then reads the scripted message box, the recording status bar and the database. expectCases
 * drives the validation tests: it snapshots the list selections, restores a passing header before
 * each case, spoils one field and expects exactly one message.
 */
#include "sheets_fixture.h"

#include "core/globals.h"
#include "platform/database.h"
#include "engine/choice_box.h"
#include "register/sheet_hierarchy.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QClipboard>
#include <QScrollBar>
#include <QTest>
#include <QWheelEvent>

namespace {

// A phone number in the format the phone messages ask for, used as a passing value in the headers.
const QString kPhone = "06(80)111-222/123";

// Writes into the edit part of a ChoiceBox and treats any other control as a QLineEdit, so every
// control named in a case must be one or the other.
void setBoxText(QWidget* control, const QString& text)
{
    if (auto* box = qobject_cast<ChoiceBox*>(control))
        box->lineEdit()->setText(text);
    else
        static_cast<QLineEdit*>(control)->setText(text);
}

// One spoiled field: the control's object name, the text written into it, and the only message
// ValidContents may show for it.
struct Case {
    const char* control;
    const char* value; // nullptr: the unit box loses its selection
    QString message;
};

// Every case starts from a header that passes; one field is then spoiled.
void expectCases(SheetWindow* w, ScriptedMessages& messages, const std::vector<std::pair<const char*, QString>>& valid,
                 const std::vector<Case>& cases, MsgIcon icon = MsgIcon::Warning)
{
    // Selections are taken once, from the sheet as opened, so that restore can undo a case that
    // cleared a list; without this, every later case would stop at that empty list instead of its
    // own field.
    std::vector<std::pair<ChoiceBox*, int>> selections;
    for (ChoiceBox* box : w->findChildren<ChoiceBox*>())
        selections.emplace_back(box, box->listIndex());
    // Indices are reset before the texts, so the texts from valid are what the boxes hold when the
    // check runs.
    const auto restore = [&] {
        for (const auto& [box, index] : selections)
            box->setListIndex(index);
        for (const auto& [name, text] : valid)
            setBoxText(w->control(name), text);
    };
    for (const Case& c : cases) {
        restore();
        // unit is null for a plain line edit; a case with a null value must name a ChoiceBox,
        // because setListIndex is called on it unchecked.
        auto* unit = qobject_cast<ChoiceBox*>(w->control(c.control));
        if (!c.value)
            unit->setListIndex(-1);
        else
            setBoxText(w->control(c.control), c.value);
        // Cleared just before the check, so shown() holds only what this one ValidContents call
        // displayed.
        messages.clear();
        EXPECT_FALSE(w->ValidContents()) << c.control;
        // ASSERT ends the test on a wrong count, because shown()[0] below would otherwise read an
        // empty list.
        ASSERT_EQ(messages.shown().size(), 1u) << c.control;
        EXPECT_EQ(messages.shown()[0].text, c.message);
        EXPECT_EQ(messages.shown()[0].icon, icon);
        EXPECT_TRUE(messages.shown()[0].title.isEmpty());
        // A box whose list dropped has handed the focus to its list.
        EXPECT_TRUE(w->control(c.control)->hasFocus() || (unit && unit->view()->hasFocus())) << c.control;
        // Closes any list that the failed check dropped open, so that no popup holds the focus
        // when the next case starts.
        if (unit)
            unit->hidePopup();
    }
    // After the last case, the restored header must pass without a message; this proves the valid
    // values really pass.
    restore();
    messages.clear();
    EXPECT_TRUE(w->ValidContents());
    EXPECT_TRUE(messages.shown().empty());
}

} // namespace

// The institution's header is checked field by field with the unit list last. Whitespace-only text
// counts as empty, the second phone may be left empty, and a malformed one is refused.
TEST_F(SheetsTest, InstitutionChecksInOrder)
{
    buildTree();
    // Without this, a sheet with children keeps its unit list disabled, and the list could not
    // take the focus that the last case expects.
    unlockUnits();
    SheetWindow* w = open(SheetKind::Institution, 1, 0);
    // Shared tail of every phone message, appended to each field's own wording.
    const QString phone = "\nmegfelelő formátumban (pl. 06(80)111-222/123 ) !";
    expectCases(w, messages,
                {{"tbx_a01g02(0)", "Dr. Kerekes Albin"}, {"cbx_a01g02(1)", "rektor"}, {"tbx_a01g02(2)", kPhone},
                 {"tbx_a01g02(3)", "Bódi Ágnes"}, {"tbx_a01g02(4)", "gazdasági igazgató"}, {"tbx_a01g02(5)", ""}},
                {{"tbx_a01g02(0)", "  ", "Adja meg az intézmény felelős vezetőjének nevét !"},
                 {"cbx_a01g02(1)", "   ", "Adja meg az intézmény felelős vezetőjének beosztását !"},
                 {"tbx_a01g02(2)", "06(80", "Adja meg az intézmény felelős vezetőjének telefonszámát" + phone},
                 {"tbx_a01g02(3)", "", "Adja meg az intézmény gazdasági vezetőjének nevét !"},
                 {"tbx_a01g02(4)", "", "Adja meg az intézmény gazdasági vezetőjének beosztását !"},
                 {"tbx_a01g02(5)", "1)2(", "Adja meg az intézmény gazdasági vezetőjének telefonszámát" + phone},
                 {"cbx_a01g01(0)", nullptr, "Ki kell választania az intézményt !"}});
}

// Same order on the faculty sheet, with faculty wording; here both phones are filled when valid
// and a single space fails the position box.
TEST_F(SheetsTest, FacultyChecksInOrder)
{
    buildTree();
    unlockUnits();
    SheetWindow* w = open(SheetKind::Faculty, 2, 1);
    const QString phone = "\nmegfelelő formátumban (pl. 06(80)111-222/123 ) !";
    expectCases(w, messages,
                {{"tbx_a02g02(0)", "Dr. Szalontai Ildikó"}, {"cbx_a02g02(1)", "dékán"}, {"tbx_a02g02(2)", kPhone},
                 {"tbx_a02g02(3)", "Kovács Ede"}, {"tbx_a02g02(4)", "tanulmányi előadó"}, {"tbx_a02g02(5)", kPhone}},
                {{"tbx_a02g02(0)", "", "Ki kell töltenie az kar felelős vezetőjének nevét !"},
                 {"cbx_a02g02(1)", " ", "Ki kell választania az kar felelős vezetőjének beosztását !"},
                 {"tbx_a02g02(2)", "x", "Adja meg az kar felelős vezetőjének telefonszámát" + phone},
                 {"tbx_a02g02(3)", "", "Ki kell töltenie a kitöltő nevét !"},
                 {"tbx_a02g02(4)", "", "Ki kell töltenie a kitöltő beosztását !"},
                 {"tbx_a02g02(5)", "(", "Adja meg a kitöltő telefonszámát" + phone},
                 {"cbx_a02g01(0)", nullptr, "Ki kell választania a kart !"}});
}

// The site list is checked first here, before the address, the phones, the fax and the two people.
// The second and third phones and the last phone may be empty, but a lone bracket or letter is
// refused. The fax message has no phone tail.
TEST_F(SheetsTest, SiteChecksInOrder)
{
    buildTree();
    unlockUnits();
    SheetWindow* w = open(SheetKind::Site, 3, 2);
    const QString phone = "\nmegfelelő formátumban (pl. 06(80)111-222/123 ) !";
    // Only the listed controls are rewritten between cases; a03g02(0) and a03g02(1) get only the
    // list indices that restore puts back.
    std::vector<std::pair<const char*, QString>> valid{
        {"tbx_a03g02(2)", "9026"}, {"tbx_a03g02(3)", "Győr"}, {"tbx_a03g02(4)", "Rábaparti sétány"},
        {"tbx_a03g02(5)", "14."},  {"tbx_a03g02(6)", kPhone}, {"tbx_a03g02(7)", ""},
        {"tbx_a03g02(8)", ""},     {"tbx_a03g02(9)", kPhone}, {"tbx_a03g03(0)", "Dr. Szalontai Ildikó"},
        {"tbx_a03g03(1)", "igazgató"}, {"tbx_a03g03(2)", kPhone}, {"tbx_a03g03(3)", "Kovács Ede"},
        {"tbx_a03g03(4)", "előadó"}, {"tbx_a03g03(5)", ""}};
    expectCases(w, messages, valid,
                {{"cbx_a03g02(0)", nullptr,
                  "Mentés előtt ki kell választania a képzési helyet a listából !\nHa nincs kiválasztható képzési hely, "
                  "vegyen fel egy újat !"},
                 {"tbx_a03g02(2)", "", "Adja meg az irányítószámot !"},
                 {"tbx_a03g02(3)", "", "Adja meg a települést !"},
                 {"tbx_a03g02(4)", "", "Adja meg az utcát !"},
                 {"tbx_a03g02(5)", "", "Adja meg a házszámot !"},
                 {"tbx_a03g02(6)", "a", "Adja meg a képzési hely 1.telefonszámát" + phone},
                 {"tbx_a03g02(7)", "(", "Adja meg a képzési hely 2.telefonszámát" + phone},
                 {"tbx_a03g02(8)", ")", "Adja meg a képzési hely 3.telefonszámát" + phone},
                 {"tbx_a03g02(9)", "f", "Adja meg a képzési hely faxszámát megfelelő formátumban !"},
                 {"tbx_a03g03(0)", "", "Adja meg a képzési hely felelős vezetőjének nevét !"},
                 {"tbx_a03g03(1)", "", "Adja meg a képzési hely felelős vezetőjének beosztását !"},
                 {"tbx_a03g03(2)", "x", "Adja meg a képzési hely felelős vezetőjének telefonszámát" + phone},
                 {"tbx_a03g03(3)", "", "Adja meg a kitöltő nevét !"},
                 {"tbx_a03g03(4)", "", "Adja meg a kitöltő beosztását !"},
                 {"tbx_a03g03(5)", "(", "Adja meg a kitöltő telefonszámát" + phone}});
}

// Checks the division caption, which is built from the faculty, site and division names. The
// division list is locked because graduates sheet 5 hangs under sheet 4. Once the division is
// emptied in the database, the caption falls back and a04t12 turns off.
TEST_F(SheetsTest, DivisionCheckAndCaptions)
{
    buildTree();
    SheetWindow* w = open(SheetKind::Division, 4, 3);
    EXPECT_EQ(w->windowTitle(), "[STA4TAG] - Állam- és Jogtudományi Kar, győri képzési hely - nappali tagozat");
    EXPECT_FALSE(w->cbx("a04g02", 0)->isEnabled()); // a graduates sheet hangs under it
    EXPECT_TRUE(w->tableButton("a04t01")->isEnabled());
    EXPECT_EQ(w->tbx("a04g01", 2)->text(), "DTE-ÁJK");
    EXPECT_EQ(w->tbx("a04g01", 4)->text(), "101-01-01");
    // Enabled by hand because unlockUnits was not called; a disabled list could not take the focus
    // that expectCases checks. This level's message comes with no icon.
    w->cbx("a04g02", 0)->setEnabled(true);
    expectCases(w, messages, {}, {{"cbx_a04g02(0)", nullptr, "Ki kell választania a tagozatot !"}}, MsgIcon::None);

    // Clears the division code and the child count straight in the table, so LoadSTAFormData must
    // rebuild the caption, the selection and the buttons from stored data alone.
    ASSERT_TRUE(ExecuteSql("UPDATE sta4tag SET a04g02c01 = 0, Kapcsolatok = 0 WHERE l_id = 4"));
    w->LoadSTAFormData();
    EXPECT_EQ(w->windowTitle(), "[STA4TAG] - Kitöltetlen tagozati adatlap");
    EXPECT_EQ(w->cbx("a04g02", 0)->listIndex(), -1);
    EXPECT_FALSE(w->tableButton("a04t12")->isEnabled());
}

// The graduates window is opened for sheet 5 with parent 4, yet kapcs_id shows 3, the site sheet
// above its division. It has three command buttons, the first labelled for checking rather than
// saving, and its a04t13 button carries an okl suffix.
TEST_F(SheetsTest, GraduatesWindowShowsItsSiteSheetAndHasNoSave)
{
    buildTree();
    SheetWindow* w = open(SheetKind::Graduates, 5, 4);
    // The prefix and the site's name make 61 characters: cut to 60.
    EXPECT_EQ(w->windowTitle(), "[STA4TAGokl] - Állam- és Jogtudományi Kar, győri képzési hel... - nappali tagozat (oklevelesek)");
    EXPECT_EQ(w->kapcs_id->text(), "3");
    EXPECT_EQ(w->tbx_a04g02->text(), "nappali");
    EXPECT_EQ(w->cmdbutton(0)->text(), "Vizsgálat");
    EXPECT_EQ(w->cmdbutton.count(), 3);
    ASSERT_TRUE(w->tableButton("a04t13"));
    EXPECT_EQ(w->tableButton("a04t13")->objectName(), "cmd_a04t13okl");
    // Records the hook's arguments: the sheet id, whether the table is sta3kep (1 or 0), and that
    // sheet's parent id.
    int32_t opened[3] = {};
    sheetWindowHooks().openSheet = [&](SheetWindow&, int32_t lapId, const QString& table, int32_t kapcsId) {
        opened[0] = lapId;
        opened[1] = table == "sta3kep";
        opened[2] = kapcsId;
    };
    QTest::mouseDClick(w->kapcs_id, Qt::LeftButton);
    // Reset right after the click so that no later test calls a lambda that captures this test's
    // stack array.
    sheetWindowHooks().openSheet = nullptr;
    EXPECT_EQ(opened[0], 3);
    EXPECT_EQ(opened[1], 1);
    EXPECT_EQ(opened[2], 2);
}

// Save flow of the faculty sheet: key and paste filtering on the phone field, trimming when the
// field loses focus, the confirm prompt answered No and then accepted, and what a completed save
// writes and resets.
TEST_F(SheetsTest, SaveSequenceAskAndReload)
{
    buildTree();
    // Fills every required field except the phone and marks the sheet checked, so the phone is the
    // only edit and the save can be seen to clear Ellenorizve.
    ASSERT_TRUE(ExecuteSql("UPDATE sta2kar SET a02g02c01 = 'Dr. Szalontai Ildikó', a02g02c02 = 'dékán', "
                           "a02g02c04 = 'Kovács Ede', a02g02c05 = 'előadó', Ellenorizve = 1 WHERE l_id = 2"));
    SheetWindow* w = open(SheetKind::Faculty, 2, 1);
    QPushButton* save = w->cmdbutton(0);
    EXPECT_FALSE(save->isEnabled());
    QLineEdit* phone = w->tbx("a02g02", 2);
    phone->setFocus();
    // Focusing a field shows its column name and label in the status bar.
    EXPECT_EQ(status.texts.last(), "Mező : a02g02c03 (Telefonszám)");
    typeText(phone, "x");
    EXPECT_TRUE(phone->text().isEmpty());
    EXPECT_FALSE(save->isEnabled()); // a refused key changes nothing
    // A paste containing a refused character is rejected whole, not filtered, so "96 x" leaves the
    // field empty.
    QApplication::clipboard()->setText("96 x");
    phone->paste();
    EXPECT_TRUE(phone->text().isEmpty());
    EXPECT_FALSE(save->isEnabled()); // nor does a refused paste
    // Spaces and slashes pass. The text becomes " 96/", then " 96/503-200 " after typing, and
    // "96/503-200" once trimmed on leaving.
    QApplication::clipboard()->setText(" 96/");
    phone->paste();
    EXPECT_TRUE(save->isEnabled()); // a paste changes the sheet as keys do
    typeText(phone, "503-200 ");
    EXPECT_TRUE(save->isEnabled());
    // Button 2 stays off while there are unsaved changes and turns on after the save.
    EXPECT_FALSE(w->cmdbutton(2)->isEnabled());
    w->tbx("a02g02", 3)->setFocus();
    EXPECT_EQ(phone->text(), "96/503-200"); // trimmed on leaving
    EXPECT_TRUE(status.texts.contains(QString()));

    // The first click is answered No: nothing is stored, save stays on, and the prompt opens with
    // button 1 as its default.
    messages.answer(MsgResult::No);
    QTest::mouseClick(save, Qt::LeftButton);
    ASSERT_EQ(messages.texts(), QStringList{"Biztos benne, hogy menti az adatlapot ?"});
    EXPECT_EQ(messages.shown()[0].defaultButton, 1);
    EXPECT_TRUE(save->isEnabled());
    EXPECT_TRUE(scalarText("SELECT a02g02c03 FROM sta2kar WHERE l_id = 2").isEmpty());

    messages.clear();
    status.texts.clear();
    // Lowered first so the save itself can be seen to raise it.
    RegisterReloadNeeded = false;
    QTest::mouseClick(save, Qt::LeftButton);
    // A completed save stores the phone, clears the Ellenorizve flag set above and rebuilds the
    // caption with the unit's identifier.
    EXPECT_EQ(messages.texts(), (QStringList{"Biztos benne, hogy menti az adatlapot ?", "Az adatlap mentése sikerült !"}));
    EXPECT_TRUE(status.texts.contains("Az adatlap mentése folyamatban..."));
    EXPECT_TRUE(status.texts.last().isEmpty());
    EXPECT_FALSE(save->isEnabled());
    EXPECT_TRUE(w->cmdbutton(2)->isEnabled());
    EXPECT_TRUE(RegisterReloadNeeded);
    EXPECT_EQ(scalarText("SELECT a02g02c03 FROM sta2kar WHERE l_id = 2"), "96/503-200");
    EXPECT_EQ(scalarInt("SELECT Ellenorizve FROM sta2kar WHERE l_id = 2"), 0);
    EXPECT_EQ(w->windowTitle(), "[STA2KAR] - Állam- és Jogtudományi Kar [Azonosító : 101-01-00]");
}

// Escape on a changed sheet asks before closing: Cancel keeps the window open, No closes it
// without saving.
TEST_F(SheetsTest, EscapeAsksAboutUnsavedChanges)
{
    buildTree();
    SheetWindow* w = open(SheetKind::Faculty, 2, 1);
    QLineEdit* name = w->tbx("a02g02", 3);
    name->setFocus();
    // A single Delete in the filled name field is enough to mark the sheet changed.
    QTest::keyClick(name, Qt::Key_Delete);
    EXPECT_TRUE(w->cmdbutton(0)->isEnabled());
    messages.answer(MsgResult::Cancel);
    QTest::keyClick(name, Qt::Key_Escape);
    EXPECT_EQ(messages.texts(), QStringList{"Az adatlap tartalma megváltozott, menti az adatlapot mielőtt bezárja ?"});
    EXPECT_TRUE(w->isVisible());
    messages.answer(MsgResult::No);
    QTest::keyClick(name, Qt::Key_Escape);
    EXPECT_FALSE(w->isVisible());
}

// The wheel scrolls a sheet taller than its window wherever the pointer
// rests; over a closed list that lacks the focus it scrolls too, and the
// list keeps its choice.
TEST_F(SheetsTest, TheWheelScrollsTheSheetAndLeavesItsListsAlone)
{
    buildTree();
    unlockUnits();
    SheetWindow* w = open(SheetKind::Site, 3, 2);
    // Halving the frame's height makes the sheet taller than its window, so the vertical scroll
    // bar appears.
    w->frame()->resize(w->frame()->width(), w->frame()->height() / 2);
    QScrollBar* bar = w->scrVertical;
    ASSERT_TRUE(bar->isVisible());
    ChoiceBox* site = w->cbx("a03g02", 0);
    QLineEdit* city = w->tbx("a03g02", 3);
    // City keeps the focus throughout, so the site list receives every wheel event while
    // unfocused.
    city->setFocus();
    bar->setValue(0);
    const int choice = site->listIndex();
    ASSERT_GE(choice, 0);
    // Sends one wheel notch at the widget's centre, where a negative delta means down, and returns
    // whether any receiver accepted the event.
    const auto turn = [](QWidget* under, int delta) {
        const QPointF at = QRectF(under->rect()).center();
        QWheelEvent wheel(at, under->mapToGlobal(at), {}, {0, delta}, Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        QApplication::sendEvent(under, &wheel);
        return wheel.isAccepted();
    };
    // The list needs at least two entries and must be enabled; otherwise an unchanged index would
    // prove nothing.
    ASSERT_GE(site->count(), 2);
    ASSERT_TRUE(site->isEnabled());
    EXPECT_TRUE(turn(site, -120));
    const int down = bar->value();
    EXPECT_GT(down, 0);
    EXPECT_EQ(site->listIndex(), choice);
    EXPECT_TRUE(turn(site, 120));
    EXPECT_EQ(bar->value(), 0);
    EXPECT_EQ(site->listIndex(), choice);
    EXPECT_TRUE(city->hasFocus());
    // Scrolling over the list did not count as a change to the sheet.
    EXPECT_FALSE(w->cmdbutton(0)->isEnabled());
    // The wheel never hands a list the focus (it would browse it next).
    EXPECT_NE(site->focusPolicy(), Qt::WheelFocus);
    EXPECT_TRUE(turn(city, -120));
    EXPECT_EQ(bar->value(), down);
    // Over the sheet's background picture the wheel scrolls too, and at value 0 the picture is
    // back at the top.
    EXPECT_TRUE(turn(w->pbxMainFront, 120));
    EXPECT_EQ(bar->value(), 0);
    EXPECT_EQ(w->pbxMainFront->y(), 0);
}
