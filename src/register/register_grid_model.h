#pragma once

#include "register/register_queries.h"

#include <QAbstractTableModel>

#include <vector>

// The register grid's rows as a table model: one row per sheet, the columns
// "Lap", name, short name, parent, one "X" column per sheet type, checked
// ("E") and with errors ("H"). The cells are worked out when shown, so a
// large institution fills the grid without an item per cell.
class RegisterGridModel : public QAbstractTableModel {
    Q_OBJECT
public:
    static constexpr int kColumns = 11;
    static constexpr int kKapcsColumn = 3;

    using QAbstractTableModel::QAbstractTableModel;

    void setRows(std::vector<RegisterRow> rows);
    const std::vector<RegisterRow>& rows() const { return rows_; }
    QString text(int row, int column) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

private:
    std::vector<RegisterRow> rows_;
};
