/*
 * Runs SQL text against the connection held by handle(), keeping prepared statements in a cache
 * keyed by their whole text. StatementLease::first takes a statement out of the cache or prepares
 * the first one in the text; prepare handles each statement after it. giveBack resets a statement
 * and returns it to the cache unless it may no longer be reused. While a statement is prepared,
 * the authorizer watchSchemaChanges sets two file-wide flags that decide whether it may be reused.
 * runAlways steps through every statement of a text, and run adds the transaction checks.
 */
#include "platform/database_detail.h"

#include <QDate>
#include <QDateTime>

#include <vector>

namespace database_detail {

namespace {

// Set by the authorizer while a statement is being prepared: it changes the
// schema (or rolls back a transaction that may have), so no cached statement
// outlives its run.
bool preparingSchemaChange = false;
// Set likewise for BEGIN, COMMIT, SAVEPOINT and the like, whose texts carry
// one-off savepoint names and are cheap to prepare.
bool preparingTransactionControl = false;

// At most this many statements stay prepared; texts that embed their values
// would otherwise grow the cache without end.
constexpr std::size_t kCachedStatementLimit = 256;

// Tells whether only whitespace follows the first statement, that is, whether the text holds one
// statement and may serve as a cache key.
bool onlyBlanks(const char16_t* from, const char16_t* end)
{
    for (; from < end; ++from)
        if (!QChar::isSpace(*from))
            return false;
    return true;
}

} // namespace

QString withoutLoneSurrogates(QString text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        // A valid pair skips its low half, so the else branch never replaces it.
        if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate())
            ++i;
        else if (c.isSurrogate())
            text[i] = QChar::ReplacementCharacter;
    }
    return text;
}

// It only records what is being prepared and returns SQLITE_OK for every action, so it never
// refuses a statement.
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

void clearStatementCache()
{
    Handle& h = handle();
    h.statements.clear();
    // Bumping the generation makes any lease handed out before the clear drop its statement at
    // giveBack instead of putting it in the emptied cache.
    ++h.cacheGeneration;
}

// SQLite numbers parameters from 1, so params[0] binds ?1. Stops at the first bind that fails,
// leaving the earlier bindings in place.
bool bind(sqlite3_stmt* stmt, const QVariantList& params)
{
    for (int i = 0; i < params.size(); ++i) {
        const QVariant& v = params[i];
        const int index = i + 1;
        int rc = SQLITE_OK;
        // An invalid or null variant binds SQL NULL.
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
                // Dates bind as ISO text (year-month-day); date-times bind with a space separator
                // and seconds, with no zone.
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
                // The length is in bytes, two per UTF-16 unit. SQLITE_TRANSIENT makes SQLite copy
                // the text, because text dies at the end of this block.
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
        // Integers always come back as qlonglong, so a Bool bound as true reads back as 1.
        return QVariant::fromValue<qlonglong>(sqlite3_column_int64(stmt, column));
    case SQLITE_FLOAT:
        return sqlite3_column_double(stmt, column);
    case SQLITE_TEXT:
        return QString::fromUtf16(static_cast<const char16_t*>(sqlite3_column_text16(stmt, column)),
                                  sqlite3_column_bytes16(stmt, column) / 2);
    case SQLITE_BLOB:
        return QByteArray(static_cast<const char*>(sqlite3_column_blob(stmt, column)), sqlite3_column_bytes(stmt, column));
    default:
        // SQL NULL becomes an invalid QVariant.
        return QVariant();
    }
}

QVariantList rowValues(sqlite3_stmt* stmt, int columns)
{
    QVariantList row;
    row.reserve(columns);
    for (int c = 0; c < columns; ++c)
        row << columnValue(stmt, c);
    return row;
}

SqlResult failure(sqlite3* db, int rc)
{
    SqlResult result;
    result.ok = false;
    // With a connection, the extended code and the message come from it and rc is ignored; rc is
    // used only where db is null.
    result.code = db ? sqlite3_extended_errcode(db) : rc;
    result.message = db ? QString::fromUtf8(sqlite3_errmsg(db)) : QString::fromUtf8(sqlite3_errstr(rc));
    return result;
}

// A cached text is leased whole and *rest is set to its end, since only texts holding a single
// statement are keyed. The entry leaves the map while leased, so running the same text again in
// the meantime prepares a second copy instead of sharing a running statement.
StatementLease StatementLease::first(const QString& text, const char16_t** rest, SqlResult& result)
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
    // Keyed only if cacheable and nothing but blanks follows. "SELECT 1; SELECT 2" keeps an empty
    // key, and its statement is dropped after use.
    if (lease.entry_ && lease.entry_->cacheable && onlyBlanks(*rest, end))
        lease.key_ = text;
    return lease;
}

