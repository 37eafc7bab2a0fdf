/*
 * Looks values up in a combo box's list, finds a label by the cell tag it carries, and copies a
 * table window's main grid into GridBuffer. The list lookups copy every model row into string rows
 * and let a row finder choose the match. The grid copy sizes the buffer from the table's
 * descriptor before it reads any cell.
 */
#include "engine/table_helper_widgets.h"

#include "core/globals.h"
#include "core/values.h"
#include "engine/table_definitions.h"
#include "engine/table_helpers.h"
#include "platform/control_array.h"
#include "platform/messages.h"

#include <QAbstractItemModel>
#include <QAbstractItemView>
#include <QComboBox>
#include <QLabel>

namespace {

using RowFinder = std::optional<int> (*)(const std::vector<QStringList>&, int, const QVariant&);

// An empty model or an empty value answers invalid silently. A value with no matching row shows a
// message and answers invalid. resultColumn -1 answers the matched row number, so a match in row 3
// gives 3; otherwise it answers that column's data in the matched row.
QVariant lookUpList(QComboBox* chooser, int keyColumn, const QVariant& value, int resultColumn, RowFinder find)
{
    const QAbstractItemModel* model = chooser->model();
    if (!model || model->rowCount() == 0 || value.toString().isEmpty())
        return {};
    std::vector<QStringList> rows;
    for (int r = 0; r < model->rowCount(); ++r) {
        QStringList row;
        for (int c = 0; c < model->columnCount(); ++c)
            row << model->index(r, c).data().toString();
        rows.push_back(row);
    }
    const std::optional<int> row = find(rows, keyColumn, value);
    if (!row) {
        MsgBox(QStringLiteral("Nem találom a megfelelő elemet a listában !"));
        return {};
    }
    return resultColumn == -1 ? QVariant(*row) : model->index(*row, resultColumn).data();
}

} // namespace

QVariant LookupListColumn(QComboBox* chooser, int keyColumn, const QVariant& value, int resultColumn)
{
    // The two lookups differ only in the row finder they pass.
    return lookUpList(chooser, keyColumn, value, resultColumn, findListRow);
}

QVariant LookupListColumnExact(QComboBox* chooser, int keyColumn, const QVariant& value, int resultColumn)
{
    return lookUpList(chooser, keyColumn, value, resultColumn, findListRowExact);
}

// Among the labels of the named array whose tag matches the cell's "s"/"o" tag, the lowest index
// wins; no match gives nullopt.
std::optional<int> FindLabelIndex(QWidget* window, const QString& arrayName, int row, int col)
{
    const QString wanted = QLatin1Char('s') + ZeroPad(QString::number(row)) + QLatin1Char('o') + ZeroPad(QString::number(col));
    std::optional<int> found;
    for (QLabel* label : window->findChildren<QLabel*>()) {
        const ControlName name = parseControlName(label->objectName());
        if (name.name == arrayName && tagOf(label) == wanted && (!found || name.index < *found))
            found = name.index;
    }
    return found;
}

void CopyGridToBuffer(QWidget* window)
{
    const int number = tableNumberOfTable(window->objectName().mid(2));
    // A name with no table number falls back to slot 0.
    const FormDef& def = TableDescriptors[std::max(number, 0)];
    // The buffer is sized from the descriptor, with negative counts as 0, even when no grid is
    // found; it then stays blank.
    GridBuffer.assign(std::size_t(std::max<int>(def.Rows, 0)), std::vector<QString>(std::size_t(std::max<int>(def.Cols, 0))));
    auto* grid = window->findChild<QAbstractItemView*>(QStringLiteral("fxgMain(0)"));
    const QAbstractItemModel* model = grid ? grid->model() : nullptr;
    if (!model)
        return;
    for (int r = 0; r < def.Rows; ++r)
        for (int c = 0; c < def.Cols; ++c)
            GridBuffer[r][c] = model->index(r, c).data().toString();
}
