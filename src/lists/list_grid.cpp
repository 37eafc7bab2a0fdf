/*
 * Backs the list grid with a flat model of row strings, per-cell back colours and per-column
 * alignment codes. It shows that model in a table view that scrolls by hiding sections instead of
 * shifting the viewport. Fixed rows and columns never move, and each scroll bar's value counts the
 * data sections hidden before the first visible one. updateGeometries rebuilds each bar's range
 * from what fits beside the fixed sections, and scrollTo and moveCursor keep cell moves in step
 * with that scheme. The window hears of cell entry, focus, mouse moves and horizontal scrolling
 * through the view's callbacks.
 */
#include "lists/list_grid.h"

#include "platform/colors.h"
#include "platform/grid_cells.h"

#include <functional>

#include <QFocusEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QRegularExpression>
#include <QScrollBar>
#include <QSignalBlocker>

namespace {

// The grid shows no focus rectangle: the selection alone marks the row.
class NoFocusRectDelegate : public GridCellDelegate {
public:
    using GridCellDelegate::GridCellDelegate;

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override
    {
        GridCellDelegate::initStyleOption(option, index);
        option->state &= ~QStyle::State_HasFocus;
    }
};

// A column without an alignment of its own puts figures to the right and
// words to the left, as the grids of values do.
Qt::Alignment generalAlignment(const QString& text)
{
    // An optional sign, a digit, then digits or spaces and an optional decimal part after a point
    // or comma: "-1 234,50" goes right, while "12a" or an empty cell goes left. The pattern is
    // compiled once for all calls.
    static const QRegularExpression figure(QStringLiteral("^\\s*[-+]?\\d[\\d ]*([.,]\\d+)?\\s*$"));
    return (figure.match(text).hasMatch() ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter;
}

} // namespace

void ListGridModel::setGrid(const ListGridData& data, int columns)
{
    beginResetModel();
    columns_ = columns;
    rows_ = data.rows;
    // Short rows are padded with empty strings to the column count; longer rows stay as given,
    // with their extra cells beyond columnCount.
    for (QStringList& row : rows_)
        while (row.size() < columns_)
            row << QString();
    // One colour per cell, row-major, all invalid, so every cell shows the default back colour
    // until set; a negative column count gives none. Alignments and the model's fixed rows reset
    // with the data.
    colors_.assign(rows_.size() * std::size_t(std::max(columns_, 0)), QColor());
    alignments_.clear();
    fixedRows_ = 0;
    endResetModel();
}

void ListGridModel::setText(int row, int column, const QString& text)
{
    if (row < 0 || row >= int(rows_.size()) || column < 0 || column >= columns_)
        return;
    rows_[std::size_t(row)][column] = text;
    emit dataChanged(index(row, column), index(row, column));
}

QString ListGridModel::text(int row, int column) const
{
    if (row < 0 || row >= int(rows_.size()) || column < 0 || column >= columns_)
        return {};
    return rows_[std::size_t(row)].value(column);
}

void ListGridModel::setCellBackColor(int row, int column, const QColor& color)
{
    if (row < 0 || row >= int(rows_.size()) || column < 0 || column >= columns_)
        return;
    colorAt(row, column) = color;
    emit dataChanged(index(row, column), index(row, column), {Qt::BackgroundRole});
}

void ListGridModel::applyFormats(const std::vector<ListCellFormat>& formats)
{
    for (const ListCellFormat& format : formats) {
        if (format.row < 0 || format.row >= int(rows_.size()) || format.column < 0 || format.column >= columns_)
            continue;
        // Cells outside the grid are skipped, and a blank format clears the text but keeps the
        // colour. One dataChanged for the whole grid follows all formats, not one per cell.
        colorAt(format.row, format.column) = colorFromVb(format.backColor);
        if (format.blank)
            rows_[std::size_t(format.row)][format.column].clear();
    }
    if (!rows_.empty())
        emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
}

QColor ListGridModel::cellBackColor(int row, int column) const
{
    if (row < 0 || row >= int(rows_.size()) || column < 0 || column >= columns_)
        return defaultBack_;
    // Row-major lookup: with 5 columns, row 2 column 3 is entry 13. An unset colour falls back to
    // the default, so setDefaultBackColor recolours every cell not set on its own.
    const QColor& color = colors_[std::size_t(row) * std::size_t(columns_) + std::size_t(column)];
    return color.isValid() ? color : defaultBack_;
}

void ListGridModel::setDefaultBackColor(const QColor& color)
{
    defaultBack_ = color;
    if (!rows_.empty())
        emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1), {Qt::BackgroundRole});
}

