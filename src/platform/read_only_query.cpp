#include "platform/database_detail.h"

#include <QDeadlineTimer>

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

// Interrupts the statement once its time is up.
int pastDeadline(void* deadline)
{
    return static_cast<const QDeadlineTimer*>(deadline)->hasExpired() ? 1 : 0;
}

// How many virtual-machine steps pass between two looks at the clock.
constexpr int kStepsBetweenDeadlineChecks = 10000;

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
    const sql::ReadOnlyLimits& limits = sql::readOnlyLimits();
    QDeadlineTimer deadline(limits.time);
    sqlite3_progress_handler(db, kStepsBetweenDeadlineChecks, pastDeadline, &deadline);
    std::vector<QVariantList> values;
    bool tooMany = false;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        if (qsizetype(values.size()) == limits.rows) {
            tooMany = true;
            break;
        }
        values.push_back(rowValues(stmt, columns));
    }
    sqlite3_progress_handler(db, 0, nullptr, nullptr);
    // Stopped by its own limits, a query fails by its own text: it read
    // nothing more and an open transaction goes on.
    const bool timedOut = rc == SQLITE_INTERRUPT && deadline.hasExpired();
    SqlResult result = tooMany ? refusal(QStringLiteral("too many rows"))
        : timedOut             ? refusal(QStringLiteral("time limit"))
        : rc == SQLITE_DONE    ? SqlResult{}
                               : failure(db, rc);
    sqlite3_finalize(stmt);
    if (result.ok)
        rows = RecordsetBuilder::make(names, QStringList(columns, QString()), std::move(values));
    return result;
}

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
