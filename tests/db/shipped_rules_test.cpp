/*
 * Runs every rule shipped in the working database against a generated institution meant to satisfy
 * them all. The fixture generates that institution, installs derived-table recalculation in the
 * checking hooks and recalculates once. Each test then reads rules from hdef_tbl or hdef_glob,
 * breaks data and reads the error codes written to hibalista. One shared connection keeps
 * savepoints and restored values in effect across the whole test.
 */
#include "calc/derived_tables.h"
#include "checking/check_runs.h"
#include "checking/checking_hooks.h"
#include "checking/error_list.h"
#include "checking/global_rules.h"
#include "checking/table_rules.h"
#include "core/connection_scope.h"
#include "core/globals.h"
#include "platform/database.h"
#include "platform/scripted_messages.h"
#include "synthetic_institution.h"

#include <gtest/gtest.h>

#include <map>

namespace {

constexpr int32_t kInstitution = 1230000;

// A small institution filled the way a correct return is: one faculty, one
// site, a division of each code with its graduates sheet.
class ShippedRules : public ::testing::Test {
protected:
    ShippedRules()
    {
        setMessages(&messages);
        // The hook is installed before GenerateInstitution and RecalculateBeforeCheck run.
        checkingHooks().recalculateDerivedTables = RecalculateDerivedTables;
        GenerateInstitution(kInstitution, InstitutionShape{1, 1, 4, 2});
        RecalculateBeforeCheck(0);
    }
    ~ShippedRules() override
    {
        // Puts back default hooks and clears CurrentInstitutionID so later tests do not inherit
        // this fixture's setup.
        checkingHooks() = CheckingHooks();
        CurrentInstitutionID = 0;
    }
    static QStringList errorCodes()
    {
        QStringList codes;
        // Ordering by rowid returns the codes in the order they were written.
        const Recordset rows = sql::query("SELECT hibakod FROM hibalista ORDER BY rowid");
    for (const QVariantList& row : rows.rows())
            codes << row[0].toString();
        return codes;
    }
    // The first sheet that owns the table.
    static int32_t sheetOf(const QString& table)
    {
        // The order of this list decides which sheet kind owns a table listed by more than one
        // kind. The lowest l_id of that kind for kInstitution is returned, or 0 when no kind lists
        // the table.
        for (const char* sheetTable : {"sta1int", "sta2kar", "sta3kep", "sta4tag", "sta4tagokl"})
            if (TablesToCheckOfSheet(sheetTable).contains(table))
                return sql::scalar(QStringLiteral("SELECT min(l_id) FROM %1 WHERE int_id = ?").arg(sheetTable), {kInstitution})
                    .toInt();
        return 0;
    }

