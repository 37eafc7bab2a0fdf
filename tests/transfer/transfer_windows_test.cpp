/*
 * Drives the program's transfer windows end to end through gtest and QTest. The fixture builds a
 * program folder holding a small sheet tree, starts the whole program on it with scripted message
 * boxes, then triggers menu actions and clicks buttons the way a user would. Tests cover the file
 * chooser's refusals, an unreadable drive, summary export, backup restores, the backup taken
 * before a transfer restore, the send window and the attach window fed from a second folder.
 * Refusals are proved harmless by comparing database dumps taken before and after, and stop()
 * resets hooks and globals so cases stay independent. A last plain test checks the folder list's
 * indented path display.
 */
#include "app/program.h"
#include "core/globals.h"
#include "core/main_hooks.h"
#include "core/settings.h"
#include "engine/choice_box.h"
#include "engine/transfer_hooks.h"
#include "exchange/data_file.h"
#include "exchange/data_file_writer.h"
#include "platform/database.h"
#include "platform/scripted_messages.h"
#include "register/sheet_hierarchy.h"
#include "register/sheet_tree_fixture.h"
#include "support/data_file_edit.h"
#include "shell/main_window.h"
#include "support/program_folder.h"
#include "transfer/drive_list.h"
#include "transfer/drydock.h"
#include "transfer/file_lists.h"
#include "transfer/koztesfelad.h"
#include "transfer/utkiv.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Institution id used by every case; the backup question shows it as 101-00-00.
constexpr int32_t kDte = 1010000;

// Joins the shown message texts with '|' so a whole sequence compares as one string; an empty
// result means no message appeared.
std::string joined(const QStringList& texts) { return texts.join('|').toStdString(); }

// The whole program on a program folder whose institution DTE has the sheets
// 1 institution, 2 faculty ÁJK, 3 site Győr, 4 site Tatabánya, 5 division
// under 3, 6 its graduates sheet, 7 a second division under 3.
class TransferWindowsTest : public ::testing::Test {
protected:
    // Building happens inside a block so the session ends before start() runs the program on the
    // same folder.
    void SetUp() override
    {
        {
            ProgramFolderSession building(folder);
            setMessages(&messages);
            // The save stamps written while building carry the program's texts.
            InitGlobals(folder.path());
            LoadSettings();
            // The third argument follows the parent sheet of the tree described above: the faculty
            // under 1, the sites under 2, the divisions under 3 and the graduates sheet under 5.
            InsertSTA("STA1INT", 0, 0, 0);
            // The inserted institution row is only then given the id kDte, which the later inserts
            // pass as their institution.
            ExecuteSql("UPDATE sta1int SET int_id = ?", {kDte});
            CurrentInstitutionID = kDte;
            InsertSTA("STA2KAR", kDte, 1, 0);
            ExecuteSql("UPDATE sta2kar SET a02g01c01 = 1010100");
            // The two sites are inserted in this order, so Győr (1010101) gets sheet id 3 and
            // Tatabánya (1010102) gets 4.
            for (const int32_t site : {1010101, 1010102}) {
                const int32_t id = InsertSTA("STA3KEP", kDte, 2, 1);
                ExecuteSql("UPDATE sta3kep SET a03g02c01 = ? WHERE l_id = ?", {site, id});
            }
            InsertSTA("STA4TAG", kDte, 3, 2);
            // Sheet 5 is the division just inserted; the a04g02c01 values 1 here and 2 for sheet 7
            // tell the two divisions under Győr apart.
            ExecuteSql("UPDATE sta4tag SET a04g01c02 = 1010101, a04g02c01 = 1 WHERE l_id = 5");
            InsertSTA("STA4TAGokl", kDte, 5, 3);
            InsertSTA("STA4TAG", kDte, 3, 2);
            ExecuteSql("UPDATE sta4tag SET a04g01c02 = 1010101, a04g02c01 = 2 WHERE l_id = 7");
            // Every test relies on a consistent tree, so a violation stops the test before the
            // program starts.
            ASSERT_EQ(treeViolations().join('|').toStdString(), "");
        }
        start();
    }

