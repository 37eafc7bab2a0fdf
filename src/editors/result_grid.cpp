/*
 * A three-column, read-only QTableWidget for search results, addressed by grid rows in which 0 is
 * the heading. Row, TextMatrix and SelectResultsRow translate these to Qt's 0-based rows.
 * Selection is single and by whole row, column widths are kept in twips, and row heights follow
 * the font. Double click, Enter and focus gain leave as signals, and the selected row is coloured
 * only while the grid has the focus and holds rows.
 */
#include "editors/result_grid.h"

#include "core/globals.h"
#include "platform/colors.h"
#include "platform/grid_cells.h"
#include "platform/twips.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>

// The grid starts with zero rows and three columns. The vertical bar stays off until
// setVerticalBar turns it on, and nothing is highlighted until the grid gains the focus.
ResultGrid::ResultGrid(QWidget* parent) : QTableWidget(0, 3, parent)
{
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    verticalHeader()->hide();
    horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    horizontalHeader()->setSectionsClickable(false);
    horizontalHeader()->setHighlightSections(false);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalBar(false);
    setWordWrap(false);
    setFocusPolicy(Qt::StrongFocus);
    useGridCells(this);
    followFont();
    showSelection(false);
}

// A row and the heading are as tall as a line of the grid's font: the style's
// default rows would let only two results show in the space the editor gives.
void ResultGrid::followFont()
{
    const int line = fontMetrics().height();
    // Lowering the minimum lets the default row height go below the style's own minimum.
    verticalHeader()->setMinimumSectionSize(1);
    verticalHeader()->setDefaultSectionSize(line);
    horizontalHeader()->setFixedHeight(line + 2);
}

void ResultGrid::changeEvent(QEvent* event)
{
    QTableWidget::changeEvent(event);
    if (event->type() == QEvent::FontChange)
        followFont();
}

int ResultGrid::Row() const
{
    const QList<QTableWidgetItem*> selected = selectedItems();
    // The selected Qt row 0 gives 1, and nothing selected gives 0.
    return selected.isEmpty() ? 0 : selected.first()->row() + 1;
}

QString ResultGrid::TextMatrix(int row, int col) const
{
    if (row == 0)
        return horizontalHeaderItem(col) ? horizontalHeaderItem(col)->text() : QString();
    // Data row 3 reads Qt row 2; a missing cell gives an empty string.
    const QTableWidgetItem* cell = item(row - 1, col);
    return cell ? cell->text() : QString();
}

void ResultGrid::setResults(const QStringList& headings, const std::vector<QStringList>& rows)
{
    clearSelection();
    // Setting the count to 0 first drops the old items before the new rows are made.
    setRowCount(0);
    setRowCount(int(rows.size()));
    for (int c = 0; c < 3; ++c) {
        // headings.value(c) gives an empty heading when fewer than three are passed, and the same
        // holds for short rows below.
        auto* heading = new QTableWidgetItem(headings.value(c));
        heading->setTextAlignment(c == 0 ? Qt::AlignLeft | Qt::AlignVCenter : Qt::AlignCenter);
        setHorizontalHeaderItem(c, heading);
    }
    for (int r = 0; r < int(rows.size()); ++r) {
        for (int c = 0; c < 3; ++c) {
            auto* cell = new QTableWidgetItem(rows[std::size_t(r)].value(c));
            cell->setTextAlignment(c == 0 ? Qt::AlignLeft | Qt::AlignVCenter : Qt::AlignCenter);
            setItem(r, c, cell);
        }
    }
    // The row count may have changed between zero and nonzero, so the highlight is worked out
    // again.
    showSelection(hasFocus());
}

void ResultGrid::setColWidthTwips(int col, int twips)
{
    // The stored width is the one given, even a negative one; only the pixel width is clamped, so
    // -100 stores -100 and shows 0 pixels.
    widths_[std::size_t(col)] = twips;
    setColumnWidth(col, twipsToPixels(std::max(twips, 0)));
}

int ResultGrid::colWidthTwips(int col) const { return widths_[std::size_t(col)]; }

// This is the grid's own width, not the sum of its columns.
int ResultGrid::widthTwips() const { return pixelsToTwips(width()); }

void ResultGrid::setVerticalBar(bool on)
{
    setVerticalScrollBarPolicy(on ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
}

void ResultGrid::SelectResultsRow(int row)
{
    // Only rows 1 … rowCount() count: 0 (the heading) and rows past the last are ignored.
    if (row < 1 || row >= Rows())
        return;
    selectRow(row - 1);
    setCurrentCell(row - 1, 0, QItemSelectionModel::Rows | QItemSelectionModel::ClearAndSelect);
}

// The selected row stands out only while the grid has the focus and a result.
void ResultGrid::showSelection(bool focused)
{
    QPalette colors = palette();
    const bool highlight = focused && rowCount() > 0;
    // Without the highlight, the selection colours equal the normal base and text colours, so the
    // selected row looks like the others.
    colors.setColor(QPalette::Highlight, highlight ? colorFromVb(defFlexHasFocusBColor) : colors.color(QPalette::Base));
    colors.setColor(QPalette::HighlightedText,
                    highlight ? colors.color(QPalette::Active, QPalette::HighlightedText) : colors.color(QPalette::Text));
    setPalette(colors);
}

void ResultGrid::mouseDoubleClickEvent(QMouseEvent* event)
{
    QTableWidget::mouseDoubleClickEvent(event);
    // The signal is sent on every double click, whether or not a row lies under the mouse.
    emit DblClick();
}

// A drag always leaves exactly one whole row selected: the one under the mouse.
void ResultGrid::mouseMoveEvent(QMouseEvent* event)
{
    if (!(event->buttons() & Qt::LeftButton))
        return;
    // The base handler is not called, so Qt's own drag selection never runs. A point outside any
    // row selects the row at the top of the view.
    const int under = rowAt(int(event->position().y()));
    if (under >= 0)
        SelectResultsRow(under + 1);
    else if (rowCount() > 0)
        SelectResultsRow(rowAt(0) + 1);
}

void ResultGrid::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        // Enter is kept from the base class and only signalled.
        emit enterPressed();
        return;
    }
    QTableWidget::keyPressEvent(event);
}

void ResultGrid::focusInEvent(QFocusEvent* event)
{
    QTableWidget::focusInEvent(event);
    showSelection(true);
    emit gotFocus();
}

void ResultGrid::focusOutEvent(QFocusEvent* event)
{
    QTableWidget::focusOutEvent(event);
    showSelection(false);
}
