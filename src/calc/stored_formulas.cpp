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

#include <bit>
#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace {

const QStringList& listTables()
{
    static const QStringList tables{"a03t19", "a03t20", "a04t01", "a04t02", "a04t03", "a04t10", "a04t13"};
    return tables;
}

// One sheet's rows as numbers: row r (1-based s_id), column index c (0 = o01).
// A cell of a row the sheet lacks holds 0; a Null or a text that is no number is empty.
class StoredMatrix : public FormulaNumbers {
public:
    StoredMatrix(int rows, int columns)
        : columns_(columns), cells_(static_cast<std::size_t>(rows) * columns, CellNumber::of(0))
    {
    }

    CellNumber number(CellRef cell) const override { return cells_[index(cell)]; }
    void setNumber(CellRef cell, CellNumber number) override { cells_[index(cell)] = number; }
    int rowCount() const { return columns_ == 0 ? 0 : static_cast<int>(cells_.size()) / columns_; }
    int columnCount() const { return columns_; }

private:
    std::size_t index(CellRef cell) const { return static_cast<std::size_t>(cell.row - 1) * columns_ + cell.column; }

    int columns_;
    std::vector<CellNumber> cells_;
};

CellNumber storedNumber(const sql::Cursor& row, int column)
{
    switch (row.kind(column)) {
    case sql::Cursor::Kind::Integer:
        return CellNumber::of(static_cast<double>(row.integer(column)));
    case sql::Cursor::Kind::Real:
        return CellNumber::of(row.real(column));
    case sql::Cursor::Kind::Text: {
        const auto number = parseNumber(row.text(column).toString());
        return number ? CellNumber::of(*number) : CellNumber{};
    }
    default:
        return {};
    }
}

// A sheet's rows as read, beside the matrix the formulas change: the
// write-back compares the two.
struct StoredSheet {
    StoredMatrix matrix;
    StoredMatrix original;
    // Only the rows whose values changed need writing when the stored rows are
    // exactly rows 1..rows of the plan's columns, each value a real or Null.
    // Anything else (a missing or surplus row, another column count, an
    // integer or text value) is rewritten whole.
    bool rewriteAll = false;
};

// A stored row's int_id, l_id, s_id come before its values.
constexpr int kFirstValue = 3;

// Builds one sheet's matrices from its stored rows (int_id, l_id, s_id and
// the value columns, in s_id order).
class SheetFill {
public:
    SheetFill(const StoredFormulaPlan& plan, int storedColumns)
        : plan_(plan), columns_(storedColumns - kFirstValue),
          sheet_{StoredMatrix(plan.rows, plan.columns), StoredMatrix(plan.rows, plan.columns)},
          present_(static_cast<std::size_t>(plan.rows), false)
    {
        sheet_.rewriteAll = columns_ != plan.columns;
    }

    void add(const sql::Cursor& stored)
    {
        const qint64 sId = stored.integer(2);
        if (sId < 1 || sId > plan_.rows) {
            sheet_.rewriteAll = true;
            return;
        }
        present_[static_cast<std::size_t>(sId - 1)] = true;
        for (int c = 0; c < plan_.columns; ++c) {
            const int column = kFirstValue + c;
            const auto kind = c < columns_ ? stored.kind(column) : sql::Cursor::Kind::Null;
            if (kind != sql::Cursor::Kind::Real && kind != sql::Cursor::Kind::Null)
                sheet_.rewriteAll = true;
            sheet_.matrix.setNumber({static_cast<int>(sId), c},
                                    c < columns_ ? storedNumber(stored, column) : CellNumber{});
        }
    }

    StoredSheet finish()
    {
        for (const bool found : present_)
            sheet_.rewriteAll = sheet_.rewriteAll || !found;
        sheet_.original = sheet_.matrix;
        return std::move(sheet_);
    }

private:
    const StoredFormulaPlan& plan_;
    int columns_;
    StoredSheet sheet_;
    std::vector<bool> present_;
};

// The sheets read ahead by a live StoredSheetsPrefetch, by id.
struct PrefetchedSheets {
    QString table;
    std::map<int32_t, StoredSheet> sheets;
};
PrefetchedSheets* prefetchedSheets = nullptr;

