#include "core/startup.h"

#include "core/connection_scope.h"

bool TestDatabaseWritable()
{
    SharedConnectionScope connection;
    if (!connection.held())
        return false;
    // Both writes land in one commit; an update of no rows proves nothing, so
    // the row must exist and change.
    Transaction transaction;
    const SqlResult first = sql::exec(QStringLiteral("update parameterek set teszt=1"));
    const SqlResult second = first.ok && first.changes > 0
        ? sql::exec(QStringLiteral("update parameterek set teszt=0"))
        : SqlResult{false, 0, {}, 0};
    return first.ok && first.changes > 0 && second.ok && second.changes > 0 && transaction.commit();
}
