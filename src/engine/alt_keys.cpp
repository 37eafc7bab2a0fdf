#include "engine/alt_keys.h"

#include "platform/application_filter.h"
#include "platform/server_key_modifiers.h"

#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>

#include <algorithm>

namespace {

// Alt (without Ctrl, which AltGr may stand for) with a key that stands for a
// character: a letter, a digit, punctuation, an accented letter.
bool isAltWithCharacter(const QKeyEvent* key)
{
    const Qt::KeyboardModifiers held = key->modifiers();
    if (!(held & Qt::AltModifier) || (held & Qt::ControlModifier))
        return false;
    if (key->key() >= Qt::Key_Space && key->key() < Qt::Key_Escape)
        return true;
    const QString text = key->text();
    return !text.isEmpty() && std::all_of(text.begin(), text.end(), [](QChar ch) { return ch.isPrint(); });
}

// A character the input method composed (a dead key and its letter, a
// compose sequence) while Alt, without Ctrl, is held at the key that
// completed it: the keys that made it never reach a widget as key presses.
bool isComposedWithAlt(const QInputMethodEvent* input)
{
    const Qt::KeyboardModifiers held = serverKeyModifiers();
    return !input->commitString().isEmpty() && (held & Qt::AltModifier) && !(held & Qt::ControlModifier);
}

// Sees each key after the shortcuts were matched: a key that reaches a
// widget as a key press was no access key of anything shown. The key is
// judged at the widget that would take it, not at the top-level window the
// toolkit hands it to first: an open menu and the menu bar match their
// entries' letters themselves, with Alt still held or not.
class AltKeysTypeNothing : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (!watched->isWidgetType() || qobject_cast<QMenu*>(watched) || qobject_cast<QMenuBar*>(watched))
            return false;
        if (event->type() == QEvent::KeyPress)
            return isAltWithCharacter(static_cast<QKeyEvent*>(event));
        if (event->type() == QEvent::InputMethod)
            return isComposedWithAlt(static_cast<QInputMethodEvent*>(event));
        return false;
    }
};

} // namespace

void InstallAltKeysTypeNothing()
{
    watchServerKeyModifiers();
    installApplicationFilter<AltKeysTypeNothing>();
}