StoredSheet readSheet(const StoredFormulaPlan& plan, int32_t sheetId)
{
    if (prefetchedSheets && prefetchedSheets->table == plan.table) {
        const auto found = prefetchedSheets->sheets.find(sheetId);
        if (found != prefetchedSheets->sheets.end()) {
            StoredSheet sheet = std::move(found->second);
            prefetchedSheets->sheets.erase(found);
            return sheet;
        }
    }
    sql::Cursor stored(QStringLiteral("SELECT * FROM %1 WHERE int_id = ? AND l_id = ?").arg(plan.table),
                       {CurrentInstitutionID, sheetId});
    SheetFill fill(plan, stored.columnCount());
    while (stored.next())
        fill.add(stored);
    if (!stored.result().ok)
        ShowRecordsetFailure(stored.result());
    return fill.finish();
}

// Row 5 of a04t12 holds the foreign-student totals less the state-financed
// row 3, column by column.
void applyForeignStudentRule(StoredMatrix& matrix, const ForeignStudentTotals& totals)
{
    if (matrix.rowCount() < 5 || matrix.columnCount() < 6)
        return;
    for (int j = 1; j <= 5; ++j)
        matrix.setNumber({5, j}, CellNumber::of(ForeignStudentRemainder(totals, j, matrix.number({3, j}).value)));
}

// The value a cell is written with: Null for no value.
QVariant cellParam(CellNumber cell) { return cell.empty ? QVariant() : QVariant(cell.value); }

// Equal down to the bits, so that a write-back that is left out could not
// have changed a stored value.
bool sameCell(CellNumber a, CellNumber b)
{
    return a.empty == b.empty && (a.empty || std::bit_cast<quint64>(a.value) == std::bit_cast<quint64>(b.value));
}

QStringList valueColumns(const StoredFormulaPlan& plan)
{
    QStringList columns;
    for (int c = 1; c <= plan.columns; ++c)
        columns << valueColumn(c);
    return columns;
}

// Deletes the sheet's rows and inserts rows 1..rows anew.
bool rewriteSheet(const StoredFormulaPlan& plan, int32_t sheetId, const StoredMatrix& matrix)
{
    const QStringList columns = QStringList{"int_id", "l_id", "s_id"} + valueColumns(plan);
    const QString placeholders = QLatin1Char('(') + QStringList(columns.size(), QStringLiteral("?")).join(',') + ')';
    QStringList rows;
    QVariantList params;
    params.reserve(plan.rows * columns.size());
    for (int r = 1; r <= plan.rows; ++r) {
        rows << placeholders;
        params << CurrentInstitutionID << sheetId << r;
        for (int c = 0; c < plan.columns; ++c)
            params << cellParam(matrix.number({r, c}));
    }
    return ExecuteSql(QStringLiteral("DELETE FROM %1 WHERE int_id = ? AND l_id = ?").arg(plan.table),
                      {CurrentInstitutionID, sheetId})
        && ExecuteSql(QStringLiteral("INSERT INTO %1 (%2) VALUES %3")
                          .arg(plan.table, columns.join(QStringLiteral(", ")), rows.join(QStringLiteral(", "))),
                      params);
}

bool rowChanged(const StoredFormulaPlan& plan, const StoredSheet& sheet, int r)
{
    for (int c = 0; c < plan.columns; ++c)
        if (!sameCell(sheet.matrix.number({r, c}), sheet.original.number({r, c})))
            return true;
    return false;
}

// Updates the rows whose values changed; the others are left untouched.
bool updateChangedRows(const StoredFormulaPlan& plan, int32_t sheetId, const StoredSheet& sheet)
{
    const QString update = QStringLiteral("UPDATE %1 SET %2 = ? WHERE int_id = ? AND l_id = ? AND s_id = ?")
                               .arg(plan.table, valueColumns(plan).join(QStringLiteral(" = ?, ")));
    for (int r = 1; r <= plan.rows; ++r) {
        if (!rowChanged(plan, sheet, r))
            continue;
        QVariantList params;
        for (int c = 0; c < plan.columns; ++c)
            params << cellParam(sheet.matrix.number({r, c}));
        params << CurrentInstitutionID << sheetId << r;
        if (!ExecuteSql(update, params))
            return false;
    }
    return true;
}

