/*
 * Parses the table rules of hdef_tbl, which are arithmetic over cells of one grid table compared
 * by an operator. It evaluates them over stored data or over a window's boxes. loadRules reads and
 * parses the rules, naming as skipped every rule that cannot be evaluated. The checkers then feed
 * cell values through a CellValue callback to EvaluateTableRule, and writeFailures stores each
 * failure as an "a" row. Stored data for many sheets is read in one query into a flat matrix per
 * sheet.
 */
#include "checking/table_rules.h"

#include "checking/error_list.h"
#include "checking/hourglass.h"
#include "core/connection_scope.h"
#include "core/sheet_tables.h"
#include "platform/database.h"
#include "platform/numbers.h"

#include <QHash>

#include <set>

namespace {

// The comma-ended pieces of a side; the text after the last comma is ignored.
QStringList pieces(const QString& side)
{
    // Example: "=m01(2),+m03(2)," gives "=m01(2)" and "+m03(2)".
    QStringList list = side.split(QLatin1Char(','));
    list.removeLast();
    return list;
}

std::optional<RuleTerm> parseCellTerm(const QString& piece)
{
    const qsizetype open = piece.indexOf(QLatin1Char('('));
    const qsizetype close = piece.indexOf(QLatin1Char(')'));
    if (piece.size() < 4 || open < 0 || close < open)
        return std::nullopt;
    RuleTerm term;
    // A piece holds an operator, then "m" and two row digits, then the 0-based column in brackets:
    // "+m03(2)" gives op '+', row 3 and index 2. A piece without a leading operator, such as
    // "m01(2)", reads "01(" as its array name and is rejected.
    term.op = piece[0];
    bool ok = false;
    term.index = piece.mid(open + 1, close - open - 1).toInt(&ok);
    term.arrayName = piece.mid(1, 3);
    bool rowOk = false;
    term.row = term.arrayName.mid(1).toInt(&rowOk);
    if (!ok || term.index < 0 || !rowOk || term.row < 1 || !term.arrayName.startsWith(QLatin1Char('m'))
        || !term.arrayName.at(1).isDigit() || !term.arrayName.at(2).isDigit())
        return std::nullopt;
    return term;
}

bool parseSide(const QString& side, bool right, std::vector<RuleTerm>& terms, bool& hasConstant)
{
    for (const QString& piece : pieces(side)) {
        if (right) {
            // Only the right side may hold numbers. A non-blank number piece becomes a constant
            // and marks the rule as having one.
            if (const auto number = parseNumber(piece); number && !piece.trimmed().isEmpty()) {
                RuleTerm term;
                term.constant = true;
                term.value = *number;
                terms.push_back(term);
                hasConstant = true;
                continue;
            }
        }
        const auto term = parseCellTerm(piece);
        if (!term)
            return false;
        terms.push_back(*term);
    }
    return true;
}

// Evaluates one side; false when a division by 0 ended the rule.
bool evaluateSide(const std::vector<RuleTerm>& terms, const CellValue& cell, double& value)
{
    value = 0;
    for (const RuleTerm& term : terms) {
        // Constants are added to the running value. A '=' term restarts the value from its cell,
        // so any terms before it count for nothing.
        if (term.constant) {
            value += term.value;
            continue;
        }
        const double v = cell(term);
        switch (term.op.unicode()) {
        case '=':
            value = v;
            break;
        case '+':
            value += v;
            break;
        case '-':
            value -= v;
            break;
        case '/':
            if (v == 0) {
                value = 0;
                return false;
            }
            // Each quotient passes through roundHalfEven with 2, so later terms build on the
            // rounded value.
            value = roundHalfEven(value / v, 2);
            break;
        default:
            break;
        }
    }
    return true;
}

// Two values as they compare through their 15-digit texts.
bool sameAsText(double a, double b)
{
    // Compared this way, 0.1 + 0.2 equals 0.3 even though their binary values differ.
    return QString::number(a, 'g', 15).toDouble() == QString::number(b, 'g', 15).toDouble();
}

bool fails(const QString& op, double l, double r)
{
    // "<>", ">" and "<" let two zeros pass, so a pair of zero sides never fails them. "!" fails
    // when only the right side is 0, "?" fails when both are non-zero, and an unknown operator
    // never fails.
    const bool bothZero = l == 0 && r == 0;
    if (op == QLatin1String("<>"))
        return l == r && !bothZero;
    if (op == QLatin1String(">="))
        return l < r;
    if (op == QLatin1String("<="))
        return l > r;
    if (op == QLatin1String(">"))
        return l <= r && !bothZero;
    if (op == QLatin1String("<"))
        return l >= r && !bothZero;
    if (op == QLatin1String("="))
        return !sameAsText(l, r);
    if (op == QLatin1String("!"))
        return l != 0 && r == 0;
    if (op == QLatin1String("?"))
        return l != 0 && r != 0;
    return false;
}

// Rules are named the same way the error list builds its "a" codes, so skipped and failing rules
// read alike.
QString ruleName(const TableRule& rule) { return QStringLiteral("a%1").arg(rule.id); }

struct LoadedRules {
    std::vector<TableRule> rules;
    int rows = 0;
    int columns = 0;
};

// The table's rules that can be evaluated; the others are named as skipped.
// Empty when the table has none (then nothing else is read).
LoadedRules loadRules(const QString& table, bool needSize)
{
    LoadedRules loaded;
    Recordset rs = sql::query(QStringLiteral("SELECT id, mezo, operator, keplet FROM hdef_tbl WHERE t_nev = ?"), {table});
    for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
        const int id = rs.value(0).toInt();
        const QVariant left = rs.value(1), op = rs.value(2), right = rs.value(3);
        std::optional<TableRule> rule;
        if (!left.isNull() && !op.isNull() && !right.isNull())
            rule = ParseTableRule(id, table, left.toString(), op.toString(), right.toString());
        if (rule)
            loaded.rules.push_back(std::move(*rule));
        else
            NoteSkippedRule(QStringLiteral("a%1").arg(id));
    }
    if (loaded.rules.empty() || !needSize)
        return loaded;
    // The size comes from the tablak row read first among those whose name shares the table's
    // first six characters.
    Recordset size = sql::query(QStringLiteral("SELECT tablanev, oszlop, sor FROM tablak WHERE substr(tablanev, 1, 6) = ?"),
                                {table.left(6)});
    // Without a size no rule can be bounds-checked, so every rule is named as skipped and the
    // result is empty.
    if (size.eof() || size.value(1).isNull() || size.value(2).isNull()) {
        for (const TableRule& rule : loaded.rules)
            NoteSkippedRule(ruleName(rule));
        loaded.rules.clear();
        return loaded;
    }
    loaded.columns = size.value(1).toInt();
    loaded.rows = size.value(2).toInt();
    // A rule naming a cell outside the table cannot be evaluated.
    std::erase_if(loaded.rules, [&](const TableRule& rule) {
        for (const auto* side : {&rule.left, &rule.right})
            for (const RuleTerm& t : *side)
                if (!t.constant && (t.row > loaded.rows || t.index >= loaded.columns)) {
                    NoteSkippedRule(ruleName(rule));
                    return true;
                }
        return false;
    });
    return loaded;
}