void ListGridModel::setColumnAlignment(int column, int code)
{
    // Stored without a range check; data() reads the code for every cell of the column, and an
    // unset column reads as 0.
    alignments_[column] = code;
    if (!rows_.empty())
        emit dataChanged(index(0, column), index(rowCount() - 1, column), {Qt::TextAlignmentRole});
}

int ListGridModel::columnAlignment(int column) const
{
    const auto it = alignments_.find(column);
    return it == alignments_.end() ? 0 : it->second;
}

void ListGridModel::setFixedRows(int rows)
{
    fixedRows_ = rows;
    if (!rows_.empty())
        emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
}

int ListGridModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(rows_.size()); }

int ListGridModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : columns_; }

QVariant ListGridModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid())
        return {};
    switch (role) {
    case Qt::DisplayRole: return text(index.row(), index.column());
    case Qt::BackgroundRole: return cellBackColor(index.row(), index.column());
    case Qt::ForegroundRole: return QColor(Qt::black);
    case Qt::TextAlignmentRole:
        // Codes 1, 4 and 7 are left, centred and right; any other code, including 0, aligns each
        // cell by its own text.
        switch (columnAlignment(index.column())) {
        case 1: return int(Qt::AlignLeft | Qt::AlignVCenter);
        case 4: return int(Qt::AlignCenter);
        case 7: return int(Qt::AlignRight | Qt::AlignVCenter);
        default: return int(generalAlignment(text(index.row(), index.column())));
        }
    default: return {};
    }
}

Qt::ItemFlags ListGridModel::flags(const QModelIndex& index) const
{
    // Rows above the model's fixed-row count are neither enabled nor selectable.
    if (!index.isValid() || index.row() < fixedRows_)
        return Qt::NoItemFlags;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable;
}

ListGridView::ListGridView(QWidget* parent) : QTableView(parent), model_(new ListGridModel(this))
{
    setObjectName(QStringLiteral("fxgMain(0)"));
    setModel(model_);
    setItemDelegate(new NoFocusRectDelegate(this));
    horizontalHeader()->hide();
    verticalHeader()->hide();
    // Sizes come only from the layout; a minimum of 1 lets rows and columns be set very narrow.
    horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    horizontalHeader()->setMinimumSectionSize(1);
    verticalHeader()->setMinimumSectionSize(1);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Per-item scrolling makes each bar's value a count of sections, which hideScrolledOut,
    // LeftCol and scrollTo rely on.
    setHorizontalScrollMode(QAbstractItemView::ScrollPerItem);
    setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setTabKeyNavigation(false);
    setWordWrap(false);
    setScrollBars(0);
}

int ListGridView::Row() const { return currentIndex().isValid() ? currentIndex().row() : 0; }

int ListGridView::Col() const { return currentIndex().isValid() ? currentIndex().column() : 0; }

void ListGridView::setCurrentCell(int row, int col)
{
    const QModelIndex index = model_->index(row, col);
    if (!index.isValid())
        return;
    // In row-selection mode the whole row is selected with the cell; the current-index change
    // reaches currentChanged and so enterCell.
    const auto command = selectionBehavior() == QAbstractItemView::SelectRows
        ? QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows
        : QItemSelectionModel::ClearAndSelect;
    selectionModel()->setCurrentIndex(index, command);
}

int ListGridView::LeftCol(int firstDataColumn) const { return firstDataColumn + horizontalScrollBar()->value(); }

void ListGridView::setSelectionColors(const QColor& back, const QColor& fore)
{
    QPalette p = palette();
    // Both active and inactive groups are set, so the selection keeps its colours when the grid
    // loses focus; the getters read the active ones.
    for (const auto group : {QPalette::Active, QPalette::Inactive}) {
        p.setColor(group, QPalette::Highlight, back);
        p.setColor(group, QPalette::HighlightedText, fore);
    }
    setPalette(p);
}

