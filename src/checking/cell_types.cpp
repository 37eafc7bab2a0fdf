/*
 * Gives each cell type code its meaning: the screen look of a box, the style of a printed label,
 * which typed or pasted characters pass, and the final check of the text. Each box carries its
 * type in a Tag, which makeTag builds and parseTag reads back. LoadBoxTypes maps box names to
 * their types from the database. Any decimal check reads the DecimalSeparator global, so callers
 * run DetectDecimalSeparator first.
 */
#include "checking/cell_types.h"

#include "core/connection_scope.h"
#include "core/globals.h"
#include "platform/line_text.h"

#include <QLocale>

// Starts as ","; DetectDecimalSeparator overwrites it.
QString DecimalSeparator = QStringLiteral(",");

// Example: makeTag(true, "Name", 5) gives "-1;Name;5", which parseTag reads back as mandatory,
// "Name", 5.
QString makeTag(bool mandatory, const QString& typeName, int code)
{
    return (mandatory ? QStringLiteral("-1") : QStringLiteral("0")) + QLatin1Char(';') + typeName + QLatin1Char(';')
        + QString::number(code);
}

// For "-1;Name;5": first is 2 and last is 7, so the name is mid(3, 4), "Name", and the code is 5.
// The flag counts as mandatory when it is any nonzero integer. A Tag with no ";" keeps an empty
// name and code -1, and so does a Tag whose last part is not an integer.
TagParts parseTag(const QString& tag)
{
    TagParts parts;
    const int first = tag.indexOf(QLatin1Char(';'));
    const int last = tag.lastIndexOf(QLatin1Char(';'));
    const QString flag = first < 0 ? tag : tag.left(first);
    parts.mandatory = flag.trimmed().toInt() != 0;
    if (first >= 0) {
        parts.typeName = tag.mid(first + 1, last - first - 1);
        bool ok = false;
        const int code = tag.mid(last + 1).trimmed().toInt(&ok);
        parts.code = ok ? code : -1;
    }
    return parts;
}

QString tagTypeName(const QString& tag) { return parseTag(tag).typeName; }

// maxLength becomes the box's typing length in filterCellEntry. Computed, ReadOnly and Carried
// boxes are disabled. Codes 9 and 10, and any unknown code, return nullopt.
std::optional<CellLook> cellLookFor(int code)
{
    switch (code) {
    case celltype::Whole4: return CellLook{CellAlign::Right, defCellBColor, true, 4};
    case celltype::Computed: return CellLook{CellAlign::Right, defSumCellBColor, false, 0};
    case celltype::ReadOnly: return CellLook{CellAlign::Centre, defDisCellBColor, false, 0};
    case celltype::Text: return CellLook{CellAlign::Left, defCellBColor, true, 0};
    case celltype::Phone: return CellLook{CellAlign::Left, defCellBColor, true, 0};
    case celltype::Decimal: return CellLook{CellAlign::Right, defCellBColor, true, 7};
    case celltype::Year: return CellLook{CellAlign::Centre, defCellBColor, true, 4};
    case celltype::Carried: return CellLook{CellAlign::Right, defCellBColor, false, 0};
    case celltype::Whole6:
    case celltype::Whole6Mandatory: return CellLook{CellAlign::Right, defCellBColor, true, 6};
    case celltype::Whole5Unfiltered: return CellLook{CellAlign::Right, defCellBColor, true, 5};
    default: return std::nullopt;
    }
}

// Takes raw codes, with colours in &H00BBGGRR form. Codes such as 9, 10 and 12 get an empty style,
// so the label keeps its own alignment and colour.
PrintCellStyle printCellStyleFor(int code)
{
    constexpr int32_t white = 0xFFFFFF;
    constexpr int32_t grey = 0xC0C0C0;
    switch (code) {
    case 0: case 5: case 7: case 8: case 11: return {CellAlign::Right, white};
    case 1: return {CellAlign::Right, grey};
    case 2: return {CellAlign::Centre, grey};
    case 3: case 4: return {CellAlign::Left, white};
    case 6: return {CellAlign::Centre, white};
    default: return {};
    }
}

// Formatting 1.1 gives "1,1"; removing the digit 1 leaves only the separator, ",".
void DetectDecimalSeparator()
{
    // The program writes numbers in the Hungarian format whatever the
    // machine's locale, so the separator is the one that format produces.
    DecimalSeparator = QLocale(QLocale::Hungarian, QLocale::Hungary).toString(11.0 / 10.0).remove(QLatin1Char('1'));
}

namespace {
bool isDigit(int key) { return key >= '0' && key <= '9'; }
// Returns true for an empty text.
bool allDigits(const QString& text)
{
    for (const QChar ch : text)
        if (ch < QLatin1Char('0') || ch > QLatin1Char('9'))
            return false;
    return true;
}
} // namespace

// Codes 0, 6, 8 and 11 take digits only. Phone also takes ",)(-/ ". Decimal takes its separator
// only while the box has none; with an empty separator it takes digits only. Every other code,
// Text and Whole5Unfiltered among them, takes any key.
bool cellKeyPasses(int code, int key, const QString& boxText, const QString& separator)
{
    if (key == 13 || key == 8)
        return true;
    switch (code) {
    case 0: case 6: case 8: case 11: return isDigit(key);
    case 4: return isDigit(key) || QStringLiteral(",)(-/ ").contains(QChar(key));
    case 5:
        if (!separator.isEmpty() && QString(QChar(key)) == separator)
            return !boxText.contains(separator);
        return isDigit(key);
    default: return true;
    }
}

