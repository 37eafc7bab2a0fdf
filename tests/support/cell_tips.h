#pragma once

#include <QAbstractItemView>
#include <QApplication>
#include <QHelpEvent>
#include <QToolTip>

// The tool tip a grid cell shows when the mouse rests on it, as the view
// hands the request to its cells; empty when it shows none.
inline QString cellToolTip(QAbstractItemView* grid, const QModelIndex& index)
{
    const QPoint at = grid->visualRect(index).center();
    QHelpEvent event(QEvent::ToolTip, at, grid->viewport()->mapToGlobal(at));
    event.ignore();
    QApplication::sendEvent(grid->viewport(), &event);
    return event.isAccepted() ? QToolTip::text() : QString();
}
