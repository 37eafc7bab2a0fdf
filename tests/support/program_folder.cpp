/*
 * Makes the throw-away program folder in a temporary directory, runs SQL on its database through a
 * short-lived SQLite handle, and points the program's globals at the folder for the lifetime of a
 * session.
 */
#include "support/program_folder.h"

#include "core/globals.h"
#include "platform/database.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <QDir>
#include <QFile>

ProgramFolder::ProgramFolder(bool withDatabase)
{
    QDir root(dir_.path());
    root.mkpath("data");
    root.mkpath("sysd");
    if (withDatabase) {
        // A failed copy is recorded and the test goes on, so later steps see a folder with no
        // database.
        EXPECT_TRUE(QFile::copy(QStringLiteral(VORKELA_TEST_WTB), databasePath()));
    }
}

QString ProgramFolder::databasePath() const { return file("vorkela.wtb"); }

QString ProgramFolder::file(const QString& relative) const { return dir_.filePath(relative); }

void ProgramFolder::sql(const QString& statements) const
{
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open_v2(databasePath().toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
    char* error = nullptr;
    // All statements run in one call, which stops at the first error.
    const int rc = sqlite3_exec(db, statements.toUtf8().constData(), nullptr, nullptr, &error);
    // The message is copied before SQLite frees its buffer.
    const QString message = error ? QString::fromUtf8(error) : QString();
    sqlite3_free(error);
    sqlite3_close(db);
    // Checked only after the handle is closed, so a failing test does not leave it open.
    ASSERT_EQ(rc, SQLITE_OK) << message.toStdString();
}

ProgramFolderSession::ProgramFolderSession(const ProgramFolder& folder)
{
    // Connection state is reset before AppFolder changes, so nothing opened on an earlier folder
    // carries over.
    resetDatabaseState();
    AppFolder = folder.path();
}

ProgramFolderSession::~ProgramFolderSession()
{
    resetDatabaseState();
    AppFolder.clear();
}
