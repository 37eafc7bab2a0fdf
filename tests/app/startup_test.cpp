/*
 * Tests how the program starts from a program folder. With the database missing or the settings
 * row unwritable, start returns null after fixed message texts. With the shipped database it
 * returns the maximised main window with the globals set, the register opened and its hint message
 * shown. It also checks that one connection serves the running program until resetDatabaseState,
 * and that toolkit menus come up in Hungarian. Each test builds its own folder and session, and
 * ScriptedMessages records message boxes instead of showing them.
 */
#include "app/program.h"
#include "core/globals.h"
#include "shell/main_window.h"
#include "platform/database.h"
#include "platform/scripted_messages.h"
#include "support/program_folder.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QRegularExpression>

#include <memory>

namespace {

const QString kCannotWrite = QStringLiteral("A munkatáblákat nem lehet írni. A program leáll !");

} // namespace

TEST(Startup, MissingDatabaseEndsBeforeAnyWindow)
{
    // The folder is built without a working database.
    ProgramFolder folder(false);
    ProgramFolderSession session(folder);
    ScriptedMessages messages;
    EXPECT_EQ(StartProgram(folder.path(), &messages), nullptr);
    // The connection error comes first and the stop message second. Each must be OK-only and
    // untitled.
    EXPECT_EQ(messages.texts(), QStringList({"ADODB kapcsolat hiba!", kCannotWrite}));
    for (const auto& shown : messages.shown()) {
        EXPECT_EQ(shown.buttons, MsgButtons::Ok);
        EXPECT_TRUE(shown.title.isEmpty());
    }
    // A failed start must not leave a newly created database file behind.
    EXPECT_FALSE(QFile::exists(folder.databasePath()));
    // Either no top-level widget exists or none of them is active.
    EXPECT_TRUE(QApplication::topLevelWidgets().isEmpty() || !QApplication::activeWindow());
}

TEST(Startup, UnwritableSettingsEndTheProgram)
{
    const QStringList fixtures{
        // A write to the settings row fails.
        "create trigger no_write before update on parameterek begin select raise(abort, 'csak olvasható'); end;",
        // No settings row at all: an update of nothing proves nothing.
        "delete from parameterek;",
    };
    // Each fixture runs in a fresh folder, so one fixture's trigger or deletion cannot affect the
    // other.
    for (const QString& fixture : fixtures) {
        ProgramFolder folder;
        folder.sql(fixture);
        ProgramFolderSession session(folder);
        ScriptedMessages messages;
        EXPECT_EQ(StartProgram(folder.path(), &messages), nullptr) << fixture.toStdString();
        EXPECT_EQ(messages.texts(), QStringList{kCannotWrite}) << fixture.toStdString();
    }
}

TEST(Startup, GoodDatabaseShowsTheMaximisedMainWindow)
{
    ProgramFolder folder;
    ProgramFolderSession session(folder);
    ScriptedMessages messages;
    MainWindow* window = StartProgram(folder.path(), &messages);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->objectName(), "f_MDIForm");
    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(window->windowState() & Qt::WindowMaximized);
    EXPECT_EQ(window->windowTitle(), ProgramTitle + " v1.2.7");
    // TodayText takes the form of four digits, two digits and two digits, each followed by a dot.
    EXPECT_TRUE(QRegularExpression("^\\d{4}\\.\\d{2}\\.\\d{2}\\.$").match(TodayText).hasMatch());
    EXPECT_EQ(TableDescriptors.size(), 32u);
    EXPECT_EQ(YesNoText[0], "nem");
    EXPECT_EQ(YesNoText[1], "igen");
    EXPECT_EQ(MarkerStrings[0], "@@@");
    EXPECT_EQ(MarkerStrings[1], "@#@");
    EXPECT_EQ(MarkerStrings[2], "@#*");
    EXPECT_EQ(EnteringParty, "oktint");
    EXPECT_EQ(CurrentInstitutionID, 0);
    EXPECT_EQ(SharedFont.name, "Arial CE");
    EXPECT_EQ(SharedFont.pointSize, 16);
    EXPECT_TRUE(SharedFont.bold);
    EXPECT_EQ(AppFolder, folder.path());
    EXPECT_EQ(DatabaseVersion, "db-2001.02-01");
    EXPECT_EQ(window->findChild<QLabel*>("sbrMDIForm(2)")->text(), TodayText);
    // The shipped database has no sheet yet: the register opens and asks for an institution sheet.
    EXPECT_EQ(messages.texts(),
              QStringList{"Az intézmény kiválasztásához szúrjon be egy STA1INT típusú adatlapot,\r"
                          "nyissa meg, majd a megjelenő lapon válassza ki a megfelelő intézményt!"});
    EXPECT_NE(window->findChild<QWidget*>("f_lajstrom"), nullptr);
    EXPECT_EQ(sql::scalar("select teszt from parameterek").toInt(), 0);
    window->close();
}

// The running program keeps one connection: what lives only as long as the
// connection (a temporary table) survives operations that take and give back
// both roles, while the roles' own states read as before.
TEST(Startup, OneConnectionServesTheProgramUntilItIsReset)
{
    ProgramFolder folder;
    ProgramFolderSession session(folder);
    ScriptedMessages messages;
    MainWindow* window = StartProgram(folder.path(), &messages);
    ASSERT_NE(window, nullptr);
    // A temporary table exists only on the connection that created it. If it can still be read
    // after the open/close pair and ExecuteSql, the same connection was kept.
    ASSERT_TRUE(sql::exec("create temp table probe(x)").ok);
    OpenConnection();
    CloseConnection();
    EXPECT_TRUE(ExecuteSql("update parameterek set teszt=0"));
    // After the paired open and close, the open flag and the use count are back at their starting
    // values.
    EXPECT_FALSE(ConnectionOpen);
    EXPECT_EQ(SharedConnectionUses, 0);
    SqlResult probe;
    sql::query("select count(*) from temp.probe", {}, &probe);
    EXPECT_TRUE(probe.ok) << probe.message.toStdString();
    window->close();
    // After the reset the connection is replaced, so the temporary table is gone and the query
    // fails.
    resetDatabaseState();
    sql::query("select count(*) from temp.probe", {}, &probe);
    EXPECT_FALSE(probe.ok);
}

// The toolkit draws some texts itself (a text box's right-click menu); a
// started program shows them in Hungarian too.
TEST(Startup, TheToolkitsOwnMenusAreHungarian)
{
    ProgramFolder folder;
    ProgramFolderSession session(folder);
    ScriptedMessages messages;
    MainWindow* window = StartProgram(folder.path(), &messages);
    ASSERT_NE(window, nullptr);
    QLineEdit box(QStringLiteral("szöveg"));
    std::unique_ptr<QMenu> menu(box.createStandardContextMenu());
    QStringList entries;
    for (const QAction* action : menu->actions())
        if (!action->isSeparator())
            entries << action->text().section(QLatin1Char('\t'), 0, 0).remove(QLatin1Char('&'));
    // The menu must have seven non-separator entries, and none may keep its English text.
    ASSERT_EQ(entries.size(), 7) << entries.join(" / ").toStdString();
    EXPECT_EQ(entries.first(), "Visszavonás");
    for (const char* english : {"Undo", "Redo", "Cut", "Copy", "Paste", "Delete", "Select All"})
        EXPECT_FALSE(entries.contains(QString::fromLatin1(english))) << english;
    window->close();
}
