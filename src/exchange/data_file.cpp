#include "exchange/data_file.h"

#include "platform/numbers.h"

#include <QDateTime>
#include <QStringDecoder>
#include <QStringEncoder>

namespace {

// Called for every value of a file: a view, so no copy of the type name.
bool isDeclared(QStringView declaredType, QLatin1String type)
{
    return declaredType.trimmed().startsWith(type, Qt::CaseInsensitive);
}

QString numberText(const QVariant& value)
{
    if (value.typeId() == QMetaType::LongLong || value.typeId() == QMetaType::Int)
        return QString::number(value.toLongLong());
    return shortestNumberText(value.toDouble(), QLatin1Char('.'));
}

} // namespace

QString DataFileFieldText(const QVariant& value, const QString& declaredType)
{
    if (value.isNull() || !value.isValid())
        return {};
    if (isDeclared(declaredType, QLatin1String("BOOLEAN")))
        return value.toDouble() != 0 ? QStringLiteral("True") : QStringLiteral("False");
    if (isDeclared(declaredType, QLatin1String("DATETIME"))) {
        const QDateTime stamp = QDateTime::fromString(value.toString(), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        if (stamp.isValid())
            return stamp.toString(QStringLiteral("yyyy.MM.d HH:mm"));
    }
    switch (value.typeId()) {
    case QMetaType::LongLong:
    case QMetaType::Int:
    case QMetaType::Double:
        return numberText(value);
    default:
        break;
    }
    QString text = value.toString();
    for (QChar& c : text)
        if (c == QLatin1Char('\t') || c == QLatin1Char('\r') || c == QLatin1Char('\n'))
            c = QLatin1Char(' ');
    return text;
}

QByteArray DataFileBytes(const QString& lines, bool withBom)
{
    QStringEncoder encoder(QStringConverter::Utf16LE);
    QByteArray bytes;
    if (withBom)
        bytes = QByteArrayLiteral("\xFF\xFE");
    bytes += QByteArray(encoder.encode(lines));
    return bytes;
}

QStringList DataFileLines(const QByteArray& bytes)
{
    // The decoder drops one leading byte-order mark, and only one: a second
    // would be part of the text.
    QStringDecoder decoder(QStringConverter::Utf16LE);
    QString text = decoder.decode(bytes);
    if (text.endsWith(QLatin1Char('\n')))
        text.chop(1);
    QStringList lines = text.split(QLatin1Char('\n'));
    for (QString& line : lines)
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
    return lines;
}

QString DataFileId7(qlonglong id)
{
    return QStringLiteral("%1").arg(id, 7, 10, QLatin1Char('0'));
}
