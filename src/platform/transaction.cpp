#include "platform/database_detail.h"

#include "platform/messages.h"

using namespace database_detail;

namespace {

// Failures that leave a transaction in doubt whatever the statement was: the
// disk, the memory or the file itself failed, or SQLite gave up on it.
bool failureOfTheDatabase(int code)
{
    switch (code & 0xFF) {
    case SQLITE_IOERR: case SQLITE_FULL: case SQLITE_NOMEM: case SQLITE_CORRUPT: case SQLITE_NOTADB:
    case SQLITE_CANTOPEN: case SQLITE_BUSY: case SQLITE_LOCKED: case SQLITE_PROTOCOL: case SQLITE_INTERRUPT:
    case SQLITE_READONLY: case SQLITE_ABORT:
        return true;
    default:
        return false;
    }
}

} // namespace

namespace database_detail {

bool transactionOver()
{
    const Handle& h = handle();
    return h.openTransactions > 0 && h.failed;
}

void noteOutcome(const SqlResult& result, bool ownTextMayFail)
{
    Handle& h = handle();
    if (h.openTransactions == 0 || h.failed || !h.db)
        return;
    const bool rolledBack = sqlite3_get_autocommit(h.db) != 0;
    if (!rolledBack && (result.ok || (ownTextMayFail && !failureOfTheDatabase(result.code))))
        return;
    h.failed = true;
    h.rolledBackBySqlite = rolledBack;
    h.failure = result.ok ? SqlResult{false, SQLITE_ABORT, QStringLiteral("the transaction was rolled back"), 0} : result;
    h.boxesBeforeFailure = MessageBoxesShown();
}

void showFailure(const char* operation, const SqlResult& result)
{
    const Handle& h = handle();
    if (transactionOver() && MessageBoxesShown() != h.boxesBeforeFailure)
        return;
    MsgBox(errorText(operation, result.code, result.message));
}

} // namespace database_detail

Transaction::Transaction()
{
    acquired_ = RefSharedConnection(true);
    // Inside a transaction that is over, nothing more of the operation runs.
    if (!acquired_ || transactionOver())
        return;
    Handle& h = handle();
    name_ = QStringLiteral("tx%1").arg(++h.savepointCounter);
    outermost_ = h.openTransactions == 0;
    const SqlResult begun = runAlways(QStringLiteral("SAVEPOINT ") + name_, {}, nullptr);
    noteOutcome(begun);
    active_ = begun.ok;
    if (active_)
        ++h.openTransactions;
}

bool Transaction::active() const { return active_ && !handle().failed; }

bool Transaction::commit()
{
    if (!active_)
        return false;
    active_ = false;
    Handle& h = handle();
    if (!h.failed) {
        const SqlResult released = runAlways(QStringLiteral("RELEASE ") + name_, {}, nullptr);
        if (released.ok) {
            --h.openTransactions;
            return true;
        }
        // The outermost release is the commit, where a full disk or an I/O
        // error usually shows.
        noteOutcome(released);
    }
    // A failed commit is shown like a failed statement, unless the failure
    // that ended the transaction was shown already.
    showFailure("Execute ADODB command", h.failure);
    end();
    return false;
}

Transaction::~Transaction()
{
    if (active_)
        end();
    if (acquired_)
        RefSharedConnection(false);
}

void Transaction::end()
{
    Handle& h = handle();
    // A savepoint SQLite dropped with its whole transaction cannot be rolled back to.
    if (h.db && !h.rolledBackBySqlite && !sqlite3_get_autocommit(h.db)) {
        runAlways(QStringLiteral("ROLLBACK TO ") + name_ + QStringLiteral("; RELEASE ") + name_, {}, nullptr);
        if (outermost_ && !sqlite3_get_autocommit(h.db))
            runAlways(QStringLiteral("ROLLBACK"), {}, nullptr);
    }
    if (--h.openTransactions == 0) {
        h.failed = false;
        h.rolledBackBySqlite = false;
        h.failure = {};
    }
}

