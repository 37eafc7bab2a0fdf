#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>

#include <cstdint>

// The error list table hibalista holds the failures of the last check run. It
// is written only through ExecErrorListCommand:
//   "a"            one failed table rule
//   "d"            one failed cross-table rule (its id becomes d + three digits)
//   "b", "c"       one failed cross-table rule with its id unchanged
//   "clear"        empties the list (every institution) and renews the save stamp
//   "go"           reports the run's result and offers the list
//   "send"         opens the list in submission mode
// Any other word does nothing. An empty `references` becomes "-", in the
// caller's variable too.
void ExecErrorListCommand(int32_t institution, const QString& sheetIds, const QVariant& ruleId,
                          const QString& command, const QString& tableNames, const QString& description,
                          QString& references);
// "clear", "go" and "send" need the institution only.
void ExecErrorListCommand(int32_t institution, const QString& command);

// The readable condition of a table rule: m01(2),+m03(2), >= m05(2),
// reads s01o03 + s03o03 >= s05o03.
QString FormatRuleDescription(const QString& description);
// One cell reference of a cross-table rule: (15,2,3) reads t15s02o03.
QString FormatCellReference(const QString& reference);

// Rules that could not run (malformed, refused, failing) are named here during
// a run instead of becoming error rows; "clear" forgets them, "go" and "send"
// name them in one message before their own report.
void NoteSkippedRule(const QString& name);
QStringList SkippedRules();
