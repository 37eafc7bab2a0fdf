#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <QVariant>

#include <cstdint>
#include <string>

// The one text format of backup, transfer and package files: UTF-16LE with a
// byte-order mark, CR LF after every line, one section per tablak row in poz
// order ("***" + table name, then one TAB-separated line per row), and a
// closing trailer line ("@#@1", "@@@1" or "@#*" + package level).

// What the probe learns of a data file. Level 0: not a sound file of the
// expected kind; NodeID is then 1 when the first line is not "***mentve".
struct DataFileProbe {
    uint8_t Level = 0;
    int32_t NodeID = 0;
    uint8_t DivisionCode = 0;
};

inline bool operator==(const DataFileProbe& a, const DataFileProbe& b)
{
    return a.Level == b.Level && a.NodeID == b.NodeID && a.DivisionCode == b.DivisionCode;
}

// The field text of one stored value of a column with the given declared
// type: Null empty, numbers with a decimal point, Booleans True/False, the
// date and time as "yyyy.MM.d HH:mm", texts with TAB, CR and LF as blanks (the
// format has no escape and a line holds exactly one row).
QString DataFileFieldText(const QVariant& value, const QString& declaredType);

// How a column's fields are written, worked out once per section from its
// declared type.
enum class DataFileColumn { Plain, Boolean, DateTime };
DataFileColumn DataFileColumnOf(const QString& declaredType);

namespace sql {
class Cursor;
}
// Appends the field text of the row's column to `line` (the file's UTF-16
// text): the same text as DataFileFieldText, without a QVariant or a QString
// per field.
void AppendDataFileField(std::u16string& line, const sql::Cursor& row, int column, DataFileColumn kind);

// The bytes of text lines in the file's encoding; with `withBom` the
// byte-order mark FF FE comes first.
QByteArray DataFileBytes(const QString& lines, bool withBom);

// The lines of a file's bytes, each without its CR LF; a leading byte-order
// mark is dropped. The inverse of DataFileBytes over lines each ended by
// CR LF.
QStringList DataFileLines(const QByteArray& bytes);

// A unit id in file names: at least seven digits, zero-padded ("0001234").
QString DataFileId7(qlonglong id);

// How a column's field is read back, by the column's declared type.
enum class ColumnKind { Text, Date, Boolean, Number, WholeNumber };
ColumnKind ColumnKindOf(const QString& declaredType);

// One field of a data file read as a value of its column, ready to be bound.
// A text is a view into the line read (dates, rare, are rewritten into
// `owned`), so a value must not outlive its line nor be copied.
struct DataFileValue {
    enum class Type { Null, Integer, Real, Text };
    Type type = Type::Null;
    qint64 integer = 0;
    double real = 0;
    QStringView text;
    QString owned;
};

// Reads a field of a column of the kind: the field trimmed of blanks, empty
// as Null; numbers "-?digits[.digits]" (whole numbers without a fraction),
// Booleans True/False/-1/0/1 as 1 or 0, dates "yyyy.MM.d HH:mm" or ISO as
// "yyyy-MM-dd HH:mm:ss". False when the field is not a value of the kind.
bool ReadDataFileField(QStringView field, ColumnKind kind, DataFileValue& value);