    void TearDown() override { stop(); }

    void start()
    {
        // Messages from the running program go to the scripted double, which later answers
        // questions and records texts, titles and icons.
        main = StartProgram(folder.path(), &messages);
        ASSERT_NE(main, nullptr);
        // Made active so that menu actions, mouse clicks and key clicks reach the program's
        // window.
        QApplication::setActiveWindow(main);
        // Drops messages shown while starting, so each test sees only the ones its own actions
        // cause.
        messages.clear();
    }

    void stop()
    {
        // A QPointer reads null once its window has deleted itself, and deleting null does
        // nothing, so stop() also works after windows have closed.
        delete main.data();
        delete send.data();
        // Hooks and globals outlive the windows, so they are put back to defaults here; otherwise
        // a hook captured by one test would still run in the next.
        mainWindowHooks() = MainWindowHooks();
        transferHooks() = TransferHooks();
        CurrentInstitutionID = 0;
        AutoBackup = false;
    }

    // Returns null if the action opened no chooser named "utkiv", which callers assert against.
    utkiv* openChooser(const char* command)
    {
        main->menuAction(command)->trigger();
        return main->findChild<utkiv*>("utkiv");
    }

    // Selects a file of the chooser's list by its name.
    static void select(utkiv* chooser, const QString& name)
    {
        // Exact matching must find exactly one entry; the failure message names the missing file.
        const QList<QListWidgetItem*> items = chooser->File1->findItems(name, Qt::MatchExactly);
        ASSERT_EQ(items.size(), 1) << name.toStdString();
        chooser->File1->setCurrentItem(items.first());
    }

    // Counts only plain files in the subfolder, not its subfolders.
    int fileCount(const QString& sub) const { return int(QDir(folder.file(sub)).entryList(QDir::Files).size()); }

    ProgramFolder folder;
    ScriptedMessages messages;
    QPointer<MainWindow> main;
    // The send window is found among top-level widgets rather than as a child of main, so it is
    // kept here and deleted separately in stop().
    QPointer<koztesfelad> send;
};

// One refused chooser case: the menu command, the file to place and select, how to spoil it, and
// the expected message sequence.
struct Refusal {
    const char* name;
    const char* command;
    const char* file; // empty: nothing selected
    std::function<void(QStringList&)> edit; // of a sound file of the job's kind
    // Expected joined message texts.
    const char* text;
};

class ChooserRefusalTest : public TransferWindowsTest, public ::testing::WithParamInterface<Refusal> {};

TEST_P(ChooserRefusalTest, RefusesAndChangesNothing)
{
    // These three calls produce the sound files picked by suffix below: the .sta transfer file,
    // the .sav backup and the level-3 package .trn.
    ASSERT_TRUE(WriteDataFile(kDte, EnteringParty, true, false, 0, QString(), 0));
    ASSERT_TRUE(WriteDataFile(kDte, EnteringParty, false, false, 0, QString(), 0));
    ASSERT_TRUE(WriteDataFile(kDte, EnteringParty, true, false, 3, QStringLiteral("3,5,6,7,"), 3));
    const Refusal& refusal = GetParam();
    const QString name = QString::fromUtf8(refusal.file);
    if (!name.isEmpty()) {
        const QString suffix = name.section('.', -1);
        // For example "ketto.sta" has suffix sta, so data/s1010000.sta is read, edited and written
        // back as data/ketto.sta.
        const QString sound = suffix == "sav" ? "sysd/s1010000.sav" : suffix == "sta" ? "data/s1010000.sta" : "data/s1010101.trn";
        QStringList lines = readDataFileLines(folder.file(sound));
        refusal.edit(lines);
        // Backups (.sav) go to sysd and the rest to data, the folders the matching commands list.
        writeDataFileLines(folder.file((suffix == "sav" ? "sysd/" : "data/") + name), lines);
    }
    // Dumped after the files are written, so only changes caused by the chooser would make the
    // dumps differ.
    const std::string before = databaseDump();
    messages.clear();

    QPointer<utkiv> chooser = openChooser(refusal.command);
    ASSERT_NE(chooser, nullptr);
    if (!name.isEmpty())
        select(chooser, name);
    QTest::mouseClick(chooser->okbtn, Qt::LeftButton);

    ASSERT_EQ(joined(messages.texts()), refusal.text);
    EXPECT_EQ(messages.shown()[0].title, "Betöltés");
    EXPECT_EQ(messages.shown()[0].icon, MsgIcon::Warning);
    EXPECT_EQ(databaseDump(), before);
    // After a refusal the chooser stays open so the user can choose again.
    EXPECT_TRUE(chooser && chooser->isVisible());
    EXPECT_EQ(main->findChild<drydock*>("drydock"), nullptr);
}

