/*
 * Keeps a choice box's entries as a table model whose rows are lists of values, each as long as
 * its given values and never longer than the column count. Changes to the column count, appends
 * and clears are wrapped in the model's begin and end notifications, so attached views take a
 * whole batch in one step. A read fills a missing cell with an empty text and answers an invalid
 * value only outside the rows or columns, so views and callers can tell the two apart.
 */
#include "engine/choice_entries.h"

#include <algorithm>

void ChoiceEntries::setColumns(int count)
{
    // A count of zero or below still keeps one column.
    count = std::max(count, 1);
    if (count > columns_) {
        beginInsertColumns({}, columns_, count - 1);
        columns_ = count;
        endInsertColumns();
    } else if (count < columns_) {
        beginRemoveColumns({}, count, columns_ - 1);
        columns_ = count;
        // Cells past the new count are cut, so widening again later starts those columns empty
        // instead of showing the old values.
        for (QVariantList& row : rows_)
            if (row.size() > count)
                row.resize(count);
        endRemoveColumns();
    }
}

void ChoiceEntries::append(std::vector<QVariantList> rows)
{
    if (rows.empty())
        return;
    const int first = rowCount();
    // Five rows already there and three appended announce rows 5 to 7.
    beginInsertRows({}, first, first + static_cast<int>(rows.size()) - 1);
    rows_.reserve(rows_.size() + rows.size());
    for (QVariantList& row : rows) {
        // Only surplus cells are dropped; a short row stays short.
        if (row.size() > columns_)
            row.resize(columns_);
        rows_.push_back(std::move(row));
    }
    endInsertRows();
}

void ChoiceEntries::clear()
{
    if (rows_.empty())
        return;
    beginRemoveRows({}, 0, rowCount() - 1);
    rows_.clear();
    endRemoveRows();
}

QVariant ChoiceEntries::value(int row, int column) const
{
    if (row < 0 || row >= rowCount() || column < 0 || column >= columns_)
        return {};
    const QVariant& cell = rows_[static_cast<std::size_t>(row)].value(column);
    return cell.isValid() ? cell : QVariant(QString());
}

void ChoiceEntries::setValue(int row, int column, const QVariant& value)
{
    if (row < 0 || row >= rowCount() || column < 0 || column >= columns_)
        return;
    QVariantList& cells = rows_[static_cast<std::size_t>(row)];
    // A short row is padded up to the column with invalid values, which read back as empty text.
    if (cells.size() <= column)
        cells.resize(column + 1);
    cells[column] = value;
    emit dataChanged(index(row, column), index(row, column));
}

int ChoiceEntries::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

int ChoiceEntries::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : columns_; }

QVariant ChoiceEntries::data(const QModelIndex& index, int role) const
{
    // Other roles get nothing; the text comes from text(), as the value's string.
    if (role != Qt::DisplayRole && role != Qt::EditRole)
        return {};
    return text(index.row(), index.column());
}

Qt::ItemFlags ChoiceEntries::flags(const QModelIndex& index) const
{
    return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
}
