#pragma once

#include <QString>
#include <QVariant>

#include <cstdint>

// Renders a value as an SQLite literal for SQL text that is assembled from
// pieces. Null, an empty value and the empty text give null; a number, or a
// text that is a number with either decimal mark, gives the number with a
// decimal point; any other text is quoted with its apostrophes doubled. A
// numeric text with leading zeros ("0012") is quoted so that a text column
// keeps it as written (numeric columns still read it as a number). With
// `booleanText`, the texts "true"/"false" (any case, blanks around) give a
// quoted 1 or 0. Values from users, files or windows go through bound
// parameters wherever the statement is ours to shape; this is for the rest.
QString SqlLiteral(const QVariant& value, bool booleanText = false);

// The trimmed text left-padded with the pad character to `width` when it is a
// whole number ("7" -> "07"); any other text is returned trimmed.
QString ZeroPad(const QString& text, const QString& pad = QStringLiteral("0"), int width = 2);

QString NullToEmpty(const QVariant& value);
QString NullToEmptyText(const QVariant& value);
// 0 for Null, else the value rounded to 2 decimals, a half to the even neighbour.
double NullToZeroRounded(const QVariant& value);
// 0 for Null, "" or a text that is not a number; else the value rounded to a
// whole number, a half to the even neighbour.
int32_t NullToZeroLong(const QVariant& value);

// The value as text the way the program shows it in SQL and files: numbers in
// their shortest form with a decimal point, Booleans as True/False.
QString valueText(const QVariant& value);