// Cases replace the file's last line with their own trailer text.
void trailer(QStringList& lines, const char* text) { lines.last() = QString::fromUtf8(text); }

// Each case's name field becomes its test name.
INSTANTIATE_TEST_SUITE_P(
    Cases, ChooserRefusalTest,
    ::testing::Values(
        Refusal{"NothingSelected", "mnuAtadasVissza", "", {}, "Nincs kiválasztva betöltendő állomány !"},
        Refusal{"BackupAsTransfer", "mnuAtadasVissza", "mentes.sta", [](QStringList& l) { trailer(l, "@#@1"); },
                "Szerkezetileg hibás állomány !"},
        Refusal{"TransferOfLevelTwo", "mnuAtadasVissza", "ketto.sta", [](QStringList& l) { trailer(l, "@@@2"); },
                "Csak teljes intézményt lehet betölteni !"},
        Refusal{"BackupOfLevelThree", "mnuBiztMentVissza", "harom.sav", [](QStringList& l) { trailer(l, "@#@3"); },
                "Csak teljes intézményt lehet betölteni !"},
        Refusal{"TruncatedPackage", "mnuCsomagFogad", "csonka.trn", [](QStringList& l) { l.removeLast(); },
                "Hibás állomány !"},
        Refusal{"NotADataFile", "mnuCsomagFogad", "szoveg.trn", [](QStringList& l) { l = QStringList{"nem adatfájl"}; },
                "Nem megfelelő állomány !"},
        Refusal{"PackageOfLevelOne", "mnuCsomagFogad", "egesz.trn", [](QStringList& l) { trailer(l, "@#*1"); },
                "Nem betölthető állomány !"},
        Refusal{"PackageOfLevelFive", "mnuCsomagFogad", "otos.trn", [](QStringList& l) { trailer(l, "@#*5"); },
                "Nem betölthető állomány !"}),
    [](const ::testing::TestParamInfo<Refusal>& info) { return std::string(info.param.name); });

TEST_F(TransferWindowsTest, PackageOfADivisionIsHandedOverForAttaching)
{
    // A level-4 package of sheets 5 and 6; the attach window must receive 4 in oszt.
    ASSERT_TRUE(WriteDataFile(kDte, EnteringParty, true, false, 4, QStringLiteral("5,6,"), 5));
    // The package name comes from the writer, so it is looked up as the only .trn file instead of
    // spelled out.
    const QStringList packages = QDir(folder.file("data")).entryList({"*.trn"}, QDir::Files);
    ASSERT_EQ(packages.size(), 1);
    messages.clear();

    utkiv* chooser = openChooser("mnuCsomagFogad");
    ASSERT_NE(chooser, nullptr);
    select(chooser, packages.first());
    QTest::mouseClick(chooser->okbtn, Qt::LeftButton);

    EXPECT_EQ(joined(messages.texts()), "");
    const drydock* attach = main->findChild<drydock*>("drydock");
    ASSERT_NE(attach, nullptr);
    EXPECT_EQ(attach->oszt, 4);
}

