#include "platform/own_dialog.h"

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QKeyEvent>
#include <QPointer>
#include <QTimer>
#include <QWindow>
#include <qpa/qwindowsysteminterface.h>

#include <set>
#include <vector>

namespace {

// Long enough for a window manager busy with other work; the user's input
// arriving meanwhile only waits, nothing is lost.
constexpr int kActivationBoundMs = 10000;

bool activeAgain(const QDialog& dialog, const QPointer<QWidget>& owner)
{
    if (!owner || !owner->isVisible())
        return true;
    // Another window of the program the user went to ends the wait too.
    const QWidget* active = QApplication::activeWindow();
    return active && active != &dialog && active->isVisible();
}

// The window the dialog came up over, where that one was active.
QWidget* activeOwnerOf(const QDialog& dialog)
{
    QWidget* active = QApplication::activeWindow();
    const QWidget* parent = dialog.parentWidget();
    return active && (!parent || parent->window() == active) ? active : nullptr;
}

void awaitActivation(QDialog& dialog, const QPointer<QWidget>& owner)
{
    if (activeAgain(dialog, owner))
        return;
    // Where the dialog's close left no window active, the owner asks for the
    // activation, as a window whose modal box closed gets it back.
    owner->activateWindow();
    QEventLoop waiting;
    QTimer poll;
    QElapsedTimer waited;
    waited.start();
    QObject::connect(&poll, &QTimer::timeout, &waiting, [&] {
        if (activeAgain(dialog, owner) || waited.elapsed() > kActivationBoundMs)
            waiting.quit();
    });
    poll.start(5);
    waiting.exec(QEventLoop::ExcludeUserInputEvents);
}

// The keys the window system hands over in one batch with the key that
// answered the dialog still reach the dialog, which has the keyboard until
// the window manager takes it away: a Space typed right after "N" would press
// the box's focused button. From the answer on they are held, and handed on
// to the window the program's steps after the dialog leave the focus in.
class KeysAfterAnswer : public QObject {
public:
    KeysAfterAnswer(QDialog& dialog, QWidget* owner) : dialog_(&dialog), owner_(owner)
    {
        connect(&dialog, &QDialog::finished, this, [this] { QCoreApplication::instance()->installEventFilter(this); });
    }

    // Queued for delivery once the program's steps after the dialog have run.
    void handOn()
    {
        QCoreApplication::instance()->removeEventFilter(this);
        for (const Key& k : held_)
            QWindowSystemInterface::handleExtendedKeyEvent(nullptr, k.timestamp, k.type, k.key, k.modifiers, k.scanCode,
                                                           k.virtualKey, k.nativeModifiers, k.text, k.autoRepeat, k.count);
        held_.clear();
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // A key reaches the window first, as a shortcut's override and as a
        // press or a release; held there, no shortcut of the dialog takes it.
        if (!watched->isWindowType() || !event->spontaneous())
            return false;
        // A box of its own the program shows meanwhile takes its keys.
        const QWidget* modal = QApplication::activeModalWidget();
        if (modal && modal != dialog_ && modal != owner_)
            return false;
        switch (event->type()) {
        case QEvent::ShortcutOverride:
            event->accept();
            return true;
        case QEvent::KeyPress:
            hold(static_cast<QKeyEvent*>(event));
            return true;
        case QEvent::KeyRelease: {
            // The release of the answering key belongs to the dialog.
            auto* key = static_cast<QKeyEvent*>(event);
            if (pressed_.count(key->nativeScanCode()) > 0)
                hold(key);
            return true;
        }
        default:
            return false;
        }
    }

private:
    struct Key {
        QEvent::Type type;
        ulong timestamp;
        int key;
        Qt::KeyboardModifiers modifiers;
        quint32 scanCode;
        quint32 virtualKey;
        quint32 nativeModifiers;
        QString text;
        bool autoRepeat;
        ushort count;
    };

    void hold(const QKeyEvent* key)
    {
        if (key->type() == QEvent::KeyPress)
            pressed_.insert(key->nativeScanCode());
        held_.push_back({key->type(), key->timestamp(), key->key(), key->modifiers(), key->nativeScanCode(),
                         key->nativeVirtualKey(), key->nativeModifiers(), key->text(), key->isAutoRepeat(),
                         ushort(key->count())});
    }

    QPointer<QDialog> dialog_;
    QPointer<QWidget> owner_;
    std::vector<Key> held_;
    std::set<quint32> pressed_;
};

} // namespace

int execOwnDialog(QDialog& dialog)
{
    const QPointer<QWidget> owner = activeOwnerOf(dialog);
    if (!owner)
        return dialog.exec();
    KeysAfterAnswer keys(dialog, owner);
    const int result = dialog.exec();
    awaitActivation(dialog, owner);
    keys.handOn();
    return result;
}
