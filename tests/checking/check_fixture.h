/*
 * Fixture base for the checking tests. It builds on CalcTest and swaps every window hook of
 * checkingHooks for a lambda that counts or records its call. It also reads the hibalista table
 * back as pipe-joined text, so tests can compare whole error rows.
 */
#pragma once

#include "calc/calc_fixture.h"
#include "calc/derived_tables.h"
#include "checking/checking_hooks.h"
#include "checking/error_list.h"

#include <ostream>

// GoogleTest looks up a PrintTo overload for QString, so failed comparisons show the text in
// quotes.
inline void PrintTo(const QString& text, std::ostream* os) { *os << '"' << text.toStdString() << '"'; }

// A program folder with one institution, the checks' window hooks recorded
// instead of windows, and the error list read back as text.
class CheckTest : public CalcTest {
protected:
    CheckTest()
    {
        CheckingHooks& hooks = checkingHooks();
        hooks.closeOpenErrorList = [this] { ++listCloses; };
        hooks.openErrorList = [this](int mode) { openedModes << mode; };
        hooks.refreshActiveRegister = [this] { ++registerRefreshes; };
        hooks.showWaitBox = [this] { ++waitBoxShown; };
        hooks.closeWaitBox = [this] { ++waitBoxClosed; };
        // The recalculation is recorded and still run, so tests see the sheet list that was passed
        // and the derived tables stay current.
        hooks.recalculateDerivedTables = [this](const QString& list) {
            recalculated << list;
            RecalculateDerivedTables(list);
        };
        // Cleared so that a test can tell whether a run set it.
        RegisterReloadNeeded = false;
    }
    // Restoring the default hooks keeps the lambdas, which capture this, from outliving the
    // fixture.
    ~CheckTest() override { checkingHooks() = CheckingHooks(); }

    // "hibakod|int_id|lap_idk|tbl_nevek|hiba|sor_idk", in insertion order.
    static QStringList errorRows()
    {
        QStringList rows;
        Recordset rs = sql::query(QStringLiteral(
            "SELECT hibakod, int_id, lap_idk, tbl_nevek, ifnull(hiba, '<null>'), sor_idk FROM hibalista ORDER BY rowid"));
        for (const QVariantList& row : rs.rows()) {
            QStringList fields;
            for (const QVariant& v : row)
                fields << v.toString();
            rows << fields.join(QLatin1Char('|'));
        }
        return rows;
    }
    static QStringList errorCodes()
    {
        QStringList codes;
        // Takes the first field of each row, which is the error code.
        for (const QString& row : errorRows())
            codes << row.section(QLatin1Char('|'), 0, 0);
        return codes;
    }

    // Filled by the hooks above, and empty or zero at the start of each test.
    QList<int> openedModes;
    QStringList recalculated;
    int listCloses = 0;
    int registerRefreshes = 0;
    int waitBoxShown = 0;
    int waitBoxClosed = 0;
};
