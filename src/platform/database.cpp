#include "platform/database.h"

#include "platform/program_globals.h"
#include "platform/messages.h"
#include "platform/sqlite_functions.h"

#include <sqlite3.h>

#include <QDate>
#include <QDateTime>

#include <memory>
#include <unordered_map>

bool ConnectionOpen = false;
int SharedConnectionUses = 0;

namespace {

constexpr int kApplicationId = 0x564B4C41; // "VKLA"

// A statement prepared once and kept for the next run of the same SQL text.
struct CachedStatement {
    sqlite3_stmt* stmt = nullptr;
    QStringList names;
    QStringList types;
    bool changesSchema = false;
    bool cacheable = false;
    ~CachedStatement() { sqlite3_finalize(stmt); }
};

// Set by the authorizer while a statement is being prepared: it changes the
// schema (or rolls back a transaction that may have), so no cached statement
// outlives its run.
bool preparingSchemaChange = false;
// Set likewise for BEGIN, COMMIT, SAVEPOINT and the like, whose texts carry
// one-off savepoint names and are cheap to prepare.
bool preparingTransactionControl = false;

int watchSchemaChanges(void*, int action, const char* detail, const char*, const char*, const char*)
{
    switch (action) {
    case SQLITE_CREATE_INDEX: case SQLITE_CREATE_TABLE: case SQLITE_CREATE_TEMP_INDEX:
    case SQLITE_CREATE_TEMP_TABLE: case SQLITE_CREATE_TEMP_TRIGGER: case SQLITE_CREATE_TEMP_VIEW:
    case SQLITE_CREATE_TRIGGER: case SQLITE_CREATE_VIEW: case SQLITE_DROP_INDEX: case SQLITE_DROP_TABLE:
    case SQLITE_DROP_TEMP_INDEX: case SQLITE_DROP_TEMP_TABLE: case SQLITE_DROP_TEMP_TRIGGER:
    case SQLITE_DROP_TEMP_VIEW: case SQLITE_DROP_TRIGGER: case SQLITE_DROP_VIEW: case SQLITE_ALTER_TABLE:
    case SQLITE_CREATE_VTABLE: case SQLITE_DROP_VTABLE: case SQLITE_ATTACH: case SQLITE_DETACH:
        preparingSchemaChange = true;
        break;
    case SQLITE_TRANSACTION:
    case SQLITE_SAVEPOINT:
        preparingTransactionControl = true;
        if (detail && qstricmp(detail, "ROLLBACK") == 0)
            preparingSchemaChange = true;
        break;
    default:
        break;
    }
    return SQLITE_OK;
}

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
Handle& handle()
{
    static Handle* h = new Handle;
    return *h;
}

// Drops every cached statement; statements on loan are finalized when they
// come back.
void clearStatementCache()
{
    Handle& h = handle();
    h.statements.clear();
    ++h.cacheGeneration;
}

struct OpenError {
    int code = 0;
    QString message;
};

OpenError openHandle()
{
    Handle& h = handle();
    if (h.db)
        return {};
    const QByteArray path = databaseFilePath().toUtf8();
    sqlite3* db = nullptr;
    // One thread uses the handle, so SQLite's own locking is not needed.
    const int rc = sqlite3_open_v2(path.constData(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
    if (rc != SQLITE_OK) {
        OpenError error{rc, db ? QString::fromUtf8(sqlite3_errmsg(db)) : QString::fromUtf8(sqlite3_errstr(rc))};
        sqlite3_close(db);
        return error;
    }
    sqlite3_stmt* stmt = nullptr;
    int appId = 0;
    if (sqlite3_prepare_v2(db, "PRAGMA application_id", -1, &stmt, nullptr) == SQLITE_OK
        && sqlite3_step(stmt) == SQLITE_ROW)
        appId = sqlite3_column_int(stmt, 0);
    sqlite3_finalize(stmt);
    if (appId != kApplicationId) {
        sqlite3_close(db);
        return {SQLITE_NOTADB, QStringLiteral("file is not a working database")};
    }
    sqlite3_busy_timeout(db, 5000);
    sqlite3_exec(db, "PRAGMA journal_mode=WAL; PRAGMA foreign_keys=OFF;", nullptr, nullptr, nullptr);
    registerSqliteFunctions(db);
    sqlite3_set_authorizer(db, watchSchemaChanges, nullptr);
    h.db = db;
    return {};
}

// Finalizes every cached statement, then closes the handle.
void closeHandle()
{
    Handle& h = handle();
    clearStatementCache();
    sqlite3_close(h.db);
    h.db = nullptr;
}

void closeHandleIfUnused()
{
    Handle& h = handle();
    if (h.db && !h.programHolds && !h.moduleHolds && !h.sharedHolds && h.transientHolds == 0)
        closeHandle();
}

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

QString errorText(const char* operation, int code, const QString& message)
{
    return QStringLiteral("Error : %1 Err:[%2] %3").arg(QLatin1String(operation)).arg(code).arg(message);
}

// SQLite would join a lone surrogate with the character after it, losing
// that character; it is stored as U+FFFD instead.
QString withoutLoneSurrogates(QString text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate())
            ++i;
        else if (c.isSurrogate())
            text[i] = QChar::ReplacementCharacter;
    }
    return text;
}

bool bind(sqlite3_stmt* stmt, const QVariantList& params)
{
    for (int i = 0; i < params.size(); ++i) {
        const QVariant& v = params[i];
        const int index = i + 1;
        int rc = SQLITE_OK;
        if (v.isNull() || !v.isValid()) {
            rc = sqlite3_bind_null(stmt, index);
        } else {
            switch (v.typeId()) {
            case QMetaType::Bool:
                rc = sqlite3_bind_int(stmt, index, v.toBool() ? 1 : 0);
                break;
            case QMetaType::Int:
            case QMetaType::UInt:
            case QMetaType::LongLong:
            case QMetaType::ULongLong:
            case QMetaType::Short:
            case QMetaType::UShort:
            case QMetaType::Long:
            case QMetaType::ULong:
                rc = sqlite3_bind_int64(stmt, index, v.toLongLong());
                break;
            case QMetaType::Double:
            case QMetaType::Float:
                rc = sqlite3_bind_double(stmt, index, v.toDouble());
                break;
            case QMetaType::QDate:
                rc = sqlite3_bind_text16(stmt, index, v.toDate().toString(Qt::ISODate).utf16(), -1, SQLITE_TRANSIENT);
                break;
            case QMetaType::QDateTime:
                rc = sqlite3_bind_text16(stmt, index,
                    v.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")).utf16(), -1, SQLITE_TRANSIENT);
                break;
            case QMetaType::QByteArray: {
                const QByteArray bytes = v.toByteArray();
                rc = sqlite3_bind_blob(stmt, index, bytes.constData(), bytes.size(), SQLITE_TRANSIENT);
                break;
            }
            default: {
                const QString text = withoutLoneSurrogates(v.toString());
                rc = sqlite3_bind_text16(stmt, index, text.utf16(), static_cast<int>(text.size() * 2), SQLITE_TRANSIENT);
                break;
            }
            }
        }
        if (rc != SQLITE_OK)
            return false;
    }
    return true;
}

QVariant columnValue(sqlite3_stmt* stmt, int column)
{
    switch (sqlite3_column_type(stmt, column)) {
    case SQLITE_INTEGER:
        return QVariant::fromValue<qlonglong>(sqlite3_column_int64(stmt, column));
    case SQLITE_FLOAT:
        return sqlite3_column_double(stmt, column);
    case SQLITE_TEXT:
        return QString::fromUtf16(static_cast<const char16_t*>(sqlite3_column_text16(stmt, column)),
                                  sqlite3_column_bytes16(stmt, column) / 2);
    case SQLITE_BLOB:
        return QByteArray(static_cast<const char*>(sqlite3_column_blob(stmt, column)), sqlite3_column_bytes(stmt, column));
    default:
        return QVariant();
    }
}

SqlResult failure(sqlite3* db, int rc)
{
    SqlResult result;
    result.ok = false;
    result.code = db ? sqlite3_extended_errcode(db) : rc;
    result.message = db ? QString::fromUtf8(sqlite3_errmsg(db)) : QString::fromUtf8(sqlite3_errstr(rc));
    return result;
}

// At most this many statements stay prepared; texts that embed their values
// would otherwise grow the cache without end.
constexpr std::size_t kCachedStatementLimit = 256;

bool onlyBlanks(const char16_t* from, const char16_t* end)
{
    for (; from < end; ++from)
        if (!QChar::isSpace(*from))
            return false;
    return true;
}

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
    static StatementLease first(const QString& text, const char16_t** rest, SqlResult& result)
    {
        Handle& h = handle();
        const auto* begin = reinterpret_cast<const char16_t*>(text.utf16());
        const auto* end = begin + text.size();
        if (auto found = h.statements.find(text); found != h.statements.end()) {
            StatementLease lease;
            lease.entry_ = std::move(found->second);
            h.statements.erase(found);
            lease.key_ = text;
            lease.generation_ = h.cacheGeneration;
            *rest = end;
            return lease;
        }
        StatementLease lease = prepare(begin, end, rest, result);
        if (lease.entry_ && lease.entry_->cacheable && onlyBlanks(*rest, end))
            lease.key_ = text;
        return lease;
    }

    // The statement that starts at `from`, never kept.
    static StatementLease prepare(const char16_t* from, const char16_t* end, const char16_t** rest, SqlResult& result)
    {
        Handle& h = handle();
        sqlite3_stmt* stmt = nullptr;
        const void* next = nullptr;
        preparingSchemaChange = false;
        preparingTransactionControl = false;
        const int rc = sqlite3_prepare16_v3(h.db, from, static_cast<int>((end - from) * sizeof(char16_t)),
                                            SQLITE_PREPARE_PERSISTENT, &stmt, &next);
        *rest = next ? static_cast<const char16_t*>(next) : end;
        StatementLease lease;
        if (rc != SQLITE_OK) {
            result = failure(h.db, rc);
            return lease;
        }
        if (!stmt)
            return lease;
        lease.entry_ = std::make_unique<CachedStatement>();
        lease.entry_->stmt = stmt;
        lease.entry_->changesSchema = preparingSchemaChange;
        lease.entry_->cacheable = !preparingSchemaChange && !preparingTransactionControl;
        lease.generation_ = h.cacheGeneration;
        const int columns = sqlite3_column_count(stmt);
        for (int c = 0; c < columns; ++c) {
            lease.entry_->names << QString::fromUtf8(sqlite3_column_name(stmt, c));
            const char* decl = sqlite3_column_decltype(stmt, c);
            lease.entry_->types << (decl ? QString::fromUtf8(decl) : QString());
        }
        return lease;
    }

    explicit operator bool() const { return entry_ != nullptr; }
    CachedStatement& operator*() const { return *entry_; }
    CachedStatement* operator->() const { return entry_.get(); }

private:
    void giveBack()
    {
        if (!entry_)
            return;
        sqlite3_reset(entry_->stmt);
        sqlite3_clear_bindings(entry_->stmt);
        Handle& h = handle();
        if (entry_->changesSchema)
            clearStatementCache();
        if (key_.isEmpty() || generation_ != h.cacheGeneration || !h.db) {
            entry_.reset();
            return;
        }
        if (h.statements.size() >= kCachedStatementLimit)
            clearStatementCache();
        h.statements.emplace(std::move(key_), std::move(entry_));
    }

    std::unique_ptr<CachedStatement> entry_;
    QString key_; // empty: finalized when given back
    quint64 generation_ = 0;
};

bool transactionOver()
{
    const Handle& h = handle();
    return h.openTransactions > 0 && h.failed;
}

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

// Ends the open transaction when the statement just run failed, or when
// SQLite ended it by itself. A read of data the program does not control may
// fail on its own text without ending it.
void noteOutcome(const SqlResult& result, bool ownTextMayFail = false)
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

// Shows a failure in the system's words, unless it belongs to a transaction
// whose failure the user has already been shown.
void showFailure(const char* operation, const SqlResult& result)
{
    const Handle& h = handle();
    if (transactionOver() && MessageBoxesShown() != h.boxesBeforeFailure)
        return;
    MsgBox(errorText(operation, result.code, result.message));
}

// Binds, steps to the end and collects the rows into rowsOut when the
// statement returns columns.
SqlResult runStatement(CachedStatement& statement, const QVariantList& params, Recordset* rowsOut)
{
    sqlite3* db = handle().db;
    sqlite3_stmt* stmt = statement.stmt;
    if (!params.isEmpty() && !bind(stmt, params))
        return failure(db, SQLITE_RANGE);
    const int columns = static_cast<int>(statement.names.size());
    std::vector<QVariantList> rows;
    int rc = SQLITE_OK;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        if (!rowsOut)
            continue;
        QVariantList row;
        row.reserve(columns);
        for (int c = 0; c < columns; ++c)
            row << columnValue(stmt, c);
        rows.push_back(std::move(row));
    }
    if (rc != SQLITE_DONE)
        return failure(db, rc);
    SqlResult result;
    result.changes = sqlite3_changes(db);
    if (rowsOut && columns > 0)
        *rowsOut = RecordsetBuilder::make(statement.names, statement.types, std::move(rows));
    return result;
}

