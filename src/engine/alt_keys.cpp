#include "engine/alt_keys.h"

#include "platform/application_filter.h"

#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>

namespace {

bool isAltLetterOrDigit(const QKeyEvent* key)
{
    const Qt::KeyboardModifiers held = key->modifiers();
    return (held & Qt::AltModifier) && !(held & Qt::ControlModifier) && key->key() < Qt::Key_Escape
        && QChar::isLetterOrNumber(char32_t(key->key()));
}

// Sees each key after the shortcuts were matched: a key that reaches a
// widget as a key press was no access key of anything shown. An open menu
// and the menu bar match their entries' letters themselves.
class AltKeysTypeNothing : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress || qobject_cast<QMenu*>(watched) || qobject_cast<QMenuBar*>(watched))
            return false;
        return isAltLetterOrDigit(static_cast<QKeyEvent*>(event));
    }
};

} // namespace

void InstallAltKeysTypeNothing() { installApplicationFilter<AltKeysTypeNothing>(); }
