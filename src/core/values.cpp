/*
 * Turns QVariant values into display text, SQL literals and rounded numbers. valueText is the
 * base: SqlLiteral classifies its output, and NullToEmpty and NullToEmptyText return it unchanged.
 * The two NullToZero functions go through numberOf, which takes numeric variant types directly and
 * parses any other value's text with parseNumber.
 */
#include "core/values.h"

#include "platform/numbers.h"

#include <QDate>
#include <QDateTime>

namespace {

// These are the variant types that already hold a number; Bool counts as one.
bool isNumericType(const QVariant& value)
{
    switch (value.typeId()) {
    case QMetaType::Bool:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Long:
    case QMetaType::ULong:
        return true;
    default:
        return false;
    }
}

QString quoted(QString text)
{
    // Apostrophes are doubled, so O'Neil becomes 'O''Neil'.
    text.replace(QLatin1Char('\''), QStringLiteral("''"));
    return QLatin1Char('\'') + text + QLatin1Char('\'');
}

// "0012" or "-07": a leading zero that a number would drop.
bool hasSignificantLeadingZero(const QString& numberText)
{
    QString digits = numberText;
    if (digits.startsWith(QLatin1Char('-')) || digits.startsWith(QLatin1Char('+')))
        digits.remove(0, 1);
    // A digit must follow the zero, so "0" and "0.5" do not count.
    return digits.size() > 1 && digits[0] == QLatin1Char('0') && digits[1].isDigit();
}

} // namespace

QString valueText(const QVariant& value)
{
    // Null and invalid values both give empty text.
    if (value.isNull() || !value.isValid())
        return QString();
    switch (value.typeId()) {
    case QMetaType::Bool:
        return value.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    case QMetaType::Double:
    case QMetaType::Float:
        return shortestNumberText(value.toDouble());
    case QMetaType::QDate:
        return value.toDate().toString(Qt::ISODate);
    case QMetaType::QDateTime:
        return value.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    default:
        return value.toString();
    }
}

QString SqlLiteral(const QVariant& value, bool booleanText)
{
    if (value.isNull() || !value.isValid())
        return QStringLiteral("null");
    QString text = valueText(value);
    // A text containing a blank is never taken as a number at this step.
    if (!text.contains(QLatin1Char(' ')) && isNumberText(text)) {
        // Only non-numeric variants are quoted here; "0012" as text gives '0012'.
        if (hasSignificantLeadingZero(text) && !isNumericType(value))
            return quoted(text);
        // A comma decimal mark becomes a point, so "3,5" gives 3.5.
        return QString(text).replace(QLatin1Char(','), QLatin1Char('.'));
    }
    if (text.isEmpty())
        return QStringLiteral("null");
    // A text with an apostrophe is quoted before the booleanText test, so it is never turned into
    // 0 or 1.
    if (text.contains(QLatin1Char('\'')))
        return quoted(text);
    if (booleanText) {
        const QString word = text.trimmed().toUpper();
        if (word == QLatin1String("FALSE"))
            text = QStringLiteral("0");
        else if (word == QLatin1String("TRUE"))
            text = QStringLiteral("1");
        // Any other text under booleanText is quoted as written: "yes" gives 'yes'.
        return quoted(text);
    }
    if (isNumericType(value))
        return text.replace(QLatin1Char(','), QLatin1Char('.'));
    // Number texts padded with blanks reach this point and are trimmed: " 12 " gives 12.
    if (isNumberText(text.trimmed()))
        return text.trimmed().replace(QLatin1Char(','), QLatin1Char('.'));
    return quoted(text);
}

QString ZeroPad(const QString& text, const QString& pad, int width)
{
    const QString trimmed = text.trimmed();
    const QString padChar = pad.trimmed();
    // Empty text counts as not whole. "7" gives "07", but "7a" comes back unchanged, and "123"
    // keeps all three digits because rightJustified does not cut.
    bool whole = !trimmed.isEmpty();
    for (const QChar c : trimmed)
        whole = whole && c.isDigit();
    if (!whole || padChar.isEmpty())
        return trimmed;
    return trimmed.rightJustified(width, padChar[0]);
}

QString NullToEmpty(const QVariant& value) { return valueText(value); }

QString NullToEmptyText(const QVariant& value) { return NullToEmpty(value); }

namespace {

std::optional<double> numberOf(const QVariant& value)
{
    if (value.isNull() || !value.isValid())
        return std::nullopt;
    if (isNumericType(value))
        return value.toDouble();
    // A text that parseNumber rejects gives no number, which the callers turn into 0.
    return parseNumber(value.toString());
}

} // namespace

double NullToZeroRounded(const QVariant& value)
{
    const auto number = numberOf(value);
    return number ? roundHalfEven(*number, 2) : 0.0;
}

int32_t NullToZeroLong(const QVariant& value)
{
    const auto number = numberOf(value);
    return number ? static_cast<int32_t>(roundHalfEven(*number, 0)) : 0;
}