TEST_F(TransferWindowsTest, DriveNotReadyBringsThePreviousDriveBack)
{
    // Points this setting at a folder that does not exist; the chooser still lists it as a drive
    // entry.
    ExecuteSql("UPDATE parameterek SET cserelheto_mappa = ?", {folder.file("nincs_ilyen")});
    QPointer<utkiv> chooser = openChooser("mnuBiztMentVissza");
    ASSERT_NE(chooser, nullptr);
    const QString previous = chooser->Drive1->drive();
    const QString shownFolder = chooser->Text1->text();
    // Drive entries carry the cleaned folder path as item data, so the missing one is found by
    // that path.
    const int missing = chooser->Drive1->findData(QDir::cleanPath(folder.file("nincs_ilyen")));
    ASSERT_GE(missing, 0);

    // Changing the selection alone runs the check; no button is pressed.
    chooser->Drive1->setCurrentIndex(missing);

    EXPECT_EQ(joined(messages.texts()), "A meghajtó nem elérhető, vagy hibás meghajtó !");
    EXPECT_EQ(messages.shown()[0].title, "");
    EXPECT_EQ(messages.shown()[0].icon, MsgIcon::None);
    // After the message the drive list and the shown folder return to what they were before.
    EXPECT_EQ(chooser->Drive1->drive(), previous);
    EXPECT_EQ(chooser->Text1->text(), shownFolder);
}

TEST_F(TransferWindowsTest, SummaryExportGoesToTheShownFolderThroughTheHook)
{
    QString exportedTo;
    // Replaces the export with a hook that records the folder it receives and reports success.
    transferHooks().exportSummaryTable = [&exportedTo](const QString& folderShown, ChildWindow*) {
        exportedTo = folderShown;
        return true;
    };
    // The folder must exist before the chooser opens so the chooser can show it.
    QDir(folder.path()).mkpath("ossz");
    QPointer<utkiv> chooser = ShowFileChooser(4, "*.sum", "Összesítő tábla mentése", nullptr, "Menté&s");
    EXPECT_EQ(chooser->okbtn->text(), "Menté&s");

    QTest::mouseClick(chooser->okbtn, Qt::LeftButton);

    // The hook receives the cleaned path of the shown folder.
    EXPECT_EQ(exportedTo, QDir::cleanPath(folder.file("ossz")));
    EXPECT_EQ(joined(messages.texts()), "A mentés sikeresen befejeződött !");
    QApplication::processEvents();
    // Closing may delete the chooser only once events run, so either state counts as closed.
    EXPECT_TRUE(chooser.isNull() || !chooser->isVisible());
}

// A backup restored through the chooser with the keyboard: no question, no
// new backup, the stored values back, the register open.
TEST_F(TransferWindowsTest, BackupRestoredThroughTheChooser)
{
    // The backup is written before the changes below, so restoring it must undo both of them.
    ASSERT_TRUE(WriteDataFile(kDte, EnteringParty, false, false, 0, QString(), 0));
    ExecuteSql("UPDATE a03t16 SET o01 = 42 WHERE l_id = 3 AND s_id = 1");
    ExecuteSql("DELETE FROM sta4tagokl");
    QPointer<utkiv> chooser = openChooser("mnuBiztMentVissza");
    ASSERT_NE(chooser, nullptr);
    EXPECT_EQ(chooser->windowTitle(), "Helyreállítás biztonsági mentésből");

    QListWidget* files = chooser->File1;
    ASSERT_EQ(files->count(), 1);
    // Selects the only backup with a real mouse click at the item's centre; Space on the focused
    // button then confirms from the keyboard.
    QTest::mouseClick(files->viewport(), Qt::LeftButton, {}, files->visualItemRect(files->item(0)).center());
    QTest::keyClick(chooser->okbtn, Qt::Key_Space);

    EXPECT_EQ(joined(messages.texts()), "");
    // Still exactly one file in sysd: the restore wrote no backup of its own.
    EXPECT_EQ(fileCount("sysd"), 1);
    EXPECT_EQ(sql::scalar("SELECT o01 FROM a03t16 WHERE l_id = 3 AND s_id = 1"), QVariant(0.0));
    EXPECT_EQ(scalarInt("SELECT count(*) FROM sta4tagokl"), 1);
    EXPECT_EQ(CurrentInstitutionID, kDte);
    QApplication::processEvents();
    EXPECT_TRUE(chooser.isNull());
    // After the restore the program opens the f_lajstrom window.
    EXPECT_NE(main->frmChildCollection.find("f_lajstrom"), nullptr);
}