bool cellEntryPasses(int code, const QString& before, const QString& after, int typingLength, const QString& separator)
{
    // A change that only removes characters adds nothing and passes, even past the typing length.
    const AddedSpan put = addedSpan(before, after);
    const QString added = after.sliced(put.start, put.end - put.start);
    if (added.isEmpty())
        return true;
    if (typingLength > 0 && after.size() > typingLength)
        return false;
    // Each added character lands in the text the ones before it made, so a
    // second decimal separator is refused within one paste as well.
    QString landing = after.left(put.start) + after.sliced(put.end);
    for (const QChar ch : added) {
        // A pasted line break or tab passes only where every key does.
        if (!cellKeyPasses(code, ch.isPrint() ? ch.unicode() : 0, landing, separator))
            return false;
        // Only contains() reads landing, so appending at its end is enough. Example: pasting ",5,"
        // after "1" makes the first "," pass and refuses the second.
        landing += ch;
    }
    return true;
}

bool checkCellText(int code, bool mandatory, QString& text, const QString& separator)
{
    const QString trimmed = text.trimmed();
    switch (code) {
    // Leading zeros are stripped in place: "007" becomes "7". "000" becomes empty, which passes
    // unless the box is mandatory.
    case 0: case 8: case 11: case 12: {
        while (text.startsWith(QLatin1Char('0')))
            text.remove(0, 1);
        if (text.isEmpty())
            return !mandatory;
        return allDigits(text);
    }
    case 3: return !(trimmed.isEmpty() && mandatory);
    case 4:
        if (trimmed.isEmpty() && mandatory)
            return false;
        return ValidatePhoneText(text);
    case 5: {
        // A dangling separator is chopped off ("12," becomes "12"). A leading one gains a zero
        // (",5" becomes "0,5").
        if (!separator.isEmpty() && text.endsWith(separator))
            text.chop(separator.size());
        if (!separator.isEmpty() && text.startsWith(separator))
            text = QStringLiteral("0") + text.left(4);
        const QString t = text;
        if (t.isEmpty())
            return !mandatory;
        if (t.count(separator) > 1)
            return false;
        const int mark = t.lastIndexOf(separator);
        // This allows at most two decimals. "1,234" has mark 1 and length 5, so 5-1-1 = 3 digits
        // and it fails.
        if (mark >= 0 && t.size() - mark - separator.size() > 2)
            return false;
        if (t.endsWith(separator))
            return false;
        // isDigit also accepts non-ASCII digits; the second test keeps only 0 to 9.
        if (!t.at(0).isDigit() || t.at(0) > QLatin1Char('9'))
            return false;
        QString rest = t;
        rest.remove(separator);
        return allDigits(rest);
    }
    case 6:
        if (trimmed.isEmpty())
            return !mandatory;
        // The year check needs exactly four digits, the first one nonzero: "1234" passes and
        // "0999" fails.
        if (trimmed.size() != 4 || trimmed.at(0) < QLatin1Char('1') || trimmed.at(0) > QLatin1Char('9'))
            return false;
        return allDigits(trimmed);
    default: return true;
    }
}

// Takes digits, ",/- " and parentheses. At no point may more ")" than "(" have been seen, and the
// counts must match at the end. "(1) 2-3" passes, ")(" fails at its first character, and an empty
// text passes.
bool ValidatePhoneText(const QString& text)
{
    int open = 0;
    int close = 0;
    for (const QChar ch : text) {
        if (ch == QLatin1Char('('))
            ++open;
        else if (ch == QLatin1Char(')'))
            ++close;
        else if (!(ch >= QLatin1Char('0') && ch <= QLatin1Char('9')) && !QStringLiteral(",/- ").contains(ch))
            return false;
        if (close > open)
            return false;
    }
    return open == close;
}

std::map<QString, BoxType> LoadBoxTypes(const QString& typeTable)
{
    std::map<QString, BoxType> types;
    // The table name is spliced into the SQL text, so only these two names are accepted; any other
    // name returns an empty map.
    if (typeTable.compare(QStringLiteral("tip_STAmezok"), Qt::CaseInsensitive) != 0
        && typeTable.compare(QStringLiteral("tip_GumiMezok"), Qt::CaseInsensitive) != 0)
        return types;
    ModuleConnectionScope connection;
    Recordset rows = OpenRecordset(QStringLiteral("SELECT * FROM %1 INNER JOIN tip_cella ON %1.Tipus = tip_cella.Azonosito ORDER BY Nev;")
                                       .arg(typeTable));
    // Keys are lower-case, to match the lowered names applyTypes looks up. A later row whose Nev
    // differs only in case overwrites the earlier one.
    for (rows.moveFirst(); !rows.eof(); rows.moveNext())
        types[rows.value("Nev").toString().toLower()] =
            BoxType{int(rows.value("Tipus").toLongLong()), rows.value("Megnevezes").toString(), rows.value("Kotelezo").toLongLong() != 0};
    return types;
}
