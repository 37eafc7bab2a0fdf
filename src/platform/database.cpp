/*
 * Opens, holds and closes the one SQLite handle. Five holders share it: the module connection, the
 * use-counted shared connection, the running program's hold, the transient holds that sql::exec
 * and sql::query take, and a TransientHold for each raw call. Each holder sets its own flag or
 * count in the Handle that handle() returns, and closeHandleIfUnused closes the handle only when
 * none is left. openHandle can be called again at any time: while the handle is open it returns no
 * error and does nothing. Failures are shown through MsgBox or showFailure and also returned, and
 * resetDatabaseState clears every hold at once.
 */
#include "platform/database_detail.h"

#include "platform/program_globals.h"
#include "platform/messages.h"
#include "platform/sqlite_functions.h"

using namespace database_detail;

// Set only by a successful OpenConnection, and cleared by CloseConnection and resetDatabaseState.
bool ConnectionOpen = false;
// Counts nested acquisitions of the shared connection; the first one sets sharedHolds, and the
// release that brings the count from 1 to 0 clears it.
int SharedConnectionUses = 0;

namespace {

constexpr int kApplicationId = 0x564B4C41; // "VKLA"

// Finalizes every cached statement, then closes the handle.
void closeHandle()
{
    Handle& h = handle();
    // Statements still prepared on the handle would keep sqlite3_close from closing it, so the
    // cache is emptied first.
    clearStatementCache();
    sqlite3_close(h.db);
    // Cleared so that the next openHandle opens the file again instead of returning early.
    h.db = nullptr;
}

} // namespace