struct BackupCase {
    const char* name;
    bool autoBackup;
    // Replaces sysd with a plain file so that writing the backup fails.
    bool sysdIsAFile;
    const char* question; // expected first message, empty: none
    // Whether the transfer file's data must end up in the database.
    bool restored;
};

class TransferRestoreBackupTest : public TransferWindowsTest, public ::testing::WithParamInterface<BackupCase> {};

TEST_P(TransferRestoreBackupTest, BackupBeforeTheRestoreOfATransferFile)
{
    const BackupCase& c = GetParam();
    ASSERT_TRUE(WriteDataFile(kDte, EnteringParty, true, false, 0, QString(), 0));
    ExecuteSql("UPDATE a03t16 SET o01 = 42 WHERE l_id = 3 AND s_id = 1");
    if (c.sysdIsAFile) {
        // rmdir removes sysd only if it is empty; the file of the same name then blocks creating
        // it again.
        QDir(folder.path()).rmdir("sysd");
        QFile blocker(folder.file("sysd"));
        ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    }
    AutoBackup = c.autoBackup;
    const std::string before = databaseDump();
    QPointer<utkiv> chooser = openChooser("mnuAtadasVissza");
    select(chooser, "s1010000.sta");
    // Answers the backup question with Yes when it is asked.
    messages.answer(MsgResult::Yes);

    QTest::mouseClick(chooser->okbtn, Qt::LeftButton);

    // An empty expected question skips the message checks.
    if (*c.question) {
        ASSERT_FALSE(messages.shown().empty());
        EXPECT_EQ(messages.shown()[0].text.toStdString(), c.question);
        EXPECT_EQ(messages.shown()[0].title, "Intézmény biztonsági mentése");
    }
    // A restore puts o01 back to 0, and the backup file exists whether it was asked for or
    // automatic.
    if (c.restored) {
        EXPECT_EQ(scalarInt("SELECT o01 FROM a03t16 WHERE l_id = 3 AND s_id = 1"), 0);
        EXPECT_TRUE(QFile::exists(folder.file("sysd/s1010000.sav")));
    } else {
        // A failed backup leaves the database as it was and the chooser open.
        EXPECT_EQ(databaseDump(), before);
        EXPECT_TRUE(chooser && chooser->isVisible());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TransferRestoreBackupTest,
    ::testing::Values(
        BackupCase{"AskedAndWritten", false, false, "Készít biztonsági másolatot a(z) 101-00-00 azonosítójú intézményről?", true},
        BackupCase{"AutomaticWithoutAQuestion", true, false, "", true},
        BackupCase{"FailedBackupStopsEverything", true, true, "", false}),
    [](const ::testing::TestParamInfo<BackupCase>& info) { return std::string(info.param.name); });

TEST_F(TransferWindowsTest, SendWindowChecksItsListsAndWritesThePackage)
{
    main->menuAction("mnuCsomagFelad")->trigger();
    // Starts with the last top-level widget, but the loop below replaces it with any send window
    // found, the last match winning.
    send = qobject_cast<koztesfelad*>(QApplication::topLevelWidgets().last());
    for (QWidget* top : QApplication::topLevelWidgets())
        if (auto* window = qobject_cast<koztesfelad*>(top))
            send = window;
    ASSERT_NE(send, nullptr);

    // Clicked with nothing chosen, giving the first expected message.
    QTest::mouseClick(send->mehet, Qt::LeftButton);
    // Level index 2 offers two entries in csplista and index 1 offers one; the click after that,
    // with no csplista entry chosen, gives the second message.
    send->lists.szintlista->setCurrentIndex(2);
    EXPECT_EQ(send->lists.csplista->count(), 2);
    send->lists.szintlista->setCurrentIndex(1);
    EXPECT_EQ(send->lists.csplista->count(), 1);
    QTest::mouseClick(send->mehet, Qt::LeftButton);
    EXPECT_EQ(joined(messages.texts()), "Nincs kitöltve a feladás szintje!|Nincs kitöltve a csomópont!");
    EXPECT_EQ(messages.shown()[1].icon, MsgIcon::Critical);

    // Level index 2 with its first entry writes the package of the Győr site, data/s1010101.trn.
    send->lists.szintlista->setCurrentIndex(2);
    send->lists.csplista->setCurrentIndex(0);
    messages.clear();
    QTest::mouseClick(send->mehet, Qt::LeftButton);

    EXPECT_EQ(messages.texts().size(), 1);
    // Only the start of the success text is fixed; the rest is not checked.
    EXPECT_TRUE(messages.texts().value(0).startsWith("Az adatátadás sikeresen befejeződött!"));
    EXPECT_TRUE(QFile::exists(folder.file("data/s1010101.trn")));
    QApplication::processEvents();
    // The send window deletes itself once events run.
    EXPECT_TRUE(send.isNull());
}

// The Győr site's package, handed to the attach window of a second program
// folder whose faculty has only the Tatabánya site.
class AttachWindowTest : public TransferWindowsTest {
protected:
    void SetUp() override
    {
        TransferWindowsTest::SetUp();
        // Writes the Győr site's package (sheet 3 with 5, 6 and 7) in the first folder and copies
        // it to the receiving one.
        ASSERT_TRUE(WriteDataFile(kDte, EnteringParty, true, false, 3, QStringLiteral("3,5,6,7,"), 3));
        ASSERT_TRUE(QFile::copy(folder.file("data/s1010101.trn"), receiving.file("data/s1010101.trn")));
        // The first program is stopped, and globals reset, before the receiving folder is built
        // and started.
        stop();
        {
            ProgramFolderSession building(receiving);
            InsertSTA("STA1INT", 0, 0, 0);
            ExecuteSql("UPDATE sta1int SET int_id = ?", {kDte});
            CurrentInstitutionID = kDte;
            InsertSTA("STA2KAR", kDte, 1, 0);
            ExecuteSql("UPDATE sta2kar SET a02g01c01 = 1010100");
            InsertSTA("STA3KEP", kDte, 2, 1);
            // The receiving folder's only site is Tatabánya, so the Győr package adds sheets it
            // does not yet have.
            ExecuteSql("UPDATE sta3kep SET a03g02c01 = 1010102");
        }
        main = StartProgram(receiving.path(), &messages);
        ASSERT_NE(main, nullptr);
        messages.clear();
        chooser = openChooser("mnuCsomagFogad");
        select(chooser, "s1010101.trn");
        QTest::mouseClick(chooser->okbtn, Qt::LeftButton);
        attach = main->findChild<drydock*>("drydock");
        ASSERT_NE(attach, nullptr);
    }

    // Types the parent id into the list and presses "&Csatlakoztat".
    void attachUnder(const QString& typed)
    {
        // Clears the selection so only the typed edit text counts.
        attach->Combo1->setCurrentIndex(-1);
        attach->Combo1->setEditText(typed);
        QTest::mouseClick(attach->Command1, Qt::LeftButton);
    }

    ProgramFolder receiving;
    QPointer<utkiv> chooser;
    QPointer<drydock> attach;
};

TEST_F(AttachWindowTest, RefusesBadParentsAndFindsTheTypedOne)
{
    EXPECT_EQ(attach->Combo1->count(), 1);
    // The one candidate parent is the faculty 1010100, shown as 101-01-00.
    EXPECT_EQ(attach->Combo1->itemText(0), "101-01-00");
    // Handing the package over again appends its parents once more.
    QTest::mouseClick(chooser->okbtn, Qt::LeftButton);
    EXPECT_EQ(attach->Combo1->count(), 2);
    const std::string before = databaseDump();
    // Each typed value here is refused with the same message, and none changes the database.
    for (const QString& typed : QStringList{"", "12345678", "27x", "101-02-00"}) {
        messages.clear();
        attachUnder(typed);
        EXPECT_EQ(joined(messages.texts()), "Hibás lapazonosító !") << typed.toStdString();
        EXPECT_EQ(messages.shown()[0].title, "Betöltés");
    }
    // With intei changed, the valid parent is refused with a different message; the Győr value
    // 1010101 is then put back.
    attach->intei = 2030101;
    messages.clear();
    attachUnder("101-01-00");
    EXPECT_EQ(joined(messages.texts()), "Nem csatlakoztatható állomány !  Hibás intézményazonosító !");
    attach->intei = 1010101;
    // All three spellings reach the same question naming 101-01-00; answering No leaves the
    // database unchanged.
    for (const QString& typed : QStringList{"101 01 00", "1010100", "101-01-00"}) {
        messages.clear();
        messages.answer(MsgResult::No);
        attachUnder(typed);
        EXPECT_EQ(joined(messages.texts()), "Valóban csatlakoztatja az adatokat a(z) 101-01-00 -hoz ?");
    }
    EXPECT_EQ(databaseDump(), before);
    EXPECT_TRUE(attach && attach->isVisible());
}

TEST_F(AttachWindowTest, AttachesThenOverwritesWithOneCopy)
{
    // Automatic backup, so no backup question comes before the attach question.
    AutoBackup = true;
    attach->Combo1->setCurrentIndex(0);
    QTest::mouseClick(attach->Command1, Qt::LeftButton);

    EXPECT_EQ(joined(messages.texts()),
              "Valóban csatlakoztatja az adatokat a(z) 101-01-00 -hoz ?|A betöltés sikeresen végrehajtva !");
    EXPECT_EQ(messages.shown()[1].icon, MsgIcon::Information);
    EXPECT_EQ(messages.shown()[1].title, "Betöltés");
    // The receiving folder's 3 sheets plus the package's 4 (sheets 3, 5, 6 and 7) give 7.
    EXPECT_EQ(scalarInt("SELECT count(*) FROM LajstromUnion"), 7);
    EXPECT_EQ(treeViolations().join('|').toStdString(), "");
    EXPECT_TRUE(QFile::exists(receiving.file("sysd/s1010000.sav")));
    QApplication::processEvents();
    // Both the attach window and the chooser close once events run.
    EXPECT_TRUE(attach.isNull());
    EXPECT_TRUE(chooser.isNull());

    chooser = openChooser("mnuCsomagFogad");
    select(chooser, "s1010101.trn");
    QTest::mouseClick(chooser->okbtn, Qt::LeftButton);
    attach = main->findChild<drydock*>("drydock");
    attach->Combo1->setCurrentIndex(0);
    messages.clear();
    QTest::mouseClick(attach->Command1, Qt::LeftButton);

    // Now that 101-01-01 exists, the same package asks to overwrite it, and the count staying at 7
    // proves it was not added twice.
    EXPECT_EQ(joined(messages.texts()),
              "Valóban felülírja az adatokat a(z) 101-01-01 -vel ?|A betöltés sikeresen végrehajtva !");
    EXPECT_EQ(scalarInt("SELECT count(*) FROM LajstromUnion"), 7);
    EXPECT_EQ(treeViolations().join('|').toStdString(), "");
}

// A faculty left under another institution id (as a change of the
// institution of a sheet with faculties under it once left it) holds the
// highest sheet id: the attached branch takes its ids above it.
TEST_F(AttachWindowTest, TakesItsIdsAboveASheetOfAnotherInstitution)
{
    // Receiving holds sheets 1 to 3, so this faculty of another institution, with sheet id 4,
    // becomes the highest id.
    constexpr int32_t kOther = 2030000;
    ASSERT_TRUE(ExecuteSql("INSERT INTO sta2kar (int_id, l_id, kapcs1, a02g01c01) VALUES (?, 4, 1, 2030100)", {kOther}));
    AutoBackup = true;
    attach->Combo1->setCurrentIndex(0);
    QTest::mouseClick(attach->Command1, Qt::LeftButton);

    EXPECT_EQ(joined(messages.texts()),
              "Valóban csatlakoztatja az adatokat a(z) 101-01-00 -hoz ?|A betöltés sikeresen végrehajtva !");
    // The attached Győr site takes id 5, above the other institution's sheet 4, and its four
    // sheets fill 5 to 8.
    EXPECT_EQ(scalarInt("SELECT l_id FROM sta3kep WHERE a03g02c01 = 1010101"), 5);
    EXPECT_EQ(scalarInt("SELECT count(*) - count(DISTINCT l_id) FROM LajstromUnion"), 0);
    EXPECT_EQ(scalarInt("SELECT count(*) FROM LajstromUnion WHERE int_id = ? AND l_id BETWEEN 5 AND 8", {kDte}), 4);
    EXPECT_EQ(scalarInt("SELECT count(*) FROM LajstromUnion WHERE int_id = ?", {kOther}), 1);
    // The site's a03t15 rows arrive under its new id 5, as many as the existing site sheet 3 has.
    EXPECT_EQ(scalarInt("SELECT count(*) FROM a03t15 WHERE l_id = 5 AND int_id = ?", {kDte}),
              scalarInt("SELECT count(*) FROM a03t15 WHERE l_id = 3"));
}

} // namespace

