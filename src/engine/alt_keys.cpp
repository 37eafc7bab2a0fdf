#include "engine/alt_keys.h"

#include "platform/application_filter.h"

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
        if (event->type() != QEvent::KeyPress || !watched->isWidgetType() || qobject_cast<QMenu*>(watched)
            || qobject_cast<QMenuBar*>(watched))
            return false;
        return isAltWithCharacter(static_cast<QKeyEvent*>(event));
    }
};

} // namespace

void InstallAltKeysTypeNothing() { installApplicationFilter<AltKeysTypeNothing>(); }
