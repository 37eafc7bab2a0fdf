#include "engine/access_keys.h"

#include "platform/access_key_press.h"
#include "platform/application_filter.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMdiSubWindow>
#include <QShortcutEvent>

namespace {

// The child window's frame or the top-level window a widget belongs to: the
// scope in which the toolkit matches a control's access key.
QWidget* keyWindowOf(QWidget* widget)
{
    while (widget && !widget->isWindow() && !qobject_cast<QMdiSubWindow*>(widget))
        widget = widget->parentWidget();
    return widget;
}

// The window's own controls that a press of `key` may reach.
QList<QAbstractButton*> controlsOnKey(QWidget* window, const QKeySequence& key)
{
    QList<QAbstractButton*> found;
    for (QAbstractButton* control : window->findChildren<QAbstractButton*>())
        if (keyWindowOf(control) == window && control->isVisible() && control->isEnabled()
            && QKeySequence::mnemonic(control->text()) == key)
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
        if (!window)
            return false;
        // A window with several controls on the letter is left to the
        // toolkit, which takes turns among them and the menu.
        const QList<QAbstractButton*> own = controlsOnKey(window, static_cast<QShortcutEvent*>(event)->key());
        if (own.size() != 1)
            return false;
        pressByAccessKey(*own.front());
        return true;
    }
};

} // namespace

void InstallActiveWindowAccessKeys() { installApplicationFilter<ActiveWindowAccessKeys>(); }
