#include "engine/access_keys.h"

#include "platform/access_key_press.h"
#include "platform/application_filter.h"

#include <QAbstractButton>
#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QShortcutEvent>
#include <QTabBar>

namespace {

// The child window's frame or the top-level window a widget belongs to: the
// scope in which the toolkit matches a control's access key.
QWidget* keyWindowOf(QWidget* widget)
{
    while (widget && !widget->isWindow() && !qobject_cast<QMdiSubWindow*>(widget))
        widget = widget->parentWidget();
    return widget;
}

bool isAccessKey(const QString& text, const QKeySequence& key) { return QKeySequence::mnemonic(text) == key; }

// How many of `key`'s access keys a control carries: a button its own, a
// label that leads to a field its caption's, a group box its title's, a tab
// bar one per tab that can be chosen, a menu bar one per menu.
int accessKeysOf(const QWidget* control, const QKeySequence& key)
{
    if (const auto* button = qobject_cast<const QAbstractButton*>(control))
        return button->shortcut() == key;
    if (const auto* label = qobject_cast<const QLabel*>(control))
        return label->buddy() && isAccessKey(label->text(), key);
    if (const auto* group = qobject_cast<const QGroupBox*>(control))
        return isAccessKey(group->title(), key);
    int count = 0;
    if (const auto* tabs = qobject_cast<const QTabBar*>(control))
        for (int tab = 0; tab < tabs->count(); ++tab)
            count += tabs->isTabEnabled(tab) && tabs->isTabVisible(tab) && isAccessKey(tabs->tabText(tab), key);
    if (const auto* bar = qobject_cast<const QMenuBar*>(control))
        for (const QAction* menu : bar->actions())
            count += isAccessKey(menu->text(), key);
    return count;
}

// The controls of the window that a press of `key` may reach, one entry per
// access key, whatever kind of control carries it.
QList<QWidget*> controlsOnKey(QWidget* window, const QKeySequence& key)
{
    QList<QWidget*> found;
    for (QWidget* control : window->findChildren<QWidget*>())
        if (keyWindowOf(control) == window && control->isVisible() && control->isEnabled())
            for (int count = accessKeysOf(control, key); count > 0; --count)
                found << control;
    return found;
}

// Sees every shortcut the toolkit found ambiguous before its owner does.
class ActiveWindowAccessKeys : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() != QEvent::Shortcut || !static_cast<QShortcutEvent*>(event)->isAmbiguous())
            return false;
        QWidget* window = keyWindowOf(QApplication::focusWidget());
        if (!window || window->isWindow())
            return false;
        // Only a child window's one button beside the main window's menus
        // wins the letter; wherever else it is shared, the toolkit takes
        // turns among the controls, pressing none.
        const QKeySequence key = static_cast<QShortcutEvent*>(event)->key();
        const QList<QWidget*> own = controlsOnKey(window, key);
        auto* button = own.size() == 1 ? qobject_cast<QAbstractButton*>(own.front()) : nullptr;
        if (!button || controlsOnKey(window->window(), key).isEmpty())
            return false;
        pressByAccessKey(*button);
        return true;
    }
};

} // namespace

void InstallActiveWindowAccessKeys() { installApplicationFilter<ActiveWindowAccessKeys>(); }
