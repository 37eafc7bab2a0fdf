#pragma once

#include <QString>

#include <optional>

// Fixed Hungarian number and date conventions, independent of the machine's
// locale: decimal comma on screen and in typed input, the point in files and
// SQL, dates as "yyyy.mm.dd.".

// x rounded to `decimals` places; a tie in the shortest decimal text of x goes
// to the even neighbour (2.5 -> 2, 0.125 -> 0.12, -2.5 -> -2).
double roundHalfEven(double x, int decimals = 0);

// The shortest text that reads back as x, without exponent, with the given
// decimal mark ("12.5", "3", "-0.25").
QString shortestNumberText(double x, QChar decimalMark = QLatin1Char('.'));
// The same text with a decimal point, written into [first, last) without an
// allocation; answers its end. Room for kShortestNumberChars always suffices.
constexpr int kShortestNumberChars = 512;
char* writeShortestNumber(double x, char* first, char* last);

// Reads a number written with either decimal mark and optional surrounding
// blanks; nullopt when the text is not a plain number.
std::optional<double> parseNumber(const QString& text);

// True when the text is a plain number with either decimal mark (no blanks
// inside, at most one mark, optional sign).
bool isNumberText(const QString& text);

class QDate;
QString formatHungarianDate(const QDate& date); // "2001.09.03."
