#pragma once

#include <QString>
#include <QTemporaryDir>

// A throw-away program folder: a copy of the built working database with the
// data/ and sysd/ folders beside it, as the program finds them after install.
class ProgramFolder {
public:
    explicit ProgramFolder(bool withDatabase = true);

    QString path() const { return dir_.path(); }
    QString databasePath() const;
    QString file(const QString& relative) const;

    // Runs SQL on the folder's database with a plain SQLite handle (no program
    // state involved); fails the current test on error.
    void sql(const QString& statements) const;

private:
    QTemporaryDir dir_;
};

// Points the program's globals and database layer at the folder and resets
// connection state; undoes it on destruction.
class ProgramFolderSession {
public:
    explicit ProgramFolderSession(const ProgramFolder& folder);
    ~ProgramFolderSession();
};
