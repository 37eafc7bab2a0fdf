/*
 * Converts single values between the database and the tab-separated text of data files, and
 * converts whole files between lines and bytes. For writing, DataFileFieldText formats one
 * QVariant by its column's declared type, and AppendDataFileField produces the same text straight
 * from a cursor, using a DataFileColumn worked out once per column. For reading, ColumnKindOf
 * chooses how a column's fields are parsed, and ReadDataFileField turns one field into a
 * DataFileValue ready to bind. DataFileBytes and DataFileLines wrap the text in UTF-16LE.
 */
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
    // Leading blanks are ignored and only the start is compared, case-insensitively, so a declared
    // type such as "boolean not null" still counts as BOOLEAN.
    return declaredType.trimmed().startsWith(type, Qt::CaseInsensitive);
}

QString numberText(const QVariant& value)
{
    // Whole numbers keep all their digits; only other values go through the shortest decimal text,
    // which always uses a point whatever the locale.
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
    // Null and invalid values both become an empty field, which ReadDataFileField reads back as
    // Null.
    if (value.isNull() || !value.isValid())
        return {};
    if (isDeclared(declaredType, QLatin1String("BOOLEAN")))
        return value.toDouble() != 0 ? QStringLiteral("True") : QStringLiteral("False");
    // A stamp that does not parse in the stored form falls through and is written as plain text.
    // The written form drops the seconds and gives the day without a leading zero.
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
    // Everything else, including numbers held under another type, goes through its string form
    // with every TAB, CR and LF turned into a blank.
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

void AppendDataFileField(std::u16string& line, const sql::Cursor& row, int column, DataFileColumn kind)
{
    const sql::Cursor::Kind stored = row.kind(column);
    if (stored == sql::Cursor::Kind::Null)
        return;
    // Boolean and date columns and blobs take the general path; the declared type is passed only
    // as the word DataFileFieldText matches on.
    if (kind != DataFileColumn::Plain || stored == sql::Cursor::Kind::Blob) {
        // Rare fields: the one general rule.
        const QString text = DataFileFieldText(row.value(column), kind == DataFileColumn::Boolean ? QStringLiteral("BOOLEAN")
                                                   : kind == DataFileColumn::DateTime ? QStringLiteral("DATETIME")
                                                                                      : QString());
        // QString holds UTF-16, so its code units are copied as they stand.
        line.append(reinterpret_cast<const char16_t*>(text.utf16()), static_cast<std::size_t>(text.size()));
        return;
    }
    if (stored == sql::Cursor::Kind::Text) {
        for (const QChar c : row.text(column))
            line.push_back(blankedControl(c).unicode());
        return;
    }
    // Integers and reals are formatted into a stack buffer as long as the longest shortest-number
    // text, so neither writer runs out of room.
    char buffer[kShortestNumberChars];
    const char* end = stored == sql::Cursor::Kind::Integer
        ? std::to_chars(buffer, buffer + sizeof buffer, row.integer(column)).ptr
        : writeShortestNumber(row.real(column), buffer, buffer + sizeof buffer);
    // The char range widens into char16_t one byte per character, which is exact because every
    // character written is ASCII.
    line.append(static_cast<const char*>(buffer), end); // digits, sign, point and exponent: ASCII
}

QByteArray DataFileBytes(const QString& lines, bool withBom)
{
    QStringEncoder encoder(QStringConverter::Utf16LE);
    QByteArray bytes;
    // The mark is added by hand because the encoder adds none itself.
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
    // Without this chop, a file whose last line ends in CR LF would yield an extra empty line. For
    // example, "a\r\nb\r\n" becomes the lines "a" and "b". Empty bytes give one empty line.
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
    // The width is only a minimum: an eight-digit id keeps all eight digits.
    return QStringLiteral("%1").arg(id, 7, 10, QLatin1Char('0'));
}

ColumnKind ColumnKindOf(const QString& declaredType)
{
    // The tests run in order, so any type containing CHAR is Text before the date tests are
    // reached. Only a type starting with INTEGER is a whole number; INT or BIGINT, like an empty
    // or unknown type, is read as Number.
    const QString type = declaredType.trimmed().toUpper();
    if (type.startsWith(QLatin1String("VARCHAR")) || type.startsWith(QLatin1String("TEXT"))
        || type.contains(QLatin1String("CHAR")))
        return ColumnKind::Text;
    if (type.startsWith(QLatin1String("DATETIME")) || type.startsWith(QLatin1String("DATE")))
        return ColumnKind::Date;
    if (type.startsWith(QLatin1String("BOOLEAN")))
        return ColumnKind::Boolean;
    if (type.startsWith(QLatin1String("INTEGER")))
        return ColumnKind::WholeNumber;
    return ColumnKind::Number;
}

namespace {

QStringView trimmedBlanks(QStringView text)
{
    // Only blanks are trimmed; TABs never arrive here because readFields splits the line at them.
    qsizetype first = 0;
    qsizetype last = text.size();
    while (first < last && text[first] == QLatin1Char(' '))
        ++first;
    while (last > first && text[last - 1] == QLatin1Char(' '))
        --last;
    return text.mid(first, last - first);
}

// The longest number field read: the longest the writer makes, so every
// finite number a file carries comes back (1e308 and 5e-324 in plain decimals
// take over 300 characters).
constexpr qsizetype kMaxNumberChars = kShortestNumberChars;

// "-?digits[.digits]"; anything else (a comma, an exponent, SQL) is refused.
// One pass checks the shape and copies the characters for from_chars.
bool numberValue(QStringView text, bool whole, DataFileValue& value)
{
    // Checked first so the copy into ascii below cannot overrun it.
    if (text.size() > kMaxNumberChars)
        return false;
    char ascii[kMaxNumberChars];
    qsizetype length = 0;
    qsizetype digitsBefore = 0;
    qsizetype digitsAfter = 0;
    bool point = false;
    // A minus is accepted only as the first character, and a point only once and never for whole
    // numbers; any other character refuses the field. For example, "-12.50" counts two digits
    // before and two after the point, while "12.", ".5" and "-" fail the test below.
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (u >= u'0' && u <= u'9')
            ++(point ? digitsAfter : digitsBefore);
        else if (u == u'.' && !point && !whole)
            point = true;
        else if (u != u'-' || length != 0)
            return false;
        ascii[length++] = char(u);
    }
    if (digitsBefore == 0 || (point && digitsAfter == 0))
        return false;
    const char* end = ascii + length;
    if (whole) {
        value.type = DataFileValue::Type::Integer;
        // An integer too large for qint64 sets an error and is refused rather than clipped.
        const auto [stop, error] = std::from_chars(ascii, end, value.integer);
        return error == std::errc() && stop == end;
    }
    value.type = DataFileValue::Type::Real;
    // The fixed format stops from_chars from accepting an exponent, matching the shape checked
    // above.
    const auto [stop, error] = std::from_chars(ascii, end, value.real, std::chars_format::fixed);
    return error == std::errc() && stop == end;
}

bool booleanValue(QStringView text, DataFileValue& value)
{
    // Stored as the integer 1 or 0; the words are compared case-insensitively and the digits
    // exactly.
    value.type = DataFileValue::Type::Integer;
    if (text.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0 || text == QLatin1String("-1")
        || text == QLatin1String("1"))
        value.integer = 1;
    else if (text.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0 || text == QLatin1String("0"))
        value.integer = 0;
    else
        return false;
    return true;
}

bool dateValue(QStringView text, DataFileValue& value)
{
    const QString field = text.toString();
    // Three forms are tried in turn: the form the writer makes, the stored database form, then
    // ISO. Whichever matches, the result is rewritten into the stored form.
    QDateTime stamp = QDateTime::fromString(field, QStringLiteral("yyyy.MM.d HH:mm"));
    if (!stamp.isValid())
        stamp = QDateTime::fromString(field, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    if (!stamp.isValid())
        stamp = QDateTime::fromString(field, Qt::ISODate);
    if (!stamp.isValid())
        return false;
    value.type = DataFileValue::Type::Text;
    value.owned = stamp.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    value.text = value.owned;
    return true;
}

} // namespace

bool ReadDataFileField(QStringView field, ColumnKind kind, DataFileValue& value)
{
    const QStringView text = trimmedBlanks(field);
    // Set before anything else, so an empty or all-blank field succeeds as Null for every kind.
    value.type = DataFileValue::Type::Null;
    if (text.isEmpty())
        return true;
    switch (kind) {
    case ColumnKind::Text:
        value.type = DataFileValue::Type::Text;
        // The view points into the caller's line; no copy is made.
        value.text = text;
        return true;
    case ColumnKind::Date:
        return dateValue(text, value);
    case ColumnKind::Boolean:
        return booleanValue(text, value);
    case ColumnKind::WholeNumber:
        return numberValue(text, true, value);
    case ColumnKind::Number:
        return numberValue(text, false, value);
    }
    // Reached only for a kind outside the enumeration.
    return false;
}
