/*
 * Table-driven tests of the main menu commands, run against the whole program with its outer
 * actions replaced through mainWindowHooks(). Each hook records that it was reached or what it was
 * called with. Queued answers on the fake message box steer each command through its questions.
 * Together the tests pin down which guard message each command shows and the order of guards and
 * questions. They also cover the order of steps in transfer, institution delete and table check,
 * and when the institution delete may go ahead. Several tests change globals such as AutoBackup,
 * CheckAfterSave and RegisterReloadNeeded, and they set these back before they finish.
 */
#include "app_fixture.h"

#include "engine/child_registry.h"
#include "platform/database.h"

#include <QDir>

namespace {

// Which windows are open when the command runs: Nothing closes the register, RegisterOnly keeps
// the fixture's register, and RegisterAndDialog also opens the about box as a second child window.
enum class Open { Nothing, RegisterOnly, RegisterAndDialog };

// One refusal: the command, the institution to select, the windows to open, and the text, icon and
// title the single OK message must have.
struct GuardCase {
    const char* command;
    int32_t institution;
    Open open;
    QString text;
    MsgIcon icon;
    QString title;
};

// Every guarded command must show exactly one OK message with its own wording and must not reach
// any of its hooked actions.
TEST(MainCommands, GuardsRefuseWithTheirOwnWords)
{
    const QString info = "Információ";
    const GuardCase cases[] = {
        {"mnuBiztMentIndit", 0, Open::RegisterOnly, "Nincs kiválasztott intézmény!", MsgIcon::None, "Hiba"},
        {"mnuBiztMentIndit", 1230000, Open::RegisterOnly,
         "Intézmény biztonsági mentésekor  nem lehet semmilyen ablak nyitva az alkalmazáson belül!", MsgIcon::None,
         "Sikertelen biztonsági mentés"},
        {"mnuAtadasIndit", 0, Open::RegisterOnly, "Nincs kiválasztott intézménykód!", MsgIcon::Information,
         "Adatátadási hiba"},
        {"mnuAtadasIndit", 1230000, Open::RegisterAndDialog,
         "Adatátadáskor csak a lajstrom lehet nyitva  az alkalmazáson belül!", MsgIcon::Information, "Adatátadási hiba"},
        // Both guards would refuse: the institution's is asked first.
        {"mnuAtadasIndit", 0, Open::RegisterAndDialog, "Nincs kiválasztott intézménykód!", MsgIcon::Information,
         "Adatátadási hiba"},
        {"mnuBiztMentVissza", 0, Open::RegisterAndDialog,
         "Helyreállításkor csak a lajstrom lehet nyitva az alkalmazáson belül!", MsgIcon::None, "Sikertelen helyreállítás"},
        {"mnuAtadasVissza", 0, Open::RegisterAndDialog,
         "Adatádatás visszatöltésekor csak a lajstrom lehet nyitva az alkalmazáson belül!", MsgIcon::None,
         "Sikertelen visszatöltés"},
        {"mnuCsomagFogad", 0, Open::RegisterAndDialog, "Adatcsomag fogadásakor csak a lajstrom lehet nyitva!",
         MsgIcon::None, "Sikertelen fogadás"},
        {"mnuCsomagFelad", 0, Open::RegisterAndDialog, "Adatcsomag átadásakor csak a lajstrom lehet nyitva!",
         MsgIcon::None, "Sikertelen feladás"},
        {"mnuAgTorl", 1230000, Open::RegisterAndDialog, "Ág törlésekor csak a lajstrom lehet nyitva  az alkalmazáson belül!",
         MsgIcon::Information, "Törlési hiba"},
        {"mnuIntTorl", 1230000, Open::RegisterAndDialog, "Intézmény törlésekor csak a lajstrom lehet nyitva!",
         MsgIcon::None, "Sikertelen törlés"},
        {"mnuVizsgTelj", 0, Open::RegisterOnly, "Nincs kiválsztott intézmény!", MsgIcon::None, "Sikertelen vizsgálat"},
        {"mnuNyomtatEgyLap", 0, Open::RegisterOnly, "Hiányzó intézménykód!", MsgIcon::Information, "Hiba"},
        {"mnuNyomtatMindent", 0, Open::RegisterOnly, "Hiányzó intézménykód!", MsgIcon::Information, "Hiba"},
        {"mnuMegj", 0, Open::RegisterOnly, "Hiányzó intézménykód!", MsgIcon::Information, "Hiba"},
        {"mnuSzerkezet", 0, Open::RegisterOnly, "Nincs kiválasztott intézmény!", MsgIcon::None, "Hiba"},
        {"mnuVizsgLap", 1230000, Open::Nothing, "Kérem nyisson meg egy adatlapot az ellenőrzéshez!",
         MsgIcon::Information, info},
        {"mnuVizsgTabla", 1230000, Open::Nothing, "Kérem nyisson meg egy táblát az ellenőrzéshez!",
         MsgIcon::Information, info},
        {"mnuOsszExport", 1230000, Open::Nothing, "Kérem nyisson meg egy összesítő táblát a mentéshez !",
         MsgIcon::Information, info},
    };
    // Each case gets a fresh App, so the windows and messages of one case cannot leak into the
    // next.
    for (const GuardCase& c : cases) {
        SCOPED_TRACE(std::string(c.command) + " / " + c.text.toStdString());
        App app;
        bool reached = false;
        auto& hooks = mainWindowHooks();
        // The assignment also yields true, so the backup hook returns success if it is ever
        // reached.
        hooks.writeInstitutionBackup = [&](bool) { return reached = true; };
        hooks.showFileChooser = [&](int, const QString&, const QString&, ChildWindow*, const QString&) { reached = true; };
        hooks.runFullCheck = [&](const QString&) { reached = true; };
        hooks.recalculateBeforeCheck = [&](int32_t) { reached = true; };
        hooks.showPackageSend = hooks.showBranchDelete = hooks.showPrintDialog = hooks.printAllDataSheets =
            [&] { reached = true; };
        hooks.showCommentsWindow = hooks.showStructureWindow = [&](WindowParent&) { reached = true; };
        hooks.checkDataSheet = [&](const QString&, int32_t) { reached = true; };
        hooks.checkTableRules = [&](ChildWindow&, int32_t, int32_t) { reached = true; };
        // Set after App is built, because the fixture itself selects 1230000 at startup.
        CurrentInstitutionID = c.institution;
        if (c.open == Open::RegisterAndDialog)
            app.run("mnuNevjegy");
        if (c.open == Open::Nothing)
            app.reg->closeWindow();
        // Any message from startup or from opening the about box is dropped, so only the guard's
        // message is counted.
        app.messages.clear();
        app.run(c.command);
        ASSERT_EQ(app.messages.shown().size(), 1u);
        EXPECT_EQ(app.messages.shown()[0].text, c.text);
        EXPECT_EQ(app.messages.shown()[0].icon, c.icon);
        EXPECT_EQ(app.messages.shown()[0].title, c.title);
        EXPECT_EQ(app.messages.shown()[0].buttons, MsgButtons::Ok);
        // A refusal must stop the command before any step that does the real work.
        EXPECT_FALSE(reached);
    }
}

// The question a command asks first, with the icon and title it must carry.
struct QuestionCase {
    const char* command;
    QString text;
    MsgIcon icon;
    QString title;
};

// Answering No to the first Yes/No question must end the command with nothing done and no further
// message.
TEST(MainCommands, QuestionsAnsweredNoDoNothing)
{
    const QuestionCase cases[] = {
        {"mnuVizsgLap", "Biztosan futtatja az ellenőrzést?", MsgIcon::None, "Adatlap ellenőrzése"},
        {"mnuVizsgTabla", "Biztosan futtatja az ellenőrzést?", MsgIcon::None, "Adatcsoport ellenőrzése"},
        {"mnuOsszExport", "Biztosan elindítja a kimentést ?", MsgIcon::None, "Összesítő tábla mentése"},
        {"mnuNyomtatHibalista", "Biztosan kinyomtatja a hibalistát?", MsgIcon::Question, "Hibalista nyomtatása"},
        {"mnuIntTorl", "Biztosan törli az aktuális intézmény minden adatát a munkatáblákból?", MsgIcon::Question,
         "Intézmény törlése"},
    };
    for (const QuestionCase& c : cases) {
        SCOPED_TRACE(c.command);
        App app;
        // The row gives mnuIntTorl something to delete, and the count at the end proves it was
        // kept.
        app.folder.sql("insert into sta1int (int_id, l_id) values (1230000, 1);");
        bool reached = false;
        auto& hooks = mainWindowHooks();
        hooks.checkDataSheet = [&](const QString&, int32_t) { reached = true; };
        hooks.execErrorListCommand = [&](const QString&) { reached = true; };
        hooks.showFileChooser = [&](int, const QString&, const QString&, ChildWindow*, const QString&) { reached = true; };
        hooks.printErrorList = [&](int32_t) { reached = true; };
        hooks.writeInstitutionBackup = [&](bool) { return reached = true; };
        // The No is queued, so it answers the only question each command gets to ask.
        app.messages.answer(MsgResult::No);
        app.run(c.command);
        ASSERT_EQ(app.messages.shown().size(), 1u);
        EXPECT_EQ(app.messages.shown()[0].text, c.text);
        EXPECT_EQ(app.messages.shown()[0].icon, c.icon);
        EXPECT_EQ(app.messages.shown()[0].title, c.title);
        EXPECT_EQ(app.messages.shown()[0].buttons, MsgButtons::YesNo);
        EXPECT_FALSE(reached);
        EXPECT_EQ(sql::scalar("select count(*) from sta1int").toInt(), 1);
    }
}

// With just the register open, restore, transfer load and package receive reach their file
// choosers, but the backup still refuses.
TEST(MainCommands, RegisterOpenIsEnoughForTheDataCommandsButNotForTheBackup)
{
    App app;
    QStringList chooser;
    mainWindowHooks().showFileChooser = [&](int kind, const QString& pattern, const QString& caption, ChildWindow*,
                                            const QString&) {
        // Each chooser call is logged as its kind, file pattern and caption in one line.
        chooser << QStringLiteral("%1 %2 %3").arg(kind).arg(pattern, caption);
    };
    app.run("mnuBiztMentVissza");
    app.run("mnuAtadasVissza");
    app.run("mnuCsomagFogad");
    // The kind numbers and patterns are fixed for each command: *.sav for restore, *.sta for
    // transfer load and *.trn for receiving a package.
    EXPECT_EQ(chooser, QStringList({"2 *.sav Helyreállítás biztonsági mentésből", "1 *.sta Adatádatás visszatöltése",
                                    "3 *.trn Adatcsomag fogadása"}));
    app.run("mnuBiztMentIndit");
    EXPECT_EQ(app.messages.texts(),
              QStringList{"Intézmény biztonsági mentésekor  nem lehet semmilyen ablak nyitva az alkalmazáson belül!"});
}

TEST(MainCommands, BackupAsksWithTheInstitutionId)
{
    App app;
    app.reg->closeWindow();
    QList<bool> backups;
    // Records the showSuccess flag of each backup call, so the number of calls and the flag can
    // both be checked.
    mainWindowHooks().writeInstitutionBackup = [&](bool showSuccess) {
        backups << showSuccess;
        return true;
    };
    // The first run is answered No and must make no backup. The second run has no queued answer,
    // goes ahead, and passes true for showSuccess.
    app.messages.answer(MsgResult::No);
    app.run("mnuBiztMentIndit");
    EXPECT_TRUE(backups.isEmpty());
    app.run("mnuBiztMentIndit");
    EXPECT_EQ(backups, QList<bool>{true});
    // The id 1230000 appears in the question as 123-00-00.
    EXPECT_EQ(app.messages.shown().back().text, "Biztosan készít biztonsági másolatot a(z) 123-00-00 azonosítójú intézményről?");
    EXPECT_EQ(app.messages.shown().back().title, "Intézmény biztonsági mentése");
    EXPECT_EQ(app.messages.shown().back().icon, MsgIcon::Question);
}

TEST(MainCommands, TransferRecalculatesResetsAndChecksInThatOrder)
{
    App app;
    // A value stored in a cell that is not to be filled in: the reset in
    // between the recalculation and the check sets it to 0.
    app.folder.sql("insert into a03t19 (int_id, l_id, s_id, o08) values (1230000, 3, 1, 5);");
    // Reads o08 when each hook runs, so the log shows the cell as it was at that step.
    const auto readOnlyCell = [] { return sql::scalar("select o08 from a03t19 where s_id = 1").toInt(); };
    QStringList calls;
    mainWindowHooks().recalculateBeforeCheck = [&](int32_t sheet) {
        // The recalculation is called with sheet 0 and still sees the stored 5.
        calls << QStringLiteral("recalc %1 cell=%2").arg(sheet).arg(readOnlyCell());
    };
    mainWindowHooks().runFullCheck = [&](const QString& mode) {
        calls << QStringLiteral("check %1 cell=%2").arg(mode).arg(readOnlyCell());
    };
    // A No to the transfer question must skip both the recalculation and the check.
    app.messages.answer(MsgResult::No);
    app.run("mnuAtadasIndit");
    EXPECT_TRUE(calls.isEmpty());
    app.run("mnuAtadasIndit");
    // Only the reset between the two steps can turn 5 into 0, so this order proves recalculation,
    // then reset, then the check in send mode.
    EXPECT_EQ(calls, QStringList({"recalc 0 cell=5", "check send cell=0"}));
    const MessageRequest& question = app.messages.shown().back();
    EXPECT_EQ(question.text, "Biztosan elindítja az adatátadást? (Először egy globális ellenőrzés keződik)");
    EXPECT_EQ(question.title, "Adatátadás");
    EXPECT_EQ(question.buttons, MsgButtons::YesNo);
}

// One delete path: the answers queued in order, whether the backup hook succeeds, and the backup
// calls, deletion and number of questions expected.
struct DeleteCase {
    const char* name;
    bool autoBackup;
    std::vector<MsgResult> answers;
    bool backupWorks;
    int backups;
    bool deleted;
    int questions;
};

TEST(MainCommands, InstitutionDeleteNeedsAGoodBackupWhenOneIsMade)
{
    // Without AutoBackup a second question asks about the backup, and answering No there still
    // deletes. A failed backup blocks the delete, and an unconfirmed delete makes no backup at
    // all.
    const DeleteCase cases[] = {
        {"automatic backup, no question", true, {MsgResult::Yes}, true, 1, true, 1},
        {"backup asked for and made", false, {MsgResult::Yes, MsgResult::Yes}, true, 1, true, 2},
        {"no backup wanted", false, {MsgResult::Yes, MsgResult::No}, true, 0, true, 2},
        {"backup failed", true, {MsgResult::Yes}, false, 1, false, 1},
        {"delete not confirmed", true, {MsgResult::No}, true, 0, false, 1},
    };
    for (const DeleteCase& c : cases) {
        SCOPED_TRACE(c.name);
        App app;
        app.folder.sql("insert into sta1int (int_id, l_id, Ellenorizve) values (1230000, 1, 1);");
        AutoBackup = c.autoBackup;
        int backups = 0;
        mainWindowHooks().writeInstitutionBackup = [&](bool showSuccess) {
            // The delete's backup is always silent, so the backup's own success message never
            // appears.
            EXPECT_FALSE(showSuccess);
            ++backups;
            return c.backupWorks;
        };
        for (MsgResult answer : c.answers)
            app.messages.answer(answer);
        // Taken before the run, so a deletion can be shown to reload the register exactly once.
        const int loadsBefore = app.reg->loads;
        app.run("mnuIntTorl");
        EXPECT_EQ(backups, c.backups);
        EXPECT_EQ(int(app.messages.shown().size()), c.questions);
        EXPECT_EQ(app.messages.shown()[0].text, "Biztosan törli az aktuális intézmény minden adatát a munkatáblákból?");
        EXPECT_EQ(sql::scalar("select count(*) from sta1int").toInt() == 0, c.deleted);
        if (c.deleted) {
            EXPECT_EQ(app.reg->loads, loadsBefore + 1);
            // The current institution is cleared to 0 before the register reloads after a delete.
            EXPECT_EQ(app.reg->institutionBeforeLoad, 0);
        }
        else
            EXPECT_EQ(CurrentInstitutionID, 1230000);
        // The globals go back to their defaults, so the next case and later tests start clean.
        AutoBackup = false;
        RegisterReloadNeeded = false;
    }
}

// A table check needs an active sheet table. A summary window is refused after the question, and a
// table window runs the table rules, the global rules and the error list in order.
TEST(MainCommands, TableCheckNeedsATableOfASheet)
{
    App app;
    int checks = 0;
    mainWindowHooks().checkTableRules = [&](ChildWindow&, int32_t, int32_t) { ++checks; };
    // Starting from false shows that the check switches CheckAfterSave on only while the table
    // rules run, and then switches it back off.
    CheckAfterSave = false;
    auto* summary = new ChildWindow("f_a03t15");
    summary->setWindowTitle("a03t15 - összesítés");
    // A summary window with tag "0" is refused even though it has the focus.
    summary->setTag("0");
    summary->showWindow();
    summary->restoreAndFocus();
    app.run("mnuVizsgTabla");
    // The question comes before the refusal here. With no window open at all, the guard test gets
    // the refusal alone.
    EXPECT_EQ(app.messages.texts(),
              QStringList({"Biztosan futtatja az ellenőrzést?", "Kérem nyisson meg egy táblát az ellenőrzéshez!"}));
    EXPECT_EQ(checks, 0);
    EXPECT_FALSE(CheckAfterSave);

    QStringList calls;
    mainWindowHooks().execErrorListCommand = [&](const QString& command) { calls << command; };
    mainWindowHooks().checkTableRules = [&](ChildWindow& w, int32_t institution, int32_t sheet) {
        EXPECT_TRUE(CheckAfterSave);
        calls << QStringLiteral("%1 %2 %3").arg(w.objectName()).arg(institution).arg(sheet);
    };
    mainWindowHooks().checkGlobalRules = [&](const QString& name, int32_t sheet) {
        calls << QStringLiteral("global %1 %2").arg(name).arg(sheet);
    };
    auto* table = new ChildWindow("f_a03t16");
    // The tag becomes the sheet number passed to the rules, here 5, next to the institution
    // 1230000.
    table->setTag("5");
    table->showWindow();
    table->restoreAndFocus();
    app.run("mnuVizsgTabla");
    // The error list is cleared first, the table and global rules run on the same window and
    // sheet, and the list is shown last.
    EXPECT_EQ(calls, QStringList({"clear", "f_a03t16 1230000 5", "global f_a03t16 5", "go"}));
    EXPECT_FALSE(CheckAfterSave);
    // CheckAfterSave is put back to its default for later tests.
    CheckAfterSave = true;
}

TEST(MainCommands, SummaryExportCreatesItsFolder)
{
    App app;
    ChildWindow* chosen = nullptr;
    QString okCaption;
    mainWindowHooks().showFileChooser = [&](int kind, const QString&, const QString&, ChildWindow* forma,
                                            const QString& ok) {
        // Kind 4 is the chooser the summary export uses, and it gets the active summary window and
        // its own OK caption.
        EXPECT_EQ(kind, 4);
        chosen = forma;
        okCaption = ok;
    };
    auto* summary = new ChildWindow("f_a03t15");
    summary->setWindowTitle("a03t15 - összesítés");
    summary->showWindow();
    summary->restoreAndFocus();
    app.run("mnuOsszExport");
    EXPECT_EQ(chosen, summary);
    EXPECT_EQ(okCaption, "Menté&s");
    // The export creates the "ossz" folder in the data folder before the file is chosen.
    EXPECT_TRUE(QDir(app.folder.file("ossz")).exists());
}

} // namespace
