/*
 * Supplies the delegate that every grid uses. It passes each palette group's highlighted-text
 * colour through readableTextColor against that group's highlight colour. It also shows a cell's
 * whole text as its tool tip when the style's layout cuts the text. helpEvent fills the cell's
 * style option as painting does, then cellTextIsCut lays that text out in the style's text
 * rectangle to decide. useGridCells installs the delegate on a grid and turns off Tab movement
 * between its cells.
 */
#include "platform/grid_cells.h"

#include "platform/colors.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QHelpEvent>
#include <QTextLayout>
#include <QToolTip>

#include <algorithm>

namespace {

// True when the cell, as the style lays it out in the option's rectangle,
// cannot show its whole text.
bool cellTextIsCut(const QStyleOptionViewItem& cell, const QWidget* widget)
{
    if (cell.text.isEmpty())
        return false;
    const QStyle* style = widget ? widget->style() : QApplication::style();
    // The style keeps this margin on both sides of the text.
    const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, &cell, widget) + 1;
    // The rectangle is narrowed by that margin on each side, so the width measured is the width
    // the text is drawn in.
    const QRect room = style->subElementRect(QStyle::SE_ItemViewItemText, &cell, widget).adjusted(margin, 0, -margin, 0);
    QString text = cell.text;
    // Newlines become line separators so that QTextLayout breaks lines at them, as painting does.
    text.replace(QLatin1Char('\n'), QChar::LineSeparator);
    QTextOption layoutOption;
    layoutOption.setWrapMode(cell.features & QStyleOptionViewItem::WrapText ? QTextOption::WordWrap : QTextOption::ManualWrap);
    QTextLayout layout(text, cell.font);
    layout.setTextOption(layoutOption);
    layout.beginLayout();
    qreal height = 0;
    qreal widest = 0;
    int lines = 0;
    // Each line gets the full width. Without wrapping, a long line stays one line and its natural
    // width exceeds the room; with wrapping, it breaks and adds height instead.
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine(), ++lines) {
        line.setLineWidth(room.width());
        height += line.height();
        widest = std::max(widest, line.naturalTextWidth());
    }
    layout.endLayout();
    // One line is never cut by a row a little lower than the font: the style
    // draws it whole, centred.
    return widest > room.width() || (lines > 1 && height > room.height());
}

} // namespace

bool GridCellDelegate::helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                                 const QModelIndex& index)
{
    // Events other than a tool tip, invalid indexes, and cells with a tool tip of their own keep
    // the default behaviour.
    if (!event || !view || event->type() != QEvent::ToolTip || !index.isValid() || !index.data(Qt::ToolTipRole).isNull())
        return QStyledItemDelegate::helpEvent(event, view, option, index);
    QStyleOptionViewItem cell = option;
    // The option is filled as for painting, so the text, font and wrap flag measured are the ones
    // shown.
    initStyleOption(&cell, index);
    if (!cellTextIsCut(cell, view))
        return QStyledItemDelegate::helpEvent(event, view, option, index);
    // Passing the cell's rectangle hides the tip once the pointer leaves that cell.
    QToolTip::showText(event->globalPos(), cell.text, view->viewport(), option.rect);
    event->accept();
    return true;
}

void GridCellDelegate::initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const
{
    QStyledItemDelegate::initStyleOption(option, index);
    // Each group gets its own colour, because a grid's active and inactive highlight colours can
    // differ.
    for (const auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        option->palette.setColor(group, QPalette::HighlightedText,
                                 readableTextColor(option->palette.color(group, QPalette::Highlight),
                                                   option->palette.color(group, QPalette::HighlightedText)));
}

void useGridCells(QAbstractItemView* grid)
{
    // The delegate is parented to the grid and is deleted with it.
    grid->setItemDelegate(new GridCellDelegate(grid));
    grid->setTabKeyNavigation(false);
}
