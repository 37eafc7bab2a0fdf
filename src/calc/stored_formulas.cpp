#include "calc/stored_formulas.h"

#include "calc/calc_sql.h"
#include "core/connection_scope.h"
#include "core/globals.h"
#include "core/sheet_tables.h"
#include "core/values.h"
#include "platform/database.h"
#include "platform/messages.h"
#include "platform/numbers.h"
#include "platform/status.h"

#include <vector>

namespace {

const QStringList& listTables()
{
    static const QStringList tables{"a03t19", "a03t20", "a04t01", "a04t02", "a04t03", "a04t10", "a04t13"};
    return tables;
}

// One sheet's rows as texts: row r (1-based s_id), column index c (0 = o01).
class StoredMatrix : public FormulaCells {
public:
    StoredMatrix(int rows, int columns) : cells_(rows, std::vector<QString>(columns, QStringLiteral("0"))) {}

    QString text(CellRef cell) const override { return cells_[cell.row - 1][cell.column]; }
    void setText(CellRef cell, const QString& text) override { cells_[cell.row - 1][cell.column] = text; }
    std::vector<QString>& row(int sId) { return cells_[sId - 1]; }
    int rowCount() const { return static_cast<int>(cells_.size()); }
    int columnCount() const { return cells_.empty() ? 0 : static_cast<int>(cells_[0].size()); }

private:
    std::vector<std::vector<QString>> cells_;
};

QString storedText(const QVariant& value)
{
    if (value.isNull() || !value.isValid())
        return QString();
    if (value.typeId() == QMetaType::QString)
        return value.toString();
    return cellText(value.toDouble());
}

StoredMatrix readMatrix(const StoredFormulaPlan& plan, int32_t sheetId)
{
    StoredMatrix matrix(plan.rows, plan.columns);
    ModuleConnectionScope connection;
    Recordset stored = OpenRecordset(QStringLiteral("SELECT * FROM %1 WHERE int_id = ? AND l_id = ?").arg(plan.table),
                                     {CurrentInstitutionID, sheetId});
    const int firstValue = 3; // int_id, l_id, s_id come first
    for (stored.moveFirst(); !stored.eof(); stored.moveNext()) {
        const int sId = stored.value(2).toInt();
        if (sId < 1 || sId > plan.rows)
            continue;
        auto& row = matrix.row(sId);
        for (int c = 0; c < plan.columns; ++c)
            row[c] = storedText(stored.value(firstValue + c));
    }
    return matrix;
}

// Row 5 of a04t12 holds the foreign-student totals less the state-financed
// row 3, column by column.
void applyForeignStudentRule(StoredMatrix& matrix, const ForeignStudentTotals& totals)
{
    if (matrix.rowCount() < 5 || matrix.columnCount() < 6)
        return;
    for (int j = 1; j <= 5; ++j) {
        matrix.setText({5, j}, cellText(ForeignStudentRemainder(totals, j, matrix.text({3, j}))));
    }
}

bool writeMatrix(const StoredFormulaPlan& plan, int32_t sheetId, const StoredMatrix& matrix)
{
    QStringList columns{"int_id", "l_id", "s_id"};
    for (int c = 1; c <= plan.columns; ++c)
        columns << valueColumn(c);
    const QString placeholders = QLatin1Char('(') + QStringList(columns.size(), QStringLiteral("?")).join(',') + ')';
    QStringList rows;
    QVariantList params;
    for (int r = 1; r <= plan.rows; ++r) {
        rows << placeholders;
        params << CurrentInstitutionID << sheetId << r;
        for (int c = 0; c < plan.columns; ++c) {
            const auto number = parseNumber(matrix.text({r, c}));
            params << (number ? QVariant(*number) : QVariant());
        }
    }
    Transaction transaction;
    return transaction.active()
        && ExecuteSql(QStringLiteral("DELETE FROM %1 WHERE int_id = ? AND l_id = ?").arg(plan.table),
                      {CurrentInstitutionID, sheetId})
        && ExecuteSql(QStringLiteral("INSERT INTO %1 (%2) VALUES %3")
                          .arg(plan.table, columns.join(QStringLiteral(", ")), rows.join(QStringLiteral(", "))),
                      params)
        && transaction.commit();
}

} // namespace

std::optional<StoredFormulaPlan> LoadStoredFormulaPlan(const QString& table)
{
    if (!IsDataTable(table) || listTables().contains(table))
        return std::nullopt;
    StoredFormulaPlan plan;
    plan.table = table;
    {
        ModuleConnectionScope connection;
        Recordset size = OpenRecordset(
            QStringLiteral("SELECT sor, oszlop FROM tablak WHERE substr(tablanev, 1, 6) = ? ORDER BY poz"), {table});
        if (!size.isOpen() || size.eof())
            return std::nullopt;
        plan.rows = size.value(0).toInt();
        plan.columns = size.value(1).toInt();
    }
    plan.formulas = loadTableFormulas(table, plan.rows, plan.columns);
    if (!plan.formulas.rejected.empty()) {
        QStringList targets(plan.formulas.rejected.begin(), plan.formulas.rejected.end());
        MsgBox(QStringLiteral("A(z) %1 táblázat hibás képletei kimaradtak a számításból: %2")
                   .arg(table, targets.join(QStringLiteral(", "))),
               MsgButtons::Ok, MsgIcon::Critical, QStringLiteral("Hiba"));
    }
    return plan;
}

bool RecalculateStoredSheet(const StoredFormulaPlan& plan, int32_t sheetId, const ForeignStudentTotals* totals)
{
    ShowStatusText(QStringLiteral("A(z) %1 táblázat adatainak vizsgálata folyamatban...").arg(plan.table));
    StoredMatrix matrix = readMatrix(plan, sheetId);
    if (plan.formulas.formulas.empty())
        return true;
    ShowStatusText(QStringLiteral("A(z) %1 táblázat automatikus összegszámítása folyamatban...").arg(plan.table));
    const bool foreignRule = plan.table == QLatin1String("a04t12");
    const ForeignStudentTotals ownTotals =
        foreignRule && !totals ? ReadForeignStudentTotals(sheetId) : ForeignStudentTotals{};
    const FormulaStyle style{QStringLiteral("0")};
    // Formulas stored before the ones they read catch up in the later passes.
    for (int pass = 0; pass < 3; ++pass) {
        for (const Formula& formula : plan.formulas.formulas)
            evaluateFormula(formula, matrix, style);
        if (foreignRule)
            applyForeignStudentRule(matrix, totals ? *totals : ownTotals);
    }
    return writeMatrix(plan, sheetId, matrix);
}

bool RecalculateStoredTable(const QString& table, int32_t sheetId, const ForeignStudentTotals* totals)
{
    bool done = true;
    if (const auto plan = LoadStoredFormulaPlan(table))
        done = RecalculateStoredSheet(*plan, sheetId, totals);
    ShowStatusText(QString());
    return done;
}
