#include "exchange/data_file.h"

#include "platform/database.h"
#include "platform/numbers.h"

#include <QDateTime>

#include <charconv>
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

// The format has no escape and a line holds exactly one row.
QChar blankedControl(QChar c)
{
    return c == QLatin1Char('\t') || c == QLatin1Char('\r') || c == QLatin1Char('\n') ? QLatin1Char(' ') : c;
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
        c = blankedControl(c);
    return text;
}

DataFileColumn DataFileColumnOf(const QString& declaredType)
{
    if (isDeclared(declaredType, QLatin1String("BOOLEAN")))
        return DataFileColumn::Boolean;
    if (isDeclared(declaredType, QLatin1String("DATETIME")))
        return DataFileColumn::DateTime;
    return DataFileColumn::Plain;
}

void AppendDataFileField(QString& line, const sql::Cursor& row, int column, DataFileColumn kind)
{
    const sql::Cursor::Kind stored = row.kind(column);
    if (stored == sql::Cursor::Kind::Null)
        return;
    if (kind != DataFileColumn::Plain || stored == sql::Cursor::Kind::Blob) {
        // Rare fields: the one general rule.
        line += DataFileFieldText(row.value(column), kind == DataFileColumn::Boolean ? QStringLiteral("BOOLEAN")
                                                   : kind == DataFileColumn::DateTime ? QStringLiteral("DATETIME")
                                                                                      : QString());
        return;
    }
    if (stored == sql::Cursor::Kind::Text) {
        const QStringView text = row.text(column);
        const qsizetype start = line.size();
        line += text;
        for (QChar* c = line.data() + start; c != line.data() + line.size(); ++c)
            *c = blankedControl(*c);
        return;
    }
    char buffer[kShortestNumberChars];
    const char* end = stored == sql::Cursor::Kind::Integer
        ? std::to_chars(buffer, buffer + sizeof buffer, row.integer(column)).ptr
        : writeShortestNumber(row.real(column), buffer, buffer + sizeof buffer);
    line += QLatin1StringView(buffer, end - buffer);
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
