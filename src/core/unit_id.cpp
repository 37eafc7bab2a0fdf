/*
 * Pads the id to seven digits and splits off the last four as two pairs: 1234567 gives
 * "123-45-67", and 42 gives "000-00-42".
 */
#include "core/unit_id.h"

QString formatUnitId(int32_t id)
{
    const QString digits = QStringLiteral("%1").arg(qlonglong(id), 7, 10, QLatin1Char('0'));
    return digits.left(digits.size() - 4) + QLatin1Char('-') + digits.mid(digits.size() - 4, 2) + QLatin1Char('-')
           + digits.right(2);
}