namespace database_detail {

Handle& handle()
{
    static Handle* h = new Handle;
    return *h;
}

OpenError openHandle()
{
    Handle& h = handle();
    // An open handle counts as success, so each role can call this whether or not another role
    // opened the handle.
    if (h.db)
        return {};
    const QByteArray path = databaseFilePath().toUtf8();
    sqlite3* db = nullptr;
    // One thread uses the handle, so SQLite's own locking is not needed.
    const int rc = sqlite3_open_v2(path.constData(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
    if (rc != SQLITE_OK) {
        // sqlite3_open_v2 may return a handle even when it fails; the message is taken from that
        // handle when there is one, else from the result code, and the handle is closed either
        // way.
        OpenError error{rc, db ? QString::fromUtf8(sqlite3_errmsg(db)) : QString::fromUtf8(sqlite3_errstr(rc))};
        sqlite3_close(db);
        return error;
    }
    sqlite3_stmt* stmt = nullptr;
    int appId = 0;
    // A failed prepare, or no row, leaves appId at 0, which fails the check below just as a
    // different id would.
    if (sqlite3_prepare_v2(db, "PRAGMA application_id", -1, &stmt, nullptr) == SQLITE_OK
        && sqlite3_step(stmt) == SQLITE_ROW)
        appId = sqlite3_column_int(stmt, 0);
    sqlite3_finalize(stmt);
    if (appId != kApplicationId) {
        sqlite3_close(db);
        return {SQLITE_NOTADB, QStringLiteral("file is not a working database")};
    }
    // A statement waits up to 5000 ms on a locked file before it reports busy.
    sqlite3_busy_timeout(db, 5000);
    sqlite3_exec(db, "PRAGMA journal_mode=WAL; PRAGMA foreign_keys=OFF;", nullptr, nullptr, nullptr);
    registerSqliteFunctions(db);
    sqlite3_set_authorizer(db, watchSchemaChanges, nullptr);
    // The handle is stored only after every check and setting has run, so a refused file never
    // leaves h.db set.
    h.db = db;
    return {};
}

void closeHandleIfUnused()
{
    Handle& h = handle();
    // All holds are checked. For example, with programHolds set, releasing both the module and the
    // shared role leaves the handle open.
    if (h.db && !h.programHolds && !h.moduleHolds && !h.sharedHolds && h.transientHolds == 0)
        closeHandle();
}

QString errorText(const char* operation, int code, const QString& message)
{
    // Operation "Open ADODB Connection", code 14 and message "unable to open database file" give
    // "Error : Open ADODB Connection Err:[14] unable to open database file".
    return QStringLiteral("Error : %1 Err:[%2] %3").arg(QLatin1String(operation)).arg(code).arg(message);
}

} // namespace database_detail

QString databaseFilePath() { return AppFolder + QStringLiteral("/vorkela.wtb"); }

bool KeepDatabaseOpen()
{
    Handle& h = handle();
    // The result is true only when the handle is open, and the program hold follows that result.
    h.programHolds = openHandle().code == 0;
    return h.programHolds;
}

void OpenConnection()
{
    Handle& h = handle();
    // After one failure, the nested opens of the same procedure skip both the open and the message
    // and only add to failedOpens. The matching CloseConnection calls then count it back down.
    if (h.failedOpens == 0) {
        const OpenError error = openHandle();
        if (error.code == 0) {
            h.moduleHolds = true;
            ConnectionOpen = true;
            return;
        }
        MsgBox(errorText("Open ADODB Connection", error.code, error.message));
    }
    ++h.failedOpens;
}

void CloseConnection()
{
    Handle& h = handle();
    // Each close first undoes a pending failed open. For example, two failed opens and then two
    // closes bring failedOpens from 2 to 1 to 0, without touching the handle or showing anything.
    if (h.failedOpens > 0) {
        --h.failedOpens;
        return;
    }
    // A close without an open module connection is shown as a misuse; the role is then cleared
    // anyway.
    if (!h.moduleHolds)
        MsgBox(errorText("Close ADODB Connection", SQLITE_MISUSE, QStringLiteral("the connection is not open")));
    h.moduleHolds = false;
    closeHandleIfUnused();
    ConnectionOpen = false;
}

void ShowRecordsetFailure(const SqlResult& result)
{
    showFailure("Open ADODB Recordset", result);
}

Recordset OpenRecordset(const QString& sqlText, const QVariantList& params)
{
    // While a failed open is pending, the failure has already been shown, so the recordset fails
    // without a message.
    if (!handle().moduleHolds) {
        if (handle().failedOpens == 0)
            MsgBox(errorText("Open ADODB Recordset", SQLITE_MISUSE, QStringLiteral("the connection is not open")));
        return {};
    }
    Recordset rows;
    const SqlResult result = run(sqlText, params, &rows);
    if (!result.ok) {
        showFailure("Open ADODB Recordset", result);
        return {};
    }
    // An empty open recordset is returned here, so that only a failure gives a recordset that is
    // not open.
    if (!rows.isOpen()) // a statement without result columns
        rows = RecordsetBuilder::make({}, {}, {});
    return rows;
}

bool RefSharedConnection(bool acquire)
{
    Handle& h = handle();
    if (acquire) {
        // Only the first acquisition opens the handle; later ones only raise the count.
        if (SharedConnectionUses == 0) {
            if (openHandle().code != 0) {
                MsgBox(QStringLiteral("ADODB kapcsolat hiba!"));
                closeHandleIfUnused();
                return false;
            }
            h.sharedHolds = true;
        }
        ++SharedConnectionUses;
        return true;
    }
    // A release when the count is already 0 changes nothing.
    if (SharedConnectionUses == 1) {
        h.sharedHolds = false;
        closeHandleIfUnused();
    }
    if (SharedConnectionUses > 0)
        --SharedConnectionUses;
    return true;
}

bool ExecuteSql(const QString& sqlText, const QVariantList& params)
{
    // The release below always runs. After a failed acquire the count is still 0, so that release
    // only returns.
    const bool acquired = RefSharedConnection(true);
    SqlResult result;
    if (acquired) {
        result = run(sqlText, params, nullptr);
    } else {
        // ShowExecuteFailure below shows this result as well as the message RefSharedConnection
        // has already shown.
        result.ok = false;
        result.code = SQLITE_CANTOPEN;
        result.message = QStringLiteral("the connection is not open");
    }
    if (!result.ok)
        ShowExecuteFailure(result);
    RefSharedConnection(false);
    return result.ok;
}

void ShowExecuteFailure(const SqlResult& result)
{
    showFailure("Execute ADODB command", result);
}

namespace sql {

SqlResult exec(const QString& sqlText, const QVariantList& params)
{
    // The hold opens the handle if no role holds it; on return, its destructor closes the handle
    // again unless another hold remains.
    TransientHold hold;
    if (hold.error().code != 0)
        return SqlResult{false, hold.error().code, hold.error().message, 0};
    return run(sqlText, params, nullptr);
}

Recordset query(const QString& sqlText, const QVariantList& params, SqlResult* resultOut)
{
    TransientHold hold;
    Recordset rows;
    // When the open fails, it becomes a failed result and no statement runs.
    SqlResult result = hold.error().code != 0
        ? SqlResult{false, hold.error().code, hold.error().message, 0}
        : run(sqlText, params, &rows);
    // A successful statement that returns no columns gives an empty open recordset, while any
    // failure gives a recordset that is not open, even if run filled some rows.
    if (result.ok && !rows.isOpen())
        rows = RecordsetBuilder::make({}, {}, {});
    if (!result.ok)
        rows = Recordset();
    if (resultOut)
        *resultOut = result;
    return rows;
}

QVariant scalar(const QString& sqlText, const QVariantList& params)
{
    Recordset rows = query(sqlText, params);
    // A failed query, no rows and no columns all give a null QVariant.
    if (!rows.isOpen() || rows.eof() || rows.fieldCount() == 0)
        return {};
    return rows.value(0);
}

} // namespace sql

void resetDatabaseState()
{
    Handle& h = handle();
    if (h.db)
        closeHandle();
    // Every field except cacheGeneration goes back to its default; the generation is carried over,
    // so it does not start again from 0.
    const quint64 generation = h.cacheGeneration;
    h = Handle{};
    h.cacheGeneration = generation;
    ConnectionOpen = false;
    SharedConnectionUses = 0;
}

