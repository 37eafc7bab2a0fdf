#include "core/startup.h"

#include "platform/database.h"

bool TestDatabaseWritable()
{
    if (!RefSharedConnection(true))
        return false;
    // An update of no rows proves nothing, so the row must exist and change.
    const SqlResult first = sql::exec(QStringLiteral("update parameterek set teszt=1"));
    const SqlResult second = first.ok && first.changes > 0
        ? sql::exec(QStringLiteral("update parameterek set teszt=0"))
        : SqlResult{false, 0, {}, 0};
    RefSharedConnection(false);
    return first.ok && first.changes > 0 && second.ok && second.changes > 0;
}
