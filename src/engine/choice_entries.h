#pragma once

#include <QAbstractTableModel>
#include <QVariant>

#include <vector>

// The entries of a choice box: rows of column values kept as given, shown as
// their text. A long list is appended in one step, without an item per cell.
class ChoiceEntries : public QAbstractTableModel {
    Q_OBJECT
public:
    using QAbstractTableModel::QAbstractTableModel;

    void setColumns(int count);
    // Appends the rows; a row's missing columns are empty.
    void append(std::vector<QVariantList> rows);
    void clear();
    // The value as given; an empty column answers an empty text, a cell
    // outside the entries an invalid value.
    QVariant value(int row, int column) const;
    QString text(int row, int column) const { return value(row, column).toString(); }
    void setValue(int row, int column, const QVariant& value);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

private:
    std::vector<QVariantList> rows_;
    int columns_ = 1;
};
