/*
 * Steps one prepared SQL statement held in a per-cursor State. The constructor takes a transient
 * hold, checks the transaction, prepares the statement and binds any parameters; any failure on
 * the way marks the cursor done, with the error in result. next steps row by row. run steps to the
 * end and resets for reuse. restart resets and rebinds integers by position for another pass.
 * Column readers read the current row straight from the statement.
 */
#include "platform/database_detail.h"

using namespace database_detail;

namespace sql {

struct Cursor::State {
    TransientHold hold;
    StatementLease statement;
    SqlResult result;
    bool done = false;

    // Turns a bind return code into a bool. Only the first failure is recorded and noted; any code
    // but misuse is recorded as a range error, and run then refuses to step.
    bool bound(int rc)
    {
        if (rc == SQLITE_OK)
            return true;
        if (result.ok) {
            result = failure(statement ? handle().db : nullptr, rc == SQLITE_MISUSE ? rc : SQLITE_RANGE);
            noteOutcome(result);
        }
        return false;
    }
};

Cursor::Cursor(const QString& sqlText, const QVariantList& params) : state_(new State)
{
    // A failed hold passes on its own code and message. The cursor starts done, so next returns
    // false at once.
    if (state_->hold.error().code != 0) {
        state_->result = {false, state_->hold.error().code, state_->hold.error().message, 0};
        state_->done = true;
        return;
    }
    // A transaction that is already over makes the connection's recorded failure this cursor's
    // result.
    if (transactionOver()) {
        state_->result = handle().failure;
        state_->done = true;
        return;
    }
    const char16_t* rest = nullptr;
    state_->statement = StatementLease::first(sqlText, &rest, state_->result);
    // A lease with no statement, even without an error, also ends the cursor before any step.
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
    // Any code but a row ends the cursor. SQLITE_DONE keeps the prior result and anything else
    // becomes the error; either way the outcome is noted once.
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
    // Reset rewinds the statement but keeps earlier bindings. The numbers rebind parameters 1, 2,
    // … in order, so restart({7, 9}) sets ?1 to 7 and ?2 to 9.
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
    // A successful rebind clears any earlier error, so next steps again.
    state_->result = {};
    state_->done = false;
    return true;
}

bool Cursor::bindNull(int parameter)
{
    return state_->bound(state_->statement ? sqlite3_bind_null(state_->statement->stmt, parameter) : SQLITE_MISUSE);
}

bool Cursor::bindInteger(int parameter, qint64 number)
{
    return state_->bound(state_->statement ? sqlite3_bind_int64(state_->statement->stmt, parameter, number) : SQLITE_MISUSE);
}

bool Cursor::bindReal(int parameter, double number)
{
    return state_->bound(state_->statement ? sqlite3_bind_double(state_->statement->stmt, parameter, number) : SQLITE_MISUSE);
}

bool Cursor::bindText(int parameter, QStringView text)
{
    if (!state_->statement)
        return state_->bound(SQLITE_MISUSE);
    sqlite3_stmt* stmt = state_->statement->stmt;
    const int bytes = static_cast<int>(text.size() * 2);
    // Text with any surrogate unit is rebuilt without lone surrogates and copied by SQLite. Other
    // text is bound in place, so the caller's characters must outlive the statement's use of them.
    for (const QChar c : text) {
        if (c.isSurrogate()) {
            const QString whole = withoutLoneSurrogates(text.toString());
            return state_->bound(sqlite3_bind_text16(stmt, parameter, whole.utf16(), bytes, SQLITE_TRANSIENT));
        }
    }
    return state_->bound(sqlite3_bind_text16(stmt, parameter, text.utf16(), bytes, SQLITE_STATIC));
}

bool Cursor::run()
{
    if (!state_->statement || !state_->result.ok)
        return false;
    if (transactionOver()) {
        state_->result = handle().failure;
        return false;
    }
    sqlite3_stmt* stmt = state_->statement->stmt;
    // Steps past every row, discarding them, until done or an error. The reset afterwards lets the
    // same cursor run again with the same or rebound values.
    int rc = SQLITE_ROW;
    while (rc == SQLITE_ROW)
        rc = sqlite3_step(stmt);
    sqlite3_reset(stmt);
    if (rc != SQLITE_DONE) {
        state_->result = failure(handle().db, rc);
        noteOutcome(state_->result);
        return false;
    }
    return true;
}

const SqlResult& Cursor::result() const { return state_->result; }

int Cursor::columnCount() const { return state_->statement ? static_cast<int>(state_->statement->names.size()) : 0; }

QString Cursor::columnName(int column) const
{
    // A column past the end gives an empty string.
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
    // The byte count is halved to UTF-16 units. The view points into SQLite's buffer and holds
    // only until the next step, reset or other conversion of that column.
    return QStringView(chars, sqlite3_column_bytes16(stmt, column) / 2);
}

QVariant Cursor::value(int column) const { return columnValue(state_->statement->stmt, column); }

} // namespace sql
