/*
 * Glue between the grid table's widgets and its handler functions. The constructor builds the
 * title pane and three fixed Back frames, each holding a sliding Front page, plus two hidden
 * scroll bars whose values move those pages. The window filters its own events, and
 * watchTableControls adds the same filter to every cell and button. A widget counts as a cell only
 * if it is a direct child of pbxMainFront, is named m plus a two-digit row, and is the widget
 * cellRows holds at that row and index. Cell handlers are skipped for computed windows and for
 * anything that is not a cell.
 */
#include "engine/table_window.h"

#include "checking/cell_type_widgets.h"
#include "core/globals.h"
#include "engine/focus_steps.h"
#include "engine/table_definitions.h"
#include "platform/twips_widgets.h"

#include <QApplication>
#include <QKeyEvent>

#include <cmath>

namespace {
// Panes never take the focus, so Tab and clicks go only to the cells and buttons placed on them.
QWidget* pane(const QString& name, QWidget* parent)
{
    auto* widget = new QWidget(parent);
    widget->setObjectName(name);
    widget->setFocusPolicy(Qt::NoFocus);
    return widget;
}
// Bars start hidden; the layout pass decides whether each one shows.
QScrollBar* bar(const QString& name, Qt::Orientation orientation, QWidget* parent)
{
    auto* scroll = new QScrollBar(orientation, parent);
    scroll->setObjectName(name);
    scroll->setFocusPolicy(Qt::NoFocus);
    scroll->hide();
    return scroll;
}
} // namespace

// Each number is rounded to the nearest whole twip, halves away from zero: a left of 120.5 becomes
// 121. This is why the pane rectangles can stay exact doubles.
void placeTwips(QWidget* widget, const RectT& r)
{
    setTwipsGeometry(widget, QRect(int(std::lround(r.left)), int(std::lround(r.top)), int(std::lround(r.width)),
                                   int(std::lround(r.height))));
}

// Each Front pane is a child of its Back pane, so the Back frame clips the page as it slides. The
// object name is the table name after "f_", which tableName() strips off again.
TableWindow::TableWindow(const QString& tableName, QWidget* parent)
    : ChildWindow(QStringLiteral("f_") + tableName, parent)
    , pbxTitle(pane(QStringLiteral("pbxTitle"), this))
    , pbxTopBack(pane(QStringLiteral("pbxTopBack"), this))
    , pbxTopFront(pane(QStringLiteral("pbxTopFront"), pbxTopBack))
    , pbxLeftBack(pane(QStringLiteral("pbxLeftBack"), this))
    , pbxLeftFront(pane(QStringLiteral("pbxLeftFront"), pbxLeftBack))
    , pbxMainBack(pane(QStringLiteral("pbxMainBack"), this))
    , pbxMainFront(pane(QStringLiteral("pbxMainFront"), pbxMainBack))
    , scrHorizontal(bar(QStringLiteral("scrHorizontal"), Qt::Horizontal, this))
    , scrVertical(bar(QStringLiteral("scrVertical"), Qt::Vertical, this))
{
    // Any change to a bar's value, by the user or by the code, moves the pages at once.
    connect(scrHorizontal, &QScrollBar::valueChanged, this, [this] { ScrollTableHorizontally(); });
    connect(scrVertical, &QScrollBar::valueChanged, this, [this] { ScrollTableVertically(); });
    installEventFilter(this);
}

int TableWindow::tableNumber() const { return tableNumberOfTable(tableName()); }

QLineEdit* TableWindow::cell(int row, int col) const
{
    // Rows count from 1; row 0 or a row past the end of cellRows gives null.
    if (row < 1 || row > int(cellRows.size()))
        return nullptr;
    return cellRows[row - 1].at(col);
}

TableWindow::CellPos TableWindow::cellPosition(const QWidget* widget) const
{
    // Only direct children of the main page can be cells; this rejects labels and the other panes.
    if (!widget || widget->parentWidget() != pbxMainFront)
        return {};
    const ControlName name = parseControlName(widget->objectName());
    bool ok = false;
    // For example, "m03" with element index 4 gives row 3, column 4. The last test in the check
    // below rejects a widget that has a cell's name but is not the one stored in cellRows.
    const int row = name.name.mid(1, 2).toInt(&ok);
    if (!ok || !name.name.startsWith(QLatin1Char('m')) || cell(row, name.index) != widget)
        return {};
    return {row, name.index};
}

QLineEdit* TableWindow::activeCell() const
{
    QWidget* focused = QApplication::focusWidget();
    // The cast holds because cellPosition found the widget through cellRows, which stores only
    // QLineEdits.
    return cellPosition(focused).row > 0 ? static_cast<QLineEdit*>(focused) : nullptr;
}

void TableWindow::applyPanes()
{
    placeTwips(pbxTitle, panes.title);
    placeTwips(pbxTopBack, panes.topBack);
    placeTwips(pbxTopFront, panes.topFront);
    placeTwips(pbxLeftBack, panes.leftBack);
    placeTwips(pbxLeftFront, panes.leftFront);
    placeTwips(pbxMainBack, panes.mainBack);
    placeTwips(pbxMainFront, panes.mainFront);
}

