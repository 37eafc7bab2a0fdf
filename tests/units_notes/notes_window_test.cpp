/*
 * Drives the notes window through the main window's menu with simulated keys and clicks, then
 * checks the grid, the sheet chooser, the messages shown and the megjegyzes table. The
 * NotesWindowTest fixture seeds three notes, installs the notes command, shows the main window and
 * records SharedConnectionUses, so a test can count how often opening used the shared connection.
 * The helpers open the window through the mnuMegj action, read a grid row's five columns, step the
 * sheet combo with Down keys, retype a line edit and click command button 0, which saves.
 */
#include "units_fixture.h"

#include "shell/main_window.h"
#include "engine/child_registry.h"
#include "sheets/notes_window.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

namespace {

// The single refusal text that every unknown or malformed reference produces in the window.
constexpr char kNoRef[] = "A lapon nem létezik a hivatkozott cella, tábla, vagy csoport!";

// The main window with the notes command connected, over the fixture's
// institution: sheets 1-3 and two notes of its own, one of another institution.
class NotesWindowTest : public UnitsNotesTest {
protected:
    NotesWindowTest()
    {
        folder_.sql(QStringLiteral("INSERT INTO megjegyzes (id, int_id, l_id, cella, ertek, kieg) VALUES "
                                   "(1, 1010000, 1, 'a01', '-', 'első'), (2, 2030000, 1, 'a01', '-', 'másik'),"
                                   "(3, 1010000, 3, 'a03t15s01o01', '5', '-');"));
        InstallNotesWindow();
        main_.resize(1200, 900);
        main_.show();
        usesBefore_ = SharedConnectionUses;
    }
    ~NotesWindowTest() override
    {
        // Deletes any sub-windows still open while main_ and its MDI area are still alive.
        for (QMdiSubWindow* sub : main_.mdiArea()->subWindowList())
            delete sub;
    }

    NotesWindow* open()
    {
        // Triggering the action again must not build a second window; findChild returns the one
        // named megj.
        main_.menuAction("mnuMegj")->trigger();
        return main_.findChild<NotesWindow*>("megj");
    }
    // Row r must exist with all five items, because item() is dereferenced without a check.
    QStringList row(NotesWindow* w, int r) const
    {
        QStringList texts;
        for (int c = 0; c < 5; ++c)
            texts << w->jegyzet->item(r, c)->text();
        return texts;
    }
    void chooseSheet(NotesWindow* w, int sheetId)
    {
        w->lap->setFocus();
        // Presses Down until the combo shows the sheet id, so the sheet must be among the choices
        // or the loop never ends.
        while (w->lap->currentText() != QString::number(sheetId))
            QTest::keyClick(w->lap, Qt::Key_Down);
    }
    void type(QLineEdit* box, const QString& text)
    {
        // Clears the box first, then types key by key so its edit handling runs as it would for a
        // user.
        box->clear();
        QTest::keyClicks(box, text);
    }
    // Button 0 saves; button 1 closes the window.
    void save(NotesWindow* w) { QTest::mouseClick(w->cmdbutton(0), Qt::LeftButton); }

