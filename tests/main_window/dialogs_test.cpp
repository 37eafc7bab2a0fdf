/*
 * Drives the settings dialog and the about box through real key and mouse events. They check the
 * input rule for the print scale box and when settings reach the globals and the parameterek
 * table. They also check that switching off the automatic check asks a second time. For the about
 * box they check that only one opens, and they test its hidden key combination that clears every
 * sheet's checked flag. The fake message box also answers the colour chooser, so colour picks can
 * be scripted.
 */
#include "app_fixture.h"

#include "shell/about_box.h"
#include "shell/settings_dialog.h"
#include "platform/database.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTest>

#include <tuple>

namespace {

const QString kScaleRefused = "A Nyomtatási kép minimum 80, maximum 100 %-a lehet az eretedi méretnek!";

// Opens the dialog through its menu command and finds it by object name. It uses EXPECT rather
// than ASSERT so it can return a value, and it gives back null when the dialog is missing.
SettingsDialog* openSettings(App& app)
{
    app.run("mnuParam");
    auto* dialog = app.main->findChild<SettingsDialog*>("szinek");
    EXPECT_NE(dialog, nullptr);
    return dialog;
}

// Both bounds are accepted. Values outside 80 to 100, a decimal comma, an empty box and embedded
// spaces are all refused.
TEST(SettingsDialog, PrintScaleMustBeAWholeNumberFrom80To100)
{
    // Enter leaves the box as Tab does.
    const std::tuple<QString, bool, Qt::Key> cases[] = {
        {"80", true, Qt::Key_Tab},    {"100", true, Qt::Key_Return}, {"79", false, Qt::Key_Tab},
        {"101", false, Qt::Key_Return}, {"300", false, Qt::Key_Tab}, {"90,5", false, Qt::Key_Tab},
        {"", false, Qt::Key_Tab},     {"9 0", false, Qt::Key_Tab}};
    for (const auto& [text, accepted, leaveKey] : cases) {
        SCOPED_TRACE(text.toStdString());
        App app;
        SettingsDialog* dialog = openSettings(app);
        // The box is selected and emptied first, so the typed text replaces its current value
        // instead of adding to it.
        dialog->pzoom->setFocus();
        dialog->pzoom->selectAll();
        QTest::keyClick(dialog->pzoom, Qt::Key_Delete);
        QTest::keyClicks(dialog->pzoom, text);
        QTest::keyClick(dialog->pzoom, leaveKey);
        EXPECT_EQ(app.messages.texts().contains(kScaleRefused), !accepted);
        // A refused value keeps the focus in the box, and an accepted one lets it move on.
        EXPECT_EQ(QApplication::focusWidget() == dialog->pzoom, !accepted);
    }
}

TEST(SettingsDialog, CancelChangesNothingAndApplyDoesNotStore)
{
    App app;
    const int32_t background = defBGColor;
    SettingsDialog* dialog = openSettings(app);
    // A single click must not open the colour chooser, and only a double click uses the queued
    // colour.
    app.messages.answerColor(0x00FF00);
    QTest::mouseClick(dialog->szin_hatter, Qt::LeftButton);
    EXPECT_EQ(app.messages.colorRequests(), 0);
    QTest::mouseDClick(dialog->szin_hatter, Qt::LeftButton);
    EXPECT_EQ(rectangleColor(dialog->szin_hatter), 0x00FF00);
    // nullopt stands for a cancelled chooser, and the rectangle must keep its colour.
    app.messages.answerColor(std::nullopt);
    const int32_t cells = rectangleColor(dialog->szin_irhato);
    QTest::mouseClick(dialog->szin_irhato, Qt::LeftButton);
    EXPECT_EQ(rectangleColor(dialog->szin_irhato), cells);
    // Cancel drops even the colour picked above, so the global background is unchanged.
    dialog->megsem->click();
    EXPECT_EQ(defBGColor, background);

    dialog = openSettings(app);
    app.messages.answerColor(0x0000FF);
    QTest::mouseDClick(dialog->szin_hatter, Qt::LeftButton);
    dialog->pzoom->setText("85");
    // Applying updates the globals at once but leaves the parameterek table alone.
    dialog->beallit->click();
    EXPECT_EQ(defBGColor, 0x0000FF);
    EXPECT_EQ(PrintScalePercent, 85);
    EXPECT_NE(sql::scalar("select defBGColor from parameterek").toInt(), 0x0000FF);
    // Saving asks first. After No the table is unchanged, and the next run takes the default Yes
    // and stores the colour.
    app.messages.answer(MsgResult::No);
    app.run("mnuBeallMent");
    EXPECT_NE(sql::scalar("select defBGColor from parameterek").toInt(), 0x0000FF);
    app.run("mnuBeallMent");
    EXPECT_EQ(sql::scalar("select defBGColor from parameterek").toInt(), 0x0000FF);
    EXPECT_EQ(app.messages.shown().back().text,
              "             Biztosan elmenti a jelenlegi beállításokat?\r\r(Ha a mentést választja, akkor a jelenleg "
              "beállított színekkel,\r mentési és vizsgálati beálításokkal indul el mindig a program!)");
    EXPECT_EQ(app.messages.shown().back().title, "Beállítások mentése");
}

TEST(SettingsDialog, SwitchingTheCheckOffAsksTwice)
{
    // Each pair gives the final checkbox state and the number of questions expected: switching off
    // asks twice, while switching off and back on asks only once.
    const std::pair<bool, int> cases[] = {{false, 2}, {true, 1}};
    for (const auto& [finallyOn, questions] : cases) {
        App app;
        CheckAfterSave = true;
        SettingsDialog* dialog = openSettings(app);
        dialog->ell_lapbezar->setChecked(false);
        dialog->ell_lapbezar->setChecked(finallyOn);
        // Messages from opening the dialog are dropped, so only the questions from applying are
        // counted.
        app.messages.clear();
        dialog->beallit->click();
        ASSERT_EQ(int(app.messages.shown().size()), questions);
        EXPECT_EQ(app.messages.shown()[0].text, "Biztosan alkalmazza a fenti beállításokat?");
        if (questions == 2) {
            EXPECT_EQ(app.messages.shown()[1].title, "Automatikus hibavizsgálat kikapcsolása");
            EXPECT_EQ(app.messages.shown()[1].text,
                      "Az automatikus hibavizsgálat kikapcsolásakor a program nem figyelmeztet az adatlapokon vétett "
                      "logikai hibákra.\rHa ezt a funkciót kikapcsolja csak a cellák adathelyességét (pl: csak egész "
                      "szám lehet) illetve a kritikus cellák változását vizsgálja a program.\r\rBiztosan kikapcsolja az "
                      "automatikus vizsálatot?");
        }
        EXPECT_EQ(CheckAfterSave, finallyOn);
        // Restored so later tests start with the check on.
        CheckAfterSave = true;
    }
}

TEST(AboutBox, OneInstanceWithVersionAndTheMaintenanceKey)
{
    App app;
    const QStringList sheetTables = {"sta1int", "sta2kar", "sta3kep", "sta4tag", "sta4tagokl"};
    app.folder.sql("insert into sta1int (int_id, l_id, Ellenorizve) values (1230000, 1, 1);"
                   "insert into sta2kar (int_id, l_id, kapcs1, Ellenorizve) values (1230100, 2, 1, 1);"
                   "insert into sta3kep (int_id, l_id, kapcs1, Ellenorizve) values (1230101, 3, 2, 1);"
                   "insert into sta4tag (int_id, l_id, kapcs1, Ellenorizve) values (1230101, 4, 3, 1);"
                   "insert into sta4tagokl (int_id, l_id, kapcs1, Ellenorizve) values (1230101, 5, 3, 1);");
    // Counts rows with Ellenorizve = 1 in all five sheet tables, so the five seeded rows give 5.
    const auto checkedSheets = [&] {
        int checked = 0;
        for (const QString& table : sheetTables)
            checked += sql::scalar("select count(*) from " + table + " where Ellenorizve = 1").toInt();
        return checked;
    };
    app.run("mnuNevjegy");
    // A second run must bring back the same box instead of creating another.
    app.run("mnuNevjegy");
    const QList<AboutBox*> boxes = app.main->findChildren<AboutBox*>("nevjegy");
    ASSERT_EQ(boxes.size(), 1);
    AboutBox* box = boxes[0];
    EXPECT_EQ(box->findChild<QLabel*>("lblVersion")->text(), "Verzió: v1.2.7");
    EXPECT_EQ(box->windowTitle(), "Névjegy");
    // The program's own icon, on the application and in the box.
    EXPECT_FALSE(QApplication::windowIcon().isNull());
    const QLabel* icon = box->findChild<QLabel*>("picIcon");
    ASSERT_NE(icon, nullptr);
    EXPECT_FALSE(icon->pixmap().isNull());
    // The box shows the application icon at 32 by 32 pixels.
    EXPECT_EQ(icon->pixmap().toImage(), QApplication::windowIcon().pixmap(32, 32).toImage());
    EXPECT_TRUE(box->rect().contains(icon->geometry()));

    // NumLock with only Ctrl or only Alt does nothing, so no question appears.
    QTest::keyClick(box->cmdOK, Qt::Key_NumLock, Qt::ControlModifier);
    QTest::keyClick(box->cmdOK, Qt::Key_NumLock, Qt::AltModifier);
    EXPECT_TRUE(app.messages.texts().isEmpty());
    app.messages.answer(MsgResult::No);
    // Ctrl+Alt+NumLock asks first, and the queued No keeps all five flags set.
    QTest::keyClick(box->cmdOK, Qt::Key_NumLock, Qt::ControlModifier | Qt::AltModifier);
    EXPECT_EQ(checkedSheets(), 5);
    ASSERT_NE(app.reg, nullptr);
    const int loadsBefore = app.reg->loads;
    // Ctrl, Alt and Shift together also start it. This time the question is answered by default
    // and every flag is cleared, which accounts for the two identical questions.
    QTest::keyClick(box->cmdOK, Qt::Key_NumLock, Qt::ControlModifier | Qt::AltModifier | Qt::ShiftModifier);
    EXPECT_EQ(app.messages.texts(),
              QStringList(2, "Biztosan eltávolítja az összes adatlapról az 'ellenőrizve (E)' státuszt?"));
    EXPECT_EQ(checkedSheets(), 0);
    // The open register shows the cleared flags at once.
    EXPECT_EQ(app.reg->loads, loadsBefore + 1);
    EXPECT_TRUE(box->isVisible());
    QTest::keyClick(box->cmdOK, Qt::Key_Escape);
    EXPECT_FALSE(box->isVisible());
    // Clearing the flags sets this global, and it is reset for later tests.
    RegisterReloadNeeded = false;
}

} // namespace