bool writeSheet(const StoredFormulaPlan& plan, int32_t sheetId, const StoredSheet& sheet)
{
    // A sheet whose values are current costs no transaction: a summary
    // re-derives a thousand of them.
    bool changed = sheet.rewriteAll;
    for (int r = 1; r <= plan.rows && !changed; ++r)
        changed = rowChanged(plan, sheet, r);
    if (!changed)
        return true;
    Transaction transaction;
    return transaction.active()
        && (sheet.rewriteAll ? rewriteSheet(plan, sheetId, sheet.matrix) : updateChangedRows(plan, sheetId, sheet))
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
    if (plan.formulas.formulas.empty())
        return true;
    StoredSheet sheet = readSheet(plan, sheetId);
    StoredMatrix& matrix = sheet.matrix;
    ShowStatusText(QStringLiteral("A(z) %1 táblázat automatikus összegszámítása folyamatban...").arg(plan.table));
    const bool foreignRule = plan.table == QLatin1String("a04t12");
    const ForeignStudentTotals ownTotals =
        foreignRule && !totals ? ReadForeignStudentTotals(sheetId) : ForeignStudentTotals{};
    // Formulas stored before the ones they read catch up in the later passes.
    for (int pass = 0; pass < 3; ++pass) {
        for (const Formula& formula : plan.formulas.formulas)
            evaluateFormula(formula, matrix, CellNumber::of(0));
        if (foreignRule)
            applyForeignStudentRule(matrix, totals ? *totals : ownTotals);
    }
    return writeSheet(plan, sheetId, sheet);
}

bool RecalculateStoredTable(const QString& table, int32_t sheetId, const ForeignStudentTotals* totals)
{
    bool done = true;
    if (const auto plan = LoadStoredFormulaPlan(table))
        done = RecalculateStoredSheet(*plan, sheetId, totals);
    ShowStatusText(QString());
    return done;
}

StoredSheetsPrefetch::StoredSheetsPrefetch(const StoredFormulaPlan& plan, const std::vector<int32_t>& sheets)
{
    if (plan.formulas.formulas.empty() || sheets.empty() || prefetchedSheets)
        return;
    QString ids;
    for (const int32_t sheet : sheets)
        ids += (ids.isEmpty() ? QString() : QStringLiteral(",")) + QString::number(sheet);
    // The ids go in as one bound array: a literal list of thousands of sheets
    // costs more to parse than the read takes.
    sql::Cursor stored(QStringLiteral("SELECT * FROM %1 WHERE int_id = ? AND l_id IN (SELECT value FROM json_each(?)) "
                                      "ORDER BY l_id, s_id")
                           .arg(plan.table),
                       {CurrentInstitutionID, QStringLiteral("[") + ids + QStringLiteral("]")});
    auto read = std::make_unique<PrefetchedSheets>();
    read->table = plan.table;
    std::optional<SheetFill> fill;
    qint64 filling = 0;
    const auto store = [&] {
        if (fill)
            read->sheets.emplace(static_cast<int32_t>(filling), fill->finish());
    };
    while (stored.next()) {
        if (!fill || stored.integer(1) != filling) {
            store();
            filling = stored.integer(1);
            fill.emplace(plan, stored.columnCount());
        }
        fill->add(stored);
    }
    store();
    // A failed read prefetches nothing: each sheet then reads its own rows
    // and reports what fails.
    if (!stored.result().ok)
        return;
    // A sheet without rows is read as one that lacks all of them.
    for (const int32_t sheet : sheets)
        if (!read->sheets.count(sheet))
            read->sheets.emplace(sheet, SheetFill(plan, kFirstValue + plan.columns).finish());
    prefetchedSheets = read.release();
    owns_ = true;
}

StoredSheetsPrefetch::~StoredSheetsPrefetch()
{
    if (owns_) {
        delete prefetchedSheets;
        prefetchedSheets = nullptr;
    }
}