bool writeFailures(const std::vector<TableRule>& rules, const CellValue& cell, int32_t institution, int32_t sheetId,
                   const QString& table)
{
    bool failed = false;
    for (const TableRule& rule : rules) {
        if (EvaluateTableRule(rule, cell) != RuleVerdict::Fails)
            continue;
        QString references;
        // The error row names the table by its first six characters, and its empty references
        // become "-".
        ExecErrorListCommand(institution, QString::number(sheetId), rule.id, QStringLiteral("a"), table.left(6),
                             rule.description, references);
        failed = true;
    }
    return failed;
}

// One sheet's stored cells: matrix[row - 1][column - 1], 0 where nothing is stored.
using Matrix = std::vector<double>;

double storedNumber(const QVariant& value)
{
    if (value.isNull())
        return 0;
    // Text values go through parseNumber; text it cannot read counts as 0.
    if (value.typeId() == QMetaType::QString)
        return parseNumber(value.toString()).value_or(0);
    return value.toDouble();
}

} // namespace

std::optional<TableRule> ParseTableRule(int id, const QString& table, const QString& left, const QString& op,
                                        const QString& right)
{
    TableRule rule;
    rule.id = id;
    rule.table = table;
    rule.op = op.trimmed();
    QString keplet = right;
    // The right side counts as one number when it parses without its trailing comma. Its "+" and
    // "-" are then removed, so "+5," is stored as the constant 5.
    QString numberPart = keplet.endsWith(QLatin1Char(',')) ? keplet.chopped(1) : keplet;
    const bool wholeNumber = parseNumber(numberPart).has_value() && !numberPart.trimmed().isEmpty();
    if (wholeNumber)
        keplet.remove(QLatin1Char('+')).remove(QLatin1Char('-'));
    // The first character of each side is left out. Left "=m01(2),+m03(2),", op ">=" and right
    // "=m05(2)," give "m01(2),+m03(2), >= m05(2),", the form FormatRuleDescription renders. A
    // one-number right side is kept whole.
    rule.description = left.mid(1) + QLatin1Char(' ') + op + QLatin1Char(' ') + (wholeNumber ? keplet : keplet.mid(1));
    bool unusedConstant = false;
    if (!parseSide(left, false, rule.left, unusedConstant) || !parseSide(keplet, true, rule.right, rule.hasConstant))
        return std::nullopt;
    return rule;
}

RuleVerdict EvaluateTableRule(const TableRule& rule, const CellValue& cell)
{
    double l = 0;
    double r = 0;
    // A division by zero on either side makes the rule hold.
    if (!evaluateSide(rule.left, cell, l) || !evaluateSide(rule.right, cell, r))
        return RuleVerdict::Holds;
    // With a constant on the right, a zero left side passes: a left side of 0 against ">= 100,"
    // holds, so a left side that sums to 0 never fails such a rule.
    if (rule.hasConstant && l == 0)
        return RuleVerdict::Holds;
    return fails(rule.op, l, r) ? RuleVerdict::Fails : RuleVerdict::Holds;
}

