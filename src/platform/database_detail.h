#pragma once

// What the parts of the database layer share: the one SQLite handle with its
// statement cache, the holds that keep it open, and the raw run of a text.
// Only the layer's own files include this.

#include "platform/database.h"

#include <sqlite3.h>

#include <QStringList>

#include <memory>
#include <unordered_map>

namespace database_detail {

// A statement prepared once and kept for the next run of the same SQL text.
struct CachedStatement {
    sqlite3_stmt* stmt = nullptr;
    QStringList names;
    QStringList types;
    bool changesSchema = false;
    bool cacheable = false;
    ~CachedStatement() { sqlite3_finalize(stmt); }
};

struct Handle {
    sqlite3* db = nullptr;
    // Keyed by the whole SQL text; only texts of one statement are kept.
    // Emptied before the handle closes and after a schema change.
    std::unordered_map<QString, std::unique_ptr<CachedStatement>> statements;
    quint64 cacheGeneration = 0;
    bool moduleHolds = false; // the module connection opened successfully
    // OpenConnection calls that failed and whose CloseConnection is still to
    // come: the failure has been shown once, so the nested opens, recordsets
    // and closes of the same procedure stay quiet instead of repeating it.
    int failedOpens = 0;
    bool sharedHolds = false;
    int transientHolds = 0;
    // The running program keeps the handle from start-up on, so the schema
    // is read once and prepared statements outlive the operation that made them.
    bool programHolds = false;
    int savepointCounter = 0;
    // Transactions open on the handle. From the first failed statement inside
    // them they are over: `failure` holds that statement's result, no further
    // statement runs until the outermost one ends, and the failure is put to
    // the user once (`boxesBeforeFailure` tells whether anything was shown
    // since). When SQLite rolled the whole transaction back by itself (after
    // an I/O error, a full disk or lack of memory), its savepoints are gone.
    int openTransactions = 0;
    bool failed = false;
    bool rolledBackBySqlite = false;
    SqlResult failure;
    int boxesBeforeFailure = 0;
};

// Never destroyed: objects that outlive main() may still close the handle.
Handle& handle();
// Drops every cached statement; statements on loan are finalized when they
// come back.
void clearStatementCache();

struct OpenError {
    int code = 0;
    QString message;
};

OpenError openHandle();
void closeHandleIfUnused();

// Keeps the handle open for one raw call when no role holds it.
class TransientHold {
public:
    TransientHold()
    {
        ++handle().transientHolds;
        error_ = openHandle();
    }
    ~TransientHold()
    {
        --handle().transientHolds;
        closeHandleIfUnused();
    }
    const OpenError& error() const { return error_; }

private:
    OpenError error_;
};

QString errorText(const char* operation, int code, const QString& message);
bool bind(sqlite3_stmt* stmt, const QVariantList& params);
// SQLite would join a lone surrogate with the character after it, losing
// that character; it is stored as U+FFFD instead.
QString withoutLoneSurrogates(QString text);
QVariant columnValue(sqlite3_stmt* stmt, int column);
// The current row's first `columns` values.
QVariantList rowValues(sqlite3_stmt* stmt, int columns);
SqlResult failure(sqlite3* db, int rc);

// The handle's authorizer outside a read-only query: it notes statements that
// change the schema or control transactions, so that they are not cached.
int watchSchemaChanges(void*, int action, const char* detail, const char*, const char*, const char*);

// One prepared statement on loan for a run: from the cache when its text was
// run before, else prepared now. Giving it back resets it and clears its
// bindings, whether its run succeeded or failed, and keeps it for the next run
// of the same text unless it changed the schema, was a transaction control
// statement or the cache was emptied meanwhile.
class StatementLease {
public:
    StatementLease() = default;
    StatementLease(StatementLease&&) = default;
    StatementLease& operator=(StatementLease&& other)
    {
        giveBack();
        entry_ = std::move(other.entry_);
        key_ = std::move(other.key_);
        generation_ = other.generation_;
        return *this;
    }
    ~StatementLease() { giveBack(); }

    // The first statement of `text`; `rest` is set to where the next one
    // starts. A null lease with result.ok means the text held no statement there.
    static StatementLease first(const QString& text, const char16_t** rest, SqlResult& result);
    // The statement that starts at `from`, never kept.
    static StatementLease prepare(const char16_t* from, const char16_t* end, const char16_t** rest, SqlResult& result);

    explicit operator bool() const { return entry_ != nullptr; }
    CachedStatement& operator*() const { return *entry_; }
    CachedStatement* operator->() const { return entry_.get(); }

private:
    void giveBack();

    std::unique_ptr<CachedStatement> entry_;
    QString key_; // empty: finalized when given back
    quint64 generation_ = 0;
};

// Runs every statement of `text`; binds params to the first one only when
// there is exactly one statement. Collects the rows of the last statement that
// returns columns. Runs even when the open transaction is over: for the
// transaction's own control statements.
SqlResult runAlways(const QString& text, const QVariantList& params, Recordset* rowsOut);
// As runAlways, for the program's statements: none runs once the open
// transaction is over, and a failed one ends it.
SqlResult run(const QString& text, const QVariantList& params, Recordset* rowsOut);

// Whether the open transaction has ended at a failure.
bool transactionOver();
// Ends the open transaction when the statement just run failed, or when
// SQLite ended it by itself. A read of data the program does not control may
// fail on its own text without ending it.
void noteOutcome(const SqlResult& result, bool ownTextMayFail = false);
// Shows a failure in the system's words, unless it belongs to a transaction
// whose failure the user has already been shown.
void showFailure(const char* operation, const SqlResult& result);

} // namespace database_detail
