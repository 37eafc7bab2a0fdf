#include "platform/database.h"

#include "platform/program_globals.h"
#include "platform/messages.h"
#include "platform/sqlite_functions.h"

#include <sqlite3.h>

#include <QDate>
#include <QDateTime>

bool ConnectionOpen = false;
int SharedConnectionUses = 0;

namespace {

constexpr int kApplicationId = 0x564B4C41; // "VKLA"

struct Handle {
    sqlite3* db = nullptr;
    bool moduleHolds = false; // the module connection opened successfully
    // OpenConnection calls that failed and whose CloseConnection is still to
    // come: the failure has been shown once, so the nested opens, recordsets
    // and closes of the same procedure stay quiet instead of repeating it.
    int failedOpens = 0;
    bool sharedHolds = false;
    int transientHolds = 0;
    int savepointCounter = 0;
};

Handle& handle()
{
    static Handle h;
    return h;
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
    const int rc = sqlite3_open_v2(path.constData(), &db, SQLITE_OPEN_READWRITE, nullptr);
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
    h.db = db;
    return {};
}

void closeHandleIfUnused()
{
    Handle& h = handle();
    if (h.db && !h.moduleHolds && !h.sharedHolds && h.transientHolds == 0) {
        sqlite3_close(h.db);
        h.db = nullptr;
    }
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
                const QString text = v.toString();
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

// Runs every statement of `text`; binds params to the first one only when
// there is exactly one statement. Collects the rows of the last statement that
// returns columns.
SqlResult run(const QString& text, const QVariantList& params, Recordset* rowsOut)
{
    sqlite3* db = handle().db;
    if (!db) {
        SqlResult result;
        result.ok = false;
        result.code = SQLITE_MISUSE;
        result.message = QStringLiteral("the database is not open");
        return result;
    }
    const QByteArray utf8 = text.toUtf8();
    const char* tail = utf8.constData();
    const char* end = tail + utf8.size();
    SqlResult result;
    bool first = true;
    while (tail < end) {
        sqlite3_stmt* stmt = nullptr;
        const int prc = sqlite3_prepare_v2(db, tail, static_cast<int>(end - tail), &stmt, &tail);
        if (prc != SQLITE_OK)
            return failure(db, prc);
        if (!stmt) // only blanks or a comment left
            continue;
        if (first && !params.isEmpty() && !bind(stmt, params)) {
            SqlResult bad = failure(db, SQLITE_RANGE);
            sqlite3_finalize(stmt);
            return bad;
        }
        first = false;
        const int columns = sqlite3_column_count(stmt);
        QStringList names;
        QStringList types;
        for (int c = 0; c < columns; ++c) {
            names << QString::fromUtf8(sqlite3_column_name(stmt, c));
            const char* decl = sqlite3_column_decltype(stmt, c);
            types << (decl ? QString::fromUtf8(decl) : QString());
        }
        std::vector<QVariantList> rows;
        int rc = SQLITE_OK;
        while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
            QVariantList row;
            row.reserve(columns);
            for (int c = 0; c < columns; ++c)
                row << columnValue(stmt, c);
            rows.push_back(std::move(row));
        }
        if (rc != SQLITE_DONE) {
            SqlResult bad = failure(db, rc);
            sqlite3_finalize(stmt);
            return bad;
        }
        sqlite3_finalize(stmt);
        result.changes = sqlite3_changes(db);
        if (rowsOut && columns > 0)
            *rowsOut = RecordsetBuilder::make(names, types, std::move(rows));
    }
    return result;
}

} // namespace

QString databaseFilePath() { return AppFolder + QStringLiteral("/vorkela.wtb"); }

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
        MsgBox(errorText("Open ADODB Recordset", result.code, result.message));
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
        MsgBox(errorText("Execute ADODB command", result.code, result.message));
    RefSharedConnection(false);
    return result.ok;
}

void ShowExecuteFailure(const SqlResult& result)
{
    MsgBox(errorText("Execute ADODB command", result.code, result.message));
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

} // namespace sql

namespace {

void rollBackTo(const QString& savepoint)
{
    run(QStringLiteral("ROLLBACK TO ") + savepoint + QStringLiteral("; RELEASE ") + savepoint, {}, nullptr);
}

} // namespace

Transaction::Transaction()
{
    acquired_ = RefSharedConnection(true);
    if (!acquired_)
        return;
    name_ = QStringLiteral("tx%1").arg(++handle().savepointCounter);
    active_ = run(QStringLiteral("SAVEPOINT ") + name_, {}, nullptr).ok;
}

bool Transaction::commit()
{
    if (!active_)
        return false;
    active_ = false;
    if (run(QStringLiteral("RELEASE ") + name_, {}, nullptr).ok)
        return true;
    rollBackTo(name_);
    return false;
}

Transaction::~Transaction()
{
    if (active_)
        rollBackTo(name_);
    if (acquired_)
        RefSharedConnection(false);
}

void resetDatabaseState()
{
    Handle& h = handle();
    if (h.db)
        sqlite3_close(h.db);
    h = Handle{};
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
    } else {
        sqlite3* db = handle().db;
        sqlite3_set_authorizer(db, readOnlyAuthorizer, nullptr);
        result = runReadOnly(db, sqlText.toUtf8(), rows);
        sqlite3_set_authorizer(db, nullptr, nullptr);
    }
    if (resultOut)
        *resultOut = result;
    return rows;
}

} // namespace sql
