#pragma once

#include <QStyledItemDelegate>

class QAbstractItemView;

// How every grid of the program draws its cells: the selected cells' text
// reads on the selection colour whatever colours the grid was given, and a
// cell too narrow or too low for its text shows the whole text as its tool tip.
class GridCellDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    bool helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                   const QModelIndex& index) override;

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override;
};

// Gives the grid the program's cells and the keys every grid of the program
// answers: the arrows move its current cell, while Tab and Shift+Tab go on to
// the window's next or previous control and leave the current cell where it
// is (a grid whose Enter acts on its current row must not have Tab move it).
void useGridCells(QAbstractItemView* grid);
