/*
 * Handles keyboard movement and scrolling in the table and panel windows. NavigateTableCells
 * builds a grid of the cells that can take the focus, asks findCellMove for the target from the
 * key and the caret position, and checks and recalculates the cell being left before focusing the
 * new one. FocusNextControl walks the window's focus chain to find the next control that can take
 * Enter as Tab. ScrollControlIntoView picks table or panel scrolling from the window's object
 * name. Both scroll paths convert pixel geometry to twips, and a bar moves only when the scroll
 * helper returns a value.
 */
#include "engine/cell_navigation.h"

#include "checking/cell_type_widgets.h"
#include "engine/cell_moves.h"
#include "engine/cell_status.h"
#include "engine/table_window.h"
#include "platform/twips.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLineEdit>
#include <QScrollBar>

namespace {

bool isScrollable(const QWidget* control)
{
    return qobject_cast<const QLineEdit*>(control) || qobject_cast<const QComboBox*>(control)
        || qobject_cast<const QAbstractButton*>(control);
}

void scrollTableWindow(TableWindow& window, QWidget* control)
{
    // Only controls placed directly on pbxMainFront are scrolled, which is why the container
    // offset passed in the axis below is 0.
    if (!isScrollable(control) || control->parentWidget() != window.pbxMainFront)
        return;
    const QRect r = control->geometry();
    if (window.def.ShowHScroll) {
        const ScrollAxis axis{double(pixelsToTwips(r.x())), double(pixelsToTwips(r.width())), 0, window.panes.mainFront.left,
                              window.panes.mainBack.width, window.scrHorizontal->maximum()};
        // An empty result means no scroll is needed, and the bar keeps its position.
        if (const auto value = tableScrollValue(axis))
            window.scrHorizontal->setValue(*value);
    }
    if (window.def.ShowVScroll) {
        const ScrollAxis axis{double(pixelsToTwips(r.y())), double(pixelsToTwips(r.height())), 0, window.panes.mainFront.top,
                              window.panes.mainBack.height, window.scrVertical->maximum()};
        if (const auto value = tableScrollValue(axis))
            window.scrVertical->setValue(*value);
    }
}

void scrollPanelWindow(QWidget* window, QWidget* control)
{
    // Panels also scroll to item views such as lists, which table windows ignore.
    if (!isScrollable(control) && !control->inherits("QAbstractItemView"))
        return;
    auto* mainFront = window->findChild<QWidget*>(QStringLiteral("pbxMainFront"));
    auto* mainBack = window->findChild<QWidget*>(QStringLiteral("pbxMainBack"));
    // A window that lacks either named pane is left unscrolled.
    if (!mainFront || !mainBack)
        return;
    int x = 0;
    int y = 0;
    // Adds up the positions of the containers between the control and pbxMainFront, so a nested
    // control is measured from the main pane. For example, a box inside a frame at (100, 200)
    // gives x = 100 and y = 200.
    for (QWidget* container = control->parentWidget(); container && container != mainFront && container != window;
         container = container->parentWidget()) {
        x += container->x();
        y += container->y();
    }
    // A panel window shows a bar exactly when its layout decided the page
    // does not fit that way.
    auto* hbar = window->findChild<QScrollBar*>(QStringLiteral("scrHorizontal"));
    auto* vbar = window->findChild<QScrollBar*>(QStringLiteral("scrVertical"));
    const QRect r = control->geometry();
    // isVisibleTo(window) tests the bar's own visibility, independent of whether the window itself
    // is shown yet.
    if (hbar && hbar->isVisibleTo(window)) {
        const ScrollAxis axis{double(pixelsToTwips(r.x())), double(pixelsToTwips(r.width())), double(pixelsToTwips(x)),
                              double(pixelsToTwips(mainFront->x())), double(pixelsToTwips(mainBack->width())), hbar->maximum()};
        if (const auto value = panelScrollValue(axis, 0))
            hbar->setValue(*value);
    }
    if (vbar && vbar->isVisibleTo(window)) {
        const ScrollAxis axis{double(pixelsToTwips(r.y())), double(pixelsToTwips(r.height())), double(pixelsToTwips(y)),
                              double(pixelsToTwips(mainFront->y())), double(pixelsToTwips(mainBack->height())), vbar->maximum()};
        if (const auto value = panelScrollValue(axis, 100))
            vbar->setValue(*value);
    }
}

bool isTabCandidate(const QWidget* widget)
{
    // Among buttons only push buttons count, so check boxes and option buttons are skipped.
    return qobject_cast<const QLineEdit*>(widget) || qobject_cast<const QComboBox*>(widget)
        || (qobject_cast<const QAbstractButton*>(widget) && widget->inherits("QPushButton"));
}

} // namespace