    MainWindow main_;
    int usesBefore_ = 0;
};

TEST_F(NotesWindowTest, OpensOnceWithTheInstitutionsNotesAndSheets)
{
    NotesWindow* w = open();
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(IsChildFormOpen(main_, "megj"));
    EXPECT_EQ(w->windowTitle(), "A(z) 1010000 azonosítójú intézmény megjegyzései");
    EXPECT_EQ(w->felirat(0)->text(), "101-00-00");
    EXPECT_EQ(w->felirat(1)->text(), "Megjegyzések, kiegészítések");
    // Only kInstitution's notes 1 and 3 are listed; note 2 belongs to another institution.
    ASSERT_EQ(w->jegyzet->rowCount(), 2);
    EXPECT_EQ(row(w, 0), QStringList({"1", "1", "a01", "-", "első"}));
    EXPECT_EQ(row(w, 1), QStringList({"3", "3", "a03t15s01o01", "5", "-"}));
    EXPECT_EQ(w->jegyzet->horizontalHeaderItem(2)->text(), "tábla/cella");
    EXPECT_EQ(w->lap->count(), 3);
    // Three sheets are offered, and none is chosen at the start.
    EXPECT_EQ(w->lap->currentIndex(), -1);
    // Opening the window used the shared connection exactly once.
    EXPECT_EQ(SharedConnectionUses, usesBefore_ + 1);

    // A second trigger reuses the open window instead of adding another.
    open();
    EXPECT_EQ(main_.findChildren<NotesWindow*>().size(), 1);
    // Closing with button 1 removes the window and empties status panel 1.
    QTest::mouseClick(w->cmdbutton(1), Qt::LeftButton);
    EXPECT_FALSE(IsChildFormOpen(main_, "megj"));
    EXPECT_EQ(main_.statusPanel(1)->text(), "");
}

// A saved note gets the next id, 4, and is appended as the last grid row with 0042 stored as 42.
// The form is then reset, with no sheet chosen and focus back on the sheet chooser.
TEST_F(NotesWindowTest, StoresACheckedNoteAtTheEndOfTheGrid)
{
    NotesWindow* w = open();
    chooseSheet(w, 3);
    // Choosing sheet 3 shows its kind in hiv_laptip.
    EXPECT_EQ(w->hiv_laptip->text(), "STA3KEP");
    type(w->cella, "a03t15s02o05");
    type(w->ertek, "0042");
    type(w->leiras, "O'Brien szerint");
    save(w);
    EXPECT_TRUE(messages_.texts().isEmpty()) << messages_.texts().join('|').toStdString();
    ASSERT_EQ(w->jegyzet->rowCount(), 3);
    EXPECT_EQ(row(w, 2), QStringList({"4", "3", "a03t15s02o05", "42", "O'Brien szerint"}));
    EXPECT_EQ(value("SELECT kieg FROM megjegyzes WHERE id = 4").toString(), "O'Brien szerint");
    EXPECT_EQ(w->lap->currentIndex(), -1);
    EXPECT_EQ(w->hiv_laptip->text(), "");
    EXPECT_EQ(w->cella->text(), "");
    EXPECT_EQ(w->ertek->text(), "");
    EXPECT_EQ(w->focusWidget(), w->lap) << (w->focusWidget() ? w->focusWidget()->objectName().toStdString() : "none");
}

TEST_F(NotesWindowTest, RefusedNotesKeepTheFields)
{
    // Each refusal shows exactly one message, leaves cella as typed, stores nothing and adds no
    // grid row. ertek keeps its text unless the check rewrote it, as 00x1 becomes x1.
    const struct {
        int sheet; // 0: none chosen
        const char* cella;
        const char* ertek;
        const char* leiras;
        const char* message;
        const char* ertekAfter;
    } cases[] = {
        {0, "a03", "", "x", "Nincs kiválasztott lap!", ""},
        {3, "", "", "x", "Nincs kitöltve a 'cella-, vagy táblahivatkozás' mező!", ""},
        {3, "A03t15", "", "x", kNoRef, ""},
        {3, "a03t15s", "", "x", kNoRef, ""},
        {3, "a03t15s02o0'", "", "x", kNoRef, ""},
        {2, "a03", "", "x", kNoRef, ""},
        {3, "a03t15s02o05", "00x1", "", "Hibás értéket adott meg! (pl. a hivatkozott cella szám típusú és a pontos "
                                        "értékhez szöveget próbált megadni)", "x1"},
        {3, "a03g02c05", "", "", "Nincs kitöltve a 'pontos cellaérték', vagy a 'megjegyzés, kiegészítés' mezők egyike!", ""},
        {3, "a03t15", "", "", "Nincs kitöltve a 'megjegyzés, kiegészítés' mező!", ""},
        {3, "a03g02", "7", "x", "Csoport, vagy tábla hivatkozásnál nem adhat meg pontos értéket!", "7"},
    };
    NotesWindow* w = open();
    for (const auto& c : cases) {
        messages_.clear();
        // Clears the sheet choice between cases so a case with sheet 0 starts with none chosen.
        w->lap->setCurrentIndex(-1);
        if (c.sheet)
            chooseSheet(w, c.sheet);
        type(w->cella, QString::fromUtf8(c.cella));
        type(w->ertek, QString::fromUtf8(c.ertek));
        type(w->leiras, QString::fromUtf8(c.leiras));
        save(w);
        EXPECT_EQ(messages_.texts(), QStringList{QString::fromUtf8(c.message)}) << c.cella;
        EXPECT_EQ(w->cella->text(), QString::fromUtf8(c.cella));
        EXPECT_EQ(w->ertek->text(), QString::fromUtf8(c.ertekAfter)) << c.cella;
        EXPECT_EQ(w->jegyzet->rowCount(), 2);
    }
    // All three seeded notes remain after every refusal.
    EXPECT_EQ(value("SELECT count(*) FROM megjegyzes").toLongLong(), 3);
}

// Down moves the current row from note 1 to note 3. A No keeps it, and two Yes answers delete both
// of kInstitution's notes, which renumbers the other institution's note from 2 to 1. With an empty
// grid, the delete button asks nothing.
TEST_F(NotesWindowTest, DeleteAsksThenRenumbersAndReloads)
{
    NotesWindow* w = open();
    w->jegyzet->setFocus();
    QTest::keyClick(w->jegyzet, Qt::Key_Down);
    ASSERT_EQ(w->jegyzet->currentRow(), 1);
    messages_.answer(MsgResult::No);
    QTest::mouseClick(w->torol_akt, Qt::LeftButton);
    EXPECT_EQ(w->jegyzet->rowCount(), 2);
    ASSERT_EQ(messages_.shown().size(), 1u);
    EXPECT_EQ(messages_.shown()[0].text, "Biztosan törli a kijelölt megjegyzést ?");
    EXPECT_EQ(messages_.shown()[0].title, "Biztosan töröl ?");
    EXPECT_EQ(messages_.shown()[0].buttons, MsgButtons::YesNo);

    messages_.answer(MsgResult::Yes);
    QTest::mouseClick(w->torol_akt, Qt::LeftButton);
    ASSERT_EQ(w->jegyzet->rowCount(), 1);
    messages_.answer(MsgResult::Yes);
    QTest::mouseClick(w->torol_akt, Qt::LeftButton);
    EXPECT_EQ(w->jegyzet->rowCount(), 0);
    // The emptied grid keeps its five columns.
    EXPECT_EQ(w->jegyzet->columnCount(), 5);
    EXPECT_EQ(value("SELECT group_concat(id || ':' || int_id) FROM megjegyzes").toString(), "1:2030000");

    messages_.clear();
    QTest::mouseClick(w->torol_akt, Qt::LeftButton);
    EXPECT_TRUE(messages_.shown().empty());
}

} // namespace
