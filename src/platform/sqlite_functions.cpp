/*
 * Adds two things to a SQLite connection, each by wrapping Qt or helper code as a SQLite callback.
 * The first is a Hungarian collation through QCollator that ignores case. The second is a
 * round_half_even function taking one or two arguments.
 */
#include "platform/sqlite_functions.h"

#include "platform/numbers.h"

#include <sqlite3.h>

#include <QCollator>
#include <QLocale>
#include <QString>

namespace {

QCollator& hungarianCollator()
{
    // Built once, on first use, and shared by every connection that registers the collation.
    static QCollator collator = [] {
        QCollator c{QLocale(QLocale::Hungarian, QLocale::Hungary)};
        c.setCaseSensitivity(Qt::CaseInsensitive);
        // With numeric mode off, digits compare as characters, so "item10" sorts before "item9".
        c.setNumericMode(false);
        return c;
    }();
    return collator;
}

int compareHungarian(void*, int lengthA, const void* a, int lengthB, const void* b)
{
    const QString x = QString::fromUtf8(static_cast<const char*>(a), lengthA);
    const QString y = QString::fromUtf8(static_cast<const char*>(b), lengthB);
    const int order = hungarianCollator().compare(x, y);
    // SQLite needs only the sign, so the collator's result is reduced to -1, 0 or 1.
    return order < 0 ? -1 : (order > 0 ? 1 : 0);
}

void roundHalfEvenFunction(sqlite3_context* context, int argc, sqlite3_value** argv)
{
    // A NULL argument gives NULL rather than 0.
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) {
        sqlite3_result_null(context);
        return;
    }
    // The one-argument form rounds to 0 decimals.
    const int decimals = argc > 1 ? sqlite3_value_int(argv[1]) : 0;
    sqlite3_result_double(context, roundHalfEven(sqlite3_value_double(argv[0]), decimals));
}

} // namespace

void registerSqliteFunctions(sqlite3* db)
{
    sqlite3_create_collation(db, "HU", SQLITE_UTF8, nullptr, compareHungarian);
    // Registered once per arity so both round_half_even(x) and round_half_even(x, n) resolve.
    // Marking it deterministic lets SQLite use it in indexes and compute it once per statement.
    for (int argc : {1, 2})
        sqlite3_create_function(db, "round_half_even", argc, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr,
                                roundHalfEvenFunction, nullptr, nullptr);
}
