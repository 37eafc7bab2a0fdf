#include "platform/access_key_press.h"

#include "platform/application_filter.h"

#include <QAbstractButton>
#include <QShortcutEvent>

namespace {

// Sees a button's access key before the button, which would animate it.
class AccessKeysPressAtOnce : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::Shortcut)
            return false;
        auto* button = qobject_cast<QAbstractButton*>(watched);
        const auto* shortcut = static_cast<QShortcutEvent*>(event);
        // A key several controls share takes turns among them, each focused
        // in its turn; the toolkit keeps that.
        if (!button || shortcut->isAmbiguous() || shortcut->key() != button->shortcut())
            return false;
        pressByAccessKey(*button);
        return true;
    }
};

} // namespace

// The toolkit's focus and click leave a disabled button as it is.
void pressByAccessKey(QAbstractButton& button)
{
    if (button.isCheckable() && (button.focusPolicy() & Qt::ClickFocus))
        button.setFocus();
    button.click();
}

void pressAccessKeysAtOnce() { installApplicationFilter<AccessKeysPressAtOnce>(); }