StatementLease StatementLease::prepare(const char16_t* from, const char16_t* end, const char16_t** rest, SqlResult& result)
{
    Handle& h = handle();
    sqlite3_stmt* stmt = nullptr;
    const void* next = nullptr;
    // The authorizer only ever sets these flags, so they are cleared before each prepare to
    // describe this statement alone.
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
    // Success with no statement means the text held only blanks or comments; the lease is empty
    // and result is untouched, so runAlways skips it.
    if (!stmt)
        return lease;
    lease.entry_ = std::make_unique<CachedStatement>();
    lease.entry_->stmt = stmt;
    lease.entry_->changesSchema = preparingSchemaChange;
    lease.entry_->cacheable = !preparingSchemaChange && !preparingTransactionControl;
    lease.generation_ = h.cacheGeneration;
    // Column names and declared types are read once here for building recordsets; an expression
    // column has no declared type and gets an empty string.
    const int columns = sqlite3_column_count(stmt);
    for (int c = 0; c < columns; ++c) {
        lease.entry_->names << QString::fromUtf8(sqlite3_column_name(stmt, c));
        const char* decl = sqlite3_column_decltype(stmt, c);
        lease.entry_->types << (decl ? QString::fromUtf8(decl) : QString());
    }
    return lease;
}

void StatementLease::giveBack()
{
    if (!entry_)
        return;
    // Reset and cleared so the next user starts with no pending row and no old bindings.
    sqlite3_reset(entry_->stmt);
    sqlite3_clear_bindings(entry_->stmt);
    Handle& h = handle();
    // A schema change empties the whole cache, including this statement's own place in it.
    if (entry_->changesSchema)
        clearStatementCache();
    // Dropped when it has no key, when the cache was cleared since the lease was made (including
    // just above), or when the connection is closed.
    if (key_.isEmpty() || generation_ != h.cacheGeneration || !h.db) {
        entry_.reset();
        return;
    }
    // When full, the whole cache is dropped rather than one entry; the 257th distinct text empties
    // it and then is its only entry.
    if (h.statements.size() >= kCachedStatementLimit)
        clearStatementCache();
    h.statements.emplace(std::move(key_), std::move(entry_));
}

namespace {

// Binds, steps to the end and collects the rows into rowsOut when the
// statement returns columns.
SqlResult runStatement(CachedStatement& statement, const QVariantList& params, Recordset* rowsOut)
{
    sqlite3* db = handle().db;
    sqlite3_stmt* stmt = statement.stmt;
    // Bind errors come from the connection's own error state; SQLITE_RANGE is used only where
    // there is no connection.
    if (!params.isEmpty() && !bind(stmt, params))
        return failure(db, SQLITE_RANGE);
    const int columns = static_cast<int>(statement.names.size());
    std::vector<QVariantList> rows;
    int rc = SQLITE_OK;
    // Every row is stepped through even when none is wanted, so the statement runs to completion.
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        if (rowsOut)
            rows.push_back(rowValues(stmt, columns));
    }
    if (rc != SQLITE_DONE)
        return failure(db, rc);
    SqlResult result;
    // sqlite3_changes counts the rows changed by the latest completed INSERT, UPDATE or DELETE, so
    // after a SELECT it still reports an earlier change.
    result.changes = sqlite3_changes(db);
    // Statements without columns leave rowsOut untouched; in a text with several statements, the
    // last one that returns columns fills it.
    if (rowsOut && columns > 0)
        *rowsOut = RecordsetBuilder::make(statement.names, statement.types, std::move(rows));
    return result;
}

} // namespace

// Params bind only to the first statement: in "INSERT ... VALUES (?); SELECT last_insert_rowid()"
// they go to the insert alone. It stops at the first failure, leaving the earlier statements'
// effects in place. It returns the last statement's result, or a default SqlResult for a text of
// blanks only.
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
        // Also catches a failed prepare of a statement after the first.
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

SqlResult run(const QString& text, const QVariantList& params, Recordset* rowsOut)
{
    // Inside a failed transaction, nothing runs and the recorded failure is returned again.
    if (transactionOver())
        return handle().failure;
    const SqlResult result = runAlways(text, params, rowsOut);
    // Each outcome is reported, so a failing statement marks the open transaction as failed.
    noteOutcome(result);
    return result;
}

} // namespace database_detail
