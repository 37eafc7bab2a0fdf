/*
 * Turns box text into numbers and back for the totals the row editors compute, reading only a
 * text's leading number.
 */
#include "editors/derived_boxes.h"

#include <QRegularExpression>

#include <cmath>

double LeadingNumber(const QString& text)
{
    static const QRegularExpression number(QStringLiteral("^\\s*[+-]?\\s*(\\d+(\\.\\d*)?|\\.\\d+)"));
    const QRegularExpressionMatch match = number.match(text);
    if (!match.hasMatch())
        return 0;
    QString found = match.captured(0);
    // A sign set apart from its digits, as in "- 3", joins them here and reads as -3.
    found.remove(QLatin1Char(' '));
    return found.toDouble();
}

QString PlainNumber(double value)
{
    if (std::floor(value) == value && std::fabs(value) < 1e15)
        return QString::number(qint64(value));
    QString text = QString::number(value, 'f', 10);
    while (text.endsWith(QLatin1Char('0')))
        text.chop(1);
    return text;
}
