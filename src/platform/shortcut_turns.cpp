#include "platform/shortcut_turns.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <private/qguiapplication_p.h>
#include <private/qshortcutmap_p.h>

namespace {

QShortcutMap& shortcutMap() { return QGuiApplicationPrivate::instance()->shortcutMap; }

bool everywhere(QObject*, Qt::ShortcutContext) { return true; }

// No keyboard gives it, and it is in the map only while it is matched: its
// match is another key's, which is all the toolkit needs to start afresh.
const QKeySequence kRestartKey(Qt::ControlModifier | Qt::AltModifier | Qt::ShiftModifier | Qt::MetaModifier |
                               Qt::Key_F35);

} // namespace

void matchShortcutKey(const QKeySequence& key)
{
    QKeyEvent typed(QEvent::KeyPress, key[0].key(), key[0].keyboardModifiers());
    shortcutMap().tryShortcut(&typed);
}

void restartShortcutTurns()
{
    QObject* owner = QCoreApplication::instance();
    const int id = shortcutMap().addShortcut(owner, kRestartKey, Qt::ApplicationShortcut, everywhere);
    matchShortcutKey(kRestartKey);
    shortcutMap().removeShortcut(id, owner);
}
