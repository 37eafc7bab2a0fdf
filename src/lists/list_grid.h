#pragma once

#include "lists/list_rows.h"

#include <QAbstractTableModel>
#include <QColor>
#include <QTableView>

#include <functional>
#include <map>
#include <vector>

// The list grid fxgMain(0): a table view over its own model of texts, cell
// colours and column alignments. There is no heading row; the headings are
// the window's labels above the grid.

class ListGridModel : public QAbstractTableModel {
    Q_OBJECT
public:
    using QAbstractTableModel::QAbstractTableModel;

    // Replaces every row; colours, alignments and fixed rows start afresh.
    void setGrid(const ListGridData& data, int columns);
    void setText(int row, int column, const QString& text);
    QString text(int row, int column) const;
    void setCellBackColor(int row, int column, const QColor& color);
    // Applies the formats of a whole formatting in one pass.
    void applyFormats(const std::vector<ListCellFormat>& formats);
    QColor cellBackColor(int row, int column) const;
    void setDefaultBackColor(const QColor& color);
    // 1 left, 4 centred, 7 right, each vertically centred.
    void setColumnAlignment(int column, int code);
    int columnAlignment(int column) const;
    // The rows above this one can be neither current nor selected.
    void setFixedRows(int rows);
    int fixedRows() const { return fixedRows_; }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

private:
    int columns_ = 0;
    int fixedRows_ = 0;
    std::vector<QStringList> rows_;
    std::vector<QColor> colors_; // row by row; invalid: the default
    QColor& colorAt(int row, int column) { return colors_[std::size_t(row) * std::size_t(columns_) + std::size_t(column)]; }
    std::map<int, int> alignments_;
    QColor defaultBack_ = Qt::white;
};

// The view: the events of the grid go to the window through these callbacks.
class ListGridView : public QTableView {
    Q_OBJECT
public:
    explicit ListGridView(QWidget* parent = nullptr);

    ListGridModel* gridModel() const { return model_; }

    int Row() const;
    int Col() const;
    // Moves the current cell without selecting anything else on its own.
    void setCurrentCell(int row, int col);
    // The first scrollable column in view.
    int LeftCol(int firstDataColumn) const;
    // Selection colours, shown whether the grid has the focus or not.
    void setSelectionColors(const QColor& back, const QColor& fore);
    QColor BackColorSel() const;
    QColor ForeColorSel() const;
    // 0 none, 1 horizontal, 2 vertical, 3 both.
    void setScrollBars(int bars);
    int scrollBars() const { return scrollBars_; }
    // Whole rows (1) or single cells (0).
    void setSelectionModeFlex(int mode);
    // The grid's fixed rows and columns stay in view while the rest scrolls.
    void setFixedRowsAndCols(int rows, int cols);

    std::function<void()> enterCell;
    std::function<void(bool focused)> focusChanged;
    std::function<void(Qt::MouseButtons buttons, const QPoint& pos)> mouseMove;
    std::function<void()> scrolled;

protected:
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    void updateGeometries() override;
    void doItemsLayout() override;
    void scrollTo(const QModelIndex& index, ScrollHint hint = EnsureVisible) override;
    QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;

private:
    // Scrolling hides the data rows and columns scrolled out of view instead
    // of shifting the view, so the fixed ones never move.
    void hideScrolledOut();
    int fixedRows_ = 0;
    int fixedCols_ = 0;
    ListGridModel* model_;
    int scrollBars_ = 0;
};
