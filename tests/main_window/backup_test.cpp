/*
 * Exercises the main window's institution backup end to end on the real data folder, without
 * replacing the backup with a hook. It checks that a successful backup writes the backup file and
 * that a failed one leaves none. It also checks that the automatic backup made before deleting an
 * institution decides whether the delete goes ahead.
 */
#include "app_fixture.h"

#include "exchange/data_file_probe.h"
#include "platform/database.h"

#include <QDir>
#include <QFile>

namespace {

const QString kBackupQuestion = "Biztosan készít biztonsági másolatot a(z) 123-00-00 azonosítójú intézményről?";

// The whole program with the institution 1230000 chosen and its first sheet stored.
struct BackupApp : App {
    // One checked sta1int row for 1230000 gives the backup and the delete an institution sheet to
    // work on.
    BackupApp() { folder.sql("insert into sta1int (int_id, l_id, kapcs1, Ellenorizve) values (1230000, 1, 0, 1);"); }
    // Every test asserts on this exact path, so it must match the name the backup writes for
    // institution 1230000.
    QString backupFile() const { return folder.file("sysd/s1230000.sav"); }
    // A table the data files may not carry makes every backup fail.
    void breakBackups() { folder.sql("insert into tablak (tablanev, poz, szerk, sor, oszlop) values ('tip_cella', 99, 4, 0, 0);"); }
};

TEST(BackupCommands, BackupCommandWritesTheInstitutionsBackupFile)
{
    BackupApp app;
    // The backup refuses while any child window is open, the register included, so it is closed
    // first.
    app.reg->closeWindow();
    app.run("mnuBiztMentIndit");
    // No answer is queued, yet the success text follows the question, so an unanswered question
    // counts as Yes.
    EXPECT_EQ(app.messages.texts(), QStringList({kBackupQuestion, "A biztonsági mentés sikeresen befejeződött!"}));
    EXPECT_EQ(app.messages.shown().back().title, "Biztonsági mentés");
    // The probe must report exactly these three values for the written file.
    const DataFileProbe probe = ProbeDataFile(app.folder.file("sysd"), "s1230000.sav", "@#@");
    EXPECT_EQ(probe, (DataFileProbe{1, 1230000, 0}));
}

TEST(BackupCommands, FailedBackupIsReportedAndLeavesNoFile)
{
    BackupApp app;
    app.reg->closeWindow();
    app.breakBackups();
    app.run("mnuBiztMentIndit");
    // Two messages means the question was asked and the failure was reported.
    ASSERT_EQ(app.messages.texts().size(), 2);
    EXPECT_FALSE(app.messages.texts().last().contains("sikeresen"));
    EXPECT_FALSE(QFile::exists(app.backupFile()));
}

TEST(BackupCommands, InstitutionDeleteBacksUpSilentlyThenDeletes)
{
    BackupApp app;
    // With AutoBackup on, the delete makes its backup without asking about it, so only the delete
    // question is shown.
    AutoBackup = true;
    app.run("mnuIntTorl");
    // The global is switched back before any assertion, so a failing check cannot leave it on for
    // later tests.
    AutoBackup = false;
    EXPECT_EQ(app.messages.texts(), QStringList{"Biztosan törli az aktuális intézmény minden adatát a munkatáblákból?"});
    EXPECT_TRUE(QFile::exists(app.backupFile()));
    EXPECT_EQ(sql::scalar("select count(*) from sta1int").toInt(), 0);
    // The delete sets this global flag, and it is cleared here so later tests do not start with
    // it.
    RegisterReloadNeeded = false;
}

TEST(BackupCommands, InstitutionDeleteWithAFailedBackupDeletesNothing)
{
    BackupApp app;
    // The register stays open here, because the delete only refuses when a window other than the
    // register is open.
    app.breakBackups();
    AutoBackup = true;
    app.run("mnuIntTorl");
    AutoBackup = false;
    ASSERT_EQ(app.messages.texts().size(), 2);
    EXPECT_FALSE(QFile::exists(app.backupFile()));
    EXPECT_EQ(sql::scalar("select count(*) from sta1int").toInt(), 1);
    // The current institution survives a failed backup, just as its sheet row does.
    EXPECT_EQ(CurrentInstitutionID, 1230000);
}

} // namespace