    ScriptedMessages messages;
    SyntheticFolder folder;
    // One handle for the whole test, so the fixtures' savepoints hold.
    SharedConnectionScope shared;
};

TEST_F(ShippedRules, EveryRuleParsesAndHoldsOnAConsistentInstitution)
{
    Recordset rules = sql::query("SELECT id, t_nev, mezo, operator, keplet FROM hdef_tbl");
    // More than 69 rows guards against an empty or truncated rule table passing vacuously.
    ASSERT_GT(rules.recordCount(), 69);
    for (const QVariantList& r : rules.rows()) {
        EXPECT_TRUE(ParseTableRule(r[0].toInt(), r[1].toString(), r[2].toString(), r[3].toString(), r[4].toString()))
            << r[0].toInt();
        EXPECT_NE(sheetOf(r[1].toString()), 0) << "rule " << r[0].toInt() << " belongs to no checked table";
    }
    // The error table is cleared first, then table rules are checked on every listed sheet and
    // global rules without a filter. Neither errors nor skipped rules may appear.
    ExecErrorListCommand(kInstitution, "clear");
    CheckSheetsTableRules(kInstitution, ListSheetsToCheck(kInstitution));
    CheckGlobalRules(QString(), 0);
    EXPECT_TRUE(errorCodes().isEmpty()) << errorCodes().join(' ').toStdString();
    EXPECT_TRUE(SkippedRules().isEmpty()) << SkippedRules().join(' ').toStdString();
}

// Each table rule must catch something: one of its cells set to 1 or -1 on
// the consistent institution makes it fail.
TEST_F(ShippedRules, EveryTableRuleFailsWhenOneOfItsCellsIsBroken)
{
    Recordset rules = sql::query("SELECT id, t_nev, mezo, operator, keplet FROM hdef_tbl ORDER BY id");
    for (const QVariantList& r : rules.rows()) {
        const QString table = r[1].toString();
        const auto rule = ParseTableRule(r[0].toInt(), table, r[2].toString(), r[3].toString(), r[4].toString());
        ASSERT_TRUE(rule);
        const int32_t sheet = sheetOf(table);
        bool caught = false;
        // Tries each non-constant term in turn until one makes the rule fail. Each tried cell is
        // set to 1 and then -1, so a rule that only fails one way still gets caught. The kept
        // value is written back so the next rule sees consistent data.
        for (const auto* side : {&rule->left, &rule->right}) {
            for (const RuleTerm& term : *side) {
                if (term.constant || caught)
                    continue;
                // The column is o plus index+1 in two digits. For example, index 2 gives o03, the
                // same one-higher numbering FormatRuleDescription uses.
                const QString column = QStringLiteral("o%1").arg(term.index + 1, 2, 10, QLatin1Char('0'));
                const QString where = QStringLiteral(" WHERE int_id = %1 AND l_id = %2 AND s_id = %3").arg(kInstitution).arg(sheet).arg(term.row);
                const QVariant kept = sql::scalar("SELECT " + column + " FROM " + table + where);
                for (int value : {1, -1}) {
                    sql::exec("UPDATE " + table + " SET " + column + " = ?" + where, {value});
                    CheckTableRules(kInstitution, sheet, table);
                    caught = caught || errorCodes().contains(QStringLiteral("a%1").arg(rule->id));
                    // The error table is emptied after each try so a code from one value cannot
                    // count for the next.
                    sql::exec("DELETE FROM hibalista");
                }
                sql::exec("UPDATE " + table + " SET " + column + " = ?" + where, {kept});
            }
        }
        EXPECT_TRUE(caught) << "rule " << rule->id << " of " << table.toStdString() << " never fails";
    }
}

TEST_F(ShippedRules, EveryCrossTableRuleFailsOnItsFixture)
{
    // Maps each global rule id to SQL that should break it. An id missing from the map fails the
    // test instead of passing silently.
    const std::map<QString, QString> breaks = {
        {"001d", "DELETE FROM sta1int"},
        {"002d", "UPDATE sta1int SET a01g02c01 = NULL"},
        {"003d", "UPDATE sta2kar SET a02g01c01 = 0"},
        {"004d", "UPDATE sta3kep SET a03g02c06 = ' '"},
        {"005d", "UPDATE sta4tag SET a04g02c01 = 0"},
        {"006d", "UPDATE a03t15 SET o13 = 5 WHERE s_id = 1"},
        {"007d", "UPDATE a03t19 SET o03 = 0 WHERE s_id = 3"},
        {"008d", "UPDATE a04t01 SET o15 = 3 WHERE s_id = 2"},
        {"009d", "UPDATE a04t01 SET o08 = -1 WHERE s_id = 6"},
        {"010d", "UPDATE a04t13 SET o08 = 2 WHERE s_id = 1"},
    };
    Recordset rules = sql::query("SELECT id FROM hdef_glob ORDER BY id");
    for (const QVariantList& r : rules.rows()) {
        const QString id = r[0].toString();
        const auto found = breaks.find(id);
        if (found == breaks.end()) {
            ADD_FAILURE() << "no fixture breaks rule " << id.toStdString();
            continue;
        }
        // The savepoint lets the break be undone, which works only because the connection is
        // shared.
        ASSERT_TRUE(sql::exec("SAVEPOINT broken").ok);
        ASSERT_TRUE(sql::exec(found->second).ok) << found->second.toStdString();
        CheckGlobalRules(QString(), 0);
        // The expected code is "d" plus the id's first three characters read as a number and
        // padded to three digits: "006d" gives 6, which gives "d006".
        EXPECT_TRUE(errorCodes().contains(QStringLiteral("d%1").arg(id.left(3).toInt(), 3, 10, QLatin1Char('0')))) << id.toStdString();
        // ROLLBACK TO undoes the break, and RELEASE ends the savepoint. The DELETE then clears any
        // error rows still present before the next rule runs.
        sql::exec("ROLLBACK TO broken; RELEASE broken; DELETE FROM hibalista;");
    }
    EXPECT_TRUE(SkippedRules().isEmpty()) << SkippedRules().join(' ').toStdString();
}

} // namespace