QColor ListGridView::BackColorSel() const { return palette().color(QPalette::Active, QPalette::Highlight); }

QColor ListGridView::ForeColorSel() const { return palette().color(QPalette::Active, QPalette::HighlightedText); }

void ListGridView::setScrollBars(int bars)
{
    scrollBars_ = bars;
    // Bit 1 is the horizontal bar and bit 2 the vertical, as in ListFrame::scrollBars. Each bar is
    // always on or always off, never shown as needed.
    setHorizontalScrollBarPolicy(bars & 1 ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(bars & 2 ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
}

void ListGridView::setSelectionModeFlex(int mode)
{
    setSelectionBehavior(mode == 1 ? QAbstractItemView::SelectRows : QAbstractItemView::SelectItems);
}

void ListGridView::currentChanged(const QModelIndex& current, const QModelIndex& previous)
{
    QTableView::currentChanged(current, previous);
    if (current.isValid() && current != previous && enterCell)
        enterCell();
}

void ListGridView::focusInEvent(QFocusEvent* event)
{
    QTableView::focusInEvent(event);
    if (focusChanged)
        focusChanged(true);
}

void ListGridView::focusOutEvent(QFocusEvent* event)
{
    QTableView::focusOutEvent(event);
    if (focusChanged)
        focusChanged(false);
}

void ListGridView::mousePressEvent(QMouseEvent* event)
{
    // Only the left button moves the current cell; the others change nothing.
    if (event->button() != Qt::LeftButton) {
        // Accepted without the base handler, so other buttons neither move the current cell nor
        // reach the parent.
        event->accept();
        return;
    }
    QTableView::mousePressEvent(event);
}

void ListGridView::mouseMoveEvent(QMouseEvent* event)
{
    // Dragging is the window's: the selection follows the left button alone.
    if (mouseMove)
        mouseMove(event->buttons(), event->position().toPoint());
    event->accept();
}

void ListGridView::mouseDoubleClickEvent(QMouseEvent* event) { event->accept(); }

void ListGridView::keyPressEvent(QKeyEvent* event)
{
    // Esc belongs to the window, wherever the focus is.
    if (event->key() == Qt::Key_Escape) {
        // Ignored so Qt passes the key on to the parent widgets.
        event->ignore();
        return;
    }
    QTableView::keyPressEvent(event);
}

void ListGridView::setFixedRowsAndCols(int rows, int cols)
{
    fixedRows_ = std::max(0, rows);
    fixedCols_ = std::max(0, cols);
    updateGeometries();
}

namespace {

// How far a bar scrolls: the data sections beyond those that fit beside the
// fixed ones, counted from the end. A section scrolled out is hidden and
// shows no size, so the count stops there: counted as fitting, the scrolled
// out sections would shrink the range under the bar's value and snap the
// view back to the start while the headings stay scrolled.
int scrollRange(int count, int fixed, int room, const std::function<int(int)>& size,
                const std::function<bool(int)>& scrolledOut)
{
    // Subtracting the fixed sections gives the room left beside them: a 600 viewport with 2 fixed
    // columns of 100 leaves 400.
    for (int i = 0; i < std::min(fixed, count); ++i)
        room -= size(i);
    int fitting = 0;
    // Counts back from the last section until one is hidden or overflows. With 100-wide data
    // columns, four fit in 400, so 10 columns give a range of 10 - 2 - 4 = 4, and at value 4
    // columns 6 to 9 show.
    for (int i = count - 1, used = 0; i >= fixed && !scrolledOut(i); --i) {
        used += size(i);
        if (used > room)
            break;
        ++fitting;
    }
    // At least one section counts as fitting, so a last section wider than the room is still
    // reached as the first shown; a negative result becomes 0.
    return std::max(0, count - fixed - std::max(fitting, 1));
}

} // namespace

void ListGridView::hideScrolledOut()
{
    // Data sections before fixed + value are hidden and the rest shown; only sections whose state
    // differs are changed.
    const int left = fixedCols_ + horizontalScrollBar()->value();
    for (int c = fixedCols_; c < model_->columnCount(); ++c)
        if (isColumnHidden(c) != (c < left))
            setColumnHidden(c, c < left);
    const int top = fixedRows_ + verticalScrollBar()->value();
    for (int r = fixedRows_; r < model_->rowCount(); ++r)
        if (isRowHidden(r) != (r < top))
            setRowHidden(r, r < top);
}

void ListGridView::updateGeometries()
{
    QScrollBar* h = horizontalScrollBar();
    QScrollBar* v = verticalScrollBar();
    // The values are saved before the base call and set back on the new ranges, where the bars
    // clamp them.
    const int left = h->value();
    const int top = v->value();
    {
        // Blocked signals keep these range and value changes from scrolling the view or firing
        // scrolled while the ranges are rebuilt.
        const QSignalBlocker blockH(h);
        const QSignalBlocker blockV(v);
        QTableView::updateGeometries();
        h->setRange(0, scrollRange(model_->columnCount(), fixedCols_, viewport()->width(),
                                   [this](int c) { return columnWidth(c); }, [this](int c) { return isColumnHidden(c); }));
        v->setRange(0, scrollRange(model_->rowCount(), fixedRows_, viewport()->height(), [this](int r) { return rowHeight(r); },
                                   [this](int r) { return isRowHidden(r); }));
        h->setValue(left);
        v->setValue(top);
    }
    horizontalHeader()->setOffset(0);
    verticalHeader()->setOffset(0);
    hideScrolledOut();
}

void ListGridView::doItemsLayout()
{
    QTableView::doItemsLayout();
    // The layout would place the headers at the scroll position; with the
    // scrolled-out sections hidden they stay at their start.
    horizontalHeader()->setOffset(0);
    verticalHeader()->setOffset(0);
}

void ListGridView::scrollContentsBy(int dx, int dy)
{
    // The view never shifts: hiding what scrolled out does the scrolling.
    hideScrolledOut();
    viewport()->update();
    if (dx != 0 && scrolled)
        scrolled();
    (void)dy;
}

void ListGridView::scrollTo(const QModelIndex& index, ScrollHint)
{
    if (!index.isValid())
        return;
    // Fixed sections never scroll. A section before the first visible one becomes the first. A
    // section past the last one that fits whole moves the bar on by the difference: with 1 fixed
    // row and value 2, rows show from 3, and if rows 3 to 6 fit, row 8 sets the value to 4.
    const auto follow = [](QScrollBar* bar, int at, int fixed, int count, int room, const std::function<int(int)>& size) {
        if (at < fixed)
            return;
        int first = fixed + bar->value();
        if (at < first) {
            bar->setValue(at - fixed);
            return;
        }
        for (int i = 0; i < std::min(fixed, count); ++i)
            room -= size(i);
        // last starts at first, so a first section that alone overflows still counts as visible.
        int last = first;
        for (int i = first, used = 0; i < count; ++i) {
            used += size(i);
            if (used > room)
                break;
            last = i;
        }
        if (at > last)
            bar->setValue(bar->value() + at - last);
    };
    follow(verticalScrollBar(), index.row(), fixedRows_, model_->rowCount(), viewport()->height(),
           [this](int r) { return rowHeight(r); });
    follow(horizontalScrollBar(), index.column(), fixedCols_, model_->columnCount(), viewport()->width(),
           [this](int c) { return columnWidth(c); });
}

QModelIndex ListGridView::moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers)
{
    // Up and Left also reach the rows and columns scrolled out of view.
    const QModelIndex current = currentIndex();
    if (current.isValid()) {
        // The base move skips hidden sections, so from the first visible data row or column it
        // would pass over those scrolled out. Returning the hidden neighbour lets scrollTo bring
        // them back one at a time.
        if (action == MoveUp && current.row() > fixedRows_ && isRowHidden(current.row() - 1))
            return model_->index(current.row() - 1, current.column());
        if (action == MoveLeft && current.column() > fixedCols_ && isColumnHidden(current.column() - 1))
            return model_->index(current.row(), current.column() - 1);
    }
    return QTableView::moveCursor(action, modifiers);
}
