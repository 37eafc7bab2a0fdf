#include "engine/first_focus.h"

#include "engine/child_window.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTimer>

namespace {

// Whether a control of the window holds its focus, also while another
// top-level window or the menu bar has the keys; the window itself holding
// it is none: its keys would go nowhere.
bool holdsFocusedControl(const ChildWindow& window)
{
    const QWidget* held = window.focusWidget();
    return held && held != &window && window.isAncestorOf(held);
}

// Enabled, shown with the window and reached by Tab.
QWidget* firstControlInTabOrder(const ChildWindow& window)
{
    const auto* start = static_cast<const QWidget*>(&window);
    for (QWidget* w = start->nextInFocusChain(); w && w != start; w = w->nextInFocusChain()) {
        if (window.isAncestorOf(w) && w->isEnabled() && w->isVisibleTo(&window) && (w->focusPolicy() & Qt::TabFocus))
            return w;
    }
    return nullptr;
}

void focusFirstControlWhereNone(ChildWindow& window)
{
    if (activeChildWindow() != &window || !window.isVisible() || holdsFocusedControl(window))
        return;
    // As Tab from the window's frame would reach it, with the focus cue.
    if (QWidget* first = firstControlInTabOrder(window))
        first->setFocus(Qt::TabFocusReason);
}

} // namespace

void watchActivationsForFirstFocus(QMdiArea* area)
{
    QObject::connect(area, &QMdiArea::subWindowActivated, area, [](QMdiSubWindow* sub) {
        auto* window = sub ? qobject_cast<ChildWindow*>(sub->widget()) : nullptr;
        if (window)
            QTimer::singleShot(0, window, [window] { focusFirstControlWhereNone(*window); });
    });
}
