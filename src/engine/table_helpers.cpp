/*
 * Builds the captions of sheet windows, holds GridBuffer, the shared cell texts of a list grid,
 * and finds a chooser row by its key column. The two finders match differently. findListRow reads
 * a string value as a number when parseNumber can, and otherwise matches a prefix.
 * findListRowExact treats only non-string values as numbers and compares whole trimmed texts.
 */
#include "engine/table_helpers.h"

#include "core/unit_id.h"
#include "platform/numbers.h"

std::vector<std::vector<QString>> GridBuffer;

QString MakeSheetCaption(const QString& windowName, QString& unitName, int32_t unitId)
{
    // The first two characters of the window name are dropped and the rest upper-cased, so
    // "f_sta3kep" gives "[STA3KEP] - " followed by the unit name.
    QString caption = QLatin1Char('[') + windowName.mid(2).toUpper() + QStringLiteral("] - ") + unitName;
    if (unitId != 0) {
        // The 60-character limit counts the bracketed name too, and applies only when an id
        // follows.
        if (caption.size() > 60)
            caption = caption.left(60) + QStringLiteral("...");
        caption += QStringLiteral(" [Azonosító : %1]").arg(formatUnitId(unitId));
    }
    // The caller's unitName is overwritten with the full caption, id included.
    unitName = caption;
    return caption;
}

std::optional<int> findListRow(const std::vector<QStringList>& rows, int keyColumn, const QVariant& value)
{
    const QString text = value.toString();
    if (text.isEmpty())
        return std::nullopt;
    const std::optional<double> number = value.typeId() == QMetaType::QString ? parseNumber(text) : std::optional<double>(value.toDouble());
    for (int r = 0; r < int(rows.size()); ++r) {
        const QString entry = rows[r].value(keyColumn);
        if (number) {
            if (const auto entryNumber = parseNumber(entry); entryNumber && *entryNumber == *number)
                return r;
        } else if (entry.left(text.size()).toLower() == text.toLower()) {
            return r;
        }
    }
    return std::nullopt;
}

std::optional<int> findListRowExact(const std::vector<QStringList>& rows, int keyColumn, const QVariant& value)
{
    const QString text = value.toString().trimmed();
    if (text.isEmpty())
        return std::nullopt;
    // A string value is never read as a number here, so the text "7" matches only an entry reading
    // "7" after trimming, not "7.0".
    const std::optional<double> number = value.typeId() == QMetaType::QString ? std::nullopt : parseNumber(text);
    for (int r = 0; r < int(rows.size()); ++r) {
        const QString entry = rows[r].value(keyColumn).trimmed();
        if (number) {
            if (const auto entryNumber = parseNumber(entry); entryNumber && *entryNumber == *number)
                return r;
        } else if (entry.compare(text, Qt::CaseInsensitive) == 0) {
            return r;
        }
    }
    return std::nullopt;
}
