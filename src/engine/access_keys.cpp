#include "engine/access_keys.h"

#include "platform/access_key_press.h"
#include "platform/application_filter.h"
#include "platform/shortcut_turns.h"

#include <QAbstractButton>
#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPointer>
#include <QShortcutEvent>
#include <QTabBar>

#include <algorithm>
#include <optional>
#include <vector>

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

// A child window's one button on `key`, where the main window's own controls
// (its menus) carry the letter too; null anywhere else.
QAbstractButton* buttonBesideMenus(QWidget* window, const QKeySequence& key)
{
    if (window->isWindow())
        return nullptr;
    const QList<QWidget*> own = controlsOnKey(window, key);
    auto* button = own.size() == 1 ? qobject_cast<QAbstractButton*>(own.front()) : nullptr;
    return button && !controlsOnKey(window->window(), key).isEmpty() ? button : nullptr;
}

// The presses of one key in a row in one window: the key matched last there.
struct Streak {
    QPointer<QWidget> window;
    QKeySequence key;
    int presses = 0;
    int firstReached = 0; // the shortcut the streak's first turn went to
};

// A turn taken again from the toolkit's first: the turns before it matched
// and kept from their controls, its own let through.
struct Replay {
    QKeySequence key;
    int passing;
};

// Sees every shortcut the toolkit matched before its owner does, and keeps
// the turns of a letter several controls share for each window.
class ActiveWindowAccessKeys : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show && !event->spontaneous())
            forget(watched);
        if (event->type() != QEvent::Shortcut)
            return false;
        auto* shortcut = static_cast<QShortcutEvent*>(event);
        if (replay_)
            return passedOver(*shortcut);
        QWidget* window = keyWindowOf(QApplication::focusWidget());
        if (!window)
            return false;
        const QKeySequence key = shortcut->key();
        const int turn = streakOf(window, key).presses++;
        if (!shortcut->isAmbiguous() || key.count() != 1)
            return false;
        if (QAbstractButton* button = buttonBesideMenus(window, key)) {
            pressByAccessKey(*button);
            return true;
        }
        const int reached = replayTurn(key, turn);
        Streak& streak = streakOf(window, key);
        if (turn == 0)
            streak.firstReached = reached;
        else if (reached == streak.firstReached)
            streak.presses = 1; // round to the first again
        return true;
    }

private:
    Streak& streakOf(QWidget* window, const QKeySequence& key)
    {
        std::erase_if(streaks_, [](const Streak& s) { return s.window.isNull(); });
        auto found = std::find_if(streaks_.begin(), streaks_.end(), [&](const Streak& s) { return s.window == window; });
        if (found == streaks_.end())
            found = streaks_.insert(streaks_.end(), Streak{window, key});
        if (found->key != key)
            *found = Streak{window, key};
        return *found;
    }

    // A window shown anew starts its turns afresh.
    void forget(const QObject* window)
    {
        std::erase_if(streaks_, [&](const Streak& s) { return s.window == window; });
    }

    // The toolkit's turns started afresh and taken up to `turn`, so that
    // the press goes where it goes in a window just opened after as many
    // presses. Returns the shortcut it went to.
    int replayTurn(const QKeySequence& key, int turn)
    {
        replay_ = Replay{key, turn};
        reached_ = 0;
        restartShortcutTurns();
        for (int press = 0; press <= turn && replay_; ++press)
            matchShortcutKey(key);
        replay_.reset();
        return reached_;
    }

    // Keeps the restart's match and the turns before the one taken from
    // their owners; lets the one taken through.
    bool passedOver(const QShortcutEvent& shortcut)
    {
        if (shortcut.key() != replay_->key || replay_->passing-- > 0)
            return true;
        reached_ = shortcut.shortcutId();
        replay_.reset();
        return false;
    }

    std::vector<Streak> streaks_;
    std::optional<Replay> replay_;
    int reached_ = 0;
};

} // namespace

void InstallActiveWindowAccessKeys() { installApplicationFilter<ActiveWindowAccessKeys>(); }
