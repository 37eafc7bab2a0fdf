#include "platform/database_detail.h"

#include <algorithm>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <thread>

using namespace database_detail;

namespace {

// The settings row holds secrets (the answer-code key): a query from outside
// must not copy them into its results.
constexpr const char* kSecretTable = "parameterek";

// Lets a statement read tables other than the settings and call functions,
// nothing else: no write, no ATTACH, no PRAGMA, no transaction control.
int readOnlyAuthorizer(void*, int action, const char* table, const char*, const char*, const char*)
{
    switch (action) {
    case SQLITE_READ:
        return table && qstricmp(table, kSecretTable) == 0 ? SQLITE_DENY : SQLITE_OK;
    case SQLITE_SELECT:
    case SQLITE_FUNCTION:
    case SQLITE_RECURSIVE:
        return SQLITE_OK;
    default:
        return SQLITE_DENY;
    }
}

// Interrupts the statement when its time is up, from a thread of its own: a
// query of a few long function calls takes few virtual-machine steps, so a
// handler called every so many steps may not be called for minutes. SQLite
// sees the interrupt at the next edge of a loop; a single call runs to its
// end, and the length limit keeps that short.
class Watchdog {
public:
    Watchdog(sqlite3* db, std::chrono::milliseconds time)
        : thread_([this, db, until = std::chrono::steady_clock::now() + time] {
              std::unique_lock lock(mutex_);
              if (!woken_.wait_until(lock, until, [this] { return stopped_; })) {
                  fired_ = true;
                  sqlite3_interrupt(db);
              }
          })
    {
    }
    ~Watchdog() { stop(); }
    Watchdog(const Watchdog&) = delete;
    Watchdog& operator=(const Watchdog&) = delete;

    // After this no interrupt comes; answers whether one came.
    bool stop()
    {
        {
            const std::lock_guard lock(mutex_);
            stopped_ = true;
        }
        woken_.notify_one();
        if (thread_.joinable())
            thread_.join();
        return fired_;
    }

private:
    std::mutex mutex_;
    std::condition_variable woken_;
    bool stopped_ = false;
    bool fired_ = false;
    std::thread thread_; // last: starts once the members it uses exist
};

// The longest value the query may make, as SQLite's own length limit: a
// single function call stops with "string or blob too big" instead of
// building past it, so no call runs long. The connection's own limit comes
// back when the query ends.
class LengthLimit {
public:
    LengthLimit(sqlite3* db, int bytes)
        : db_(db)
        , saved_(sqlite3_limit(db, SQLITE_LIMIT_LENGTH, -1))
    {
        sqlite3_limit(db, SQLITE_LIMIT_LENGTH, std::min(bytes, saved_));
    }
    ~LengthLimit() { sqlite3_limit(db_, SQLITE_LIMIT_LENGTH, saved_); }
    LengthLimit(const LengthLimit&) = delete;
    LengthLimit& operator=(const LengthLimit&) = delete;

private:
    sqlite3* db_;
    int saved_;
};

struct Finalizer {
    sqlite3_stmt* stmt = nullptr;
    ~Finalizer() { sqlite3_finalize(stmt); }
};

// The bytes the current row takes once read: texts in UTF-16, numbers as
// eight bytes.
qsizetype rowBytes(sqlite3_stmt* stmt, int columns)
{
    qsizetype bytes = 0;
    for (int c = 0; c < columns; ++c) {
        switch (sqlite3_column_type(stmt, c)) {
        case SQLITE_TEXT:
            bytes += sqlite3_column_bytes16(stmt, c);
            break;
        case SQLITE_BLOB:
            bytes += sqlite3_column_bytes(stmt, c);
            break;
        default:
            bytes += qsizetype(sizeof(double));
            break;
        }
    }
    return bytes;
}

SqlResult refusal(const QString& why) { return SqlResult{false, SQLITE_AUTH, why, 0}; }

SqlResult runReadOnly(sqlite3* db, const QByteArray& utf8, Recordset& rows)
{
    const char* end = utf8.constData() + utf8.size();
    const char* tail = nullptr;
    Finalizer statement;
    int rc = sqlite3_prepare_v2(db, utf8.constData(), static_cast<int>(utf8.size()), &statement.stmt, &tail);
    sqlite3_stmt* stmt = statement.stmt;
    if (rc != SQLITE_OK)
        return failure(db, rc);
    if (!stmt)
        return refusal(QStringLiteral("no statement"));
    // Anything but blanks or a comment after the statement is a second one.
    Finalizer next;
    const int nextRc = sqlite3_prepare_v2(db, tail, static_cast<int>(end - tail), &next.stmt, nullptr);
    const bool more = nextRc != SQLITE_OK || next.stmt != nullptr;
    const int columns = sqlite3_column_count(stmt);
    if (more || columns == 0 || !sqlite3_stmt_readonly(stmt))
        return refusal(more ? QStringLiteral("more than one statement") : QStringLiteral("not a query"));
    QStringList names;
    for (int c = 0; c < columns; ++c)
        names << QString::fromUtf8(sqlite3_column_name(stmt, c));
    const sql::ReadOnlyLimits& limits = sql::readOnlyLimits();
    const LengthLimit lengthLimit(db, limits.valueBytes);
    std::vector<QVariantList> values;
    qsizetype bytes = 0;
    bool tooMany = false;
    bool tooLarge = false;
    Watchdog watchdog(db, limits.time);
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        if (qsizetype(values.size()) == limits.rows) {
            tooMany = true;
            break;
        }
        bytes += rowBytes(stmt, columns);
        if (bytes > limits.bytes) {
            tooLarge = true;
            break;
        }
        values.push_back(rowValues(stmt, columns));
    }
    const bool timedOut = watchdog.stop() && rc == SQLITE_INTERRUPT;
    // Stopped by its own limits, a query fails by its own text: it read
    // nothing more and an open transaction goes on.
    if (tooMany)
        return refusal(QStringLiteral("too many rows"));
    if (tooLarge)
        return refusal(QStringLiteral("too many bytes"));
    if (timedOut)
        return refusal(QStringLiteral("time limit"));
    if (rc != SQLITE_DONE)
        return failure(db, rc);
    rows = RecordsetBuilder::make(names, QStringList(columns, QString()), std::move(values));
    return SqlResult{};
}

// The read-only authorizer while one query runs.
class Authorizer {
public:
    explicit Authorizer(sqlite3* db)
        : db_(db)
    {
        sqlite3_set_authorizer(db_, readOnlyAuthorizer, nullptr);
    }
    ~Authorizer() { sqlite3_set_authorizer(db_, watchSchemaChanges, nullptr); }
    Authorizer(const Authorizer&) = delete;
    Authorizer& operator=(const Authorizer&) = delete;

private:
    sqlite3* db_;
};

} // namespace

namespace sql {

ReadOnlyLimits& readOnlyLimits()
{
    static ReadOnlyLimits limits;
    return limits;
}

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
        // Whatever is thrown inside stays here: the statement, the limits
        // and the authorizer are undone on the way out.
        try {
            const Authorizer authorizer(handle().db);
            result = runReadOnly(handle().db, sqlText.toUtf8(), rows);
        } catch (const std::exception& error) {
            rows = Recordset();
            result = refusal(QString::fromLocal8Bit(error.what()));
        }
        noteOutcome(result, true);
    }
    if (resultOut)
        *resultOut = result;
    return rows;
}

} // namespace sql
