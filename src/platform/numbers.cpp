/*
 * Rounds, writes and reads numbers in fixed decimal notation, with no locale involved.
 * roundHalfEven skips the text for values already exact at the wanted places; otherwise it rounds
 * the shortest round-trip text from std::to_chars digit by digit and reads the result back.
 * shortestNumberText and writeShortestNumber give that same shortest text. parseNumber accepts
 * only what isNumberText passes and turns a comma into a point before std::from_chars.
 */
#include "platform/numbers.h"

#include <QDate>

#include <charconv>
#include <cmath>
#include <string>

namespace {

std::string shortestFixed(double x)
{
    char buffer[kShortestNumberChars];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, x, std::chars_format::fixed);
    return std::string(buffer, result.ptr);
}

// Adds one unit to the last digit of a digit string (no sign, no point).
std::string incrementDigits(std::string digits)
{
    int i = static_cast<int>(digits.size()) - 1;
    // Carries as in hand addition: "129" gives "130", and all nines grow a digit, "99" giving
    // "100".
    while (i >= 0) {
        if (digits[i] == '9') {
            digits[i] = '0';
            --i;
        } else {
            ++digits[i];
            return digits;
        }
    }
    return "1" + digits;
}

} // namespace

double roundHalfEven(double x, int decimals)
{
    if (!std::isfinite(x))
        return x;
    // Whole numbers, and numbers that already are some n / 10^decimals, have
    // no digit to drop: the common case needs no text.
    if (decimals >= 0 && decimals <= 15) {
        if (x == std::trunc(x))
            return x;
        const double scale = std::pow(10.0, decimals);
        const double scaled = x * scale;
        // 9.0e15 keeps scaled below 2^53, where every whole number is an exact double; dividing
        // back checks that scaling lost nothing, as 0.25 at 2 places passing as 25.
        if (scaled == std::trunc(scaled) && std::fabs(scaled) < 9.0e15 && scaled / scale == x)
            return x;
    }
    // A tie is judged on the digits this text shows: 0.125 at 2 places gives whole "0", kept "12",
    // rest "5", and the even 2 stays, so 0.12.
    std::string text = shortestFixed(x);
    const bool negative = !text.empty() && text[0] == '-';
    if (negative)
        text.erase(0, 1);
    const auto point = text.find('.');
    std::string whole = point == std::string::npos ? text : text.substr(0, point);
    std::string fraction = point == std::string::npos ? std::string() : text.substr(point + 1);
    if (static_cast<int>(fraction.size()) <= decimals)
        return x;

    const std::string kept = fraction.substr(0, decimals);
    const std::string rest = fraction.substr(decimals);
    std::string digits = whole + kept;
    const char first = rest[0];
    // Any non-zero digit after the first puts x above the half.
    const bool restBeyondFirst = rest.find_first_not_of('0', 1) != std::string::npos;
    bool up = false;
    if (first > '5' || (first == '5' && restBeyondFirst))
        up = true;
    else if (first == '5') // an exact tie
        up = (digits.back() - '0') % 2 == 1;
    if (up)
        digits = incrementDigits(digits);

    std::string resultText = digits.substr(0, digits.size() - decimals);
    if (decimals > 0)
        resultText += '.' + digits.substr(digits.size() - decimals);
    double result = 0;
    std::from_chars(resultText.data(), resultText.data() + resultText.size(), result);
    return negative ? -result : result;
}

char* writeShortestNumber(double x, char* first, char* last)
{
    if (x == 0) { // -0 too
        *first = '0';
        return first + 1;
    }
    // No terminator is written; the answer points one past the last character.
    return std::to_chars(first, last, x, std::chars_format::fixed).ptr;
}

QString shortestNumberText(double x, QChar decimalMark)
{
    char buffer[kShortestNumberChars];
    QString text = QString::fromLatin1(buffer, writeShortestNumber(x, buffer, buffer + sizeof buffer) - buffer);
    if (decimalMark != QLatin1Char('.'))
        text.replace(QLatin1Char('.'), decimalMark);
    return text;
}

bool isNumberText(const QString& text)
{
    int i = 0;
    const int n = text.size();
    if (i < n && (text[i] == QLatin1Char('-') || text[i] == QLatin1Char('+')))
        ++i;
    int digits = 0;
    int marks = 0;
    for (; i < n; ++i) {
        const QChar c = text[i];
        // Only ASCII digits count, a sign only in front, and the one mark may stand anywhere, so
        // ".5" and "5," both pass.
        if (c.isDigit() && c.unicode() < 128)
            ++digits;
        else if (c == QLatin1Char('.') || c == QLatin1Char(','))
            ++marks;
        else
            return false;
    }
    return digits > 0 && marks <= 1;
}

std::optional<double> parseNumber(const QString& text)
{
    const QString trimmed = text.trimmed();
    if (!isNumberText(trimmed))
        return std::nullopt;
    QString normal = trimmed;
    normal.replace(QLatin1Char(','), QLatin1Char('.'));
    // std::from_chars takes no leading plus sign.
    if (normal.startsWith(QLatin1Char('+')))
        normal.remove(0, 1);
    const QByteArray bytes = normal.toLatin1();
    double value = 0;
    const auto result = std::from_chars(bytes.constData(), bytes.constData() + bytes.size(), value);
    // Text not read to its end, or a value out of range, gives nullopt.
    if (result.ec != std::errc() || result.ptr != bytes.constData() + bytes.size())
        return std::nullopt;
    return value;
}

QString formatHungarianDate(const QDate& date) { return date.toString(QStringLiteral("yyyy.MM.dd.")); }