// Runs every statement of `text`; binds params to the first one only when
// there is exactly one statement. Collects the rows of the last statement that
// returns columns. Runs even when the open transaction is over: for the
// transaction's own control statements.
SqlResult runAlways(const QString& text, const QVariantList& params, Recordset* rowsOut)
{
    if (!handle().db) {
        SqlResult result;
        result.ok = false;
        result.code = SQLITE_MISUSE;
        result.message = QStringLiteral("the database is not open");
        return result;
    }
    const auto* end = reinterpret_cast<const char16_t*>(text.utf16()) + text.size();
    const char16_t* tail = nullptr;
    SqlResult result;
    SqlResult prepared;
    StatementLease statement = StatementLease::first(text, &tail, prepared);
    bool first = true;
    while (true) {
        if (!prepared.ok)
            return prepared;
        if (statement) {
            result = runStatement(*statement, first ? params : QVariantList(), rowsOut);
            if (!result.ok)
                return result;
            first = false;
        }
        if (tail >= end)
            break;
        statement = StatementLease::prepare(tail, end, &tail, prepared);
    }
    return result;
}

// As runAlways, for the program's statements: none runs once the open
// transaction is over, and a failed one ends it.
SqlResult run(const QString& text, const QVariantList& params, Recordset* rowsOut)
{
    if (transactionOver())
        return handle().failure;
    const SqlResult result = runAlways(text, params, rowsOut);
    noteOutcome(result);
    return result;
}

} // namespace

