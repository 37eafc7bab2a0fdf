#pragma once

#include <QList>
#include <QString>

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

// Table rules (hdef_tbl): an arithmetic condition between cells of one table.
// A side is a run of comma-ended terms "<op>mRR(i)," (op = + - /, RR the
// two-digit row, i the 0-based column index); a right side may also hold
// constants ("0,", "+100,"). Operators: <> >= <= > < = ! ?.

struct RuleTerm {
    QChar op;
    bool constant = false;
    double value = 0; // a constant's signed value
    int row = 0;      // from 1
    int index = 0;    // 0-based column index
    QString arrayName; // "m05"
};

struct TableRule {
    int id = 0;
    QString table;
    QString op;          // trimmed
    std::vector<RuleTerm> left;
    std::vector<RuleTerm> right;
    bool hasConstant = false;
    QString description; // before FormatRuleDescription
};

// Parses one hdef_tbl row; nullopt when the row does not follow the rule form
// (a term without its parentheses, an index that is not a whole number, an
// array name that is not "m" and two digits).
std::optional<TableRule> ParseTableRule(int id, const QString& table, const QString& left, const QString& op,
                                        const QString& right);

// The value of a cell: the stored number, or a window box's text.
using CellValue = std::function<double(const RuleTerm& term)>;

enum class RuleVerdict { Holds, Fails };
RuleVerdict EvaluateTableRule(const TableRule& rule, const CellValue& cell);

// A box text as the window check reads it: a text that is no number is tried
// with "," for "." and "." for ","; an empty or unreadable text is 0.
double BoxTextValue(const QString& text);

// Stored mode: every rule of the table over the sheet's stored rows. Writes an
// "a" error row for every failed rule; true when one was written.
bool CheckTableRules(int32_t institution, int32_t sheetId, const QString& table);

// The same rules over several sheets of one institution, the rules and the
// rows read once; `progress` is called before each sheet is evaluated.
bool CheckTableRulesOfSheets(int32_t institution, const QList<int32_t>& sheetIds, const QString& table,
                             const std::function<void(int32_t sheetId)>& progress = {});

// Window mode: the rules over an open grid window, `boxText(arrayName, index)`
// giving a box's text (nullopt when the window has no such box).
using BoxReader = std::function<std::optional<QString>(const QString& arrayName, int index)>;
bool CheckTableRules(int32_t institution, int32_t sheetId, const QString& table, const BoxReader& boxText);