void NavigateTableCells(TableWindow& window, int& keyCode)
{
    QLineEdit* current = window.activeCell();
    if (!current)
        return;
    const TableWindow::CellPos pos = window.cellPosition(current);
    std::vector<std::vector<bool>> enabled;
    for (const auto& row : window.cellRows) {
        // Makes one flag per column index from 0 to upperBound. An upperBound of 3 gives 4 flags,
        // and a negative bound gives an empty row.
        std::vector<bool> flags(std::size_t(std::max(row.upperBound() + 1, 0)), false);
        for (const auto& [c, cell] : row.elements())
            flags[std::size_t(c)] = cell && cell->isEnabled() && cell->isVisibleTo(&window);
        enabled.push_back(std::move(flags));
    }
    // The caret stands at the start of a selection: after entering a cell its
    // whole text is selected, so Left moves at once while Right first only
    // collapses the selection.
    const int selStart = current->hasSelectedText() ? current->selectionStart() : current->cursorPosition();
    // When the whole text is selected, selStart is 0, so the caret counts as being at the start.
    // It counts as being at the end only if the text is empty.
    const bool caretAtStart = selStart == 0;
    const bool caretAtEnd = selStart == current->text().size();
    const CellMove move = findCellMove(enabled, pos.row, pos.col, keyCode, caretAtStart, caretAtEnd);

    // Enter is consumed even when no move follows.
    if (keyCode == vbkey::Enter)
        keyCode = 0;
    // Moving past the last row sends the focus to the first command button. If that button is
    // missing or disabled, nothing moves, but the function still returns here.
    if (move.pastLastRow) {
        QPushButton* save = window.cmdbutton.at(0);
        if (save && save->isEnabled()) {
            HighlightCellHeaders(window, false, current);
            ValidateCellText(current);
            RecalculateCell(window, current);
            // navigating is true only for the duration of setFocus.
            window.navigating = true;
            save->setFocus(Qt::OtherFocusReason);
            window.navigating = false;
        }
        return;
    }
    // With no move, a non-Enter key keeps its code, so the line edit handles it, for example Right
    // while the caret is not yet at the end.
    if (move.row == pos.row && move.col == pos.col)
        return;
    keyCode = 0;
    // The old cell's headers are unmarked and its value is checked and recalculated before the
    // focus leaves it. The new cell's headers are marked only after it holds the focus.
    HighlightCellHeaders(window, false, current);
    ValidateCellText(current);
    RecalculateCell(window, current);
    window.navigating = true;
    window.cell(move.row, move.col)->setFocus(Qt::OtherFocusReason);
    window.navigating = false;
    HighlightCellHeaders(window, true);
    ScrollControlIntoView(&window);
}

void FocusNextControl(QWidget* window, const QWidget* keyTarget)
{
    QWidget* active = window->focusWidget();
    // Only text boxes, combo boxes and push buttons pass Enter on.
    if (!active || !isTabCandidate(active))
        return;
    // A choice box's own line edit may be the one or the other.
    if (active != keyTarget && !active->isAncestorOf(keyTarget) && !keyTarget->isAncestorOf(active))
        return;
    // The tab order of the window, from its first control to its last.
    QList<QWidget*> order;
    // Collects the window's descendants in focus-chain order, dropping repeats.
    for (QWidget* w = window->nextInFocusChain(); w && w != window; w = w->nextInFocusChain())
        if (window->isAncestorOf(w) && !order.contains(w))
            order.append(w);
    // If the active control is not in the list, indexOf gives -1, so i starts at 0 and the loop
    // does not run. The loop stops at the end of the list, so it never wraps.
    for (qsizetype i = order.indexOf(active) + 1; i > 0 && i < order.size(); ++i) {
        QWidget* candidate = order[i];
        // A choice box's own line edit follows it in the chain: the box itself.
        if (active->isAncestorOf(candidate) || !isTabCandidate(candidate) || !(candidate->focusPolicy() & Qt::TabFocus) || !candidate->isEnabled()
            || !candidate->isVisibleTo(window))
            continue;
        // TabFocusReason makes the new control behave as if reached by Tab.
        candidate->setFocus(Qt::TabFocusReason);
        ScrollControlIntoView(window);
        return;
    }
}

void ScrollControlIntoView(QWidget* window)
{
    QWidget* control = window->focusWidget();
    if (!control)
        return;
    const QString name = window->objectName();
    // Only windows named with "f_a" scroll as tables, and only "f_s" windows or names ending
    // "_seged" scroll as panels. Any other window is left as it is.
    if (auto* table = qobject_cast<TableWindow*>(window); table && name.startsWith(QLatin1String("f_a")))
        scrollTableWindow(*table, control);
    else if (name.startsWith(QLatin1String("f_s")) || name.endsWith(QLatin1String("_seged")))
        scrollPanelWindow(window, control);
}
