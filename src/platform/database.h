#pragma once

#include "platform/recordset.h"

#include <QString>
#include <QVariant>
#include <QVariantList>

#include <chrono>
#include <initializer_list>
#include <memory>

// Access to the one working database AppFolder/vorkela.wtb.
//
// One SQLite handle serves two connection roles:
// - the module connection (OpenConnection / CloseConnection / OpenRecordset),
//   which a procedure opens only when ConnectionOpen is false and closes only
//   if it opened it;
// - the use-counted shared connection (RefSharedConnection / ExecuteSql).
// The handle is open while either role holds it, and for the running program
// from start-up on (KeepDatabaseOpen); the roles' open states and use count
// behave the same either way. Failures show the system's own messages and
// execution goes on; nothing throws. A failed OpenConnection leaves
// ConnectionOpen false and is shown once: until its CloseConnection, the
// procedure's further opens, recordsets and closes on the module connection
// fail without a message of their own.

extern bool ConnectionOpen;
extern int SharedConnectionUses;

void OpenConnection();
void CloseConnection();
// Opens a snapshot recordset on the module connection; on failure shows
// "Error : Open ADODB Recordset Err:[…" and returns a recordset that is not open.
Recordset OpenRecordset(const QString& sql, const QVariantList& params = {});

bool RefSharedConnection(bool acquire);
// Acquires the shared connection, runs one statement, releases. Shows
// "Error : Execute ADODB command Err:[…" on failure; answers whether it ran.
bool ExecuteSql(const QString& sql, const QVariantList& params = {});

// Statements on the open handle without messages of their own, for callers
// that report failures in their own words. The handle is opened for the call
// when no role holds it.
struct SqlResult {
    bool ok = true;
    int code = 0;
    QString message;
    int changes = 0;
};
// Shows a failed read in the words OpenRecordset uses.
void ShowRecordsetFailure(const SqlResult& result);
namespace sql {
SqlResult exec(const QString& sql, const QVariantList& params = {});
Recordset query(const QString& sql, const QVariantList& params = {}, SqlResult* result = nullptr);
// First column of the first row, or a null QVariant.
QVariant scalar(const QString& sql, const QVariantList& params = {});

// Steps the rows of one statement as they come, without a snapshot: for
// readers that pass over many rows once. The handle stays open while it
// lives; values read are valid until the next call of next().
class Cursor {
public:
    Cursor(const QString& sql, const QVariantList& params = {});
    ~Cursor();
    Cursor(const Cursor&) = delete;
    Cursor& operator=(const Cursor&) = delete;

    // Moves to the next row; false at the end or on a failure, which result() then holds.
    bool next();
    // Starts the statement over with these numbers bound to its parameters,
    // for a write run once per row; false when it cannot be run.
    bool restart(std::initializer_list<qint64> numbers);
    // A write run once per row with values bound one by one (parameters
    // count from 1): run() steps it to its end and makes it ready for the
    // next row's values. A text is bound without a copy, so it must live
    // until run(). False on a failure, which result() then holds.
    bool bindNull(int parameter);
    bool bindInteger(int parameter, qint64 number);
    bool bindReal(int parameter, double number);
    bool bindText(int parameter, QStringView text);
    bool run();
    const SqlResult& result() const;

    int columnCount() const;
    QString columnName(int column) const;
    // The column's declared type in the schema; empty for expressions.
    QString declaredType(int column) const;

    enum class Kind { Null, Integer, Real, Text, Blob };
    Kind kind(int column) const;
    qint64 integer(int column) const;
    double real(int column) const;
    QStringView text(int column) const;
    QVariant value(int column) const;

private:
    struct State;
    std::unique_ptr<State> state_;
};
// What a read-only query may take: it is stopped when it runs longer, returns
// more rows, holds more bytes in all (texts counted in UTF-16, numbers as
// eight bytes) or makes a longer value. A stop for time comes at the query's
// next loop step; the length of a value bounds how long one function call
// keeps it waiting. Tests make them small.
struct ReadOnlyLimits {
    std::chrono::milliseconds time{10000};
    qsizetype rows = 100000;
    qsizetype bytes = 64 * 1024 * 1024;
    int valueBytes = 1024 * 1024;
};
ReadOnlyLimits& readOnlyLimits();

// A query from data the program does not control: it runs only when it is one
// statement that returns columns and only reads tables and calls functions
// (no write, ATTACH, PRAGMA or transaction control), never reading the
// settings table, which holds secrets; otherwise the result is not ok and
// nothing ran. Past its limits it is stopped and the result is not ok. A
// failure of its own text, or of the memory its rows take, leaves an open
// transaction going; one of the disk or the file ends it. Nothing thrown
// leaves it, and the handle is left as it was found.
Recordset readOnlyQuery(const QString& sql, SqlResult* result = nullptr);
} // namespace sql

// All statements between construction and commit() happen whole or not at all.
// Holds the shared connection for its lifetime; rolls back unless committed.
// Transactions nest (inner ones are savepoints). The first statement that
// fails inside them, or after which SQLite has rolled everything back by
// itself, ends the outermost one: from then on no statement runs (each
// answers that failure) and no inner transaction starts until it ends, and
// every commit() answers false. A failed commit shows the same message as a
// failed ExecuteSql unless the failure that ended the transaction was shown
// already; the failure reaches the user once, however many callers report it
// through ExecuteSql, OpenRecordset or the Show…Failure functions.
class Transaction {
public:
    Transaction();
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    // Open, and no statement inside it has failed.
    bool active() const;
    bool commit();

private:
    void end();

    QString name_;
    bool acquired_ = false;
    bool active_ = false;
    bool outermost_ = false;
};

// Shows a failed statement the way ExecuteSql does ("Error : Execute ADODB
// command Err:[…"), for callers that ran it through sql::exec.
void ShowExecuteFailure(const SqlResult& result);

// Keeps the handle open, whatever the roles do, until resetDatabaseState:
// the running program's one connection. False (nothing shown) when the file
// cannot be opened; the roles then report their own failures.
bool KeepDatabaseOpen();

// Closes the handle and resets both roles; used when the program folder
// changes and at exit.
void resetDatabaseState();

// The full path of the working database, AppFolder/vorkela.wtb.
QString databaseFilePath();