double BoxTextValue(const QString& text)
{
    return parseNumber(text).value_or(0);
}

bool CheckTableRulesOfSheets(int32_t institution, const QList<int32_t>& sheetIds, const QString& table,
                             const std::function<void(int32_t)>& progress)
{
    // Only data tables are read. Any other name, or an empty list, gives false without reading
    // anything.
    if (sheetIds.isEmpty() || !IsDataTable(table.left(6).toLower()))
        return false;
    const Hourglass hourglass;
    SharedConnectionScope shared;
    const LoadedRules loaded = loadRules(table, true);
    if (loaded.rules.empty())
        return false;
    const int cells = loaded.rows * loaded.columns;
    QHash<int32_t, Matrix> matrices;
    QStringList ids;
    for (int32_t id : sheetIds) {
        // Each sheet starts with an all-zero matrix, so cells without a stored row read as 0.
        matrices.insert(id, Matrix(cells, 0.0));
        ids << QString::number(id);
    }
    // Only the rows and columns the rules name are read.
    std::set<int> rowsNamed;
    std::set<int> indexesNamed;
    for (const TableRule& rule : loaded.rules)
        for (const auto* side : {&rule.left, &rule.right})
            for (const RuleTerm& t : *side)
                if (!t.constant) {
                    rowsNamed.insert(t.row);
                    indexesNamed.insert(t.index);
                }
    QStringList columns;
    // Column index 2 reads field o03, the 1-based name of that column.
    for (int index : indexesNamed)
        columns << QStringLiteral("o%1").arg(index + 1, 2, 10, QLatin1Char('0'));
    QStringList rowList;
    for (int row : rowsNamed)
        rowList << QString::number(row);
    SqlResult read;
    // One query serves every listed sheet. Sheet ids and row numbers are integers written into the
    // statement text, while the institution is bound.
    Recordset rows = sql::query(QStringLiteral("SELECT l_id, s_id, %1 FROM %2 WHERE int_id = ? AND l_id IN (%3) AND s_id IN (%4)")
                                    .arg(columns.join(QLatin1Char(',')), table.left(6).toLower(), ids.join(QLatin1Char(',')),
                                         rowList.join(QLatin1Char(','))),
                                {institution}, &read);
    if (!read.ok) {
        for (const TableRule& rule : loaded.rules)
            NoteSkippedRule(ruleName(rule));
        return false;
    }
    const std::vector<int> indexes(indexesNamed.begin(), indexesNamed.end());
    for (const QVariantList& row : rows.rows()) {
        const int sId = row[1].toInt();
        auto it = matrices.find(row[0].toInt());
        // Rows of unlisted sheets, and rows outside the table's row count, are ignored.
        if (it == matrices.end() || sId < 1 || sId > loaded.rows)
            continue;
        // The selected fields follow l_id and s_id, hence the offset of 2.
        for (std::size_t k = 0; k < indexes.size(); ++k)
            (*it)[(sId - 1) * loaded.columns + indexes[k]] = storedNumber(row[2 + static_cast<int>(k)]);
    }
    bool failed = false;
    for (int32_t id : sheetIds) {
        // Progress is reported before each sheet's rules run.
        if (progress)
            progress(id);
        const Matrix& matrix = matrices[id];
        const CellValue cell = [&](const RuleTerm& t) { return matrix[(t.row - 1) * loaded.columns + t.index]; };
        // writeFailures comes first in the expression so that it runs for every sheet, even after
        // a failure has been found.
        failed = writeFailures(loaded.rules, cell, institution, id, table) || failed;
    }
    return failed;
}

bool CheckTableRules(int32_t institution, int32_t sheetId, const QString& table)
{
    return CheckTableRulesOfSheets(institution, {sheetId}, table);
}

bool CheckTableRules(int32_t institution, int32_t sheetId, const QString& table, const BoxReader& boxText)
{
    const Hourglass hourglass;
    SharedConnectionScope shared;
    // This form checks no data table name and reads no table size. Instead, each rule needs every
    // box it names, and box text becomes a number through BoxTextValue.
    LoadedRules loaded = loadRules(table, false);
    // A rule naming a box the window lacks cannot be evaluated.
    std::erase_if(loaded.rules, [&](const TableRule& rule) {
        for (const auto* side : {&rule.left, &rule.right})
            for (const RuleTerm& t : *side)
                if (!t.constant && !boxText(t.arrayName, t.index)) {
                    NoteSkippedRule(ruleName(rule));
                    return true;
                }
        return false;
    });
    const CellValue cell = [&](const RuleTerm& t) { return BoxTextValue(boxText(t.arrayName, t.index).value_or(QString())); };
    return writeFailures(loaded.rules, cell, institution, sheetId, table);
}