QString databaseFilePath() { return AppFolder + QStringLiteral("/vorkela.wtb"); }

bool KeepDatabaseOpen()
{
    Handle& h = handle();
    h.programHolds = openHandle().code == 0;
    return h.programHolds;
}

void OpenConnection()
{
    Handle& h = handle();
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
    if (h.failedOpens > 0) {
        --h.failedOpens;
        return;
    }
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
    if (!rows.isOpen()) // a statement without result columns
        rows = RecordsetBuilder::make({}, {}, {});
    return rows;
}

bool RefSharedConnection(bool acquire)
{
    Handle& h = handle();
    if (acquire) {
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
    const bool acquired = RefSharedConnection(true);
    SqlResult result;
    if (acquired) {
        result = run(sqlText, params, nullptr);
    } else {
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
    TransientHold hold;
    if (hold.error().code != 0)
        return SqlResult{false, hold.error().code, hold.error().message, 0};
    return run(sqlText, params, nullptr);
}

Recordset query(const QString& sqlText, const QVariantList& params, SqlResult* resultOut)
{
    TransientHold hold;
    Recordset rows;
    SqlResult result = hold.error().code != 0
        ? SqlResult{false, hold.error().code, hold.error().message, 0}
        : run(sqlText, params, &rows);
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
    if (!rows.isOpen() || rows.eof() || rows.fieldCount() == 0)
        return {};
    return rows.value(0);
}

struct Cursor::State {
    TransientHold hold;
    StatementLease statement;
    SqlResult result;
    bool done = false;
};

Cursor::Cursor(const QString& sqlText, const QVariantList& params) : state_(new State)
{
    if (state_->hold.error().code != 0) {
        state_->result = {false, state_->hold.error().code, state_->hold.error().message, 0};
        state_->done = true;
        return;
    }
    if (transactionOver()) {
        state_->result = handle().failure;
        state_->done = true;
        return;
    }
    const char16_t* rest = nullptr;
    state_->statement = StatementLease::first(sqlText, &rest, state_->result);
    if (!state_->result.ok || !state_->statement) {
        noteOutcome(state_->result);
        state_->done = true;
        return;
    }
    if (!params.isEmpty() && !bind(state_->statement->stmt, params)) {
        state_->result = failure(handle().db, SQLITE_RANGE);
        noteOutcome(state_->result);
        state_->done = true;
    }
}

Cursor::~Cursor() = default;

bool Cursor::next()
{
    if (state_->done)
        return false;
    if (transactionOver()) {
        state_->result = handle().failure;
        state_->done = true;
        return false;
    }
    const int rc = sqlite3_step(state_->statement->stmt);
    if (rc == SQLITE_ROW)
        return true;
    state_->done = true;
    if (rc != SQLITE_DONE)
        state_->result = failure(handle().db, rc);
    noteOutcome(state_->result);
    return false;
}

bool Cursor::restart(std::initializer_list<qint64> numbers)
{
    if (!state_->statement)
        return false;
    if (transactionOver()) {
        state_->result = handle().failure;
        state_->done = true;
        return false;
    }
    sqlite3_stmt* stmt = state_->statement->stmt;
    sqlite3_reset(stmt);
    int index = 0;
    for (const qint64 number : numbers) {
        if (sqlite3_bind_int64(stmt, ++index, number) != SQLITE_OK) {
            state_->result = failure(handle().db, SQLITE_RANGE);
            noteOutcome(state_->result);
            state_->done = true;
            return false;
        }
    }
    state_->result = {};
    state_->done = false;
    return true;
}

const SqlResult& Cursor::result() const { return state_->result; }

int Cursor::columnCount() const { return state_->statement ? static_cast<int>(state_->statement->names.size()) : 0; }

QString Cursor::columnName(int column) const
{
    return state_->statement ? state_->statement->names.value(column) : QString();
}

QString Cursor::declaredType(int column) const
{
    return state_->statement ? state_->statement->types.value(column) : QString();
}

Cursor::Kind Cursor::kind(int column) const
{
    switch (sqlite3_column_type(state_->statement->stmt, column)) {
    case SQLITE_INTEGER:
        return Kind::Integer;
    case SQLITE_FLOAT:
        return Kind::Real;
    case SQLITE_TEXT:
        return Kind::Text;
    case SQLITE_BLOB:
        return Kind::Blob;
    default:
        return Kind::Null;
    }
}

qint64 Cursor::integer(int column) const { return sqlite3_column_int64(state_->statement->stmt, column); }

double Cursor::real(int column) const { return sqlite3_column_double(state_->statement->stmt, column); }

QStringView Cursor::text(int column) const
{
    sqlite3_stmt* stmt = state_->statement->stmt;
    const auto* chars = static_cast<const char16_t*>(sqlite3_column_text16(stmt, column));
    return QStringView(chars, sqlite3_column_bytes16(stmt, column) / 2);
}

QVariant Cursor::value(int column) const { return columnValue(state_->statement->stmt, column); }

} // namespace sql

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

void resetDatabaseState()
{
    Handle& h = handle();
    if (h.db)
        closeHandle();
    const quint64 generation = h.cacheGeneration;
    h = Handle{};
    h.cacheGeneration = generation;
    ConnectionOpen = false;
    SharedConnectionUses = 0;
}

namespace {

// Lets a statement read tables and call functions, nothing else: no write,
// no ATTACH, no PRAGMA, no transaction control.
int readOnlyAuthorizer(void*, int action, const char*, const char*, const char*, const char*)
{
    switch (action) {
    case SQLITE_SELECT:
    case SQLITE_READ:
    case SQLITE_FUNCTION:
    case SQLITE_RECURSIVE:
        return SQLITE_OK;
    default:
        return SQLITE_DENY;
    }
}

SqlResult refusal(const QString& why) { return SqlResult{false, SQLITE_AUTH, why, 0}; }

SqlResult runReadOnly(sqlite3* db, const QByteArray& utf8, Recordset& rows)
{
    const char* end = utf8.constData() + utf8.size();
    const char* tail = nullptr;
    sqlite3_stmt* stmt = nullptr;
    int rc = sqlite3_prepare_v2(db, utf8.constData(), static_cast<int>(utf8.size()), &stmt, &tail);
    if (rc != SQLITE_OK)
        return failure(db, rc);
    if (!stmt)
        return refusal(QStringLiteral("no statement"));
    // Anything but blanks or a comment after the statement is a second one.
    sqlite3_stmt* next = nullptr;
    const int nextRc = sqlite3_prepare_v2(db, tail, static_cast<int>(end - tail), &next, nullptr);
    const bool more = nextRc != SQLITE_OK || next != nullptr;
    sqlite3_finalize(next);
    const int columns = sqlite3_column_count(stmt);
    if (more || columns == 0 || !sqlite3_stmt_readonly(stmt)) {
        sqlite3_finalize(stmt);
        return refusal(more ? QStringLiteral("more than one statement") : QStringLiteral("not a query"));
    }
    QStringList names;
    for (int c = 0; c < columns; ++c)
        names << QString::fromUtf8(sqlite3_column_name(stmt, c));
    std::vector<QVariantList> values;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        QVariantList row;
        row.reserve(columns);
        for (int c = 0; c < columns; ++c)
            row << columnValue(stmt, c);
        values.push_back(std::move(row));
    }
    SqlResult result = rc == SQLITE_DONE ? SqlResult{} : failure(db, rc);
    sqlite3_finalize(stmt);
    if (result.ok)
        rows = RecordsetBuilder::make(names, QStringList(columns, QString()), std::move(values));
    return result;
}

} // namespace

namespace sql {

Recordset readOnlyQuery(const QString& sqlText, SqlResult* resultOut)
{
    TransientHold hold;
    Recordset rows;
    SqlResult result;
    if (hold.error().code != 0) {
        result = SqlResult{false, hold.error().code, hold.error().message, 0};
    } else if (transactionOver()) {
        result = handle().failure;
    } else {
        sqlite3* db = handle().db;
        sqlite3_set_authorizer(db, readOnlyAuthorizer, nullptr);
        result = runReadOnly(db, sqlText.toUtf8(), rows);
        sqlite3_set_authorizer(db, watchSchemaChanges, nullptr);
        noteOutcome(result, true);
    }
    if (resultOut)
        *resultOut = result;
    return rows;
}

} // namespace sql