void TableWindow::ScrollTableHorizontally()
{
    // The offset is the negated bar value: at 600 the heading and main pages sit 600 twips left
    // inside their fixed frames, so the headings stay in line with the cells.
    panes.topFront.left = -scrHorizontal->value();
    panes.mainFront.left = -scrHorizontal->value();
    placeTwips(pbxTopFront, panes.topFront);
    placeTwips(pbxMainFront, panes.mainFront);
}

void TableWindow::ScrollTableVertically()
{
    panes.leftFront.top = -scrVertical->value();
    panes.mainFront.top = -scrVertical->value();
    placeTwips(pbxLeftFront, panes.leftFront);
    placeTwips(pbxMainFront, panes.mainFront);
}

void TableWindow::Form_Resize()
{
    // While ResizeEnabled is false, resizes are ignored.
    if (ResizeEnabled)
        TableForm_Resize(*this);
}

bool TableWindow::QueryUnload() { return TableForm_QueryUnload(*this); }

bool TableWindow::eventFilter(QObject* watched, QEvent* event)
{
    // The window's frame is handled by ChildWindow's own filter.
    if (isFrame(watched))
        return ChildWindow::eventFilter(watched, event);
    auto* widget = qobject_cast<QWidget*>(watched);
    switch (event->type()) {
    case QEvent::KeyPress: {
        auto* key = static_cast<QKeyEvent*>(event);
        // Shift+Insert would end as the Insert key the cells ignore: a paste
        // goes to the cell, whose filter judges it.
        if (key->matches(QKeySequence::Paste))
            return false;
        int keyCode = vbKeyCode(key->key());
        if (keyCode != 0) {
            TableForm_KeyDown(*this, keyCode);
            // The window-level handler sets the code to 0 when it has used the key, so the cell
            // never sees it.
            if (keyCode == 0)
                return true;
        }
        // Computed windows and widgets that are not cells get only the window-level keys.
        if (computed || cellPosition(widget).row == 0)
            return false;
        bool swallowed = false;
        if (keyCode != 0) {
            TableCell_KeyDown(*this, keyCode);
            swallowed = keyCode == 0;
        }
        // A character reaches the cell unless its type refuses it, whatever
        // became of its key code.
        int keyAscii = keyAsciiOf(key);
        if (keyAscii == 0)
            return swallowed;
        TableCell_KeyPress(*this, keyAscii);
        return keyAscii == 0;
    }
    case QEvent::FocusIn:
        if (computed || cellPosition(widget).row == 0)
            return false;
        // Only real moves and returns of the focus reach the cell handlers. The event is always
        // passed on, so the cell still takes the focus.
        switch (focusStep(widget, static_cast<QFocusEvent*>(event))) {
        case FocusStep::Move: TableCell_GotFocus(*this); break;
        case FocusStep::Return: TableCell_FocusReturned(*this); break;
        case FocusStep::Hiding:
        case FocusStep::Passing: break;
        }
        return false;
    case QEvent::FocusOut: {
        // Cell navigation has already checked the cell it leaves, so the check is skipped while it
        // runs.
        if (!navigating && !computed && cellPosition(widget).row > 0
            && movesFocus(widget, static_cast<QFocusEvent*>(event))) {
            // The check and recalculation work on the focused cell, which is
            // still this one while the focus leaves it.
            TableCell_Validate(*this, static_cast<QLineEdit*>(widget));
        }
        return false;
    }
    case QEvent::MouseButtonRelease:
        // The click handler runs after the release and never consumes it.
        if (!computed && cellPosition(widget).row > 0)
            TableCell_Click(*this);
        return false;
    default: return false;
    }
}

bool TableWindow::settleValue(QWidget* control)
{
    // Computed windows and controls that are not cells have nothing to settle, so they count as
    // settled.
    return computed || cellPosition(control).row == 0 || TableCell_Settle(*this, static_cast<QLineEdit*>(control));
}

// The table's own check, as the save runs it, shows the message of the cell
// and keeps the focus there.
void TableWindow::showRefusedValue()
{
    // Without a grid engine attached, nothing is checked and no message shows.
    if (hooks)
        hooks->validateTableCells(*this);
}

void watchTableControls(TableWindow& window)
{
    for (auto& row : window.cellRows)
        for (const auto& [c, cell] : row.elements()) {
            // Keys, focus and clicks of each cell first pass through the window's filter.
            cell->installEventFilter(&window);
            // A paste or a drop changes a cell without a key the window sees.
            QObject::connect(cell, &QLineEdit::textEdited, &window, [&window, cell = cell] {
                if (!window.computed && window.cellPosition(cell).row > 0)
                    MarkTableModified(window);
            });
        }
    // Each button's array index is captured, so cmdButton_Click knows which button in the row was
    // pressed.
    for (const auto& [i, button] : window.cmdbutton.elements()) {
        button->installEventFilter(&window);
        QObject::connect(button, &QPushButton::clicked, &window,
                         [&window, index = i] { cmdButton_Click(window, index); });
    }
}