// The folder list shows the way from the drive's root down to the current
// folder, then the folder's own subfolders; any of them takes the user there.
TEST(FolderListTest, ShowsTheFoldersFromTheDriveRootDown)
{
    // A temporary folder stands as the drive root, with two subfolders under adat/2002.
    QTemporaryDir drive;
    ASSERT_TRUE(QDir(drive.path()).mkpath("adat/2002/elso"));
    ASSERT_TRUE(QDir(drive.path()).mkpath("adat/2002/Masodik"));
    FolderList list;
    list.setRoot(drive.path());
    ASSERT_TRUE(list.setPath(drive.filePath("adat/2002")));
    QStringList texts;
    for (int i = 0; i < list.count(); ++i)
        texts << list.item(i)->text();
    // Each level is indented by two more spaces; elso comes before Masodik, so subfolders are not
    // listed in plain case-sensitive order.
    EXPECT_EQ(texts, (QStringList{QDir::toNativeSeparators(QDir::cleanPath(drive.path())), "  adat", "    2002",
                                  "      elso", "      Masodik"}));
    // Row 2, the 2002 folder, is the current folder.
    EXPECT_EQ(list.currentRow(), 2);

    emit list.itemActivated(list.item(1));
    EXPECT_EQ(list.path(), QDir::cleanPath(drive.filePath("adat")));
    // After moving to adat, row 2 is its subfolder 2002, and activating it goes back down.
    emit list.itemActivated(list.item(2));
    EXPECT_EQ(list.path(), QDir::cleanPath(drive.filePath("adat/2002")));
}
