#include "engine/window_wheel.h"

#include "engine/child_window.h"
#include "platform/application_filter.h"

#include <QAbstractScrollArea>
#include <QAbstractSlider>
#include <QApplication>
#include <QComboBox>
#include <QScrollBar>
#include <QWheelEvent>

#include <cstdlib>

namespace {

// The window whose wheel this is: the widget lies in it and in no control
// that scrolls by itself (a grid, a tree, a scroll bar), which keeps the wheel
// until it reaches its end and then hands it on to the window. An open list
// is a window of its own, so its wheel never comes here. A window without a
// scroll bar of its own leaves the wheel to its controls.
ChildWindow* scrolledWindow(QWidget* widget)
{
    for (QWidget* w = widget; w; w = w->parentWidget()) {
        if (auto* window = qobject_cast<ChildWindow*>(w))
            return window->wheelScrollBar(Qt::Vertical) || window->wheelScrollBar(Qt::Horizontal) ? window : nullptr;
        if (w->isWindow() || qobject_cast<QAbstractScrollArea*>(w) || qobject_cast<QAbstractSlider*>(w))
            return nullptr;
    }
    return nullptr;
}

// One notch moves the bar by the desktop's wheel lines, a small change each,
// as the bar's own wheel does.
void scroll(ChildWindow& window, const QWheelEvent& wheel)
{
    const QPoint delta = wheel.angleDelta();
    const bool sideways = std::abs(delta.x()) > std::abs(delta.y());
    QScrollBar* bar = window.wheelScrollBar(sideways ? Qt::Horizontal : Qt::Vertical);
    if (!bar || !bar->isVisibleTo(&window))
        return;
    const int notches = sideways ? delta.x() : delta.y();
    bar->setValue(bar->value() - notches * QApplication::wheelScrollLines() * bar->singleStep() / 120);
}

class WindowWheel : public QObject {
public:
    using QObject::QObject;

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if ((event->type() != QEvent::Wheel && event->type() != QEvent::Polish) || !watched->isWidgetType())
            return false;
        auto* widget = static_cast<QWidget*>(watched);
        if (event->type() == QEvent::Polish) {
            // A choice list that took the focus from the wheel would run its
            // focus handling (and scroll itself into view) under a scrolling user.
            if (qobject_cast<QComboBox*>(widget) && widget->focusPolicy() == Qt::WheelFocus && scrolledWindow(widget))
                widget->setFocusPolicy(Qt::StrongFocus);
            return false;
        }
        // Taken at the control under the pointer, before it acts on it: a
        // closed choice list would change its choice.
        ChildWindow* window = scrolledWindow(widget);
        if (!window)
            return false;
        scroll(*window, *static_cast<QWheelEvent*>(event));
        event->accept();
        return true;
    }
};

} // namespace

void installWindowWheelScrolling() { installApplicationFilter<WindowWheel>(); }
